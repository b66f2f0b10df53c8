// The bot's thumb on the joystick: where it walks the soldier, and how the finger lands, slides and lifts.

#include <algorithm>
#include <cmath>

#include "app/bot.h"
#include "game/enemies/enemy_health_system.h"
#include "game/level/finish_door.h"
#include "game/level/game_manager.h"
#include "game/player/player_movement.h"
#include "game/player/ui_control_script.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui_system.h"

namespace app {
namespace {

// How far the finger slides from where it touched: well past the joystick's walking threshold, so the
// soldier walks at its one speed.
constexpr float kFingerReach = 120;
// Closer than this to an enemy the soldier no longer aims at it (the target search's reach, 1.5, from
// the soldier to the enemy's surface).
constexpr float kKeepAway = 2.2f;

}  // namespace

// The open door once the room is clear; otherwise the nearest living enemy (a step away from it when it
// is too close to aim at), or nothing while the soldier faces one and fires.
std::optional<vt::Vec3> Bot::Goal() const {
    const game::GameManager* room = record_->room.Get();
    const game::PlayerMovement* player = game::PlayerMovement::Instance(world_);
    if (!room || !player) return std::nullopt;
    if (const game::FinishDoor* door = game::FinishDoor::Instance(world_)) {
        const vt::Collider* trigger = door->_finishCollider.Get();
        if (room->EnemyCount() == 0 && trigger && trigger->GetGameObject().ActiveInHierarchy())
            return trigger->GetTransform().Position();
    }
    const vt::Vec3 at = player->GetTransform().Position();
    if (player->IsLookAtEnemy() && world_.Time() >= pushUntil_) return std::nullopt;
    std::optional<vt::Vec3> best;
    for (const vt::Ref<vt::GameObject>& enemy : room->Enemies) {
        const auto* health = enemy ? enemy->GetComponent<game::EnemyHealthSystem>() : nullptr;
        if (!health || !health->IsAlive()) continue;
        const vt::Vec3 p = enemy->GetTransform().Position();
        if (!best || (p - at).SqrLength() < (*best - at).SqrLength()) best = p;
    }
    // Within reach the soldier drops its aim for the knife: step back until the enemy can be aimed at,
    // and sideways while stepping back has not helped (a wall behind).
    if (best && (*best - at).SqrLength() < kKeepAway * kKeepAway) {
        vt::Vec3 away{at.x - best->x, 0, at.z - best->z};
        if (world_.Time() < pushUntil_) away = {-away.z, 0, away.x};
        if (away.SqrLength() > 1e-6f) return at + away.Normalized() * kKeepAway;
    }
    // A pickup on the way: one nearer than the nearest enemy (an enemy in between would block the way).
    if (std::optional<vt::Vec3> pickup = NearbyPickup(at);
        pickup && (!best || (*pickup - at).SqrLength() < (*best - at).SqrLength()))
        return pickup;
    return best;
}

// Money and experience dropped close by, picked up between fights as a player would: they count for the
// room only while it is being fought. One not reached within kGiveUpTime (dropped on a wall, say) is left.
std::optional<vt::Vec3> Bot::NearbyPickup(vt::Vec3 at) const {
    constexpr float kDetour = 10;
    constexpr double kGiveUpTime = 2;
    vt::GameObject* nearest = nullptr;
    float nearestDistance = kDetour * kDetour;
    for (const char* tag : {"Money", "Exp"}) {
        pickups_.clear();
        world_.FindAllWithTag(tag, pickups_);
        for (vt::GameObject* pickup : pickups_) {
            if (!pickup->ActiveInHierarchy()) continue;
            if (std::find(leftPickups_.begin(), leftPickups_.end(), pickup) != leftPickups_.end()) continue;
            const vt::Vec3 p = pickup->GetTransform().Position();
            const float d = vt::Vec3{p.x - at.x, 0, p.z - at.z}.SqrLength();
            if (d < nearestDistance) {
                nearest = pickup;
                nearestDistance = d;
            }
        }
    }
    if (!nearest) return std::nullopt;
    if (chasedPickup_.Get() != nearest) {
        chasedPickup_ = nearest;
        chaseSince_ = world_.Time();
    } else if (world_.Time() - chaseSince_ > kGiveUpTime) {
        leftPickups_.emplace_back(nearest);
        chasedPickup_ = {};
        return std::nullopt;
    }
    return nearest->GetTransform().Position();
}

void Bot::Steer(const std::optional<vt::Vec3>& goal) {
    const game::PlayerMovement* player = game::PlayerMovement::Instance(world_);
    if (!goal || !player) {
        Lift();
        return;
    }
    const vt::Vec3 at = player->GetTransform().Position();
    path_.clear();
    world_.System<vt::NavigationSystem>().CalculatePath(at, *goal, path_);
    const vt::Vec3 next = path_.size() > 1 ? path_[1] : *goal;
    vt::Vec2 way{next.x - at.x, next.z - at.z};  // the screen's x is the world's x, its y the world's z
    const float length = std::sqrt(way.x * way.x + way.y * way.y);
    if (length < 1e-3f) {
        Lift();
        return;
    }
    Touch({way.x / length * kFingerReach, way.y / length * kFingerReach});
}

// Where the finger lands on the joystick's area, low in the middle of the screen.
vt::Vec2 Bot::FingerHome() const {
    const vt::Vec2 screen = world_.GetInput().ScreenSize();
    return {screen.x * 0.5f, screen.y * 0.3f};
}

void Bot::Touch(vt::Vec2 offset) {
    // A joystick switched off (the boss's phrase, a pause) forgets the finger: it has to land again.
    const game::UIControlScript* joystick = game::UIControlScript::Instance(world_);
    if (fingerDown_ && joystick && !joystick->IsTouched()) Lift();
    // Something drawn over the joystick (a video) takes the thumb off it, as it would a player's.
    const vt::Vec2 centre = FingerHome();
    if (!JoystickInFront(centre)) {
        Lift();
        return;
    }
    vt::Input& input = world_.GetInput();
    // The joystick takes its centre where the finger lands, so the finger slides only from the next frame.
    if (!fingerDown_) {
        input.PushPointer({vt::PointerEvent::Kind::Down, centre, 0});
        fingerDown_ = true;
        return;
    }
    input.PushPointer({vt::PointerEvent::Kind::Move, centre + offset, 0});
}

bool Bot::JoystickInFront(vt::Vec2 at) const {
    const game::UIControlScript* joystick = game::UIControlScript::Instance(world_);
    const vt::UiSystem* ui = world_.FindSystem<vt::UiSystem>();
    // Without a joystick area to cover (a scene built in code) nothing stands in the finger's way.
    if (!joystick || !joystick->_moveControlPanel || !ui) return true;
    for (const vt::GameObject* hit = ui->Raycast(at); hit;) {
        if (hit == joystick->_moveControlPanel.Get()) return true;
        const vt::Transform* parent = hit->GetTransform().Parent();
        hit = parent ? &parent->GetGameObject() : nullptr;
    }
    return false;
}

void Bot::Lift() {
    if (!fingerDown_) return;
    world_.GetInput().PushPointer({vt::PointerEvent::Kind::Up, FingerHome(), 0});
    fingerDown_ = false;
}

}  // namespace app
