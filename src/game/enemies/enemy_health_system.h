#pragma once
// One enemy's health and armour: turns player bullet hits into damage with the room's ability
// modifiers, shows the floating bar with one shield icon per armour point, throws armour and helmet
// pieces off as armour goes, bleeds, dies into a ragdoll, drops money and experience pickups and
// reports the kill to the room controller.

#include <optional>
#include <vector>

#include "game/abilities/ability_class.h"
#include "game/weapons/weapon_type.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vt {
class AudioSource;
class Collider;
class Rigidbody;
class SpriteRenderer;
}  // namespace vt

namespace game {

class EnemyMovementSystem;
class EnemySystemHolder;

class EnemyHealthSystem : public vt::Component {
    VT_TYPE(EnemyHealthSystem, vt::Component)

public:
    // What a bullet hit needs to know of the player's side at the moment of the hit.
    struct PlayerShot {
        WeaponType Type = WeaponType::Pistol;
        float Damage = 0;
        float SearchDistance = 0;
        vt::Vec3 PlayerPosition;
        bool IsLowHealth = false;
    };

    vt::Ref<vt::GameObject> _moneyPrefab, _expPrefab;
    vt::Ref<vt::GameObject> _armorParticle, _bloodParticle, _greenBloodParticle;
    vt::Ref<vt::Transform> _bloodStartPoint;
    bool UseShield = false;
    vt::Ref<vt::GameObject> _shieldInHand;
    vt::Ref<vt::AudioSource> _audiosource;
    bool _useThisValues = false;
    float _health = 0;
    float _armorHealth = 0;
    vt::Ref<vt::Transform> _healthbarCanvas;
    vt::Ref<vt::Transform> _shieldContainer;
    vt::Ref<vt::GameObject> _shieldIconPrefab;
    vt::Ref<vt::SpriteRenderer> _healthbarFiller;
    std::vector<vt::Ref<vt::GameObject>> _armorParts;
    std::vector<vt::Ref<vt::GameObject>> _helmetParts;
    vt::Ref<vt::GameObject> _armorBase;
    vt::Ref<vt::Rigidbody> _bodyPart;
    std::vector<vt::Ref<vt::Collider>> _colliderParts;
    std::vector<vt::Ref<vt::Rigidbody>> _rigidbodyParts;

    static constexpr float RANGE_KOEF = 1.5f;
    static constexpr float BLEED_DELAY = 1;
    static constexpr float ARMOR_PARTICLE_TIME = 3;
    static constexpr float BLOOD_PARTICLE_TIME = 40;
    static constexpr float HEALTH_CANVAS_TIME = 0.5f;

    bool IsAlive() const { return _isActive && _health > 0; }
    float HealthPercent() const { return _totalHealth > 0 ? _health / _totalHealth : 0; }
    bool IsGreenBlood() const { return _isGreenBlood; }
    bool IsHelmet() const { return _isHelmet; }
    int32_t CurrentArmor() const { return _currentArmor; }
    int32_t TotalArmor() const { return _totalArmor; }
    int32_t MoneyCount() const { return _moneyCount; }
    int32_t ExpCount() const { return _expCount; }
    const std::vector<vt::Ref<vt::GameObject>>& ShieldIcons() const { return _shieldIconsList; }

    // From the room controller after it scaled the room's enemies; enemies with their own values keep them.
    void SetHealth(int32_t health, float armor);
    // The same set-up whatever the enemy's own values say.
    void SetArenaHealth(int32_t health, float armor);
    // Armour first, then health; what breaks the armour goes on into health.
    void GetDamage(float damage, vt::Vec3 shotPosition);
    // A player bullet reached the enemy; `shot` is empty while the player's side is missing, which
    // makes the hit harmless (the bullet may still stop).
    void TakeBulletHit(vt::GameObject& bullet, const std::optional<PlayerShot>& shot);
    void GetBleedDamage();
    void EnableRagdoll(vt::Vec3 forcePos, float force, float delay);
    void DisableRagdoll();
    void TryDeathSound();
    void DecreaseEnemyCount();
    void StopTakeDamage();
    void StartTakeDamage();
    void ShowHealthCanvas();
    void HideHealthCanvas();

    void OnTriggerEnter(vt::Collider& other) override;

protected:
    void Start() override;
    void Update() override;

private:
    // Health, armour and the share per piece only; the full set-up adds the icons, the grid and the helmet.
    void SetUpHealth(float health, float armor);
    void SetUpHealthAndArmor(float health, float armor);
    void CreateShieldIcons();
    void ApplyIconGrid();
    void DrawHelmet();
    // Returns the damage left over once the armour broke, else 0.
    float DamageArmor(float damage, vt::Vec3 shotPosition);
    void ThrowOffArmorParts();
    void BreakArmor();
    void HideShieldIcons();
    void DamageHealth(float damage, vt::Vec3 shotPosition);
    void Death();
    void ScaleHealthCanvas(vt::Vec3 barScale, vt::Vec3 rowScale);
    const AbilityClass& Abilities() const;
    vt::Transform* LevelContainer() const;
    EnemyMovementSystem* Movement() const;
    bool IsBoss() const;
    // The player's side as the partners report it; empty (no push) while the player is missing.
    std::optional<PlayerShot> GatherPlayerShot() const;
    std::optional<vt::Vec3> PlayerPosition() const;
    float RagdollForce() const;

    std::vector<vt::Ref<vt::GameObject>> _shieldIconsList;
    vt::Ref<EnemySystemHolder> _system;
    vt::Vec3 _healthbarCanvasScale = vt::Vec3::One();
    vt::Vec3 _shieldContainerScale = vt::Vec3::One();
    float _armorPartOff = 0;
    float _armorPartCurrentSize = 0;
    float _totalHealth = 0;
    float _bleedDamage = 0.2f;
    int32_t _moneyCount = 3;
    int32_t _expCount = 2;
    int32_t _currentArmor = 0;
    int32_t _totalArmor = 0;
    size_t _currentArmorPart = 0;
    bool _isHelmet = false;
    bool _isActive = true;
    bool _isBleeding = false;
    bool _isGreenBlood = false;
    vt::RoutineHandle _healthbarMotion, _shieldContainerMotion;
};

}  // namespace game
