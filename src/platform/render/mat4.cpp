/*
 * Builds and combines the renderer's 4x4 matrices. Vectors are columns, so in a product the
 * right-hand matrix acts first, and translation sits in column 3. The builders start from
 * identity, from a rotation or, for Perspective, from all zeros, and fill in only the elements
 * that differ. View and LookAt take the world to view space, and Perspective or Orthographic takes
 * that on to clip space.
 */
#include "platform/render/mat4.h"

namespace vt {

Mat4 Mat4::Identity() {
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.At(i, i) = 1;
    return r;
}

Mat4 Mat4::Translation(Vec3 t) {
    Mat4 r = Identity();
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Rotation(Quat q) {
    // The formulas below hold only for a unit quaternion.
    q = q.Normalized();
    Mat4 r = Identity();
    // A quarter turn about y has y and w near 0.707: this element becomes 0, (0, 2) becomes 1 and
    // (2, 0) becomes -1, so +z turns to +x.
    r.At(0, 0) = 1 - 2 * (q.y * q.y + q.z * q.z);
    r.At(0, 1) = 2 * (q.x * q.y - q.w * q.z);
    r.At(0, 2) = 2 * (q.x * q.z + q.w * q.y);
    r.At(1, 0) = 2 * (q.x * q.y + q.w * q.z);
    r.At(1, 1) = 1 - 2 * (q.x * q.x + q.z * q.z);
    r.At(1, 2) = 2 * (q.y * q.z - q.w * q.x);
    r.At(2, 0) = 2 * (q.x * q.z - q.w * q.y);
    r.At(2, 1) = 2 * (q.y * q.z + q.w * q.x);
    r.At(2, 2) = 1 - 2 * (q.x * q.x + q.y * q.y);
    return r;
}

Mat4 Mat4::Scaling(Vec3 s) {
    Mat4 r = Identity();
    r.At(0, 0) = s.x;
    r.At(1, 1) = s.y;
    r.At(2, 2) = s.z;
    return r;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = Rotation(q);
    const float scale[3] = {s.x, s.y, s.z};
    for (int c = 0; c < 3; ++c) {
        // Scaling the columns equals multiplying by a scaling matrix on the right, so the scale
        // acts before the rotation.
        for (int row = 0; row < 3; ++row) r.At(row, c) *= scale[c];
    }
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Mat4 Mat4::View(Vec3 position, Quat rotation) {
    // The inverse of a rigid motion: the transposed rotation, then the rotated, negated translation.
    const Quat inverse = rotation.Normalized().Inverse();
    Mat4 r = Rotation(inverse);
    // An unrotated eye at (0, 0, -5) gives t = (0, 0, 5), which puts the world origin 5 units
    // ahead of it.
    const Vec3 t = inverse * -position;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    return View(eye, Quat::LookRotation(target - eye, up));
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
    // The factor that brings the top edge of the view to 1: 90 degrees gives 1 / tan(45) = 1.
    const float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    Mat4 r;
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // With near 1 and far 3 this is 2 and the next element -3: depth 1 gives -1 / 1 = -1 and depth
    // 3 gives 3 / 3 = 1. Equal clip distances would divide by zero.
    r.At(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    r.At(2, 3) = -2 * farClip * nearClip / (farClip - nearClip);
    // Copies view z into w for the later divide; (3, 3) stays 0.
    r.At(3, 2) = 1;
    return r;
}

Mat4 Mat4::Orthographic(float halfHeight, float aspect, float nearClip, float farClip) {
    Mat4 r = Identity();
    r.At(0, 0) = 1 / (halfHeight * aspect);
    r.At(1, 1) = 1 / halfHeight;
    // Depth is linear here and w stays 1: near 1 and far 3 give z - 2, so 1 maps to -1 and 3 to 1.
    r.At(2, 2) = 2 / (farClip - nearClip);
    r.At(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, c);
            r.At(row, c) = sum;
        }
    }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4];
    for (int row = 0; row < 4; ++row) {
        out[row] = At(row, 0) * in[0] + At(row, 1) * in[1] + At(row, 2) * in[2] + At(row, 3) * in[3];
    }
    return {out[0], out[1], out[2], out[3]};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    const Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
    // A w of almost zero is replaced by 1, which avoids infinite results; a negative w is kept.
    const float w = std::fabs(r.w) > 1e-12f ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    // With w at 0 the translation column adds nothing.
    const Vec4 r = *this * Vec4{v.x, v.y, v.z, 0};
    return {r.x, r.y, r.z};
}

Mat4 Mat4::Inverse() const {
    // Cofactor expansion by 2x2 sub-determinants of the top and bottom row pairs.
    const float a00 = At(0, 0), a01 = At(0, 1), a02 = At(0, 2), a03 = At(0, 3);
    const float a10 = At(1, 0), a11 = At(1, 1), a12 = At(1, 2), a13 = At(1, 3);
    const float a20 = At(2, 0), a21 = At(2, 1), a22 = At(2, 2), a23 = At(2, 3);
    const float a30 = At(3, 0), a31 = At(3, 1), a32 = At(3, 2), a33 = At(3, 3);
    // The s terms come from rows 0 and 1, the c terms from rows 2 and 3. Terms whose numbers add
    // up to 5 use complementary columns: s0 takes columns 0 and 1, c5 takes 2 and 3. The
    // determinant sums these products with alternating column signs.
    const float s0 = a00 * a11 - a10 * a01, s1 = a00 * a12 - a10 * a02, s2 = a00 * a13 - a10 * a03;
    const float s3 = a01 * a12 - a11 * a02, s4 = a01 * a13 - a11 * a03, s5 = a02 * a13 - a12 * a03;
    const float c5 = a22 * a33 - a32 * a23, c4 = a21 * a33 - a31 * a23, c3 = a21 * a32 - a31 * a22;
    const float c2 = a20 * a33 - a30 * a23, c1 = a20 * a32 - a30 * a22, c0 = a20 * a31 - a30 * a21;
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Avoids dividing by a vanishing determinant, as when one axis is scaled to 0.
    if (std::fabs(det) < 1e-20f) return Identity();
    const float k = 1 / det;
    Mat4 r;
    r.At(0, 0) = (a11 * c5 - a12 * c4 + a13 * c3) * k;
    r.At(0, 1) = (-a01 * c5 + a02 * c4 - a03 * c3) * k;
    r.At(0, 2) = (a31 * s5 - a32 * s4 + a33 * s3) * k;
    r.At(0, 3) = (-a21 * s5 + a22 * s4 - a23 * s3) * k;
    r.At(1, 0) = (-a10 * c5 + a12 * c2 - a13 * c1) * k;
    r.At(1, 1) = (a00 * c5 - a02 * c2 + a03 * c1) * k;
    r.At(1, 2) = (-a30 * s5 + a32 * s2 - a33 * s1) * k;
    r.At(1, 3) = (a20 * s5 - a22 * s2 + a23 * s1) * k;
    r.At(2, 0) = (a10 * c4 - a11 * c2 + a13 * c0) * k;
    r.At(2, 1) = (-a00 * c4 + a01 * c2 - a03 * c0) * k;
    r.At(2, 2) = (a30 * s4 - a31 * s2 + a33 * s0) * k;
    r.At(2, 3) = (-a20 * s4 + a21 * s2 - a23 * s0) * k;
    r.At(3, 0) = (-a10 * c3 + a11 * c1 - a12 * c0) * k;
    r.At(3, 1) = (a00 * c3 - a01 * c1 + a02 * c0) * k;
    r.At(3, 2) = (-a30 * s3 + a31 * s1 - a32 * s0) * k;
    r.At(3, 3) = (a20 * s3 - a21 * s1 + a22 * s0) * k;
    return r;
}

}  // namespace vt
