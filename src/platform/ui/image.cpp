/*
 * Registers the sprite and partial fill settings for reflection; color and raycastTarget are
 * registered by Graphic.
 */
#include "platform/ui/image.h"

namespace vt {

VT_REFLECT(Image) {
    type.Field("sprite", &Image::sprite)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace vt
