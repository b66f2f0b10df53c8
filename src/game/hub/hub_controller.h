#pragma once
// The hub's one controller: the hub view, which weapon model stands on display and where, the four
// parameter values the shop draws, buying, pricing and performing upgrades, the level lock, the camera
// view and the hub's sounds. The shop and the hub menus call in here for every decision that changes
// the view, the money or the saved records.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/hub/category_records.h"
#include "game/hub/hub_states.h"
#include "game/player/camera_states.h"
#include "game/weapons/weapon_type.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/world.h"

namespace vt {
class AudioSource;
class ParticleEffect;
}  // namespace vt

namespace game {

class GlobalGameManager;
class HubStand;
class Weapon;

class HubController : public vt::Component {
    VT_TYPE(HubController, vt::Component)

public:
    using ModelList = std::vector<vt::Ref<vt::GameObject>>;

    ModelList _pistolList, _shotgunsList, _UZIList, _autoList, _rifleList, _machineList;
    bool TutorialOff = false;
    HubStates State = HubStates::Home;
    vt::Ref<HubStand> _hubStand;
    vt::Ref<vt::GameObject> _characterStand;  // the character; its own class joins the hub later
    vt::Ref<vt::ParticleEffect> _upgradeParticle, _upgradeNewDetailParticle, _buyParticle;
    vt::Ref<vt::AudioSource> _audiosource;
    std::vector<vt::Ref<vt::AudioClip>> _upgradeWeaponSound, _upgradeArmorSound;
    vt::Ref<vt::AudioClip> _weaponSwitch, _cameraFlySound, _buyButtonSound, _clickButtonSound;
    WeaponType CurrentWeaponCategory = WeaponType::Pistol;
    vt::Ref<vt::GameObject> CurrentWeapon;
    vt::Ref<Weapon> CurrentWeaponSetting;

    static constexpr float MOVE_TIME = 0.5f;
    static constexpr float POP_TIME = 0.2f;
    static constexpr float ROTATE_FACTOR = 0.1f;  // degrees per pixel of drag

    static HubController* Instance(const vt::World& world) { return world.Instance<HubController>(); }

    // Views.
    void TapOnWeaponStand();
    void TapOnCharacterStand();
    void BackToWeaponStand();
    void BackToHub();
    void CustomizeButtonClick();

    // The model on display.
    void ChangeModel(int direction);
    void ChangeCategory(int direction);
    void UpdateWeaponOnStand(bool isSavePos, bool isTeleport);
    vt::GameObject* GetFavouriteWeaponFromCollection();
    std::array<float, 4> GetWeaponParameters() const;
    void CalculateBestValues();
    void CheckPlayerLevelToHandleWeapon();
    int32_t CurrentWeaponModel() const { return _currentWeaponModel; }
    vt::Vec3 CurrentWeaponStartPos() const { return _currentWeaponStartPos; }
    const std::array<float, 4>& BestValues() const { return _bestValues; }

    // Money and records; every change is saved at once.
    bool BuyCurrentWeapon();
    bool UpgradeCurrentWeapon();
    void UpgradeWeapon();
    bool IsEnoughMoneyToNextUpgrade() const;
    float GetCurrentWeaponPrice() const;
    int32_t GetUpgradePrice(float weaponPrice, int upgradeLevel);
    int32_t CurrentUpgradePrice() const { return _currentUpgradePrice; }

    // Customize: the drag turns the model, absolute from the display rotation.
    void RotateWeaponInModifyMode(vt::Vec3 delta);
    void StopRotateWeapon();

    void ClearCoroutine(vt::RoutineHandle& routine) { StopRoutine(routine); }

    // A light haptic pulse when granted, then the click sound: the answer to every hub button.
    void ClickFeedback();
    // The same from anywhere in the hub; without a controller only the pulse.
    static void ClickFeedback(vt::World& world);
    void ClickSound();
    void BuySound();
    void WeaponSwitch();
    void CameraSwitch();
    void UpgradeWeaponSound();
    void UpgradeArmorSound();

    // The upgrade price formula, 10 × trunc((P × 0.0004 + 0.0143) × (upgradeLevel + 1)^3.3201 / 10), in
    // singles, saturating at the largest int32 multiple of ten the formula could reach.
    static int32_t UpgradePrice(float weaponPrice, int upgradeLevel);
    // The formula's value before rounding down to tens.
    static float UpgradePriceValue(float weaponPrice, int upgradeLevel);
    // Below the unlock level, or owned with upgrades past what the player level allows (4 per level).
    static bool IsLocked(int32_t playerLevel, int32_t unlockLevel, bool owned, int32_t level);
    // Model index after a step, wrapping within a list of `count`.
    static int32_t WrapModel(int32_t model, int direction, int32_t count);
    // The next category for a direction >= 0, the previous one otherwise, in a cycle.
    static WeaponType StepCategory(WeaponType type, int direction);
    // Whether an upgrade to `level` adds a visible detail (a new attachment).
    static bool AddsDetail(int32_t level);

protected:
    void Awake() override;
    void Start() override;

private:
    // The character takes taps only on the home view.
    void SetCharacterTappable(bool tappable);
    void LeaveHomeMenus();
    const ModelList& List(WeaponType type) const;
    GlobalGameManager* Manager() const;
    CategoryRecords Records() const;
    vt::Transform* DisplayPoint() const;
    void SetCamera(CameraStates state);
    void Play(vt::AudioClip* clip);
    void PlayRandom(const std::vector<vt::Ref<vt::AudioClip>>& clips);
    void MoveHome(vt::Transform& model);
    void ReturnModelToStart();
    // Whether a tap may open `view` (WeaponList or Character) in the current tour step.
    bool TutorialGateOpen(HubStates view) const;
    std::string CategoryName() const;

    vt::RoutineHandle _upgradeWeaponScaleCoroutine;
    vt::Vec3 _currentWeaponStartPos;
    vt::Vec3 _standDefaultRot;
    std::array<float, 4> _bestValues{};
    int32_t _currentWeaponModel = 0;
    int32_t _currentUpgradePrice = 0;
};

}  // namespace game
