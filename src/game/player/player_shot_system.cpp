#include "game/player/player_shot_system.h"

#include <cmath>

#include "game/abilities/ability_class.h"
#include "game/autotest/auto_training_controller.h"
#include "game/level/game_manager.h"
#include "game/motion/quarn_library.h"
#include "game/player/player_animation_system.h"
#include "game/player/player_movement.h"
#include "game/player/player_search_sphere.h"
#include "game/state/global_game_manager.h"
#include "game/state/truncate_to_int32.h"
#include "game/ui/level/game_ui.h"
#include "game/weapons/weapon.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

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
    return isReadyToShot && hasTarget && state == ShotSystemState::Shooting && targetAngle < MAX_SHOT_ANGLE &&
           holdsWeapon && currentMagazine >= 1;
}

int32_t PlayerShotSystem::ReloadedMagazine(int32_t magazineSize, float magazineSizeKoef) {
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
    if (room && room->AutoTraining) {
        const AutoTrainingController* training = AutoTrainingController::Instance(GetWorld());
        chosen = training ? training->WeaponUnderTest() : nullptr;
    } else if (!armed) {
        return;
    }
    if (!chosen) return;

    vt::GameObject& copy = GetWorld().Instantiate(chosen->GetGameObject());
    HoldWeapon(copy);
    _weaponTemplate = chosen;
    Weapon& weapon = *MyWeapon;
    if (state == GameState::Default) {
        game->LastWeapon = game->CurrentWeapon;
        const int level = FavouriteUpgradeLevel(weapon.Type);
        weapon.UpdateWeaponSettings(level);
        weapon.UpdateWeaponLook(level, FavouriteSkin(weapon.Type));
    }
    vt::Transform& held = copy.GetTransform();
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
    if (!levels || model < 0 || static_cast<size_t>(model) >= count) return 1;
    return levels[model];
}

int PlayerShotSystem::FavouriteSkin(WeaponType type) const {
    const GlobalGameManager* game = GlobalGameManager::Instance(GetWorld());
    if (!game) return 0;
    const WeaponDataClass& data = game->weaponData;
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
    return room ? room->AbilityData.MagazineSizeKoef : 1;
}

float PlayerShotSystem::ReloadTimerKoef() const {
    const GameManager* room = GameManager::Instance(GetWorld());
    return room ? room->AbilityData.ReloadTimerKoef : 1;
}

// ---------------------------------------------------------------- firing

void PlayerShotSystem::SetHasTarget(bool value) {
    _hasTarget = value;
    if (value) Invoke("ReadyToShot", READY_TO_SHOT_DELAY);
}

void PlayerShotSystem::ReadyToShot() {
    _isReadyToShot = true;
}

void PlayerShotSystem::LateUpdate() {
    const PlayerMovement* movement = PlayerMovement::Instance(GetWorld());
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
    if (!MyWeapon->TryToShoot(target, distance, false, 1, 1)) return;
    if (PlayerAnimationSystem* animation = PlayerAnimationSystem::Instance(GetWorld()))
        animation->PlayShootAnimation(MyWeapon->ActiveWeaponSetting().FireRate);
    --_currentMagazine;
    if (GameUI* hud = GameUI::Instance(GetWorld())) hud->UpdateMagazinePanel(_currentMagazine, _magazineSize);
    if (_currentMagazine == 0 && _isWeaponEnabled) StartReloading();
    if (const GameManager* room = GameManager::Instance(GetWorld()); room && room->AutoTraining) {
        if (AutoTrainingController* training = AutoTrainingController::Instance(GetWorld()))
            training->Shots += 1;
    }
}

// ---------------------------------------------------------------- reloading

void PlayerShotSystem::StartReloading() {
    if (MyState != ShotSystemState::Shooting || !MyWeapon) return;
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
    _currentMagazine = ReloadedMagazine(_magazineSize, MagazineSizeKoef());
    if (GameUI* hud = GameUI::Instance(GetWorld())) hud->UpdateMagazinePanel(_currentMagazine, _magazineSize);
    Invoke("ReadyToShot", READY_TO_SHOT_DELAY);
}

void PlayerShotSystem::TryToTapReloading() {
    if (MyWeapon && MyState != ShotSystemState::Reloading && _currentMagazine < _magazineSize &&
        _isWeaponEnabled)
        StartReloading();
}

bool PlayerShotSystem::EnemiesInSphere() const {
    const PlayerSearchSphere* sphere = PlayerSearchSphere::Instance(GetWorld());
    if (!sphere) return false;
    for (const vt::Ref<vt::GameObject>& enemy : sphere->ActiveEnemyList)
        if (enemy) return true;
    return false;
}

void PlayerShotSystem::CheckAutoReloading() {
    const bool underHalf = 0.5f * static_cast<float>(_magazineSize) > static_cast<float>(_currentMagazine);
    const bool enemiesNear = EnemiesInSphere();
    if (enemiesNear && MyWeapon && MyState != ShotSystemState::Reloading && _isReadyToShot && underHalf) {
        if (GameUI* hud = GameUI::Instance(GetWorld())) hud->ShowReloadHelper();
    }
    if (MyWeapon && !_hasTarget && MyState == ShotSystemState::Shooting && !enemiesNear && underHalf) {
        if (!_isWeaponEnabled) return;  // put away for good: the chain ends
        StartReloading();
        Invoke("CheckAutoReloading",
               MyWeapon->ActiveWeaponSetting().ReloadingDelay + AUTO_RELOAD_CHECK_PERIOD);
        return;
    }
    Invoke("CheckAutoReloading", AUTO_RELOAD_CHECK_PERIOD);
}

// ---------------------------------------------------------------- stands and poses

WeaponStandLink* PlayerShotSystem::Stand(const vt::Ref<vt::Component>& handle) const {
    return dynamic_cast<WeaponStandLink*>(handle.Get());
}

void PlayerShotSystem::ChangeWeaponButtonClick(WeaponStandLink& stand) {
    const Weapon* offered = stand.StandWeapon();
    if (!offered) return;  // an empty stand has nothing to hand over
    vt::GameObject* previous = _weaponObject.Get();
    if (WeaponStandLink* last = Stand(_lastStand); last && previous)
        last->ReturnWeapon(previous->GetTransform());
    _currentStand = dynamic_cast<vt::Component*>(&stand);

    stand.GetWeapon();
    const vt::Transform& from = offered->GetTransform();
    vt::GameObject& copy = GetWorld().Instantiate(offered->GetGameObject(), from.Position(), from.Rotation());
    GlobalGameManager* game = GlobalGameManager::Instance(GetWorld());
    // A stand that cannot name its template leaves the next room the weapon it would have had.
    Weapon* link = stand.StandTemplate();
    if (game && link) game->CurrentWeapon = link;
    if (previous) stand.TakeWeaponFromHand(*previous, _weaponTemplate.Get());
    _weaponTemplate = link;

    HoldWeapon(copy);
    Weapon& weapon = *MyWeapon;
    SetSearchSphere(weapon);
    if (game) weapon.UpdateWeaponSettings(FavouriteUpgradeLevel(weapon.Type));

    vt::Transform& held = copy.GetTransform();
    held.SetLocalScale(vt::Vec3::One());
    StopRoutine(_weaponMotion);
    if (vt::Transform* point = PointFor(weapon, PointKind::Spawn)) {
        _weaponMotion =
            StartRoutine(QuarnLibrary::SmoothFollowingUpdatedWithParenting(held, *point, WEAPON_FLY_TIME));
    } else {
        AttachToSpawnPoint(held);
    }

    if (PlayerAnimationSystem* animation = PlayerAnimationSystem::Instance(GetWorld()))
        animation->SetWeaponType(weapon.Type, weapon.WeaponNumber);
    _magazineSize = weapon.ActiveWeaponSetting().MagazineSize;
    _currentMagazine = TakenMagazine(_magazineSize, MagazineSizeKoef());
    if (GameUI* hud = GameUI::Instance(GetWorld())) {
        hud->UpdateMagazinePanel(_currentMagazine, _currentMagazine);
        hud->ShowWeaponPanel(weapon);
        hud->ShowMagazinePanel();
    }
    MyState = ShotSystemState::Shooting;
    if (game) game->progressData.CurrentWeaponType = static_cast<int32_t>(weapon.Type) + 1;

    GameManager* room = GameManager::Instance(GetWorld());
    if (room && room->State == GameState::Tutorial) {
        if (PlayerSearchSphere* sphere = PlayerSearchSphere::Instance(GetWorld()))
            sphere->ChangeSearchStatus(true);
    }
    _lastStand = _currentStand;
    if (room) room->SetEnemiesHealth();
}

void PlayerShotSystem::ChangeWeaponHandPosition(bool idle, bool walk) {
    vt::GameObject* held = _weaponObject.Get();
    if (!held || !MyWeapon) return;
    vt::Transform& weapon = held->GetTransform();
    const vt::Transform* pose = idle   ? PointFor(*MyWeapon, PointKind::Idle)
                                : walk ? PointFor(*MyWeapon, PointKind::Move)
                                       : nullptr;
    // Not idle and not walking is the pose of the spawn point itself; a missing authored pose is too.
    weapon.SetLocalPosition(pose ? pose->LocalPosition() : vt::Vec3::Zero());
    weapon.SetLocalRotation(pose ? pose->LocalRotation() : vt::Quat::Identity());
}

float PlayerShotSystem::GetRagdollForce() const {
    if (!MyWeapon) return NO_WEAPON_RAGDOLL_FORCE;
    const auto type = static_cast<size_t>(MyWeapon->Type);
    return type < _weaponRagdollForce.size() ? _weaponRagdollForce[type] : NO_WEAPON_RAGDOLL_FORCE;
}

// ---------------------------------------------------------------- finish, death, revive, pause

void PlayerShotSystem::DisableWeaponOnFinish() {
    if (vt::GameObject* held = _weaponObject.Get()) {
        StopRoutine(_weaponMotion);
        _weaponMotion =
            StartRoutine(QuarnLibrary::LocalScale(held->GetTransform(), vt::Vec3::Zero(), WEAPON_HIDE_TIME));
    }
    _isWeaponEnabled = false;
}

void PlayerShotSystem::DisableShooting() {
    vt::GameObject* held = _weaponObject.Get();
    if (!held) return;
    _isReadyToShot = false;
    _hasTargetBeforePause = _hasTarget;
    _lastStateBeforePause = MyState;
    _hasTarget = false;
    _currentMagazine = 0;
    MyState = ShotSystemState::Empty;

    // A second death leaves only the newest copy lying about.
    if (vt::GameObject* old = _weaponCopy.Get()) GetWorld().Destroy(*old);
    const vt::Transform& from = held->GetTransform();
    vt::GameObject& copy = GetWorld().Instantiate(*held, from.Position(), from.Rotation());
    copy.SetActive(true);
    if (vt::Collider* collider = copy.GetComponent<vt::Collider>()) collider->SetEnabled(true);
    vt::Rigidbody* body = copy.GetComponent<vt::Rigidbody>();
    if (!body) body = &copy.AddComponent<vt::Rigidbody>();
    body->isKinematic = false;
    body->useGravity = true;
    vt::Random& rng = GetWorld().Rng();
    body->velocity = {rng.Range(-16.0f, 16.0f), 20, rng.Range(-14.0f, 14.0f)};
    body->angularVelocity = {rng.Range(-4.0f, 4.0f), 4, rng.Range(-4.0f, 4.0f)};
    _weaponCopy = copy;
    held->SetActive(false);
}

void PlayerShotSystem::EnableShooting() {
    _isReadyToShot = true;
    _currentMagazine = _magazineSize;
    SetHasTarget(_hasTargetBeforePause);
    MyState = ShotSystemState::Shooting;
    if (vt::GameObject* held = _weaponObject.Get()) held->SetActive(true);
    if (vt::GameObject* copy = _weaponCopy.Get()) copy->SetActive(false);
}

void PlayerShotSystem::StopOnPause() {
    // A pause over the boss phrase stops the stopped system again; only the first stop has anything
    // worth keeping, or the soldier would come back from both unable to shoot.
    if (_pauseDepth++ == 0) {
        _hasTargetBeforePause = _hasTarget;
        _lastStateBeforePause = MyState;
    }
    _hasTarget = false;
    MyState = ShotSystemState::Empty;
}

void PlayerShotSystem::ContinueAfterPause() {
    if (_pauseDepth > 0 && --_pauseDepth > 0) return;  // still held by the other pause
    // A reload cut short by the pause still finishes on schedule; until then the hands count as ready.
    MyState = _lastStateBeforePause == ShotSystemState::Reloading ? ShotSystemState::Shooting
                                                                  : _lastStateBeforePause;
    SetHasTarget(_hasTargetBeforePause);
}

}  // namespace game
