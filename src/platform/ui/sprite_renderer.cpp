/*
 * Registers the scene sprite's fields for reflection, with a colour of its own since it is not a
 * Graphic.
 */
#include "platform/ui/sprite_renderer.h"

namespace vt {

VT_REFLECT(SpriteRenderer) {
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("fillMethod", &SpriteRenderer::fillMethod)
        .Field("fillAmount", &SpriteRenderer::fillAmount)
        .Field("fillOrigin", &SpriteRenderer::fillOrigin);
}

}  // namespace vt
