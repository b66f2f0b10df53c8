#pragma once
// A flat sprite in the 3D scene: a quad of `size` world units centred on the object, facing along its
// forward axis.

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vt {

class SpriteRenderer final : public Component {
    VT_TYPE(SpriteRenderer, Component)

public:
    Ref<Sprite> sprite;
    Color color = Color::White();
    Vec2 size{1, 1};
};

}  // namespace vt
