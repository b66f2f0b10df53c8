#pragma once
// A pressable element: a press that starts on it and is released over it clicks it, if interactable.
// The press itself is caught by a raycast-target graphic on this object or below it.

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/method_binding.h"

namespace vt {

class Button final : public Component {
    VT_TYPE(Button, Component)

public:
    bool interactable = true;
    std::vector<MethodBinding> onClick;
    // For code that listens to a button of a layout; called after the bindings.
    std::function<void()> onClicked;

    // Calls the bindings and the listener, whether or not the pointer is involved (if interactable).
    void Click();
};

}  // namespace vt
