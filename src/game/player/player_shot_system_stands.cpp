// The soldier's weapon between fights: stands, hand poses, and what finishing, dying, a revive and a pause
// do to shooting.

#include "game/player/player_shot_system.h"

#include "game/level/game_manager.h"
#include "game/motion/quarn_library.h"
#include "game/player/player_animation_system.h"
#include "game/player/player_search_sphere.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/game_ui.h"
#include "game/weapons/weapon.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace game {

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
