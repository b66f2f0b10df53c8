#include "platform/camera/collider_tap_system.h"

#include "platform/camera/camera.h"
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
    RaycastHit hit{};
    if (!physics->Raycast(ray.origin, ray.direction, camera->farClip, kAllLayers, hit) || !hit.gameObject)
        return;
    receivers_.clear();
    for (const auto& c : hit.gameObject->Components()) receivers_.emplace_back(c.get());
    for (const Ref<Component>& receiver : receivers_) {
        if (Component* c = receiver.Get()) c->OnPointerDownOnCollider();
    }
}

}  // namespace vt
