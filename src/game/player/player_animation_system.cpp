/*
 * Translates player actions such as shooting, reloading, walking and melee into animator flags,
 * speeds and directly played states. SetWeaponType picks the weapon category first, because the
 * shot and reload calls use it to look up clip lengths and the shot state's name. The animator has
 * one overall speed, so a call that stretches a clip changes it for everything until a stop call
 * puts it back to 1. Reload and melee end through delayed calls, and many of the actions also ask
 * the shot system to re-pose the weapon.
 */
#include "game/player/player_animation_system.h"

#include <cmath>

#include "game/level/game_manager.h"
#include "game/player/player_shot_system.h"
#include "platform/animation/animator.h"

namespace game {

namespace {
constexpr int ARMS_LAYER = 1;
constexpr int UPPER_BODY_LAYER = 2;

// The type must be a declared enumerator, since the lookup result is used without a check; the
// same holds for the state version below.
const std::string& Name(WeaponType type) {
    return VtEnumNames(type).Find(static_cast<int64_t>(type))->name;
}

const std::string& Name(PlayerAnimationStates state) {
    return VtEnumNames(state).Find(static_cast<int64_t>(state))->name;
}

size_t Index(WeaponType type) {
    return static_cast<size_t>(type);
}
}  // namespace

VT_REFLECT(PlayerAnimationSystem) {
    type.Field("_animator", &PlayerAnimationSystem::_animator);
    // The delayed calls refer to these two methods by string, so the names here and in the Invoke
    // and CancelInvoke calls must change together.
    type.Method("StopReloading", &PlayerAnimationSystem::StopReloading)
        .Method("ResetNoWeapon", &PlayerAnimationSystem::ResetNoWeapon);
}

WeaponType PlayerAnimationSystem::AnimationType(WeaponType type, int modelNum) {
    if (type != WeaponType::Semi) return type;
    // Semi itself is never returned, so its slots in the timing tables are not read by this class.
    // Model 5 becomes Auto, model 7 Pistol.
    return modelNum < 4 || modelNum == 7 || modelNum == 9 ? WeaponType::Pistol : WeaponType::Auto;
}

float PlayerAnimationSystem::ClipSpeed(float clipLength, float duration) {
    const float speed = clipLength / duration;
    // A 0.8 second clip over 0.2 seconds gives speed 4. The finite test also catches a duration so
    // small that the quotient overflows.
    return duration > 0 && std::isfinite(speed) ? speed : 1;
}

void PlayerAnimationSystem::Awake() {
    GetWorld().RegisterInstance(*this);
}

void PlayerAnimationSystem::Start() {
    _shotWeaponTiming = SHOT_WEAPON_TIMING;
    _reloadWeaponTiming = RELOAD_WEAPON_TIMING;
    const GameManager* level = GameManager::Instance(GetWorld());
    if (level && level->State == GameState::Tutorial) NoWeaponState();
}

void PlayerAnimationSystem::SetWeaponType(WeaponType type, int modelNum) {
    // Both upper layers leave the previous weapon's clip before the category changes.
    PlayOnArms("Default");
    _currentType = AnimationType(type, modelNum);
    if (_animator) _animator->SetInteger("WeaponType", static_cast<int>(_currentType));
    // The animator state name is built from the enumerator name, as in "Pistol" + "Shot", so
    // renaming an enumerator also changes which state is played.
    _shotAnimationName = Name(_currentType) + "Shot";
}

void PlayerAnimationSystem::ChangeState(PlayerAnimationStates state) {
    // The two rest flags are cleared before the requested one is set, because that one may be Idle
    // or IdleGun. Shooting, Reloading and Walk keep their values.
    SetBool("Idle", false);
    SetBool("IdleGun", false);
    SetBool(Name(state).c_str(), true);
    SetFloat("ShootSpeeder", 1);
    if (state == PlayerAnimationStates::Idle) SetBool("Equip", false);
    PoseWeapon(true, false);
}

void PlayerAnimationSystem::PlayReloading(float time) {
    SetBool("Shooting", false);
    SetBool("Reloading", true);
    SetSpeed(1);
    SetFloat("Speeder", 1);
    // A 2.167 second clip with a time of 1 runs at speed 2.167; StopReloading brings the speed
    // back to 1 when the time is up.
    SetSpeed(ClipSpeed(_reloadWeaponTiming[Index(_currentType)], time));
    // A reload that starts while another is under way keeps its full length.
    CancelInvoke("StopReloading");
    Invoke("StopReloading", time);
    PoseWeapon(false, false);
}

void PlayerAnimationSystem::StopReloading() {
    SetBool("Reloading", false);
    SetSpeed(1);
    SetFloat("Speeder", 1);
}

void PlayerAnimationSystem::PlayShootAnimation(float shootDelay) {
    SetBool("Shooting", true);
    if (_animator) _animator->Play(_shotAnimationName, ARMS_LAYER, 0);
    const float speed = ClipSpeed(_shotWeaponTiming[Index(_currentType)], shootDelay);
    SetSpeed(speed);
    // The parameter is the inverse of the overall speed, so their product is 1: a 0.8 second clip
    // with a 0.4 second delay gives speed 2 and 0.5 here. A zero delay gives 1 for both.
    SetFloat("ShootSpeeder", 1 / speed);
    PoseWeapon(false, false);
}

void PlayerAnimationSystem::StopShooting() {
    SetBool("Shooting", false);
    SetSpeed(1);
    SetFloat("ShootSpeeder", 1);
}

void PlayerAnimationSystem::NoWeaponState() {
    SetBool("NoWeapon", true);
    SetSpeed(1);
    PlayOnArms("NoWeaponIdle");
}

void PlayerAnimationSystem::StartMeleeAttack() {
    SetBool("NoWeapon", true);
    PlayOnArms("MeleeAttack");
    // Each attack keeps its arms free for the whole second, also when it follows another closely.
    CancelInvoke("ResetNoWeapon");
    // The flag set above lasts until this call clears it, one second after the latest attack.
    Invoke("ResetNoWeapon", NO_WEAPON_RESET_DELAY);
}

void PlayerAnimationSystem::ResetNoWeapon() {
    SetBool("NoWeapon", false);
}

void PlayerAnimationSystem::StartWalking() {
    // Repeated calls during a walk end here, so the flags and the weapon pose are set only when
    // the walk begins.
    if (_animator && _animator->GetBool("Walk")) return;
    SetBool("Idle", false);
    SetBool("IdleGun", false);
    SetBool("Walk", true);
    PoseWeapon(false, true);
}

void PlayerAnimationSystem::FinishWalking() {
    // Neither rest flag is restored here; that is left to ChangeState or ContinueAfterPause.
    SetBool("Walk", false);
    PoseWeapon(false, false);
}

void PlayerAnimationSystem::DisableAnimator() {
    if (_animator) _animator->SetEnabled(false);
}

void PlayerAnimationSystem::StopOnPause() {
    DisableAnimator();
}

void PlayerAnimationSystem::ContinueAfterPause() {
    // The flags are reset to an armed rest before the animator is enabled, so it does not resume
    // with a shot, reload or walk from before the pause still flagged.
    SetBool("IdleGun", true);
    SetBool("Walk", false);
    SetBool("Shooting", false);
    SetBool("Reloading", false);
    if (_animator) _animator->SetEnabled(true);
    SetSpeed(1);
    SetFloat("ShootSpeeder", 1);
    SetFloat("Speeder", 1);
}

// This helper and those below do nothing without an animator, which lets the public methods run
// their timers and weapon poses unconditionally.
void PlayerAnimationSystem::SetBool(const char* name, bool value) {
    if (_animator) _animator->SetBool(name, value);
}

void PlayerAnimationSystem::SetFloat(const char* name, float value) {
    if (_animator) _animator->SetFloat(name, value);
}

void PlayerAnimationSystem::SetSpeed(float speed) {
    if (_animator) _animator->speed = speed;
}

void PlayerAnimationSystem::PlayOnArms(const char* state) {
    if (!_animator) return;
    _animator->Play(state, ARMS_LAYER, 0);
    _animator->Play(state, UPPER_BODY_LAYER, 0);
}

void PlayerAnimationSystem::PoseWeapon(bool standing, bool walking) {
    if (PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld()))
        shot->ChangeWeaponHandPosition(standing, walking);
}

}  // namespace game
