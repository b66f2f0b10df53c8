/*
 * Builds the view and projection from the camera's transform and lens fields, and converts between
 * world points and screen pixels. Both conversions read the same input screen size and the same
 * orthographic switch, so they agree with each other. Enabled cameras are listed in the CameraRig,
 * and Main searches that list.
 */
#include "platform/camera/camera.h"

#include "platform/camera/camera_rig.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace vt {

VT_REFLECT(Camera) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("backgroundColor", &Camera::backgroundColor);
}

float Camera::Aspect() const {
    const Vec2 screen = GetWorld().GetInput().ScreenSize();
    // A screen with no area counts as square, which avoids a division by zero.
    return screen.x > 0 && screen.y > 0 ? screen.x / screen.y : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    return Mat4::View(t.Position(), t.Rotation());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return orthographic ? Mat4::Orthographic(orthographicSize, aspect, nearClip, farClip)
                        : Mat4::Perspective(fieldOfView, aspect, nearClip, farClip);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 screen = GetWorld().GetInput().ScreenSize();
    const Vec3 view = ViewMatrix().MultiplyPoint(world);
    const Vec3 ndc = ProjectionMatrix(Aspect()).MultiplyPoint(view);
    // Maps -1..1 to the full screen: an ndc.x of 0.5 on a width of 800 gives 0.75 * 800 = 600.
    // Depth comes from view space, because projected depth is not a distance.
    return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, view.z};
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
    const Vec2 screen = GetWorld().GetInput().ScreenSize();
    // The reverse mapping: pixel 600 of 800 gives 0.5. A zero-sized screen yields 0, the centre of
    // the view.
    const float nx = screen.x > 0 ? point.x / screen.x * 2 - 1 : 0;
    const float ny = screen.y > 0 ? point.y / screen.y * 2 - 1 : 0;
    const Transform& t = GetTransform();
    const Quat rotation = t.Rotation();
    if (orthographic) {
        const Vec3 local{nx * orthographicSize * Aspect(), ny * orthographicSize, nearClip};
        return {t.Position() + rotation * local, rotation * Vec3::Forward()};
    }
    // Half the view's height at depth 1. At 60 degrees this is about 0.577, so the top edge (ny =
    // 1) lies 0.577 up, and scaling by nearClip moves that point onto the near plane.
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    const Vec3 throughNear{nx * tanHalf * Aspect(), ny * tanHalf, 1};  // view space, at depth 1
    return {t.Position() + rotation * (throughNear * nearClip), (rotation * throughNear).Normalized()};
}

Camera* Camera::Main(World& world) {
    const auto& cameras = world.System<CameraRig>().Cameras();
    Camera* first = nullptr;
    for (Camera* c : cameras) {
        if (!c->Alive()) continue;
        if (c->GetGameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::OnEnable() {
    GetWorld().System<CameraRig>().Register(*this);
}

void Camera::OnDisable() {
    // The lookup can give null, so disabling a camera copes with a world that has no rig.
    if (auto* rig = GetWorld().FindSystem<CameraRig>()) rig->Unregister(*this);
}

}  // namespace vt
