#pragma once
// The weapon in the soldier's hands: built from the game state's weapon at room start, fired late in
// every frame while a target is faced closely enough, counted round by round, reloaded (empty, tapped,
// or by itself when no enemy is near and the magazine is under half), swapped for a stand's weapon, put
// away when the room is cleared, thrown out of the hands at death and given back on revive.

#include <vector>

#include "game/weapons/shot_system_state.h"
#include "game/weapons/weapon_type.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace game {

class Weapon;

// What the shooting system needs of an in-level weapon stand. The stand is a component; the system
// keeps it by handle, so a stand destroyed with its scene reads as gone.
class WeaponStandLink {
public:
    virtual ~WeaponStandLink() = default;
    // The weapon hanging on the stand, copied into the hands; null while the stand has none to give.
    virtual Weapon* StandWeapon() const = 0;
    // The long-lived template of that weapon; it becomes the game state's weapon for the next room.
    virtual Weapon* StandTemplate() const = 0;
    // The stand gives its weapon away.
    virtual void GetWeapon() = 0;
    // The stand takes the weapon the player held until now, with the template it was built from (the
    // object belongs to this scene; the template outlives it).
    virtual void TakeWeaponFromHand(vt::GameObject& lastWeapon, Weapon* lastTemplate) = 0;
    // An emptied stand gets its weapon back, flying from where the player's weapon is.
    virtual void ReturnWeapon(vt::Transform& returnPoint) = 0;
};

class PlayerShotSystem : public vt::Component {
    VT_TYPE(PlayerShotSystem, vt::Component)

public:
    using PointList = std::vector<vt::Ref<vt::Transform>>;

    // Per category and model (index WeaponNumber - 1): the hand attachment point, and the weapon's local
    // pose while standing idle and while walking.
    PointList _pistolSpawnPoints, _pistolIdlePoints, _pistolMovePoints;
    PointList _shotgunSpawnPoints, _shotgunIdlePoints, _shotgunMovePoints;
    PointList _uziSpawnPoints, _uziIdlePoints, _uziMovePoints;
    PointList _autoSpawnPoints, _autoIdlePoints, _autoMovePoints;
    PointList _rifleSpawnPoints, _rifleIdlePoints, _rifleMovePoints;
    PointList _machineSpawnPoints, _machineIdlePoints, _machineMovePoints;
    // The push a killed enemy's body gets, per WeaponType.
    std::vector<float> _weaponRagdollForce;

    ShotSystemState MyState = ShotSystemState::Empty;
    vt::Ref<Weapon> MyWeapon;

    // The model must face its target to within this many degrees in the last frame.
    static constexpr float MAX_SHOT_ANGLE = 25;
    static constexpr float READY_TO_SHOT_DELAY = 0.5f;
    static constexpr float RELOAD_FINISH_MARGIN = 0.1f;
    static constexpr float RELOAD_PARTICLE_SHARE = 0.33f;
    static constexpr float FIRST_AUTO_RELOAD_CHECK = 5;
    static constexpr float AUTO_RELOAD_CHECK_PERIOD = 1;
    static constexpr float WEAPON_FLY_TIME = 0.3f;
    static constexpr float WEAPON_HIDE_TIME = 0.5f;
    static constexpr float NO_WEAPON_RAGDOLL_FORCE = 10;

    static PlayerShotSystem* Instance(const vt::World& world) { return world.Instance<PlayerShotSystem>(); }

    bool HasTarget() const { return _hasTarget; }
    // A newly faced target is shot at half a second later.
    void SetHasTarget(bool value);
    bool IsReadyToShot() const { return _isReadyToShot; }
    int32_t MagazineSize() const { return _magazineSize; }
    int32_t CurrentMagazine() const { return _currentMagazine; }
    bool IsWeaponEnabled() const { return _isWeaponEnabled; }
    vt::GameObject* WeaponObject() const { return _weaponObject.Get(); }
    vt::GameObject* WeaponCopy() const { return _weaponCopy.Get(); }

    // The reload panel was tapped.
    void TryToTapReloading();
    // The player chose a stand's weapon.
    void ChangeWeaponButtonClick(WeaponStandLink& stand);
    // Poses the held weapon for the animation in play.
    void ChangeWeaponHandPosition(bool idle, bool walk);
    float GetRagdollForce() const;
    // The room is cleared: the weapon shrinks away and no more reloads start.
    void DisableWeaponOnFinish();
    // Death: the weapon flies out of the hands as a loose copy.
    void DisableShooting();
    // Revive: the weapon is back with a full magazine.
    void EnableShooting();
    void StopOnPause();
    void ContinueAfterPause();

    // Named delayed calls.
    void ReadyToShot();
    void StartReloading();
    void FinishReloading();
    void CheckAutoReloading();

    // Whether the late per-frame step fires now.
    static bool MayFire(bool isReadyToShot, bool hasTarget, ShotSystemState state, float targetAngle,
                        bool holdsWeapon, int32_t currentMagazine);
    // The magazine after a reload (truncated) and after taking a stand's weapon (rounded up).
    static int32_t ReloadedMagazine(int32_t magazineSize, float magazineSizeKoef);
    static int32_t TakenMagazine(int32_t magazineSize, float magazineSizeKoef);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    enum class PointKind { Spawn, Idle, Move };
    const PointList& Points(WeaponType type, PointKind kind) const;
    // The point of the held weapon's model, or null when content has none for it.
    vt::Transform* PointFor(const Weapon& weapon, PointKind kind) const;
    void HoldWeapon(vt::GameObject& weaponObject);
    void AttachToSpawnPoint(vt::Transform& weapon);
    void TryToShoot();
    // The stand behind a handle, if it is still there.
    WeaponStandLink* Stand(const vt::Ref<vt::Component>& handle) const;
    void SetSearchSphere(const Weapon& weapon) const;
    // The upgrade level and skin of the category's favourite model, whatever model is held.
    int FavouriteUpgradeLevel(WeaponType type) const;
    int FavouriteSkin(WeaponType type) const;
    float MagazineSizeKoef() const;
    float ReloadTimerKoef() const;
    bool EnemiesInSphere() const;

    vt::Ref<vt::GameObject> _weaponObject;
    ShotSystemState _lastStateBeforePause = ShotSystemState::Empty;
    vt::Ref<vt::GameObject> _weaponCopy;
    vt::Ref<vt::Component> _lastStand, _currentStand;
    // The template the held weapon was built from, handed on with it to the stand that takes it.
    vt::Ref<Weapon> _weaponTemplate;
    int32_t _magazineSize = 0;
    int32_t _currentMagazine = 0;
    bool _hasTarget = false;
    bool _isWeaponEnabled = true;
    bool _hasTargetBeforePause = false;
    bool _isReadyToShot = false;
    // How many pauses (the pause screen, the boss phrase) hold the system at once.
    int _pauseDepth = 0;
    vt::RoutineHandle _weaponMotion;
};

}  // namespace game
