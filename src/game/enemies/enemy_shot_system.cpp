/*
 * Arms an enemy with a weapon, scales its accuracy and damage to the player's progress, and runs
 * its cycle of firing and reloading. Arming comes first, since it sets the weapon, the magazine
 * and the Shooting state that Update relies on. From then on Update fires when the target,
 * readiness, state and movement conditions all agree, and an empty magazine leads into a timed
 * reload. Pause and death set the state to Empty, which blocks both firing and reloading. Death
 * also throws the weapon off, and the weapon then sinks away by itself.
 */
#include "game/enemies/enemy_shot_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/abilities/ability_class.h"
#include "game/enemies/enemy_animation_system.h"
#include "game/enemies/enemy_movement_system.h"
#include "game/level/game_manager.h"
#include "game/motion/quarn_library.h"
#include "game/weapons/weapon.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace game {

VT_REFLECT(EnemyShotSystem) {
    type.Field("EnemyWeapon", &EnemyShotSystem::EnemyWeapon)
        .Field("_enemiesWeapons", &EnemyShotSystem::_enemiesWeapons)
        .Field("_pistolPoints", &EnemyShotSystem::_pistolPoints)
        .Field("_pistolIdlePoints", &EnemyShotSystem::_pistolIdlePoints)
        .Field("_pistolWalkPoints", &EnemyShotSystem::_pistolWalkPoints)
        .Field("_shotgunPoints", &EnemyShotSystem::_shotgunPoints)
        .Field("_shotgunIdlePoints", &EnemyShotSystem::_shotgunIdlePoints)
        .Field("_shotgunWalkPoints", &EnemyShotSystem::_shotgunWalkPoints)
        .Field("_uziPoints", &EnemyShotSystem::_uziPoints)
        .Field("_uziIdlePoints", &EnemyShotSystem::_uziIdlePoints)
        .Field("_uziWalkPoints", &EnemyShotSystem::_uziWalkPoints)
        .Field("_autoPoints", &EnemyShotSystem::_autoPoints)
        .Field("_autoIdlePoints", &EnemyShotSystem::_autoIdlePoints)
        .Field("_autoWalkPoints", &EnemyShotSystem::_autoWalkPoints)
        .Field("_riflePoints", &EnemyShotSystem::_riflePoints)
        .Field("_rifleIdlePoints", &EnemyShotSystem::_rifleIdlePoints)
        .Field("_rifleWalkPoints", &EnemyShotSystem::_rifleWalkPoints)
        .Field("_machinePoints", &EnemyShotSystem::_machinePoints)
        .Field("_machineIdlePoints", &EnemyShotSystem::_machineIdlePoints)
        .Field("_machineWalkPoints", &EnemyShotSystem::_machineWalkPoints)
        .Field("_damageKoef", &EnemyShotSystem::_damageKoef)
        .Field("IsMachineGunStandMode", &EnemyShotSystem::IsMachineGunStandMode);
    // Invoke and CancelInvoke below name these methods by string, so a rename has to be made in
    // both places.
    type.Method("StartReloadingProccess", &EnemyShotSystem::StartReloadingProccess)
        .Method("FinishReloadingProccess", &EnemyShotSystem::FinishReloadingProccess)
        .Method("ReadyToShot", &EnemyShotSystem::ReadyToShot)
        .Method("StopCauseDeath", &EnemyShotSystem::StopCauseDeath)
        .Method("DisableWeaponCollider", &EnemyShotSystem::DisableWeaponCollider)
        .Method("StopOnPause", &EnemyShotSystem::StopOnPause)
        .Method("ContinueAfterPause", &EnemyShotSystem::ContinueAfterPause);
}

// ---------------------------------------------------------------- rules

double EnemyShotSystem::ProgressProduct(int level, int room, int playerLevel, int noLoseRowCounter) {
    // In double: the factors of any int inputs stay far inside its range, so the product is finite.
    const double fLevel = 1 + 0.01 * (50.0 - level);
    // Each factor is 1 at its reference value: level 50, room 5, player level 50 and no streak
    // give exactly 1. Level 1, room 1, player level 1 and no streak give 1.49 * 1.2 * 1.49, about
    // 2.66.
    const double fRoom = 1 + 0.05 * (5.0 - room);
    const double fPlayer = 1 + 0.01 * (50.0 - playerLevel);
    // A streak of 33 leaves 0.01, and from 34 on the factor is negative, which is why
    // ScaleToProgress puts a floor under the product.
    const double fNoLose = 1 - 0.03 * noLoseRowCounter;
    return fLevel * fRoom * fPlayer * fNoLose;
}

// The product works in opposite directions on the two results. Before the limits apply, a product
// of 2 doubles the accuracy value and halves the damage, while 0.5 halves the accuracy value and
// doubles the damage.
EnemyShotSystem::Scaling EnemyShotSystem::ScaleToProgress(float accuracy, double product) {
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    const double scaled =
        std::min(static_cast<double>(accuracy) * product, ACCURACY_CAP * static_cast<double>(accuracy));
    // A product at or near zero (or below it, from a long streak) stands for the furthest progress: the
    // hardest hits the cap allows, never a division by zero or a sign flip back to the softest.
    const double damage = 1 / std::max(product, 1.0 / MAX_DAMAGE_KOEF);
    // Clamped to the float range first, because converting a double outside that range to float is
    // undefined behaviour.
    return {static_cast<float>(std::clamp(scaled, -kFloatMax, kFloatMax)),
            static_cast<float>(std::max(damage, static_cast<double>(MIN_DAMAGE_KOEF)))};
}

float EnemyShotSystem::DamageRate(const WeaponSetting& setting) {
    // Written as a negated comparison so that NaN is caught together with zero and negative rates.
    if (!(setting.FireRate > 0)) return 0;
    const float rate = setting.Damage / setting.FireRate;
    // A tiny fire rate can push the quotient to infinity; it then counts as 0, so the caller gets
    // a finite number. Ordinary values such as damage 10 and rate 0.5 give 20.
    return std::isfinite(rate) ? rate : 0;
}

// ---------------------------------------------------------------- arming

float EnemyShotSystem::TryToSetEnemyShotParameters(int level, int room, int playerLevel,
                                                   int noLoseRowCounter) {
    // Arming and scaling happen once. A later call with other progress values keeps the first
    // weapon and its scaling, and just returns the damage rate again.
    if (!_weaponObject) {
        const Weapon* weaponTemplate =
            EnemyWeapon >= 0 && static_cast<size_t>(EnemyWeapon) < _enemiesWeapons.size()
                ? _enemiesWeapons[static_cast<size_t>(EnemyWeapon)].Get()
                : nullptr;
        // An index out of range or an empty slot leaves the enemy unarmed and reports 0, so a
        // later call can still arm it.
        if (!weaponTemplate || !Arm(*weaponTemplate)) return 0;
        SetHold(HoldPoint(MyWeapon->Type, Hold::Idle, MyWeapon->WeaponNumber));
        const WeaponSetting& stats = MyWeapon->ActiveWeaponSetting();
        const Scaling scaling =
            ScaleToProgress(stats.Accuracy, ProgressProduct(level, room, playerLevel, noLoseRowCounter));
        _accuracy = scaling.accuracy;
        _damageKoef = scaling.damageKoef;
        // The sight check reads this halved distance: a weapon with a search distance of 30 lets
        // the enemy see 15 far before the room's factor.
        WeaponSearchDistance = 0.5f * stats.SearchDistance;
    }
    // The rate comes from the weapon's own settings; `_damageKoef` is not part of it.
    return MyWeapon ? DamageRate(MyWeapon->ActiveWeaponSetting()) : 0;
}

// An arena enemy takes the weapon's accuracy unscaled and leaves `_damageKoef` as it stands. Its
// weapon gets the default local pose instead of an idle point.
void EnemyShotSystem::SetArenaEnemy(const Weapon& weaponTemplate) {
    if (!Arm(weaponTemplate)) return;
    SetHold(nullptr);
    const WeaponSetting& stats = MyWeapon->ActiveWeaponSetting();
    _accuracy = stats.Accuracy;
    WeaponSearchDistance = 0.5f * stats.SearchDistance;
}

bool EnemyShotSystem::Arm(const Weapon& weaponTemplate) {
    Weapon& weapon = GetWorld().Instantiate(weaponTemplate);
    vt::Transform* anchor = HoldPoint(weapon.Type, Hold::Anchor, weapon.WeaponNumber);
    // Without an anchor for this type and model the weapon hangs on the enemy's own transform.
    weapon.GetTransform().SetParent(anchor ? anchor : &GetTransform(), false);
    weapon.GetTransform().SetLocalScale(vt::Vec3::One());
    _weaponObject = &weapon.GetGameObject();
    MyWeapon = &weapon;
    weapon.UpdateWeaponLook(0, 0);
    MyState = ShotSystemState::Shooting;
    // The magazine starts full, and `_magazineSize` is kept as the amount each finished reload
    // restores.
    _magazineSize = _currentMagazine = weapon.ActiveWeaponSetting().MagazineSize;
    return true;
}

// ---------------------------------------------------------------- hand positions

vt::Transform* EnemyShotSystem::HoldPoint(WeaponType type, Hold hold, int32_t modelNumber) const {
    using Table = Points EnemyShotSystem::*;
    // Rows are picked by the numeric value of WeaponType and columns by that of Hold, so
    // reordering either enum needs the same change here.
    static constexpr Table TABLES[kWeaponTypeCount][3] = {
        {&EnemyShotSystem::_pistolPoints, &EnemyShotSystem::_pistolIdlePoints,
         &EnemyShotSystem::_pistolWalkPoints},
        {&EnemyShotSystem::_shotgunPoints, &EnemyShotSystem::_shotgunIdlePoints,
         &EnemyShotSystem::_shotgunWalkPoints},
        {&EnemyShotSystem::_uziPoints, &EnemyShotSystem::_uziIdlePoints, &EnemyShotSystem::_uziWalkPoints},
        {&EnemyShotSystem::_autoPoints, &EnemyShotSystem::_autoIdlePoints, &EnemyShotSystem::_autoWalkPoints},
        {&EnemyShotSystem::_riflePoints, &EnemyShotSystem::_rifleIdlePoints,
         &EnemyShotSystem::_rifleWalkPoints},
        {&EnemyShotSystem::_machinePoints, &EnemyShotSystem::_machineIdlePoints,
         &EnemyShotSystem::_machineWalkPoints},
    };
    const int category = static_cast<int>(type);
    if (category < 0 || category >= kWeaponTypeCount) return nullptr;
    const Points& points = this->*TABLES[category][static_cast<int>(hold)];
    // Model numbers count from 1: number 1 reads entry 0, while 0 or a number past the end of the
    // list gives null.
    const int32_t n = modelNumber - 1;
    return n >= 0 && static_cast<size_t>(n) < points.size() ? points[static_cast<size_t>(n)].Get() : nullptr;
}

void EnemyShotSystem::SetHold(const vt::Transform* hold) {
    vt::Transform& weapon = _weaponObject->GetTransform();
    // The weapon keeps its parent and copies the hold point's local pose, so the point's values
    // are read as offsets from the weapon's anchor.
    weapon.SetLocalPosition(hold ? hold->LocalPosition() : vt::Vec3{});
    weapon.SetLocalRotation(hold ? hold->LocalRotation() : vt::Quat{});
}

void EnemyShotSystem::ChangeWeaponHandPosition(bool idle) {
    if (!_weaponObject || !MyWeapon) return;
    // A missing hold point keeps the current pose, whereas passing null to SetHold would reset it.
    if (vt::Transform* hold =
            HoldPoint(MyWeapon->Type, idle ? Hold::Idle : Hold::Combat, MyWeapon->WeaponNumber))
        SetHold(hold);
}

// ---------------------------------------------------------------- firing and reloading

void EnemyShotSystem::Start() {
    _hasTarget = false;
    _isReadyToShot = false;
}

void EnemyShotSystem::SetHasTarget(bool value) {
    _hasTarget = value;
    // Gaining a target starts the delay before the first shot. Losing it leaves `_isReadyToShot`
    // alone, since MayFire already refuses without `_hasTarget`.
    if (value) Invoke("ReadyToShot", READY_DELAY);
}

void EnemyShotSystem::ReadyToShot() {
    _isReadyToShot = true;
}

// Combines this system's own flags with the room's state and the movement system's aim. Its test
// of CurrentTargetObject is what allows Update to dereference the target without checking again.
bool EnemyShotSystem::MayFire(const EnemyMovementSystem& movement) const {
    return _isReadyToShot && _hasTarget && MyState == ShotSystemState::Shooting && MyWeapon &&
           !IsTutorial() && movement.IsLookAtPlayerDirectly() && movement.CurrentTargetObject &&
           _currentMagazine >= 1;
}

void EnemyShotSystem::Update() {
    // A reload cut short by a pause or a game over leaves the magazine empty; the enemy reloads once it
    // is back to shooting instead of standing there unarmed for the rest of the room.
    if (MyState == ShotSystemState::Shooting && MyWeapon && _currentMagazine < 1) {
        StartReloadingProccess();
        return;
    }
    const EnemyMovementSystem* movement = Movement();
    if (!movement || !MayFire(*movement)) return;
    vt::Transform* target = movement->CurrentTargetObject.Get();
    const float distance = (GetTransform().Position() - target->Position()).Length();
    // A refused shot leaves the loop here, costing no round and changing no animation. The room's
    // accuracy factor is multiplied in per shot, so a changed ability counts from the next one.
    if (!MyWeapon->TryToShoot(target, distance, true, _accuracy * Abilities().EnemyAccuracyKoef, _damageKoef))
        return;
    if (EnemyAnimationSystem* animation = Animation())
        animation->ChangeState(EnemyAnimationStates::Shooting, 1, MyWeapon->ActiveWeaponSetting().FireRate);
    if (--_currentMagazine < 1) {
        StartReloadingProccess();
        // Finishing the reload restores the Shooting state at once, so this flag is what holds
        // fire until AFTER_RELOAD_DELAY has passed as well.
        _isReadyToShot = false;
    }
}

void EnemyShotSystem::StartReloadingProccess() {
    // A second call during a reload is ignored, so the running timer is not restarted.
    if (MyState == ShotSystemState::Reloading || !MyWeapon) return;
    MyState = ShotSystemState::Reloading;
    // The room's factor stretches or shortens the wait: a delay of 2 seconds with a factor of 1.5
    // takes 3. The animation receives the same time as the timer.
    const float reloadTime =
        MyWeapon->ActiveWeaponSetting().ReloadingDelay * Abilities().EnemyReloadTimerKoef;
    if (EnemyAnimationSystem* animation = Animation())
        animation->ChangeState(EnemyAnimationStates::Reloading, reloadTime, 1);
    // A finish still pending from a reload that a pause cut short must not end this one early.
    CancelInvoke("FinishReloadingProccess");
    Invoke("FinishReloadingProccess", reloadTime);
}

void EnemyShotSystem::FinishReloadingProccess() {
    // Pause and death set the state to Empty, so a finish that arrives afterwards is dropped and
    // cannot put a dead enemy back into Shooting.
    if (MyState != ShotSystemState::Reloading) return;
    MyState = ShotSystemState::Shooting;
    if (EnemyAnimationSystem* animation = Animation())
        animation->ChangeState(EnemyAnimationStates::Shooting, 1,
                               MyWeapon->ActiveWeaponSetting().FireRate * Abilities().EnemySlowerKoef);
    _currentMagazine = _magazineSize;
    Invoke("ReadyToShot", AFTER_RELOAD_DELAY);
}

// ---------------------------------------------------------------- death and pause

void EnemyShotSystem::StopCauseDeath() {
    _hasTarget = false;
    // Empty keeps Update from firing or starting a reload for the dead enemy, and makes a pending
    // finish do nothing.
    MyState = ShotSystemState::Empty;
    if (!_weaponObject) return;
    // Detached before physics takes over, so the weapon falls on its own and does not follow the
    // enemy's transform.
    _weaponObject->GetTransform().SetParent(nullptr);
    if (auto* collider = _weaponObject->GetComponent<vt::Collider>()) collider->SetEnabled(true);
    if (auto* body = _weaponObject->GetComponent<vt::Rigidbody>()) {
        vt::Random& rng = GetWorld().Rng();
        body->isKinematic = false;
        body->useGravity = true;
        // Drawn into named values one statement at a time, which fixes the order of the random
        // numbers.
        const float vx = rng.Range(-6.0f, 6.0f);
        const float vz = rng.Range(-4.0f, 4.0f);
        body->velocity = {vx, 2, vz};
        const float ax = rng.Range(-4.0f, 4.0f);
        const float az = rng.Range(-4.0f, 4.0f);
        body->angularVelocity = {ax, 4, az};
    }
    Invoke("DisableWeaponCollider", DROP_TUMBLE_TIME);
}

void EnemyShotSystem::DisableWeaponCollider() {
    if (!_weaponObject || !MyWeapon) return;
    if (auto* collider = _weaponObject->GetComponent<vt::Collider>()) collider->SetEnabled(false);
    if (auto* body = _weaponObject->GetComponent<vt::Rigidbody>()) {
        // Physics has to let go of the body first; otherwise gravity and the sinking routine would
        // both move the weapon.
        body->isKinematic = true;
        body->useGravity = false;
    }
    // The weapon hosts its own sinking: it no longer hangs on the enemy, which may be gone by then.
    vt::Transform& weapon = _weaponObject->GetTransform();
    MyWeapon->StartRoutine(QuarnLibrary::LinearMovementWithDelay(
        weapon, weapon.Position() - vt::Vec3{0, SINK_DEPTH, 0}, SINK_TIME, 0));
    // Both routines start together, so SINK_DEACTIVATE_TIME counts from the start of the sinking
    // and not from its end.
    MyWeapon->StartRoutine(QuarnLibrary::Deactivate(*_weaponObject, SINK_DEACTIVATE_TIME));
}

// The magazine and the ready flag keep their values through a pause. A running reload loses its
// state here and is begun afresh after resuming.
void EnemyShotSystem::StopOnPause() {
    _hasTarget = false;
    MyState = ShotSystemState::Empty;
}

void EnemyShotSystem::ContinueAfterPause() {
    // Restores the state but not the target: firing resumes after SetHasTarget(true) has been
    // called again.
    MyState = ShotSystemState::Shooting;
}

// ---------------------------------------------------------------- partners

const AbilityClass& EnemyShotSystem::Abilities() const {
    // Static because a reference to it is returned; it stands in for the room's abilities when
    // there is no game manager.
    static const AbilityClass neutral;
    const GameManager* room = GameManager::Instance(GetWorld());
    return room ? room->AbilityData : neutral;
}

bool EnemyShotSystem::IsTutorial() const {
    const GameManager* room = GameManager::Instance(GetWorld());
    return room && room->State == GameState::Tutorial;
}

EnemyMovementSystem* EnemyShotSystem::Movement() const {
    return GetGameObject().GetComponent<EnemyMovementSystem>();  // _system.MovementSystem
}

EnemyAnimationSystem* EnemyShotSystem::Animation() const {
    return GetGameObject().GetComponent<EnemyAnimationSystem>();  // _system.AnimationSystem
}

}  // namespace game
