#pragma once
// A 4x4 matrix for the renderer, stored column-major as OpenGL expects (Data() goes straight to
// glUniformMatrix4fv with transpose = GL_FALSE).
//
// Spaces: the world is left-handed (x right, y up, +z forward). View space keeps the same handedness
// with the camera at the origin looking down +z. OpenGL's clip space is left-handed as well (x right,
// y up, depth growing into the screen), so no axis is mirrored on the way: Perspective() puts +z_view
// into w and maps z_view = near to depth -1 and far to +1. Because nothing is mirrored, a triangle
// wound clockwise as seen from in front (the usual left-handed convention) stays clockwise on screen:
// the renderer either winds its primitives counter-clockwise or sets glFrontFace(GL_CW).

#include <array>

#include "platform/core/math.h"

namespace vt {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct Mat4 {
    std::array<float, 16> m{};  // m[column * 4 + row]

    static Mat4 Identity();
    static Mat4 Translation(Vec3 t);
    static Mat4 Rotation(Quat q);
    static Mat4 Scaling(Vec3 s);
    // Scale, then rotate, then translate.
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    // World to view space for an eye at `position` turned by `rotation` (forward = rotation * +z).
    static Mat4 View(Vec3 position, Quat rotation);
    // World to view space for an eye looking at `target`, y as up.
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::Up());
    // Vertical field of view in degrees; aspect = width / height.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    // Shows halfHeight world units above and below the centre.
    static Mat4 Orthographic(float halfHeight, float aspect, float nearClip, float farClip);

    float At(int row, int column) const { return m[column * 4 + row]; }
    float& At(int row, int column) { return m[column * 4 + row]; }
    const float* Data() const { return m.data(); }

    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    // Transforms a point, dividing by w.
    Vec3 MultiplyPoint(Vec3 p) const;
    // Transforms a direction (no translation).
    Vec3 MultiplyVector(Vec3 v) const;
    // General inverse; identity for a singular matrix.
    Mat4 Inverse() const;
};

}  // namespace vt
