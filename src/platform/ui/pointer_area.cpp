#include "platform/ui/pointer_area.h"

namespace vt {

VT_REFLECT(PointerArea) {
    type.Field("onPointerDown", &PointerArea::onPointerDown)
        .Field("onPointerUp", &PointerArea::onPointerUp)
        .Field("passThrough", &PointerArea::passThrough);
}

// Listeners are called through copies, so that one may replace itself.
void PointerArea::PointerDown(const PointerEvent& e) {
    MethodBinding::InvokeAll(onPointerDown);
    if (auto listener = onDown) listener(e);
}

void PointerArea::PointerUp(const PointerEvent& e) {
    MethodBinding::InvokeAll(onPointerUp);
    if (auto listener = onUp) listener(e);
}

}  // namespace vt
