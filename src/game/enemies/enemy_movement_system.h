#pragma once
// An enemy's state machine: it turns in place, patrols between two points, follows the player, stands
// and aims while attacking, and (the boss) walks a patrol path or runs to a hiding place. It moves the
// enemy with the navigation agent. Every periodic check is a named delayed call that re-schedules
// itself only while its state lasts, so a change of state ends the old chain.

#include <cstdint>
#include <span>
#include <vector>

#include "game/enemies/enemy_state.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vt {
class NavMeshAgent;
}

namespace game {

class EnemyHealthSystem;
class EnemySystemHolder;

class EnemyMovementSystem : public vt::Component {
    VT_TYPE(EnemyMovementSystem, vt::Component)

public:
    // A patrol, path or hiding point counts as reached below this remaining distance.
    static constexpr float POINT_REACHED_DISTANCE = 3;
    // Seconds between two checks of a walking state.
    static constexpr float CHECK_PERIOD = 0.8f;
    // Length of the ray that tells whether a friend can be alerted.
    static constexpr float ALERT_RAY_LENGTH = 100;
    // The shot system fires only while the body turned less than this in the last frame.
    static constexpr float LOOK_DIRECTLY_ANGLE = 20;

    // The authored value is the starting behaviour: `Rotate`, `Patrol` or `BossPatrol`.
    EnemyState State = EnemyState::Rotate;
    // The visible body that turns toward the player while attacking.
    vt::Ref<vt::Transform> _enemyModel;
    vt::Ref<vt::NavMeshAgent> _agent;
    // Layers the friend-alert rays hit.
    uint32_t _searchedLayer = 0;
    // Shown while the enemy looks for the player; shown when it was shot and turns on the player.
    vt::Ref<vt::GameObject> _indicatorAttention;
    vt::Ref<vt::GameObject> _indicatorSpotted;
    // The far end of the patrol route; its object is hidden at start.
    vt::Ref<vt::Transform> _targetPoint;
    // Boss only: children are the patrol path points (in child order) and the hiding places.
    vt::Ref<vt::Transform> _pathsContainer;
    vt::Ref<vt::Transform> _hidePointsContainer;
    float _rotationSpeedTime = 1;  // seconds of one half turn
    float _rotationDelay = 4;      // seconds between half turns
    int _bossPathPointNumber = 0;

    // The player's transform while attacking.
    vt::Ref<vt::Transform> CurrentTargetObject;
    // Degrees the body turned toward the target in the last frame; read by the shot system.
    float CurrentTargetAngle = 0;

    void TryToStartFollowPlayer(bool causeDamage);
    // A shot friend's alert: go and look where the player is now.
    void StartPatroling();
    // The sight check saw / did not see the player.
    void SetTarget();
    void ClearTarget();
    void StopCauseDeath();
    void StopOnPause();
    void ContinueAfterPause();
    void StopOnBossPhrase();
    void ContinueOnBossPhrase();
    bool IsLookAtPlayerDirectly() const;

    // Named delayed calls.
    void CheckPatrolPoint();
    void CheckBossPatroling();
    void CheckBossHideProccess();
    void CheckFollowProccess();
    void RotateAroundPoint();

    // --- the rules, kept apart so they can be checked directly ---
    struct Turn {
        float angle;  // what CurrentTargetAngle reports: the raw difference of the yaws, not wrapped
        float yaw;    // where the body turns to this frame: part of the way along the shorter arc
    };
    // One frame of easing the body from `oldYaw` toward `newYaw` (degrees); a shield carrier turns ten
    // times slower.
    static Turn TurnTowards(float oldYaw, float newYaw, bool useShield);
    static bool IsPointReached(float remainingDistance) { return remainingDistance < POINT_REACHED_DISTANCE; }
    // The index of the point farthest from `from` (the first of equals); 0 for an empty list.
    static size_t FarthestPoint(std::span<const vt::Vec3> points, vt::Vec3 from);
    // A hurt boss hides when the draw exceeds its health fraction.
    static bool BossHides(float draw, float healthFraction) { return draw > healthFraction; }

protected:
    void Start() override;
    void Update() override;

private:
    // A periodic check starts its chain anew: a chain still waiting from before is dropped, so that a
    // quick pause and resume or a repeated alert never leaves two chains running side by side.
    void Schedule(const char* method, float delay);
    void SetAgentEnabled(bool enabled);
    void SetDestination(vt::Vec3 point);
    void SetDestinationToPlayer();
    vt::Vec3 BossPathPoint() const;
    void ShowMarker(const vt::Ref<vt::GameObject>& marker, bool shown);
    void HideMarkers();
    void AlertFriends();
    // Lost sight or resumed: look for the player where it is now.
    void ResumeFollowing();
    void StartHiding();
    void GoOnBossPath(float maxSpeedKoef);
    void SetBossSpeed(float koef);
    void Aim();

    // --- partners ---
    // The player's body; empty while there is no player.
    vt::Transform* Player() const;
    // Read through the enemy's hub; an enemy without one (or without health) counts as an ordinary,
    // unhurt one, alive until it dies.
    bool IsBoss() const;
    bool IsAlive() const;
    float HealthFraction() const;
    bool UsesShield() const;
    const EnemyHealthSystem* Health() const;
    // The enemy's shot and animation systems; an enemy without them moves unarmed and unanimated.
    void Walk();
    void Equip();
    void SetAnimationSpeed(float ratio);
    void GiveShotTarget();
    void ClearShotTarget();

    EnemyState _baseState = EnemyState::Rotate;
    float _agentDefaultSpeed = 0;
    vt::Vec3 _targetPosition;
    vt::Vec3 _startPosition;
    std::vector<vt::Vec3> _bossPathList;
    std::vector<vt::Vec3> _bossHidePointsList;
    vt::RoutineHandle _rotateCoroutine;
    vt::RoutineHandle _modelReset;  // the body's turn back to rest after losing sight
    float _lastEnemyY = 0;
    bool _isGoToTarget = true;
    bool _isLookAtPlayer = false;
    vt::Ref<EnemySystemHolder> _system;
};

}  // namespace game
