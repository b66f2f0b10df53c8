/*
 * Turns joystick offsets and enemy targets into motion, facing and on-screen aim. MovePlayer turns
 * the body and writes the rigidbody's velocity, while Update turns the separate model toward
 * CurrentTargetObject and leaves the angle in CurrentTargetAngle, which the shot system reads
 * before firing. SetEnemyTarget, LookAtEnemy and SetNoTarget switch the _isLookAtEnemy flag that
 * gates this facing. The finish arrow runs on its own chain: a delayed check queues itself again
 * and starts the arrow's scale routines when the arrow has to change.
 */
#include "game/player/player_movement.h"

#include <cmath>

#include "game/level/finish_door.h"
#include "game/level/game_manager.h"
#include "game/motion/quarn_library.h"
#include "game/player/player_accuracy_system.h"
#include "game/player/player_animation_system.h"
#include "game/player/player_health_system.h"
#include "game/player/player_melee_system.h"
#include "game/player/player_shot_system.h"
#include "game/ui/level/game_ui.h"
#include "game/weapons/weapon.h"
#include "platform/camera/camera.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

namespace game {

VT_REFLECT(PlayerMovement) {
    type.Field("_targetPointer", &PlayerMovement::_targetPointer)
        .Field("_playerModel", &PlayerMovement::_playerModel)
        .Field("_playerPointer", &PlayerMovement::_playerPointer)
        .Field("_finishArrow", &PlayerMovement::_finishArrow)
        .Field("_movementSpeed", &PlayerMovement::_movementSpeed)
        .Field("_rotateSpeed", &PlayerMovement::_rotateSpeed)
        .Method("StopMoving", &PlayerMovement::StopMoving)
        .Method("SetNoTarget", &PlayerMovement::SetNoTarget)
        .Method("HideTargetPointer", &PlayerMovement::HideTargetPointer)
        .Method("EnableMoving", &PlayerMovement::EnableMoving)
        .Method("DisableMoving", &PlayerMovement::DisableMoving)
        .Method("ShowFinishArrowWithDelay", &PlayerMovement::ShowFinishArrowWithDelay)
        .Method("CheckFinishArrow", &PlayerMovement::CheckFinishArrow);
}

float PlayerMovement::SpeedKoef(GameState state, const AbilityClass& abilities,
                                std::optional<HealthReading> health) {
    if (state != GameState::Default) return 1;
    float koef = abilities.IncreaseSpeedKoef;
    if (health && LOW_HEALTH_SHARE * health->health < health->totalHealth)
        koef *= abilities.SpeedWhenLowHealthKoef;
    return koef;
}

bool PlayerMovement::IdleWithGun(bool isLookAtEnemy, bool holdsWeapon, bool goOnFinish) {
    return (isLookAtEnemy && holdsWeapon) || goOnFinish;
}

// Compares squared lengths, so 350 stands for about 18.7 units: at 20 units 400 is over the limit
// and a hidden arrow is shown, at 18 units 324 is under it and a shown arrow is hidden. None is
// returned when the arrow is already right, which keeps the repeated check from restarting its
// animation.
PlayerMovement::ArrowChange PlayerMovement::FinishArrowChange(float sqrDistanceToDoor, bool arrowShown) {
    if (sqrDistanceToDoor > FINISH_ARROW_DISTANCE) return arrowShown ? ArrowChange::None : ArrowChange::Show;
    return arrowShown ? ArrowChange::Hide : ArrowChange::None;
}

void PlayerMovement::Awake() {
    GetWorld().RegisterInstance(*this);
    if (_targetPointer) {
        // The authored scale has to be stored before the marker is hidden, because hiding
        // overwrites it with zero and SetEnemyTarget restores the marker from this copy.
        _targetPointerScale = _targetPointer->LocalScale();
        HideTargetPointer();
    }
}

void PlayerMovement::Start() {
    _rigidbody = GetComponent<vt::Rigidbody>();
}

bool PlayerMovement::IsAlive() const {
    std::optional<HealthReading> health = PlayerHealth();
    return !health || health->health > 0;
}

void PlayerMovement::MovePlayer(vt::Vec3 delta) {
    if (!_enableMoving) return;
    vt::Transform& body = GetTransform();
    const vt::Vec3 ahead = body.Position() + vt::Vec3{delta.x, 0, delta.y};
    if (_playerPointer) _playerPointer->SetPosition(ahead);
    body.LookAt(ahead);
    // Only the turn about the vertical axis is kept, so the body stays upright whatever tilt
    // LookAt gave it.
    body.SetEulerAngles({0, body.EulerAngles().y, 0});
    // The limit is on the squared length: an offset of 0.1 gives 0.01 and only turns the body, one
    // of 0.2 gives 0.04 and walks.
    if (delta.SqrLength() <= MOVE_THRESHOLD) return;
    if (PlayerAnimationSystem* animation = PlayerAnimationSystem::Instance(GetWorld()))
        animation->StartWalking();
    if (!_rigidbody) return;
    const GameManager* room = GameManager::Instance(GetWorld());
    const float koef = room ? SpeedKoef(room->State, room->AbilityData, PlayerHealth()) : 1;
    // The offset gives the direction only; past the threshold its length does not change the
    // speed. With a fixed step of 0.02 s, the default factor of 250 and a koef of 1 the result is
    // 5 units per second.
    _rigidbody->velocity = body.Forward() * (GetWorld().FixedDeltaTime() * _movementSpeed * koef);
}

void PlayerMovement::StopMoving() {
    PlayerAnimationSystem* animation = PlayerAnimationSystem::Instance(GetWorld());
    if (!animation) return;
    animation->FinishWalking();
    const PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld());
    const bool holdsWeapon = shot && shot->MyWeapon.Get() != nullptr;
    animation->ChangeState(IdleWithGun(_isLookAtEnemy, holdsWeapon, _goOnFinish)
                               ? PlayerAnimationStates::IdleGun
                               : PlayerAnimationStates::Idle);
}

float PlayerMovement::GetSpeed() const {
    return _rigidbody ? _rigidbody->velocity.SqrLength() : 0;
}

// FaceTarget comes first because it refreshes the angle and the marker for this frame, and the
// accuracy is updated before MoveAccuracyCircle reads it to size the circle. A dead player leaves
// at the top, so the Back button is not handled here either.
void PlayerMovement::Update() {
    if (!IsAlive()) return;
    if (_isLookAtEnemy && _playerModel && CurrentTargetObject) {
        FaceTarget(*_playerModel, *CurrentTargetObject);
        // During a knife attack the aim is not the gun's.
        const PlayerMeleeSystem* melee = PlayerMeleeSystem::Instance(GetWorld());
        PlayerAccuracySystem* accuracy = PlayerAccuracySystem::Instance(GetWorld());
        if (!(melee && melee->HasTarget())) {
            if (accuracy) accuracy->UpdateAccuracy();
            MoveAccuracyCircle(*CurrentTargetObject);
        }
    }
    if (_isArrowShowsFinish && _finishArrow) {
        // The arrow is aimed anew each frame, since the player moves between the one-second checks
        // that only decide whether it is shown.
        if (const vt::Transform* door = FinishDoor()) _finishArrow->LookAt(door->Position());
    }
    if (GetWorld().GetInput().BackPressed()) {
        if (GameUI* hud = GameUI::Instance(GetWorld())) hud->PauseButtonClick();
    }
}

void PlayerMovement::MoveAccuracyCircle(const vt::Transform& target) {
    GameUI* hud = GameUI::Instance(GetWorld());
    const vt::Camera* camera = vt::Camera::Main(GetWorld());
    if (!hud || !camera) return;
    const PlayerAccuracySystem* accuracy = PlayerAccuracySystem::Instance(GetWorld());
    hud->UpdateAccuracyCircle(camera->WorldToScreenPoint(target.Position()),
                              accuracy ? accuracy->CurrentAccuracy() : 0);
}

std::optional<PlayerMovement::HealthReading> PlayerMovement::PlayerHealth() const {
    const PlayerHealthSystem* health = PlayerHealthSystem::Instance(GetWorld());
    if (!health) return std::nullopt;
    return HealthReading{health->Health(), health->TotalHealth()};
}

const vt::Transform* PlayerMovement::FinishDoor() const {
    const GameManager* room = GameManager::Instance(GetWorld());
    const game::FinishDoor* door = room ? room->_finishDoor.Get() : nullptr;
    return door ? &door->GetTransform() : nullptr;
}

// LookAt is used as a measuring step: it snaps the model to the target so that the full heading
// can be read, then the blended angle replaces it within the same call. From 0 toward 90 with a
// rotate speed of 0.3 the model goes to 27, then to 45.9, while CurrentTargetAngle reads 90, then
// 63. The share is per frame, so the turn takes less time at a higher frame rate.
void PlayerMovement::FaceTarget(vt::Transform& model, const vt::Transform& target) {
    _lastPlayerY = model.EulerAngles().y;
    model.LookAt(target.Position());
    const float heading = model.EulerAngles().y;
    // The shorter way round: a model at 359 degrees facing a target at 1 has 2 degrees to go.
    CurrentTargetAngle = std::fabs(vt::DeltaAngle(_lastPlayerY, heading));
    model.SetEulerAngles({0, vt::LerpAngle(_lastPlayerY, heading, _rotateSpeed), 0});
    PlaceTargetPointer(target);
}

void PlayerMovement::PlaceTargetPointer(const vt::Transform& enemy) {
    if (!_targetPointer) return;
    const vt::Vec3 at = enemy.Position();
    // The marker follows the enemy across the ground but keeps its own height, so the height of
    // the enemy's pivot does not lift it.
    _targetPointer->SetPosition({at.x, _targetPointer->Position().y, at.z});
}

void PlayerMovement::StartFacing(vt::Transform& enemy) {
    StopRoutine(_modelTurn);
    CurrentTargetObject = enemy;
    _isLookAtEnemy = true;
}

void PlayerMovement::SetEnemyTarget(vt::Transform& enemy) {
    if (!IsAlive()) return;
    // Read before StartFacing sets the flag, or no target would ever count as the first. A switch
    // from one enemy to another stops after moving the marker, so SetHasTarget is not called again
    // and the delay before firing does not start over.
    const bool firstTarget = !_isLookAtEnemy;
    StartFacing(enemy);
    if (_targetPointer) _targetPointer->SetLocalScale(_targetPointerScale);
    PlaceTargetPointer(enemy);
    if (!firstTarget) return;
    if (PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld())) shot->SetHasTarget(true);
    MoveAccuracyCircle(enemy);
    if (GameUI* hud = GameUI::Instance(GetWorld())) hud->ShowAccuracyCircle();
    if (PlayerAccuracySystem* accuracy = PlayerAccuracySystem::Instance(GetWorld()))
        accuracy->UpdateAccuracy();
}

void PlayerMovement::SetNoTarget() {
    if (!IsAlive() || !_isLookAtEnemy) return;
    CurrentTargetObject = nullptr;
    _isLookAtEnemy = false;
    if (PlayerAnimationSystem* animation = PlayerAnimationSystem::Instance(GetWorld()))
        animation->StopShooting();
    if (PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld())) shot->SetHasTarget(false);
    if (_playerModel) {
        StopRoutine(_modelTurn);
        // The model is a child of the body, so zero local angles bring it back in line with the
        // walking direction. The handle is kept for StartFacing to stop this turn when a new enemy
        // is faced.
        _modelTurn = StartRoutine(QuarnLibrary::RotateLocalEuler(*_playerModel, vt::Vec3::Zero(), 0.3f));
    }
    if (GameUI* hud = GameUI::Instance(GetWorld())) hud->HideAccuracyCircle();
    HideTargetPointer();
}

void PlayerMovement::LookAtEnemy(vt::Transform& enemy) {
    // The facing starts even if the attack below is refused because the last one is still running.
    // Unlike SetEnemyTarget, this leaves the shot system's target flag and the marker's scale
    // alone.
    StartFacing(enemy);
    if (GameUI* hud = GameUI::Instance(GetWorld())) hud->HideAccuracyCircle();
    if (PlayerMeleeSystem* melee = PlayerMeleeSystem::Instance(GetWorld()))
        melee->TryToAttackEnemy(enemy.GetGameObject());
}

void PlayerMovement::HideTargetPointer() {
    if (_targetPointer) _targetPointer->SetLocalScale(vt::Vec3::Zero());
}

void PlayerMovement::ShowFinishArrowWithDelay() {
    _goOnFinish = true;
    Invoke("CheckFinishArrow", FINISH_ARROW_FIRST_CHECK);
}

void PlayerMovement::CheckFinishArrow() {
    // Queued before the door is looked up, so a check that finds no door does not end the chain.
    Invoke("CheckFinishArrow", FINISH_ARROW_CHECK_PERIOD);
    if (const vt::Transform* door = FinishDoor()) UpdateFinishArrow(*door);
}

void PlayerMovement::UpdateFinishArrow(const vt::Transform& door) {
    if (!_finishArrow) return;
    const float sqrDistance = (GetTransform().Position() - door.Position()).SqrLength();
    switch (FinishArrowChange(sqrDistance, _isArrowShowsFinish)) {
        case ArrowChange::Show:
            ShowFinishArrow(*_finishArrow);
            break;
        case ArrowChange::Hide:
            HideFinishArrow(*_finishArrow);
            break;
        case ArrowChange::None:
            break;
    }
}

void PlayerMovement::ShowFinishArrow(vt::Transform& arrow) {
    StopRoutine(_arrowScale);
    // A hide started shortly before still has its Deactivate waiting; left running, it would
    // switch off the arrow that is being shown here.
    StopRoutine(_arrowDeactivate);
    // Scaled to zero before it is activated, so the arrow grows from nothing instead of flashing
    // at its old size.
    arrow.SetLocalScale(vt::Vec3::Zero());
    arrow.GetGameObject().SetActive(true);
    _arrowScale = StartRoutine(QuarnLibrary::LocalScale(arrow, vt::Vec3::One(), 0.5f));
    _isArrowShowsFinish = true;
}

void PlayerMovement::HideFinishArrow(vt::Transform& arrow) {
    StopRoutine(_arrowScale);
    StopRoutine(_arrowDeactivate);
    _arrowScale = StartRoutine(QuarnLibrary::LocalScale(arrow, vt::Vec3::Zero(), 0.2f));
    // The shrink is given 0.2 and the deactivation 0.25, so the arrow has vanished before its
    // object is switched off.
    _arrowDeactivate = StartRoutine(QuarnLibrary::Deactivate(arrow.GetGameObject(), 0.25f));
    _isArrowShowsFinish = false;
}

}  // namespace game
