#pragma once
// The room's exit: shut while enemies remain, opened by the room controller when the last one is down.
// Its "Finish" trigger and the effect over it sit on their own child objects, switched off until then.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace vt {
class Animator;
class Collider;
class ParticleEffect;
}  // namespace vt

namespace game {

class FinishDoor : public vt::Component {
    VT_TYPE(FinishDoor, vt::Component)

public:
    // The door's state machines, authored disabled: enabling them plays the opening.
    std::vector<vt::Ref<vt::Animator>> _finishAnimators;
    // The trigger tagged "Finish" that ends the room when the player walks into it.
    vt::Ref<vt::Collider> _finishCollider;
    vt::Ref<vt::ParticleEffect> _finishParticle;

    static FinishDoor* Instance(const vt::World& world) { return world.Instance<FinishDoor>(); }

    // Opens the door: its state machines run, then the trigger and the effect come on.
    void ActivateFinish();

protected:
    void Awake() override;
};

}  // namespace game
