#pragma once
// Something drawn on a canvas. Drawing follows Enabled(); raycastTarget says whether the element catches
// the pointer. A graphic needs a RectTransform on its object: without one it is neither drawn nor hit.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vt {

class RectTransform;

class Graphic : public Component {
    VT_TYPE(Graphic, Component)

public:
    ~Graphic() override = 0;

    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* Rect() const;
};

}  // namespace vt
