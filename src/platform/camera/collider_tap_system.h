#pragma once
// Presses of the pointer on scene objects: each pointer press of the frame that the screen UI did not
// take casts a ray from the main camera through the pointer, against every layer, and tells every
// component of the first solid (not trigger) collider's object through OnPointerDownOnCollider().

#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace vt {

class ColliderTapSystem final : public WorldSystem {
public:
    // Makes sure the screen UI handles the frame's pointer events before this system looks at them.
    explicit ColliderTapSystem(World& world);
    void ProcessInput() override;

private:
    void Tap(Vec2 screenPoint);

    World& world_;
    std::vector<RaycastHit> hits_;           // reused
    std::vector<Ref<Component>> receivers_;  // reused; a receiver may change or destroy its object
};

}  // namespace vt
