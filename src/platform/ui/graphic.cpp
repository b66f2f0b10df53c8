/*
 * Registers the fields that drawn elements share and finds the rectangle they belong to.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/rect_transform.h"

namespace vt {

VT_REFLECT(Graphic) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

// Pure virtual, yet it needs a body: derived destructors call it.
Graphic::~Graphic() = default;

RectTransform* Graphic::Rect() const {
    return GetComponent<RectTransform>();
}

}  // namespace vt
