#include "game/player/follow_player_point.h"

#include <limits>

#include "game/level/finish_door.h"
#include "game/level/game_manager.h"
#include "game/player/player_health_system.h"
#include "game/player/player_movement.h"
#include "game/player/player_shot_system.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace game {

namespace {
// Each situation keeps its counter at this while it lasts, so the other one starts with half a second.
constexpr float COUNTER_START = 0.5f;
}  // namespace

VT_REFLECT(FollowPlayerPoint) {}

FollowPointStep FollowPlayerPoint::Step(const FollowPointInput& in, FollowPointCounters counters) {
    if (!in.IsAlive) return {in.Point, counters};
    const vt::Vec3 p = in.Player;
    const vt::Vec3 t = in.Target;
    const float dt = in.DeltaTime;
    vt::Vec3 goal;
    float share = 0;
    if (in.HasTarget) {
        counters.HasTargetCounter = COUNTER_START;
        if (counters.LostTargetCounter > 0) {
            // Just acquired: lean toward the target and rise gently as the half second runs out.
            counters.LostTargetCounter -= dt;
            const float left = counters.LostTargetCounter;
            const float lean = left / -2.5f + 0.2f;
            goal = {vt::Lerp(p.x, t.x, lean), in.BaseYPoint + (1 - left) * in.OffsetYWhenAttack,
                    vt::Lerp(p.z, t.z, lean)};
            share = vt::Clamp01(dt);
        } else {
            goal = {vt::Lerp(p.x, t.x, 0.25f), in.BaseYPoint + in.OffsetYWhenAttack,
                    vt::Lerp(p.z, t.z, 0.2f)};
            share = vt::Clamp01(2.5f * dt);
        }
    } else {
        counters.LostTargetCounter = COUNTER_START;
        float speed = 3;
        if (counters.HasTargetCounter > 0) {
            // Just lost: return more slowly for the first half second.
            counters.HasTargetCounter -= dt;
            speed = 1.5f;
        }
        float z = in.Point.z;  // past the finish door the camera stops
        if (p.z < in.DownCameraDelta) {
            z = in.DownCameraDelta - in.FollowPointDelta;  // never back behind the start
        } else if (p.z < in.TopCameraDelta) {
            z = p.z - in.FollowPointDelta;
        }
        goal = {counters.CurrentXCenter, in.BaseYPoint, z};
        share = vt::Clamp01(speed * dt);
    }
    const vt::Vec3 point = in.Point + (goal - in.Point) * share;
    counters.CurrentXCenter = !in.HasHorizontalMove ? 0 : in.HasTarget ? vt::Lerp(p.x, t.x, 0.1f) : p.x;
    return {point, counters};
}

void FollowPlayerPoint::Start() {
    const vt::Vec3 point = GetTransform().Position();
    TOP_CAMERA_DELTA = FinishDoorZ();
    _player = PlayerTransform();
    if (const vt::Transform* player = _player.Get()) {
        DOWN_CAMERA_DELTA = player->Position().z;
        FOLLOW_POINT_DELTA = player->Position().z - point.z;
    }
    _baseYPoint = point.y;
    _offsetYWhenAttack = 1;
}

void FollowPlayerPoint::Update() {
    const vt::Transform* player = _player.Get();
    if (!player) return;
    const vt::Transform* target = CurrentTarget();
    const FollowPointInput in{.Point = GetTransform().Position(),
                              .Player = player->Position(),
                              .Target = target ? target->Position() : vt::Vec3{},
                              .HasTarget = target != nullptr,
                              .IsAlive = PlayerIsAlive(),
                              .HasHorizontalMove = InCameraSwitchZone(),
                              .DeltaTime = GetWorld().DeltaTime(),
                              .DownCameraDelta = DOWN_CAMERA_DELTA,
                              .TopCameraDelta = TOP_CAMERA_DELTA,
                              .FollowPointDelta = FOLLOW_POINT_DELTA,
                              .BaseYPoint = _baseYPoint,
                              .OffsetYWhenAttack = _offsetYWhenAttack};
    const FollowPointStep step = Step(in, {_hasTargetCounter, _lostTargetCounter, _currentXCenter});
    GetTransform().SetPosition(step.Point);
    _hasTargetCounter = step.Counters.HasTargetCounter;
    _lostTargetCounter = step.Counters.LostTargetCounter;
    _currentXCenter = step.Counters.CurrentXCenter;
}

// The partners below are the player's movement, shooting and health systems and the level controller's
// finish door; one that is absent reads as such, and without a living player the point stays put.

vt::Transform* FollowPlayerPoint::PlayerTransform() const {
    PlayerMovement* player = PlayerMovement::Instance(GetWorld());
    return player ? &player->GetTransform() : nullptr;
}

bool FollowPlayerPoint::PlayerIsAlive() const {
    const PlayerHealthSystem* health = PlayerHealthSystem::Instance(GetWorld());
    return health && health->IsAlive();
}

const vt::Transform* FollowPlayerPoint::CurrentTarget() const {
    const PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld());
    const PlayerMovement* player = PlayerMovement::Instance(GetWorld());
    return shot && player && shot->HasTarget() ? player->CurrentTargetObject.Get() : nullptr;
}

bool FollowPlayerPoint::InCameraSwitchZone() const {
    const PlayerMovement* player = PlayerMovement::Instance(GetWorld());
    return player && player->HasHorizontalMove;
}

float FollowPlayerPoint::FinishDoorZ() const {
    const GameManager* manager = GameManager::Instance(GetWorld());
    const FinishDoor* door = manager ? manager->_finishDoor.Get() : nullptr;
    // Without a door the camera never stops.
    return door ? door->GetTransform().Position().z : std::numeric_limits<float>::max();
}

}  // namespace game
