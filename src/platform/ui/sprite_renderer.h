#pragma once
// A flat sprite in the 3D scene: a quad of `size` world units centred on the object, facing along its
// forward axis. Like a screen image it may be drawn only partly (a bar over an enemy): fillAmount 0..1
// of the quad, grown from fillOrigin; sides are as seen looking along the forward axis, the object's x
// to the right and its y up.

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/image.h"

namespace vt {

class SpriteRenderer final : public Component {
    VT_TYPE(SpriteRenderer, Component)

public:
    using FillMethod = Image::FillMethod;

    Ref<Sprite> sprite;
    Color color = Color::White();
    Vec2 size{1, 1};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    // As an Image's: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin = 0;
};

}  // namespace vt
