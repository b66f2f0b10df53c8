#pragma once
// Root of a screen layout. Every canvas is its own screen layer: its origin is the screen centre
// whatever its own transform, and child positions are canvas units, y up. Higher sortOrder draws in front.
//
// Scaling: the 1080 x 1920 reference layout is fitted inside the screen (the smaller of the two ratios
// screen/reference), so every element placed within the reference area stays visible on any window
// shape; the spare room on the other axis is simply more canvas.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vt {

class Canvas final : public Component {
    VT_TYPE(Canvas, Component)

public:
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    int sortOrder = 0;

    // Screen pixels per canvas unit for a screen of that size.
    static float ScaleFactor(Vec2 screenSize);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vt
