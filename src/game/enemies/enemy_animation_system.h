#pragma once
// An enemy's animation driver: switches the state machine between walking, equipping, idling, shooting
// and reloading, stretches the shooting and reloading clips over the weapon's own timing, keeps the
// weapon in the hold that suits each pose, and gives each ordinary enemy one of the bandit looks.

#include <array>
#include <string>
#include <vector>

#include "game/enemies/enemy_animation_states.h"
#include "game/weapons/weapon_type.h"
#include "platform/core/component.h"

namespace vt {
class Animator;
}

namespace game {

class EnemyShotSystem;

class EnemyAnimationSystem : public vt::Component {
    VT_TYPE(EnemyAnimationSystem, vt::Component)

public:
    // Seconds after the first frame before the weapon's animation set is chosen (the enemy is armed
    // by then).
    static constexpr float SET_WEAPON_TYPE_DELAY = 0.6f;
    // Each enemy's animations run at a slightly different pace, drawn from this range.
    static constexpr float MIN_PACE = 0.9f;
    static constexpr float MAX_PACE = 1.1f;

    vt::Ref<vt::Animator> _animator;
    // Alternative bodies; an ordinary enemy shows one of them.
    std::vector<vt::Ref<vt::GameObject>> _banditMeshes;

    void ChangeState(EnemyAnimationStates state, float speedKoef, float _shootDelay);
    void SetOverallKoef(float speed);
    void EnableShield();
    void DisableAnimator();
    void EnableAnimator();
    // Named delayed call: picks the animation set of the enemy's weapon.
    void SetWeaponType();
    void SetStandMode() {}  // kept for content that calls it; stand enemies animate like the rest

    EnemyAnimationStates CurrentState() const { return _currentState; }
    WeaponType CurrentType() const { return _currentType; }
    const std::string& ShotAnimationName() const { return _shotAnimationName; }

    // --- the rules, kept apart so they can be checked directly ---
    // The animation set a weapon category uses: sub-machine guns share the pistol's.
    static WeaponType AnimatedType(WeaponType type) {
        return type == WeaponType::Semi ? WeaponType::Pistol : type;
    }
    // Clip lengths in seconds at speed 1, by category.
    static float ShotClipLength(WeaponType type);
    static float ReloadClipLength(WeaponType type);
    // The animation speed that makes a clip of `clipLength` last `duration`; a duration of zero or less
    // plays the clip at its own pace.
    static float ClipSpeed(float clipLength, float duration);

protected:
    void Awake() override;
    void Start() override;

private:
    void SetPose(const char* parameter);
    void HoldWeapon(bool idle);
    // Boss or not, told by the movement system's authored starting state.
    bool IsBoss() const;

    // --- partners ---
    // The enemy's own systems, found on its object until the enemy's hub (EnemySystemHolder) holds them.
    EnemyShotSystem* ShotSystem() const;
    // The category the weapon is animated as: the shot system's weapon; in the arena, the enemy's arena
    // settings' Type once those exist.
    WeaponType WeaponCategory() const;

    std::array<float, kWeaponTypeCount> _shotWeaponTiming{};
    std::array<float, kWeaponTypeCount> _reloadWeaponTiming{};
    WeaponType _currentType = WeaponType::Pistol;
    EnemyAnimationStates _currentState = EnemyAnimationStates::Idle;
    std::string _shotAnimationName;
    bool _weaponWasEquiped = false;
};

}  // namespace game
