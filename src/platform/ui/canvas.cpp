/*
 * Enters the canvas in the world's UiSystem while it is enabled, and works out the scale that fits
 * the reference layout into a screen.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace vt {

VT_REFLECT(Canvas) {
    type.Field("sortOrder", &Canvas::sortOrder);
}

float Canvas::ScaleFactor(Vec2 screenSize) {
    // A screen without area gets scale 1, so callers can still divide by the result.
    if (screenSize.x <= 0 || screenSize.y <= 0) return 1;
    return std::min(screenSize.x / kReferenceResolution.x, screenSize.y / kReferenceResolution.y);
}

void Canvas::OnEnable() {
    GetWorld().System<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = GetWorld().FindSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace vt
