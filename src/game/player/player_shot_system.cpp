/*
 * Holds the soldier's weapon and decides in each LateUpdate whether it fires. Start copies the
 * chosen weapon, attaches it, fills the magazine and begins a chain of automatic reload checks.
 * Firing needs _isReadyToShot, _hasTarget and the Shooting state together: PlayerMovement sets the
 * target, the delayed ReadyToShot sets the first flag, and StartReloading clears it and leaves the
 * Shooting state until FinishReloading. An empty magazine, a tap or the periodic check can each
 * lead to StartReloading.
 */
#include "game/player/player_shot_system.h"

#include <cmath>

#include "game/abilities/ability_class.h"
#include "game/autotest/auto_training_controller.h"
#include "game/level/game_manager.h"
#include "game/player/player_animation_system.h"
#include "game/player/player_movement.h"
#include "game/player/player_search_sphere.h"
#include "game/state/global_game_manager.h"
#include "game/state/truncate_to_int32.h"
#include "game/ui/level/game_ui.h"
#include "game/weapons/weapon.h"
#include "platform/core/transform.h"

namespace game {

VT_REFLECT(PlayerShotSystem) {
    type.Field("_pistolSpawnPoints", &PlayerShotSystem::_pistolSpawnPoints)
        .Field("_pistolIdlePoints", &PlayerShotSystem::_pistolIdlePoints)
        .Field("_pistolMovePoints", &PlayerShotSystem::_pistolMovePoints)
        .Field("_shotgunSpawnPoints", &PlayerShotSystem::_shotgunSpawnPoints)
        .Field("_shotgunIdlePoints", &PlayerShotSystem::_shotgunIdlePoints)
        .Field("_shotgunMovePoints", &PlayerShotSystem::_shotgunMovePoints)
        .Field("_uziSpawnPoints", &PlayerShotSystem::_uziSpawnPoints)
        .Field("_uziIdlePoints", &PlayerShotSystem::_uziIdlePoints)
        .Field("_uziMovePoints", &PlayerShotSystem::_uziMovePoints)
        .Field("_autoSpawnPoints", &PlayerShotSystem::_autoSpawnPoints)
        .Field("_autoIdlePoints", &PlayerShotSystem::_autoIdlePoints)
        .Field("_autoMovePoints", &PlayerShotSystem::_autoMovePoints)
        .Field("_rifleSpawnPoints", &PlayerShotSystem::_rifleSpawnPoints)
        .Field("_rifleIdlePoints", &PlayerShotSystem::_rifleIdlePoints)
        .Field("_rifleMovePoints", &PlayerShotSystem::_rifleMovePoints)
        .Field("_machineSpawnPoints", &PlayerShotSystem::_machineSpawnPoints)
        .Field("_machineIdlePoints", &PlayerShotSystem::_machineIdlePoints)
        .Field("_machineMovePoints", &PlayerShotSystem::_machineMovePoints)
        .Field("_weaponRagdollForce", &PlayerShotSystem::_weaponRagdollForce);
    type.Method("TryToTapReloading", &PlayerShotSystem::TryToTapReloading)
        .Method("DisableWeaponOnFinish", &PlayerShotSystem::DisableWeaponOnFinish)
        .Method("DisableShooting", &PlayerShotSystem::DisableShooting)
        .Method("EnableShooting", &PlayerShotSystem::EnableShooting)
        .Method("StopOnPause", &PlayerShotSystem::StopOnPause)
        .Method("ContinueAfterPause", &PlayerShotSystem::ContinueAfterPause)
        .Method("ReadyToShot", &PlayerShotSystem::ReadyToShot)
        .Method("StartReloading", &PlayerShotSystem::StartReloading)
        .Method("FinishReloading", &PlayerShotSystem::FinishReloading)
        .Method("CheckAutoReloading", &PlayerShotSystem::CheckAutoReloading);
}

namespace {

// Saved per-model values of a category, read safely: a damaged favourite index gives the fallback.
template <class Array>
int ModelValue(const Array& values, int32_t model, int fallback) {
    if (model < 0 || static_cast<size_t>(model) >= values.size()) return fallback;
    return values[static_cast<size_t>(model)];
}

}  // namespace

bool PlayerShotSystem::MayFire(bool isReadyToShot, bool hasTarget, ShotSystemState state, float targetAngle,
                               bool holdsWeapon, int32_t currentMagazine) {
    // The angle test holds fire while the model is still turning toward its target. The magazine
    // test keeps the count from dropping below zero, since TryToShoot takes one round without
    // checking again.
    return isReadyToShot && hasTarget && state == ShotSystemState::Shooting && targetAngle < MAX_SHOT_ANGLE &&
           holdsWeapon && currentMagazine >= 1;
}

int32_t PlayerShotSystem::ReloadedMagazine(int32_t magazineSize, float magazineSizeKoef) {
    // The fraction is dropped here and rounded up in TakenMagazine: a magazine of 7 with a koef of
    // 1.5 gives 10.5, so 10 rounds after a reload but 11 there.
    return TruncateToInt32(magazineSizeKoef * static_cast<float>(magazineSize));
}

int32_t PlayerShotSystem::TakenMagazine(int32_t magazineSize, float magazineSizeKoef) {
    return TruncateToInt32(std::ceil(magazineSizeKoef * static_cast<float>(magazineSize)));
}

void PlayerShotSystem::Awake() {
    GetWorld().RegisterInstance(*this);
}

// ---------------------------------------------------------------- room start

void PlayerShotSystem::Start() {
    _isReadyToShot = false;
    const GameManager* room = GameManager::Instance(GetWorld());
    const GameState state = room ? room->State : GameState::Default;
    GlobalGameManager* game = GlobalGameManager::Instance(GetWorld());
    Weapon* chosen = game ? game->CurrentWeapon.Get() : nullptr;
    // The guided tutorial starts empty-handed (a stand gives the first weapon). Play-testing never uses
    // the saved weapon: the soldier carries the weapon under test.
    const bool armed = state == GameState::Default || (state == GameState::Arena && !room->AutoTraining);
    // Play-testing is tested first and replaces the saved choice in any game state; only without
    // it does an unarmed state end the setup.
    if (room && room->AutoTraining) {
        const AutoTrainingController* training = AutoTrainingController::Instance(GetWorld());
        chosen = training ? training->WeaponUnderTest() : nullptr;
    } else if (!armed) {
        return;
    }
    if (!chosen) return;

    // The soldier holds a copy, so the level and skin set below go to that copy, while
    // _weaponTemplate remembers what it was made from.
    vt::GameObject& copy = GetWorld().Instantiate(chosen->GetGameObject());
    HoldWeapon(copy);
    _weaponTemplate = chosen;
    // Not null here: the copied object carries the chosen Weapon component, and HoldWeapon has
    // just looked it up on the copy.
    Weapon& weapon = *MyWeapon;
    // The saved upgrade level and skin apply only in a regular room. This has to stay ahead of the
    // reads of ActiveWeaponSetting below, which supply the magazine size and the search distance.
    if (state == GameState::Default) {
        game->LastWeapon = game->CurrentWeapon;
        const int level = FavouriteUpgradeLevel(weapon.Type);
        weapon.UpdateWeaponSettings(level);
        weapon.UpdateWeaponLook(level, FavouriteSkin(weapon.Type));
    }
    vt::Transform& held = copy.GetTransform();
    // Parented first, because the local position, rotation and scale that follow are relative to
    // the new parent and place the weapon exactly on its point.
    AttachToSpawnPoint(held);
    held.SetLocalPosition(vt::Vec3::Zero());
    held.SetLocalRotation(vt::Quat::Identity());
    held.SetLocalScale(vt::Vec3::One());
    _magazineSize = _currentMagazine = weapon.ActiveWeaponSetting().MagazineSize;
    MyState = ShotSystemState::Shooting;
    if (PlayerAnimationSystem* animation = PlayerAnimationSystem::Instance(GetWorld()))
        animation->SetWeaponType(weapon.Type, weapon.WeaponNumber);
    SetSearchSphere(weapon);
    if (GameUI* hud = GameUI::Instance(GetWorld())) {
        hud->UpdateMagazinePanel(_currentMagazine, _magazineSize);
        hud->ShowWeaponPanel(weapon);
    }
    // Begins the chain of checks, which then renews itself. The early returns above leave without
    // it, so a soldier who starts empty-handed has no chain from here.
    Invoke("CheckAutoReloading", FIRST_AUTO_RELOAD_CHECK);
}

void PlayerShotSystem::HoldWeapon(vt::GameObject& weaponObject) {
    _weaponObject = weaponObject;
    MyWeapon = weaponObject.GetComponent<Weapon>();
}

void PlayerShotSystem::AttachToSpawnPoint(vt::Transform& weapon) {
    vt::Transform* point = MyWeapon ? PointFor(*MyWeapon, PointKind::Spawn) : nullptr;
    // Without an authored point the weapon still moves with the soldier.
    weapon.SetParent(point ? point : &GetTransform(), false);
}

// Picks a list by using both enums as plain indexes with no range check: rows must follow the
// order of WeaponType and columns that of PointKind, so a change to either enum needs the same
// change here. The returned reference is to a member and lives as long as this component.
const PlayerShotSystem::PointList& PlayerShotSystem::Points(WeaponType type, PointKind kind) const {
    const PointList* lists[kWeaponTypeCount][3] = {
        {&_pistolSpawnPoints, &_pistolIdlePoints, &_pistolMovePoints},
        {&_shotgunSpawnPoints, &_shotgunIdlePoints, &_shotgunMovePoints},
        {&_uziSpawnPoints, &_uziIdlePoints, &_uziMovePoints},
        {&_autoSpawnPoints, &_autoIdlePoints, &_autoMovePoints},
        {&_rifleSpawnPoints, &_rifleIdlePoints, &_rifleMovePoints},
        {&_machineSpawnPoints, &_machineIdlePoints, &_machineMovePoints}};
    return *lists[static_cast<int>(type)][static_cast<int>(kind)];
}

vt::Transform* PlayerShotSystem::PointFor(const Weapon& weapon, PointKind kind) const {
    const PointList& points = Points(weapon.Type, kind);
    // Weapon numbers count from 1: number 1 takes entry 0, while number 0 or a number past the
    // list's end gives null, for which AttachToSpawnPoint falls back to the soldier's own
    // transform.
    const int32_t n = weapon.WeaponNumber - 1;
    if (n < 0 || static_cast<size_t>(n) >= points.size()) return nullptr;
    return points[static_cast<size_t>(n)].Get();
}

int PlayerShotSystem::FavouriteUpgradeLevel(WeaponType type) const {
    const GlobalGameManager* game = GlobalGameManager::Instance(GetWorld());
    if (!game) return 1;
    size_t count = 0;
    const int32_t* levels = game->UpgradeLevels(type, count);
    const int32_t model = game->weaponData.favouriteWeapons[static_cast<size_t>(type)];
    // The negative test comes before the cast to an unsigned type. A missing table or an index
    // outside it gives level 1, the same as having no game state at all.
    if (!levels || model < 0 || static_cast<size_t>(model) >= count) return 1;
    return levels[model];
}

int PlayerShotSystem::FavouriteSkin(WeaponType type) const {
    const GlobalGameManager* game = GlobalGameManager::Instance(GetWorld());
    if (!game) return 0;
    const WeaponDataClass& data = game->weaponData;
    // Rows must follow the order of WeaponType, as in Points. The favourite model of the category
    // then selects the entry, and skin 0 stands in when that index is out of range.
    const WeaponDataClass::PerModel<int32_t>* skins[kWeaponTypeCount] = {
        &data.pistolFavouriteSkins, &data.shotgunFavouriteSkins, &data.uziFavouriteSkins,
        &data.autoFavouriteSkins,   &data.rifleFavouriteSkins,   &data.machineFavouriteSkins};
    return ModelValue(*skins[static_cast<int>(type)], data.favouriteWeapons[static_cast<size_t>(type)], 0);
}

void PlayerShotSystem::SetSearchSphere(const Weapon& weapon) const {
    if (PlayerSearchSphere* sphere = PlayerSearchSphere::Instance(GetWorld()))
        sphere->SetSphereSize(weapon.ActiveWeaponSetting().SearchDistance);
}

float PlayerShotSystem::MagazineSizeKoef() const {
    const GameManager* room = GameManager::Instance(GetWorld());
    // Without a room the factor is 1, so a reload gives back the plain magazine size.
    return room ? room->AbilityData.MagazineSizeKoef : 1;
}

float PlayerShotSystem::ReloadTimerKoef() const {
    const GameManager* room = GameManager::Instance(GetWorld());
    return room ? room->AbilityData.ReloadTimerKoef : 1;
}

// ---------------------------------------------------------------- firing

void PlayerShotSystem::SetHasTarget(bool value) {
    _hasTarget = value;
    // Firing waits for this delay after a target is gained. Losing the target leaves
    // _isReadyToShot as it is, because _hasTarget alone already blocks MayFire; a ReadyToShot that
    // lands during a reload cannot cause a shot either, since the state is not Shooting.
    if (value) Invoke("ReadyToShot", READY_TO_SHOT_DELAY);
}

void PlayerShotSystem::ReadyToShot() {
    _isReadyToShot = true;
}

void PlayerShotSystem::LateUpdate() {
    const PlayerMovement* movement = PlayerMovement::Instance(GetWorld());
    // Without a movement system the angle of 0 passes the test in MayFire, but TryToShoot then
    // finds no target and returns.
    const float angle = movement ? movement->CurrentTargetAngle : 0;
    if (!MayFire(_isReadyToShot, _hasTarget, MyState, angle, MyWeapon.Get() != nullptr, _currentMagazine))
        return;
    TryToShoot();
}

void PlayerShotSystem::TryToShoot() {
    const PlayerMovement* movement = PlayerMovement::Instance(GetWorld());
    vt::Transform* target = movement ? movement->CurrentTargetObject.Get() : nullptr;
    if (!target) return;
    const float distance = vt::Distance(movement->GetTransform().Position(), target->Position());
    // The weapon can still refuse the shot; then no round is spent, no animation plays and the
    // next LateUpdate tries again. MyWeapon needs no check because MayFire has required it.
    if (!MyWeapon->TryToShoot(target, distance, false, 1, 1)) return;
    if (PlayerAnimationSystem* animation = PlayerAnimationSystem::Instance(GetWorld()))
        animation->PlayShootAnimation(MyWeapon->ActiveWeaponSetting().FireRate);
    --_currentMagazine;
    if (GameUI* hud = GameUI::Instance(GetWorld())) hud->UpdateMagazinePanel(_currentMagazine, _magazineSize);
    // Reached once per magazine, as the count falls by one per shot. With the weapon disabled the
    // magazine simply stays empty.
    if (_currentMagazine == 0 && _isWeaponEnabled) StartReloading();
    if (const GameManager* room = GameManager::Instance(GetWorld()); room && room->AutoTraining) {
        if (AutoTrainingController* training = AutoTrainingController::Instance(GetWorld()))
            training->Shots += 1;
    }
}

// ---------------------------------------------------------------- reloading

void PlayerShotSystem::StartReloading() {
    // Accepting only the Shooting state means a second request during a reload cannot queue
    // another FinishReloading.
    if (MyState != ShotSystemState::Shooting || !MyWeapon) return;
    // One scaled time drives the particles, the display, the animation and the finish: a delay of
    // 2 s with a koef of 0.5 gives 1 s for all of them. The margin added at the end lets the
    // animation play out before the state changes.
    const float time = MyWeapon->ActiveWeaponSetting().ReloadingDelay * ReloadTimerKoef();
    _isReadyToShot = false;
    MyState = ShotSystemState::Reloading;
    MyWeapon->ReloadParticleDelay(RELOAD_PARTICLE_SHARE * time);
    if (GameUI* hud = GameUI::Instance(GetWorld())) hud->StartReloading(time);
    if (PlayerAnimationSystem* animation = PlayerAnimationSystem::Instance(GetWorld()))
        animation->PlayReloading(time);
    Invoke("FinishReloading", time + RELOAD_FINISH_MARGIN);
}

void PlayerShotSystem::FinishReloading() {
    MyState = ShotSystemState::Shooting;
    // The count is replaced, not added to, so rounds left in the magazine do not carry over. The
    // state is Shooting again at this point, but firing still waits for the ReadyToShot queued
    // below.
    _currentMagazine = ReloadedMagazine(_magazineSize, MagazineSizeKoef());
    if (GameUI* hud = GameUI::Instance(GetWorld())) hud->UpdateMagazinePanel(_currentMagazine, _magazineSize);
    Invoke("ReadyToShot", READY_TO_SHOT_DELAY);
}

void PlayerShotSystem::TryToTapReloading() {
    // Measured against the plain size, not the enlarged one: with size 10 and a koef of 1.5 a
    // reload gives 15 rounds, and a tap does nothing until fewer than 10 are left.
    if (MyWeapon && MyState != ShotSystemState::Reloading && _currentMagazine < _magazineSize &&
        _isWeaponEnabled)
        StartReloading();
}

bool PlayerShotSystem::EnemiesInSphere() const {
    const PlayerSearchSphere* sphere = PlayerSearchSphere::Instance(GetWorld());
    if (!sphere) return false;
    // The list can hold references whose enemy has been destroyed, so its length is not enough;
    // only a live one counts.
    for (const vt::Ref<vt::GameObject>& enemy : sphere->ActiveEnemyList)
        if (enemy) return true;
    return false;
}

void PlayerShotSystem::CheckAutoReloading() {
    // Strictly under half: a magazine of 10 qualifies at 4 rounds but not at 5, one of 7 at 3 but
    // not at 4.
    const bool underHalf = 0.5f * static_cast<float>(_magazineSize) > static_cast<float>(_currentMagazine);
    const bool enemiesNear = EnemiesInSphere();
    // With enemies near the player only gets a hint to reload; the branch below reloads unasked
    // and needs the sphere empty, so one check never does both.
    if (enemiesNear && MyWeapon && MyState != ShotSystemState::Reloading && _isReadyToShot && underHalf) {
        if (GameUI* hud = GameUI::Instance(GetWorld())) hud->ShowReloadHelper();
    }
    if (MyWeapon && !_hasTarget && MyState == ShotSystemState::Shooting && !enemiesNear && underHalf) {
        if (!_isWeaponEnabled) return;  // put away for good: the chain ends
        StartReloading();
        // The next check waits for the weapon's plain reload delay plus the usual period. The koef
        // is not applied here, so a lengthened reload may still be running then, and the state
        // tests above make that check pass without action.
        Invoke("CheckAutoReloading",
               MyWeapon->ActiveWeaponSetting().ReloadingDelay + AUTO_RELOAD_CHECK_PERIOD);
        return;
    }
    // Also reached without a weapon or while reloading, so the chain goes on and picks up a weapon
    // taken later.
    Invoke("CheckAutoReloading", AUTO_RELOAD_CHECK_PERIOD);
}

}  // namespace game
