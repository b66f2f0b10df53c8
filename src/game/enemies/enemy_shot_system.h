#pragma once
// An enemy's weapon: arms the enemy with one weapon model scaled to the player's progress, fires at the
// player while the movement system has it in sight and the body faces it, reloads when the magazine is
// empty, holds the weapon in the pose the animation asks for, and drops it on death.

#include <cstdint>
#include <vector>

#include "game/weapons/shot_system_state.h"
#include "game/weapons/weapon_type.h"
#include "platform/core/component.h"

namespace game {

class EnemyAnimationSystem;
class EnemyMovementSystem;
class Weapon;
class WeaponSetting;
struct AbilityClass;

class EnemyShotSystem : public vt::Component {
    VT_TYPE(EnemyShotSystem, vt::Component)

public:
    // Seconds from first seeing the player to the first shot, and from the end of a reload to the next.
    static constexpr float READY_DELAY = 0.6f;
    static constexpr float AFTER_RELOAD_DELAY = 0.8f;
    // An enemy never scatters more than this many times its weapon's own inaccuracy.
    static constexpr float ACCURACY_CAP = 3;
    // The damage factor stays within these bounds (the upper one is the reciprocal of the lower).
    static constexpr float MIN_DAMAGE_KOEF = 0.25f;
    static constexpr float MAX_DAMAGE_KOEF = 4;
    // The dropped weapon: seconds it tumbles, then how far and how long it sinks before it goes.
    static constexpr float DROP_TUMBLE_TIME = 3;
    static constexpr float SINK_DEPTH = 5;
    static constexpr float SINK_TIME = 2;
    static constexpr float SINK_DEACTIVATE_TIME = 2.1f;

    using Points = std::vector<vt::Ref<vt::Transform>>;

    // A `WeaponType` value: which of `_enemiesWeapons` arms this enemy, and its animation set.
    int32_t EnemyWeapon = 0;
    // One template per weapon category, in `WeaponType` order.
    std::vector<vt::Ref<Weapon>> _enemiesWeapons;
    // Per category, indexed by model number - 1: the hand anchors, the relaxed hold, the combat hold.
    Points _pistolPoints, _pistolIdlePoints, _pistolWalkPoints;
    Points _shotgunPoints, _shotgunIdlePoints, _shotgunWalkPoints;
    Points _uziPoints, _uziIdlePoints, _uziWalkPoints;
    Points _autoPoints, _autoIdlePoints, _autoWalkPoints;
    Points _riflePoints, _rifleIdlePoints, _rifleWalkPoints;
    Points _machinePoints, _machineIdlePoints, _machineWalkPoints;
    float _damageKoef = 1;
    // How far this enemy sees: half its weapon's reach.
    float WeaponSearchDistance = 0;
    bool IsMachineGunStandMode = false;  // authored; nothing depends on it
    vt::Ref<vt::GameObject> _weaponObject;
    ShotSystemState MyState = ShotSystemState::Empty;
    vt::Ref<Weapon> MyWeapon;

    // Arms the enemy for a room of the level (once: an armed enemy keeps its weapon) and returns its
    // weapon's damage per second of fire.
    float TryToSetEnemyShotParameters(int level, int room, int playerLevel, int noLoseRowCounter);
    // Arms an arena enemy with the given weapon, unscaled.
    void SetArenaEnemy(const Weapon& weaponTemplate);

    bool HasTarget() const { return _hasTarget; }
    // True also makes the enemy ready to fire READY_DELAY later.
    void SetHasTarget(bool value);
    bool IsReadyToShot() const { return _isReadyToShot; }
    // The miss radius handed to the weapon, and the rounds left.
    float ShotAccuracy() const { return _accuracy; }
    int32_t CurrentMagazine() const { return _currentMagazine; }

    // The reload cycle (named delayed calls).
    void StartReloadingProccess();
    void FinishReloadingProccess();
    void ReadyToShot();
    // Moves the weapon to the relaxed (idle) or the combat hold.
    void ChangeWeaponHandPosition(bool idle);
    // Throws the weapon out of the hands.
    void StopCauseDeath();
    // Lets the dropped weapon sink away.
    void DisableWeaponCollider();
    void StopOnPause();
    void ContinueAfterPause();

    // --- the rules, kept apart so they can be checked directly ---
    struct Scaling {
        float accuracy;
        float damageKoef;
    };
    // The product of the four progress factors: above 1 for a player early in the game, falling with
    // progress, and at or below 0 once the no-loss streak reaches 34.
    static double ProgressProduct(int level, int room, int playerLevel, int noLoseRowCounter);
    // The weapon's inaccuracy scaled by the product (at most ACCURACY_CAP times), and the damage
    // factor, its reciprocal kept within [MIN_DAMAGE_KOEF, MAX_DAMAGE_KOEF]: the further the player
    // has come the harder enemies hit, up to the cap, and a product at or below zero never divides.
    static Scaling ScaleToProgress(float accuracy, double product);
    // Damage per second of fire; 0 for a weapon without a shot interval, so the sum of the rates
    // that enemy health is scaled from stays finite.
    static float DamageRate(const WeaponSetting& setting);

protected:
    void Start() override;
    void Update() override;

private:
    enum class Hold { Anchor = 0, Idle = 1, Combat = 2 };
    // The entry of a category's array for a model number; null where content left it out.
    vt::Transform* HoldPoint(WeaponType type, Hold hold, int32_t modelNumber) const;
    // Makes the weapon instance and holds it at the anchor of its model; false without a template.
    bool Arm(const Weapon& weaponTemplate);
    bool MayFire(const EnemyMovementSystem& movement) const;
    void SetHold(const vt::Transform* hold);
    // The room's ability factors (neutral outside a room) and whether the room is the guided tutorial.
    const AbilityClass& Abilities() const;
    bool IsTutorial() const;

    // --- partners ---
    // The enemy's own systems, found on its object until the enemy's hub (EnemySystemHolder) holds them.
    EnemyMovementSystem* Movement() const;
    EnemyAnimationSystem* Animation() const;

    float _accuracy = 0;
    int32_t _magazineSize = 0;
    int32_t _currentMagazine = 0;
    bool _hasTarget = false;
    bool _isReadyToShot = false;
};

}  // namespace game
