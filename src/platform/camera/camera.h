#pragma once
// The eye the scene is drawn from. The camera rig places the main camera at the live virtual camera;
// the renderer takes its matrices. Screen points are pixels, origin bottom-left, y up, over the
// screen size the input reports.

#include "platform/camera/ray.h"
#include "platform/core/component.h"
#include "platform/render/mat4.h"

namespace vt {

class Camera final : public Component {
    VT_TYPE(Camera, Component)

public:
    float fieldOfView = 60;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    float nearClip = 0.1f;
    float farClip = 500;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    // x, y in pixels; z is the distance in front of the camera along its forward axis (negative behind).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // From the near plane through the pixel.
    Ray ScreenPointToRay(Vec2 screen) const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    // Width over height of the screen the input reports.
    float Aspect() const;

    // The active camera tagged "MainCamera", else the first active camera; null when there is none.
    static Camera* Main(World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vt
