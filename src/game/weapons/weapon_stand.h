#pragma once
// A rack inside a level on which one weapon hangs, with its category and model name above it and a stats
// panel comparing it with the weapon in the player's hands. Walking into the stand's trigger shows the
// comparison and pops up the stand's button; tapping it swaps weapons through the player's shooting
// system, which calls GetWeapon, TakeWeaponFromHand and ReturnWeapon in its fixed order. A rewarded stand
// hands its weapon over only after a rewarded video.

#include <memory>
#include <string>
#include <vector>

#include "game/player/player_shot_system.h"
#include "game/weapons/weapon.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vt {
class Collider;
class TextMesh;
}  // namespace vt

namespace game {

class ChangeWeaponButton;
class WeaponSetting;

class WeaponStand : public vt::Component, public WeaponStandLink {
    VT_TYPE(WeaponStand, vt::Component)

public:
    using PointList = std::vector<vt::Ref<vt::Transform>>;

    vt::Ref<vt::Transform> _weaponSpawnPoint;
    vt::Ref<vt::Collider> _myCollider;
    vt::Ref<ChangeWeaponButton> _myButton;
    vt::Ref<vt::TextMesh> _categoryName, _weaponName;
    // The weapon object hanging on the stand.
    vt::Ref<vt::GameObject> MyWeapon;
    // True while the stand holds no weapon the player can take.
    bool IsEmpty = false;
    // The long-lived template the hanging weapon was built from; it becomes the next room's weapon.
    vt::Ref<Weapon> WeaponPrefabLink;
    vt::Ref<vt::Transform> _weaponStats;
    vt::Color _greenColor{0.2f, 0.85f, 0.3f, 1}, _redColor{0.9f, 0.25f, 0.2f, 1};
    vt::Ref<vt::TextMesh> _damageText, _firerateText, _magazineText, _accuracyText;
    // Per category, one holding point per model index.
    PointList _pistolPoints, _shotgunPoints, _semiPoints, _autoPoints, _riflePoints, _machinePoints;
    // A stand standing in the room itself, not in the start booth, hangs this template from the start,
    // behind a rewarded video when `_levelWeaponRewarded`.
    vt::Ref<Weapon> _levelWeapon;
    bool _levelWeaponRewarded = false;

    static constexpr float APPEAR_TIME = 0.5f;
    static constexpr float LABELS_TIME = 0.2f;
    static constexpr float LABELS_BACK_TIME = 0.1f;
    static constexpr float STATS_POP_TIME = 0.3f;
    static constexpr float FLY_TIME = 0.3f;
    static constexpr float HIDE_TIME = 0.2f;

    // One comparison line: its name and the two limits between one, two and three signs.
    struct StatLine {
        const char* name;
        float firstLimit;
        float secondLimit;
    };
    static constexpr StatLine DAMAGE_LINE{"Damage", 0.5f, 1.0f};
    static constexpr StatLine FIRE_LINE{"Fire Speed", 0.1f, 0.3f};
    static constexpr StatLine ACCURACY_LINE{"Accuracy", 0.1f, 0.3f};
    static constexpr StatLine MAGAZINE_LINE{"Magazine", 0.1f, 0.3f};

    // What a line reads for the player's value against the stand's: green with plus signs when the
    // stand's weapon is better, red with minus signs otherwise (equal counts as not better).
    struct Grade {
        std::string text;
        bool better = false;
    };
    static Grade Compare(const StatLine& line, float playerValue, float standValue);

    // The comparison values of a stat record.
    static float DamageValue(const WeaponSetting& s);
    static float FireValue(const WeaponSetting& s);
    static float MagazineValue(const WeaponSetting& s);
    static float AccuracyValue(const WeaponSetting& s);
    // Those of the hanging weapon.
    float Damage() const { return _damage; }
    float FireRate() const { return _firerate; }
    float Magazine() const { return _magazine; }
    float Accuracy() const { return _accuracy; }

    bool IsRewardedStand() const { return _isRewardedStand; }
    bool ButtonIsActive() const { return _buttonIsActive; }

    // Hangs a new copy of the template `_weapon` (category `type`, model index `modelNum`) and labels it.
    void SetWeapon(Weapon& _weapon, const std::string& categoryName, const std::string& weaponName,
                   bool _rewardedStand, int32_t type, int32_t modelNum);
    void ShowChangeButton();
    void HideChangeButton();
    // The button was tapped: the swap, or the rewarded video first.
    void ClickOnWeaponButton();
    // The rewarded video paid out.
    void GetRewardedWeapon();
    // The start booth closes: the stand is out of use.
    void HideWeapon();
    void HideInfo();

    // What the player's shooting system asks of a stand.
    Weapon* StandWeapon() const override;
    Weapon* StandTemplate() const override { return WeaponPrefabLink.Get(); }
    void GetWeapon() override;
    void TakeWeaponFromHand(vt::GameObject& lastWeapon, Weapon* lastTemplate) override;
    void ReturnWeapon(vt::Transform& returnPoint) override;

protected:
    void Start() override;
    void OnTriggerEnter(vt::Collider& other) override;
    void OnTriggerExit(vt::Collider& other) override;

private:
    const PointList* Points(int32_t type) const;
    void ReadStats();
    void ShowComparison(const Weapon& held);
    void ScaleLabels(float to, float time, bool withStats);
    // Flies the hanging weapon from where it is now onto its holding point.
    void FlyOntoRack();
    void Restart(vt::RoutineHandle& handle, std::unique_ptr<vt::Routine> routine);

    vt::Vec3 _targetScale = vt::Vec3::One();
    float _damage = 0, _firerate = 0, _magazine = 0, _accuracy = 0;
    bool _isRewardedStand = false;
    bool _buttonIsActive = false;
    vt::RoutineHandle _weaponScale, _weaponMove, _weaponTurn, _categoryScale, _nameScale, _statsScale;
};

}  // namespace game
