#pragma once
// The point the play camera follows: it trails the player along the corridor-like room without going
// back behind the start or past the finish door, leans toward the current target while shooting, and
// rises slightly while a target is faced. It stands still while the player is dead.

#include "platform/core/component.h"

namespace game {

// One frame of the follow point: where things stand, what the player's systems report, the room's marks.
struct FollowPointInput {
    vt::Vec3 Point;
    vt::Vec3 Player;
    vt::Vec3 Target;  // read only with HasTarget
    bool HasTarget = false;
    bool IsAlive = false;
    bool HasHorizontalMove = false;  // the player stands in a camera switch zone
    float DeltaTime = 0;
    float DownCameraDelta = 0;   // the player's z at room start
    float TopCameraDelta = 0;    // the finish door's z
    float FollowPointDelta = 0;  // player z minus point z at room start
    float BaseYPoint = 0;
    float OffsetYWhenAttack = 1;
};

// What the follow point carries from one frame to the next.
struct FollowPointCounters {
    float HasTargetCounter = 0;   // seconds left of the slow return after a target is lost
    float LostTargetCounter = 0;  // seconds left of the gentle lean after a target is acquired
    float CurrentXCenter = 0;
};

struct FollowPointStep {
    vt::Vec3 Point;
    FollowPointCounters Counters;
};

class FollowPlayerPoint : public vt::Component {
    VT_TYPE(FollowPlayerPoint, vt::Component)

public:
    // The point and counters after one frame; a dead player leaves both as they were.
    static FollowPointStep Step(const FollowPointInput& in, FollowPointCounters counters);

protected:
    void Start() override;
    void Update() override;

private:
    vt::Ref<vt::Transform> _player;
    float DOWN_CAMERA_DELTA = 0;
    float TOP_CAMERA_DELTA = 0;
    float FOLLOW_POINT_DELTA = 0;
    float _hasTargetCounter = 0;
    float _lostTargetCounter = 0;
    float _currentXCenter = 0;
    float _baseYPoint = 0;
    float _offsetYWhenAttack = 1;

    // What the player's systems and the room report; each gives "absent" when its system is not there.
    vt::Transform* PlayerTransform() const;
    bool PlayerIsAlive() const;
    const vt::Transform* CurrentTarget() const;
    bool InCameraSwitchZone() const;
    float FinishDoorZ() const;
};

}  // namespace game
