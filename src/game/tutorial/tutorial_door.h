#pragma once
// One locked door of the guided first lesson: shut until the lesson reaches the part of the room behind
// it, then its state machines play the opening and its light comes on.

#include <vector>

#include "platform/core/component.h"

namespace vt {
class Animator;
}

namespace game {

class TutorialDoor : public vt::Component {
    VT_TYPE(TutorialDoor, vt::Component)

public:
    // Authored disabled: enabling them plays the opening.
    std::vector<vt::Ref<vt::Animator>> _doors;
    // Shown once the door is open.
    vt::Ref<vt::GameObject> _light;

    void Open();
};

}  // namespace game
