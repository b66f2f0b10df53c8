#pragma once
// Reports pointer down and up on a screen area (the object's RectTransform). On an object without
// graphics the area itself catches the pointer; with graphics, their raycastTarget and enabled flags
// decide. A press on a child element without a handler of its own also lands here. The up goes to the area
// that got the down, wherever the pointer is released.

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/input.h"
#include "platform/ui/method_binding.h"

namespace vt {

class PointerArea final : public Component {
    VT_TYPE(PointerArea, Component)

public:
    std::vector<MethodBinding> onPointerDown, onPointerUp;
    std::function<void(const PointerEvent&)> onDown, onUp;
    // The press also reaches the scene behind (a touch area over the whole screen, whose scene objects
    // still answer taps).
    bool passThrough = false;

    void PointerDown(const PointerEvent& e);
    void PointerUp(const PointerEvent& e);
};

}  // namespace vt
