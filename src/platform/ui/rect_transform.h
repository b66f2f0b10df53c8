#pragma once
// Size and pivot of a screen element. Position, rotation, scale and parent come from the object's
// Transform; the pivot (0..1 on each axis) is the point of the rectangle that sits at that position.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"

namespace vt {

class Canvas;

class RectTransform final : public Component {
    VT_TYPE(RectTransform, Component)

public:
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // The rectangle on the nearest canvas above (or on) this object: the local positions, scales and
    // turns about the screen normal of every object between here and the canvas, applied in turn.
    UiRect CanvasRect() const;
    bool ContainsScreenPoint(Vec2 canvasPoint) const { return CanvasRect().Contains(canvasPoint); }
    // The nearest canvas on this object or its parents; null when the element is on none.
    Canvas* GetCanvas() const;
};

}  // namespace vt
