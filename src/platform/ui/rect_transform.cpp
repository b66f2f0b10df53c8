#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/ui/canvas.h"

namespace vt {

VT_REFLECT(RectTransform) {
    type.Field("size", &RectTransform::size).Field("pivot", &RectTransform::pivot);
}

namespace {
Vec2 Rotate(const Quat& q, Vec2 v) {
    Vec3 r = q * Vec3{v.x, v.y, 0};
    return {r.x, r.y};
}
}  // namespace

UiRect RectTransform::CanvasRect() const {
    // The centre and the two half-edges are carried up the chain; tilts out of the screen plane are
    // flattened, so only turns about the screen normal survive.
    Vec2 center{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
    Vec2 halfX{size.x * 0.5f, 0};
    Vec2 halfY{0, size.y * 0.5f};
    for (const Transform* t = &GetTransform(); t && !t->GetGameObject().GetComponent<Canvas>();
         t = t->Parent()) {
        Vec3 s = t->LocalScale();
        Quat q = t->LocalRotation();
        Vec3 p = t->LocalPosition();
        center = Vec2{p.x, p.y} + Rotate(q, {center.x * s.x, center.y * s.y});
        halfX = Rotate(q, {halfX.x * s.x, halfX.y * s.y});
        halfY = Rotate(q, {halfY.x * s.x, halfY.y * s.y});
    }
    const Vec2 edge = halfX.SqrLength() > 0 ? halfX : Vec2{halfY.y, -halfY.x};
    return {center, {halfX.Length() * 2, halfY.Length() * 2}, std::atan2(edge.y, edge.x) * kRad2Deg};
}

Canvas* RectTransform::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>();
}

}  // namespace vt
