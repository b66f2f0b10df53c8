/*
 * Turns an enemy's state into animator parameters, playback speed and weapon hold. Awake picks the
 * body and copies the clip lengths, and Start schedules SetWeaponType, which settles the animation
 * set and the name of the shot clip. ChangeState then relies on both: it clears the poses, sets
 * one, and fits the shooting or reloading clip to the time it is given. Calls on a missing
 * animator or shot system are skipped, while the state itself is still recorded.
 */
#include "game/enemies/enemy_animation_system.h"

#include "game/arena/arena_enemy_settings.h"
#include "game/enemies/enemy_movement_system.h"
#include "game/enemies/enemy_shot_system.h"
#include "game/level/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/world.h"

namespace game {

VT_REFLECT(EnemyAnimationSystem) {
    type.Field("_animator", &EnemyAnimationSystem::_animator)
        .Field("_banditMeshes", &EnemyAnimationSystem::_banditMeshes);
    // Start schedules SetWeaponType by this name, so the string here and the one in Start must
    // match.
    type.Method("EnableShield", &EnemyAnimationSystem::EnableShield)
        .Method("DisableAnimator", &EnemyAnimationSystem::DisableAnimator)
        .Method("EnableAnimator", &EnemyAnimationSystem::EnableAnimator)
        .Method("SetWeaponType", &EnemyAnimationSystem::SetWeaponType)
        .Method("SetStandMode", &EnemyAnimationSystem::SetStandMode);
}

namespace {
// Clip lengths at speed 1, in `WeaponType` order; the machine gun's burst is the long one.
constexpr std::array<float, kWeaponTypeCount> SHOT_CLIP_LENGTHS = {0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 2.93f};
constexpr std::array<float, kWeaponTypeCount> RELOAD_CLIP_LENGTHS = {2.167f, 2.333f, 2.167f,
                                                                     2.167f, 2.542f, 2.9f};
// The pose bools, one per state that shows a pose.
constexpr const char* POSES[] = {"Idle", "Equip", "IdleGun", "Shooting", "Walk", "Reloading"};

// A value outside the tables falls back to entry 0 instead of reading past their end. A negative
// one becomes a huge size_t in the cast and is caught by the same test.
size_t Index(WeaponType type) {
    const auto i = static_cast<size_t>(type);
    return i < kWeaponTypeCount ? i : 0;
}
}  // namespace

// ---------------------------------------------------------------- rules

float EnemyAnimationSystem::ShotClipLength(WeaponType type) {
    return SHOT_CLIP_LENGTHS[Index(type)];
}

float EnemyAnimationSystem::ReloadClipLength(WeaponType type) {
    return RELOAD_CLIP_LENGTHS[Index(type)];
}

// A 0.8 second clip that must last 0.4 seconds runs at speed 2, and one that must last 1.6 seconds
// at speed 0.5. The test on duration also keeps the division away from zero.
float EnemyAnimationSystem::ClipSpeed(float clipLength, float duration) {
    return duration > 0 ? clipLength / duration : 1;
}

// ---------------------------------------------------------------- creation

void EnemyAnimationSystem::Awake() {
    if (!IsBoss() && !_banditMeshes.empty()) {
        // Drawn once before the loop, so that all meshes are compared with the same index and no
        // two of them are shown together.
        const auto shown =
            static_cast<size_t>(GetWorld().Rng().Range(0, static_cast<int32_t>(_banditMeshes.size())));
        for (size_t i = 0; i < _banditMeshes.size(); ++i)
            if (vt::GameObject* mesh = _banditMeshes[i].Get()) mesh->SetActive(i == shown);
    }
    _weaponWasEquiped = false;
    _shotWeaponTiming = SHOT_CLIP_LENGTHS;
    _reloadWeaponTiming = RELOAD_CLIP_LENGTHS;
}

void EnemyAnimationSystem::Start() {
    Invoke("SetWeaponType", SET_WEAPON_TYPE_DELAY);
}

void EnemyAnimationSystem::SetWeaponType() {
    // The category is mapped first, so a Semi weapon gets the animator integer, the shot clip and
    // the timings of Pistol.
    _currentType = AnimatedType(WeaponCategory());
    const vt::EnumNames::Value* name = VtEnumNames(_currentType).Find(static_cast<int64_t>(_currentType));
    // The clip name is the enum value's name followed by "Shot", so renaming a weapon type also
    // changes the clip that ChangeState asks for.
    _shotAnimationName = (name ? name->name : std::string()) + "Shot";
    if (vt::Animator* animator = _animator.Get()) {
        animator->SetInteger("WeaponType", static_cast<int>(_currentType));
        // Multiplies instead of assigning, so a speed that ChangeState has already fitted is
        // varied and not lost: 2 with a pace of 1.1 becomes 2.2.
        animator->speed *= GetWorld().Rng().Range(MIN_PACE, MAX_PACE);
    }
    // This call arrives late, when the enemy may already be walking. ChangeState has then set the
    // walking hold, which must not be undone here.
    if (_currentState != EnemyAnimationStates::Walk) HoldWeapon(true);
}

// ---------------------------------------------------------------- states

void EnemyAnimationSystem::ChangeState(EnemyAnimationStates state, float speedKoef, float _shootDelay) {
    // The weapon is drawn once in an enemy's life.
    if (state == EnemyAnimationStates::Equip ? _weaponWasEquiped : state == _currentState) return;
    _currentState = state;
    vt::Animator* animator = _animator.Get();
    if (animator) {
        // All pose bools go off before the switch sets one, so two poses are not on together. A
        // pose added to the switch must also be listed in POSES, or it would stay on after the
        // state is left.
        for (const char* pose : POSES) animator->SetBool(pose, false);
        // Shooting and reloading leave a stretched speed behind; without this the next pose would
        // inherit it.
        animator->speed = 1;
    }
    switch (state) {
        case EnemyAnimationStates::Idle:
            SetPose("Idle");
            HoldWeapon(true);
            break;
        case EnemyAnimationStates::IdleGun:
            SetPose("IdleGun");
            HoldWeapon(true);
            break;
        case EnemyAnimationStates::Walk:
            SetPose("Walk");
            HoldWeapon(false);
            break;
        case EnemyAnimationStates::Equip:
            SetPose("Equip");
            HoldWeapon(false);
            // From here on, a further request for Equip returns at the top of the method and
            // leaves the current state alone.
            _weaponWasEquiped = true;
            break;
        case EnemyAnimationStates::Shooting:
            SetPose("Shooting");
            HoldWeapon(false);
            // One pass of the clip lasts one shot interval.
            if (animator) {
                // The name was built by SetWeaponType, so the weapon type has to be settled before
                // this clip can be found.
                animator->Play(_shotAnimationName, 0, 0);
                animator->speed = ClipSpeed(_shotWeaponTiming[Index(_currentType)], _shootDelay);
            }
            break;
        // Here speedKoef is used as the length of the reload in seconds and not as a factor: a
        // 2.167 second clip with 4.334 passed in runs at speed 0.5. _shootDelay plays no part in
        // this state.
        case EnemyAnimationStates::Reloading:
            SetPose("Reloading");
            HoldWeapon(false);
            // The clip lasts the reload.
            if (animator) animator->speed = ClipSpeed(_reloadWeaponTiming[Index(_currentType)], speedKoef);
            break;
    }
}

void EnemyAnimationSystem::SetPose(const char* parameter) {
    if (vt::Animator* animator = _animator.Get()) animator->SetBool(parameter, true);
}

void EnemyAnimationSystem::HoldWeapon(bool idle) {
    if (EnemyShotSystem* shot = ShotSystem()) shot->ChangeWeaponHandPosition(idle);
}

void EnemyAnimationSystem::SetOverallKoef(float speed) {
    if (vt::Animator* animator = _animator.Get()) animator->SetFloat("OverallSpeed", speed);
}

void EnemyAnimationSystem::EnableShield() {
    if (vt::Animator* animator = _animator.Get()) animator->SetBool("UseShield", true);
}

void EnemyAnimationSystem::DisableAnimator() {
    if (vt::Animator* animator = _animator.Get()) animator->SetEnabled(false);
}

void EnemyAnimationSystem::EnableAnimator() {
    if (vt::Animator* animator = _animator.Get()) animator->SetEnabled(true);
}

// ---------------------------------------------------------------- partners

bool EnemyAnimationSystem::IsBoss() const {
    // An enemy without a movement system counts as an ordinary one.
    const auto* movement = GetGameObject().GetComponent<EnemyMovementSystem>();
    return movement && movement->State == EnemyState::BossPatrol;
}

EnemyShotSystem* EnemyAnimationSystem::ShotSystem() const {
    return GetGameObject().GetComponent<EnemyShotSystem>();  // _system.ShotSystem
}

WeaponType EnemyAnimationSystem::WeaponCategory() const {
    // Arena enemies are armed by hand: their settings name the category.
    const GameManager* room = GameManager::Instance(GetWorld());
    // Without a room, outside the arena, or when the enemy has no arena settings, the choice falls
    // through to the shot system's weapon below.
    if (room && room->State == GameState::Arena) {
        if (const auto* settings = GetGameObject().GetComponentInChildren<ArenaEnemySettings>(true))
            return settings->Type;
    }
    const EnemyShotSystem* shot = ShotSystem();
    // EnemyWeapon is a plain int, so it is checked against the range before the cast; -1 or
    // kWeaponTypeCount gives Pistol.
    const int category = shot ? shot->EnemyWeapon : 0;
    return category >= 0 && category < kWeaponTypeCount ? static_cast<WeaponType>(category)
                                                        : WeaponType::Pistol;
}

}  // namespace game
