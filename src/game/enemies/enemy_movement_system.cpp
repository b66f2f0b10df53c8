/*
 * Moves one enemy as a state machine around `State`: it turns on the spot or patrols, follows the
 * player, attacks, pauses or dies, and a boss also walks a path and runs to hide. `Start` sets off
 * the first behaviour, and then each periodic check ends itself if `State` has changed or else
 * schedules its next run. `SetTarget` and `ClearTarget` switch between attacking and following,
 * while `Update` only turns the model during an attack. Navigation, animation, shooting and health
 * are partners that may be missing. Nothing here leads out of the Death state.
 */
#include "game/enemies/enemy_movement_system.h"

#include <cmath>

#include "game/enemies/enemy_animation_system.h"
#include "game/enemies/enemy_friend_zone.h"
#include "game/enemies/enemy_health_system.h"
#include "game/enemies/enemy_shot_system.h"
#include "game/enemies/enemy_system_holder.h"
#include "game/motion/quarn_library.h"
#include "game/player/player_movement.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/physics_world.h"

namespace game {

namespace {
// Share of the way the body turns toward the target each frame; a shield carrier turns ten times slower.
constexpr float AIM_EASE = 0.1f;
constexpr float AIM_EASE_WITH_SHIELD = 0.01f;
// Seconds of the body's turn back to rest once the player is out of sight, and of the boss's levelling.
constexpr float MODEL_RESET_TIME = 0.3f;
constexpr float BOSS_PHRASE_TURN_TIME = 0.5f;
// Boss speed factors: following, running to hide, and the top of the random range on the path.
constexpr float BOSS_FOLLOW_SPEED = 1.5f;
constexpr float BOSS_HIDE_SPEED = 2;
constexpr float BOSS_PATROL_MAX_SPEED = 1.5f;
constexpr float BOSS_HIDE_MAX_SPEED = 2;
constexpr float BOSS_MIN_SPEED = 0.7f;

// Positions of a container's children, in child order.
void ChildPositions(const vt::Ref<vt::Transform>& container, std::vector<vt::Vec3>& out) {
    if (!container) return;
    for (vt::Transform* child : container->Children()) out.push_back(child->Position());
}
}  // namespace

VT_REFLECT(EnemyMovementSystem) {
    type.Field("State", &EnemyMovementSystem::State)
        .Field("_enemyModel", &EnemyMovementSystem::_enemyModel)
        .Field("_agent", &EnemyMovementSystem::_agent)
        .Field("_searchedLayer", &EnemyMovementSystem::_searchedLayer)
        .Field("_indicatorAttention", &EnemyMovementSystem::_indicatorAttention)
        .Field("_indicatorSpotted", &EnemyMovementSystem::_indicatorSpotted)
        .Field("_targetPoint", &EnemyMovementSystem::_targetPoint)
        .Field("_pathsContainer", &EnemyMovementSystem::_pathsContainer)
        .Field("_hidePointsContainer", &EnemyMovementSystem::_hidePointsContainer)
        .Field("_rotationSpeedTime", &EnemyMovementSystem::_rotationSpeedTime)
        .Field("_rotationDelay", &EnemyMovementSystem::_rotationDelay)
        .Field("_bossPathPointNumber", &EnemyMovementSystem::_bossPathPointNumber);
    // `Schedule` passes the periodic checks as strings, so renaming one means changing it here and
    // in every `Schedule` call.
    type.Method("TryToStartFollowPlayer", &EnemyMovementSystem::TryToStartFollowPlayer)
        .Method("StartPatroling", &EnemyMovementSystem::StartPatroling)
        .Method("SetTarget", &EnemyMovementSystem::SetTarget)
        .Method("ClearTarget", &EnemyMovementSystem::ClearTarget)
        .Method("StopCauseDeath", &EnemyMovementSystem::StopCauseDeath)
        .Method("StopOnPause", &EnemyMovementSystem::StopOnPause)
        .Method("ContinueAfterPause", &EnemyMovementSystem::ContinueAfterPause)
        .Method("StopOnBossPhrase", &EnemyMovementSystem::StopOnBossPhrase)
        .Method("ContinueOnBossPhrase", &EnemyMovementSystem::ContinueOnBossPhrase)
        .Method("CheckPatrolPoint", &EnemyMovementSystem::CheckPatrolPoint)
        .Method("CheckBossPatroling", &EnemyMovementSystem::CheckBossPatroling)
        .Method("CheckBossHideProccess", &EnemyMovementSystem::CheckBossHideProccess)
        .Method("CheckFollowProccess", &EnemyMovementSystem::CheckFollowProccess)
        .Method("RotateAroundPoint", &EnemyMovementSystem::RotateAroundPoint);
}

// ---------------------------------------------------------------- rules

EnemyMovementSystem::Turn EnemyMovementSystem::TurnTowards(float oldYaw, float newYaw, bool useShield) {
    const float ease = useShield ? AIM_EASE_WITH_SHIELD : AIM_EASE;
    // The angle is the gap before this step, the yaw is the result after it. From 10 to 50 degrees
    // the angle is 40 and the new yaw 14, or 10.4 with a shield.
    return {std::fabs(newYaw - oldYaw), vt::WrapAngle(vt::LerpAngle(oldYaw, newYaw, ease))};
}

// Squared lengths are enough for comparing, and on a tie the earlier point wins. An empty span
// also returns 0, so the caller must check for that before indexing.
size_t EnemyMovementSystem::FarthestPoint(std::span<const vt::Vec3> points, vt::Vec3 from) {
    size_t best = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        if ((points[i] - from).SqrLength() > (points[best] - from).SqrLength()) best = i;
    }
    return best;
}

// ---------------------------------------------------------------- start and the periodic checks

void EnemyMovementSystem::Start() {
    _system = GetComponent<EnemySystemHolder>();
    // `ContinueAfterPause` returns to this state, so it needs a value even before the first
    // `StopOnPause`.
    _baseState = State;
    vt::Random& rng = GetWorld().Rng();
    switch (State) {
        case EnemyState::Rotate:
            // The spread keeps enemies authored alike from turning in step: a delay of 4 seconds
            // becomes 2.8 to 5.2, and the first turn waits up to 3 seconds more.
            _rotationDelay *= rng.Range(0.7f, 1.3f);
            _rotationSpeedTime *= rng.Range(0.7f, 1.3f);
            Schedule("RotateAroundPoint", _rotationDelay + rng.Range(0.0f, 3.0f));
            break;
        case EnemyState::Patrol:
            _startPosition = GetTransform().Position();
            // The position is copied, so the target object can be hidden below. Without one, both
            // ends of the patrol are the starting place.
            _targetPosition = _targetPoint ? _targetPoint->Position() : _startPosition;
            SetDestination(_targetPosition);
            Walk();
            if (_targetPoint) _targetPoint->GetGameObject().SetActive(false);
            Schedule("CheckPatrolPoint", 2);
            break;
        case EnemyState::BossPatrol:
            ChildPositions(_pathsContainer, _bossPathList);
            ChildPositions(_hidePointsContainer, _bossHidePointsList);
            // Read before any boss factor is applied; `SetBossSpeed` multiplies this value each
            // time, so factors replace each other instead of piling up.
            if (_agent) _agentDefaultSpeed = _agent->speed;
            // `BossPathPoint` takes a remainder by the list's size, so an empty path must not
            // reach it.
            if (!_bossPathList.empty()) {
                _targetPosition = BossPathPoint();
                SetDestination(_targetPosition);
            }
            Walk();
            Schedule("CheckBossPatroling", 2);
            break;
        default:
            break;
    }
}

void EnemyMovementSystem::RotateAroundPoint() {
    // Returning without a new `Schedule` ends the turning for good, until `ContinueAfterPause`
    // starts it again.
    if (State != EnemyState::Rotate || !IsAlive()) return;
    vt::Transform& body = GetTransform();
    const vt::Vec3 angles = body.EulerAngles();
    // An unfinished turn is stopped first, or two routines would write the same rotation. The new
    // half turn starts from wherever the body stands now.
    StopRoutine(_rotateCoroutine);
    _rotateCoroutine = StartRoutine(
        QuarnLibrary::RotateEuler(body, {angles.x, angles.y + 180, angles.z}, _rotationSpeedTime));
    Schedule("RotateAroundPoint", _rotationDelay);
}

void EnemyMovementSystem::CheckPatrolPoint() {
    if (State != EnemyState::Patrol) return;
    if (_agent && IsPointReached(_agent->RemainingDistance())) {
        // The flag tells which leg has just ended: when true the enemy was heading for the target,
        // so it now goes back to the start. It flips only after the destination is chosen.
        SetDestination(_isGoToTarget ? _startPosition : _targetPosition);
        Walk();
        _isGoToTarget = !_isGoToTarget;
    }
    Schedule("CheckPatrolPoint", CHECK_PERIOD);
}

void EnemyMovementSystem::CheckBossPatroling() {
    if (State != EnemyState::BossPatrol) return;
    GoOnBossPath(BOSS_PATROL_MAX_SPEED);
    Schedule("CheckBossPatroling", CHECK_PERIOD);
}

void EnemyMovementSystem::CheckBossHideProccess() {
    if (State != EnemyState::BossHide) return;
    // After reaching the hiding point the boss goes on along its ordinary path, only with a higher
    // top speed, and stays in BossHide until something else changes the state.
    GoOnBossPath(BOSS_HIDE_MAX_SPEED);
    Schedule("CheckBossHideProccess", CHECK_PERIOD);
}

void EnemyMovementSystem::GoOnBossPath(float maxSpeedKoef) {
    if (_agent && !_bossPathList.empty() && IsPointReached(_agent->RemainingDistance())) {
        // The index wraps round: with 4 points, 3 is followed by 0. Each new leg also draws its
        // own speed, between 0.7 and the given maximum.
        _bossPathPointNumber = (_bossPathPointNumber + 1) % static_cast<int>(_bossPathList.size());
        SetDestination(BossPathPoint());
        SetBossSpeed(GetWorld().Rng().Range(BOSS_MIN_SPEED, maxSpeedKoef));
    }
    Walk();
}

void EnemyMovementSystem::CheckFollowProccess() {
    if (State != EnemyState::FollowUntilSeeing) return;
    SetAgentEnabled(true);
    // The destination is renewed only while the enemy is beyond its stopping distance, so one that
    // has arrived is not sent off again, though the check keeps running.
    if (_agent && _agent->RemainingDistance() > _agent->stoppingDistance) {
        SetDestinationToPlayer();
        Walk();
    }
    Schedule("CheckFollowProccess", CHECK_PERIOD);
}

// ---------------------------------------------------------------- alerts, following and hiding

void EnemyMovementSystem::StartPatroling() {
    // Only these states accept an alert; an enemy that is following, attacking, hiding or dead, or
    // a boss on its path, carries on as it was.
    if (State != EnemyState::Pause && State != EnemyState::Rotate && State != EnemyState::Patrol) return;
    vt::Transform* player = Player();
    if (!player) return;
    State = EnemyState::Patrol;
    // The alert replaces the old route: the enemy now patrols between where the player is at this
    // moment and where it stands itself.
    _targetPosition = player->Position();
    _startPosition = GetTransform().Position();
    SetAgentEnabled(true);
    SetDestination(_targetPosition);
    Walk();
    ShowMarker(_indicatorAttention, true);
    if (_targetPoint) {
        _targetPoint->SetPosition(_targetPosition);
        _targetPoint->GetGameObject().SetActive(false);
    }
    Schedule("CheckPatrolPoint", 1);
}

void EnemyMovementSystem::TryToStartFollowPlayer(bool causeDamage) {
    if (State == EnemyState::FollowUntilSeeing || State == EnemyState::Death) return;
    // Lost sight is handled before the Attack test below because `ClearTarget` calls this while
    // the state is still Attack; the other way round the enemy would never leave it.
    if (!causeDamage) {
        ResumeFollowing();
        return;
    }
    // An enemy that already attacks has the player in view, so a hit changes nothing.
    if (State == EnemyState::Attack) return;
    State = EnemyState::FollowUntilSeeing;
    ShowMarker(_indicatorSpotted, true);
    SetAgentEnabled(true);
    SetDestinationToPlayer();
    Walk();
    AlertFriends();
    // An ordinary enemy walks once to where the player stood; its sight check takes it from there.
    if (!IsBoss()) return;
    // Health counts in the choice together with the random draw. Hiding replaces the destination
    // set above, so the boss turns away from the player.
    if (BossHides(GetWorld().Rng().Value(), HealthFraction())) {
        StartHiding();
        return;
    }
    SetBossSpeed(BOSS_FOLLOW_SPEED);
    Schedule("CheckFollowProccess", 1);
}

// Unlike the reaction to damage, this starts the repeated follow check for ordinary enemies as
// well, and it neither alerts friends nor lets a boss hide.
void EnemyMovementSystem::ResumeFollowing() {
    State = EnemyState::FollowUntilSeeing;
    ShowMarker(_indicatorAttention, true);
    SetAgentEnabled(true);
    SetDestinationToPlayer();
    if (IsBoss()) SetBossSpeed(BOSS_FOLLOW_SPEED);
    Walk();
    Schedule("CheckFollowProccess", 1);
}

void EnemyMovementSystem::AlertFriends() {
    const EnemyFriendZone* friends = _system ? _system->FriendsZone.Get() : nullptr;
    if (!friends) return;
    vt::PhysicsWorld& physics = GetWorld().System<vt::PhysicsWorld>();
    const vt::Vec3 from = GetTransform().Position();
    for (const vt::Ref<vt::GameObject>& friendObject : friends->Friends) {
        if (!friendObject) continue;
        // The first thing on the way decides: a wall in between keeps the friend unaware.
        vt::RaycastHit hit;
        const vt::Vec3 toFriend = friendObject->GetTransform().Position() - from;
        if (!physics.Raycast(from, toFriend, ALERT_RAY_LENGTH, _searchedLayer, hit)) continue;
        // The enemy that is hit gets the alert, even if it is not the friend aimed at. It only
        // starts patrolling and passes nothing on, so alerts do not spread from friend to friend.
        if (!hit.gameObject->CompareTag("Enemy")) continue;
        // The ray may hit a child object, so the movement system is looked up through the parents.
        if (auto* movement = hit.gameObject->GetComponentInParent<EnemyMovementSystem>())
            movement->StartPatroling();
    }
}

void EnemyMovementSystem::StartHiding() {
    State = EnemyState::BossHide;
    SetBossSpeed(BOSS_HIDE_SPEED);
    // With no hiding points the last destination stays, which is the player's position set by
    // `TryToStartFollowPlayer`; only the state and the speed change.
    if (!_bossHidePointsList.empty())
        SetDestination(_bossHidePointsList[FarthestPoint(_bossHidePointsList, GetTransform().Position())]);
    Schedule("CheckBossHideProccess", 1);
}

// ---------------------------------------------------------------- sight

void EnemyMovementSystem::SetTarget() {
    if (State == EnemyState::Death) return;
    State = EnemyState::Attack;
    // The enemy stands still while it attacks; following, patrolling on an alert and resuming
    // after a pause switch the agent on again.
    SetAgentEnabled(false);
    _isLookAtPlayer = true;
    // A model still turning back to rest would otherwise fight with `Aim` over its rotation.
    StopRoutine(_modelReset);
    GiveShotTarget();
    Equip();
    CurrentTargetObject = Player();
    HideMarkers();
}

void EnemyMovementSystem::ClearTarget() {
    if (State == EnemyState::Death) return;
    // Only an enemy that was watching the player goes after it. `StopOnPause` clears this flag, so
    // losing sight during a pause does not wake the enemy.
    if (_isLookAtPlayer) {
        TryToStartFollowPlayer(false);
        if (_enemyModel) {
            StopRoutine(_modelReset);
            // `Aim` turned the model apart from the body; a local rotation of zero lines it up
            // with the body again.
            _modelReset = StartRoutine(QuarnLibrary::RotateLocalEuler(*_enemyModel, {}, MODEL_RESET_TIME));
        }
        _isLookAtPlayer = false;
    }
    CurrentTargetObject = nullptr;
    ClearShotTarget();
}

void EnemyMovementSystem::Update() {
    if (_isLookAtPlayer && State == EnemyState::Attack && CurrentTargetObject && _enemyModel) Aim();
}

void EnemyMovementSystem::Aim() {
    vt::Transform& model = *_enemyModel;
    // The old yaw has to be read before `LookAt` overwrites it. `LookAt` serves only to find the
    // wanted yaw; the eased one replaces it within the same call.
    _lastEnemyY = model.EulerAngles().y;
    model.LookAt(CurrentTargetObject->Position());
    const Turn turn = TurnTowards(_lastEnemyY, model.EulerAngles().y, UsesShield());
    CurrentTargetAngle = turn.angle;
    // Pitch and roll are dropped, so the model stays upright even when the player stands higher or
    // lower.
    model.SetEulerAngles({0, turn.yaw, 0});
}

// Compares the angle `Aim` last measured, which is the gap before that frame's turn.
bool EnemyMovementSystem::IsLookAtPlayerDirectly() const {
    return CurrentTargetAngle < LOOK_DIRECTLY_ANGLE && State != EnemyState::Death;
}

// ---------------------------------------------------------------- death, pause and the boss phrase

void EnemyMovementSystem::StopCauseDeath() {
    if (State == EnemyState::Death) return;
    // Periodic calls still waiting find this state and end without scheduling another, so they
    // need no cancelling.
    State = EnemyState::Death;
    StopRoutine(_rotateCoroutine);
    _isLookAtPlayer = false;
    // The agent must stop steering before `EnemyHealthSystem::Death` hands the body over to the
    // ragdoll.
    SetAgentEnabled(false);
    CurrentTargetObject = nullptr;
    ClearShotTarget();
    HideMarkers();
}

void EnemyMovementSystem::StopOnPause() {
    if (State == EnemyState::Death) return;
    _isLookAtPlayer = false;
    // A second stop (game over during a pause) must not make the pause itself the state to return to.
    if (State != EnemyState::Pause) _baseState = State;
    State = EnemyState::Pause;
    SetAgentEnabled(false);
    CurrentTargetObject = nullptr;
    ClearShotTarget();
    HideMarkers();
}

void EnemyMovementSystem::ContinueAfterPause() {
    // A dead enemy must not get its earlier state back, and an inactive one is left as it is.
    if (!GetGameObject().ActiveInHierarchy() || State == EnemyState::Death) return;
    State = _baseState;
    // The agent was switched off by `StopOnPause` and comes back before the cases below give it a
    // destination.
    SetAgentEnabled(true);
    switch (State) {
        case EnemyState::Rotate:
            Schedule("RotateAroundPoint", _rotationDelay);
            break;
        case EnemyState::Patrol:
            // The flag has to match the destination given next, so that the following arrival
            // sends the enemy back to its start.
            _isGoToTarget = true;
            SetDestination(_targetPosition);
            Walk();
            Schedule("CheckPatrolPoint", 2);
            break;
        case EnemyState::FollowUntilSeeing:
            ResumeFollowing();
            break;
        case EnemyState::BossPatrol:
            if (!_bossPathList.empty()) SetDestination(BossPathPoint());
            Walk();
            Schedule("CheckBossPatroling", 2);
            break;
        default:  // an attacking enemy waits for its next sight check
            break;
    }
}

void EnemyMovementSystem::StopOnBossPhrase() {
    // The agent is halted, not disabled, and `State` stays as it was, so `ContinueOnBossPhrase`
    // only has to release it.
    if (_agent) _agent->SetStopped(true);
    vt::Transform* player = Player();
    if (!player) return;
    vt::Transform& body = GetTransform();
    body.LookAt(player->Position());
    // `LookAt` may tilt the body toward a player at another height; this keeps the yaw and eases
    // pitch and roll back to zero.
    StartRoutine(
        QuarnLibrary::RotateLocalEuler(body, {0, body.LocalEulerAngles().y, 0}, BOSS_PHRASE_TURN_TIME));
}

void EnemyMovementSystem::ContinueOnBossPhrase() {
    // An agent that is disabled, as during an attack, or off the mesh is not released here.
    if (_agent && _agent->IsActiveAndEnabled() && _agent->IsOnNavMesh()) _agent->SetStopped(false);
}

// ---------------------------------------------------------------- small steps

void EnemyMovementSystem::Schedule(const char* method, float delay) {
    // Cancelling first keeps one pending call per check. Without it, an alert to an enemy already
    // on patrol would start a second chain of `CheckPatrolPoint`, each renewing itself.
    CancelInvoke(method);
    Invoke(method, delay);
}

void EnemyMovementSystem::SetAgentEnabled(bool enabled) {
    if (_agent) _agent->SetEnabled(enabled);
}

void EnemyMovementSystem::SetDestination(vt::Vec3 point) {
    if (_agent) _agent->SetDestination(point);
}

void EnemyMovementSystem::SetDestinationToPlayer() {
    if (vt::Transform* player = Player()) SetDestination(player->Position());
}

vt::Vec3 EnemyMovementSystem::BossPathPoint() const {
    // Content may author any number; the list is never empty here.
    const int count = static_cast<int>(_bossPathList.size());
    // The second remainder brings negative numbers into range: with 4 points, -1 gives 3 and 9
    // gives 1.
    return _bossPathList[static_cast<size_t>((_bossPathPointNumber % count + count) % count)];
}

void EnemyMovementSystem::SetBossSpeed(float koef) {
    // The factor applies to the authored speed, not the current one: with a default of 4, a factor
    // of 1.5 gives 6 whatever came before. The animation gets the same factor to keep pace.
    if (_agent) _agent->speed = _agentDefaultSpeed * koef;
    SetAnimationSpeed(koef);
}

void EnemyMovementSystem::ShowMarker(const vt::Ref<vt::GameObject>& marker, bool shown) {
    if (marker) marker->SetActive(shown);
}

void EnemyMovementSystem::HideMarkers() {
    ShowMarker(_indicatorAttention, false);
    ShowMarker(_indicatorSpotted, false);
}

// ---------------------------------------------------------------- partners

vt::Transform* EnemyMovementSystem::Player() const {
    PlayerMovement* player = PlayerMovement::Instance(GetWorld());
    return player ? &player->GetTransform() : nullptr;
}

bool EnemyMovementSystem::IsBoss() const {
    return _system && _system->IsBoss;
}

bool EnemyMovementSystem::IsAlive() const {
    const EnemyHealthSystem* health = Health();
    // Without a health system the state alone decides whether the enemy lives.
    return health ? health->IsAlive() : State != EnemyState::Death;
}

float EnemyMovementSystem::HealthFraction() const {
    const EnemyHealthSystem* health = Health();
    // A missing health system counts as full health in the boss's choice to hide.
    return health ? health->HealthPercent() : 1;
}

bool EnemyMovementSystem::UsesShield() const {
    const EnemyHealthSystem* health = Health();
    return health && health->UseShield;
}

const EnemyHealthSystem* EnemyMovementSystem::Health() const {
    // Null when either the holder or its health system is missing; each caller picks its own
    // fallback.
    return _system ? _system->HealthSystem.Get() : nullptr;
}

void EnemyMovementSystem::Walk() {
    // The component is looked up at each call, so an enemy without animation still moves.
    if (auto* animation = GetGameObject().GetComponent<EnemyAnimationSystem>())
        animation->ChangeState(EnemyAnimationStates::Walk, 1, 1);
}

void EnemyMovementSystem::Equip() {
    if (auto* animation = GetGameObject().GetComponent<EnemyAnimationSystem>())
        animation->ChangeState(EnemyAnimationStates::Equip, 1, 1);
}

void EnemyMovementSystem::SetAnimationSpeed(float ratio) {
    if (auto* animation = GetGameObject().GetComponent<EnemyAnimationSystem>())
        animation->SetOverallKoef(ratio);
}

void EnemyMovementSystem::GiveShotTarget() {
    if (auto* shot = GetGameObject().GetComponent<EnemyShotSystem>()) shot->SetHasTarget(true);
}

// Losing sight clears the flag alone: no ready call is scheduled.
void EnemyMovementSystem::ClearShotTarget() {
    if (auto* shot = GetGameObject().GetComponent<EnemyShotSystem>()) shot->SetHasTarget(false);
}

}  // namespace game
