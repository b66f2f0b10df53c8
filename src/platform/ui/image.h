#pragma once
// A sprite (or a plain colour fill when there is none) drawn in the element's rectangle, optionally
// only partly: fillAmount 0..1 of the rectangle, grown from fillOrigin.

#include "platform/core/assets.h"
#include "platform/ui/graphic.h"

namespace vt {

class Image final : public Graphic {
    VT_TYPE(Image, Graphic)

public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    Ref<Sprite> sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool preserveAspect = false;
};
VT_ENUM(Image::FillMethod, None, Horizontal, Vertical, Radial360)

}  // namespace vt
