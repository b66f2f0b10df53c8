#include "platform/camera/collider_tap_system.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/ui_system.h"

namespace vt {

ColliderTapSystem::ColliderTapSystem(World& world) : world_(world) {
    world.System<UiSystem>();
}

void ColliderTapSystem::ProcessInput() {
    if (world_.System<UiSystem>().ConsumedPress()) return;
    for (const PointerEvent& e : world_.GetInput().PointerEvents()) {
        if (e.kind == PointerEvent::Kind::Down) Tap(e.position);
    }
}

void ColliderTapSystem::Tap(Vec2 screenPoint) {
    // Without a physics world there is no collider to hit.
    PhysicsWorld* physics = world_.FindSystem<PhysicsWorld>();
    Camera* camera = Camera::Main(world_);
    if (!physics || !camera) return;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    physics->SyncTransforms();  // hit what is on screen now, not what stood there at the last step
    // Trigger volumes are invisible areas, not things on screen: a tap passes through them.
    physics->RaycastAll(ray.origin, ray.direction, camera->farClip, kAllLayers, hits_);
    const auto solid = std::find_if(hits_.begin(), hits_.end(),
                                    [](const RaycastHit& h) { return h.collider && !h.collider->isTrigger; });
    if (solid == hits_.end() || !solid->gameObject) return;
    receivers_.clear();
    for (const auto& c : solid->gameObject->Components()) receivers_.emplace_back(c.get());
    for (const Ref<Component>& receiver : receivers_) {
        if (Component* c = receiver.Get()) c->OnPointerDownOnCollider();
    }
}

}  // namespace vt
