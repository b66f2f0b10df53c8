#pragma once
// Drives the soldier's animation state machine by its named parameters and states, and keeps the held
// weapon's pose in step with it. Layer 0 carries the body's base motion; layers 1 and 2 carry the arms
// and the upper body, where the shot, reload, no-weapon and melee clips play.

#include <array>
#include <string>

#include "game/player/player_animation_states.h"
#include "game/weapons/weapon_type.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace vt {
class Animator;
}

namespace game {

class PlayerAnimationSystem : public vt::Component {
    VT_TYPE(PlayerAnimationSystem, vt::Component)

public:
    using Timing = std::array<float, kWeaponTypeCount>;
    // Seconds of each category's shot and reload clips at speed 1, in WeaponType order.
    static constexpr Timing SHOT_WEAPON_TIMING{0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 2.93f};
    static constexpr Timing RELOAD_WEAPON_TIMING{2.167f, 2.133f, 2.167f, 2.167f, 2.542f, 2.9f};
    static constexpr float NO_WEAPON_RESET_DELAY = 1;

    vt::Ref<vt::Animator> _animator;

    static PlayerAnimationSystem* Instance(const vt::World& world) {
        return world.Instance<PlayerAnimationSystem>();
    }

    // The category whose clips a weapon plays: a sub-machine gun holds like a pistol for the small
    // models (below 4, and 7 and 9) and like an assault rifle otherwise.
    static WeaponType AnimationType(WeaponType type, int modelNum);
    // The animator speed that makes a clip of `clipLength` seconds last `duration`; 1 when the
    // duration is not a positive number, so a bad caller never stalls or races the state machine.
    static float ClipSpeed(float clipLength, float duration);

    void SetWeaponType(WeaponType type, int modelNum);
    void ChangeState(PlayerAnimationStates state);
    // The reload clip is stretched to last `time` seconds.
    void PlayReloading(float time);
    // The shot clip is stretched to last one shot interval.
    void PlayShootAnimation(float shootDelay);
    void StopShooting();
    void NoWeaponState();
    void StartMeleeAttack();
    void StartWalking();
    void FinishWalking();
    void DisableAnimator();
    void StopOnPause();
    void ContinueAfterPause();

    // Named delayed calls.
    void StopReloading();
    void ResetNoWeapon();

    WeaponType CurrentType() const { return _currentType; }
    const std::string& ShotAnimationName() const { return _shotAnimationName; }
    const Timing& ShotWeaponTiming() const { return _shotWeaponTiming; }
    const Timing& ReloadWeaponTiming() const { return _reloadWeaponTiming; }

protected:
    void Awake() override;
    void Start() override;

private:
    void SetBool(const char* name, bool value);
    void SetFloat(const char* name, float value);
    void SetSpeed(float speed);
    void PlayOnArms(const char* state);
    // The weapon's place in the hands: standing, walking, or neutral when both are false.
    void PoseWeapon(bool standing, bool walking);

    Timing _shotWeaponTiming{};
    Timing _reloadWeaponTiming{};
    WeaponType _currentType = WeaponType::Pistol;
    std::string _shotAnimationName = "PistolShot";
};

}  // namespace game
