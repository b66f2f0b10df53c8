#pragma once
// Moves a door leaf as its state machine plays: the engine's state machines keep time but pose nothing,
// so the leaf slides by `_openOffset` over the state `OPEN_STATE` and stays there in any later state.
// The leaf's collider moves with it, so a closed door stops the player and an open one lets it through.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vt {
class Animator;
}

namespace game {

class TutorialDoorLeaf : public vt::Component {
    VT_TYPE(TutorialDoorLeaf, vt::Component)

public:
    // The door's state machine, authored disabled until the door opens.
    vt::Ref<vt::Animator> _animator;
    // Where the leaf ends up, from its closed place, in its parent's space.
    vt::Vec3 _openOffset;

    static constexpr const char* OPEN_STATE = "Open";

protected:
    void Awake() override;
    void Update() override;

private:
    vt::Vec3 _closedPosition;
};

}  // namespace game
