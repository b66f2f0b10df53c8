/*
 * Angle helpers in degrees and the longer quaternion operations. Euler angles come out wrapped to
 * 0 up to but not including 360, and rotations combine as R = Ry * Rx * Rz.
 */
#include "platform/core/math.h"

namespace vt {

float WrapAngle(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign, so -90 becomes 270. A tiny negative value can round up to exactly 360
    // here, which the next line turns into 0.
    if (r < 0) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}

float DeltaAngle(float a, float b) {
    // The signed shortest turn from a to b: from 350 to 10 gives 20, from 10 to 350 wraps to 340
    // and gives -20.
    float d = WrapAngle(b - a);
    return d > 180.0f ? d - 360.0f : d;
}

Vec3 Quat::EulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz.
    Quat q = Normalized();
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    // Rounding can push the value just past 1, where asin would return NaN.
    float sp = std::clamp(-m12, -1.0f, 1.0f);
    float pitch = std::asin(sp);
    float yaw, roll;
    if (std::fabs(sp) < 0.9999f) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Near 90 degrees of pitch, yaw and roll turn about the same axis, so roll is set to 0 and
        // yaw takes the whole turn.
        yaw = std::atan2(-m20, m00);
        roll = 0;
    }
    return {WrapAngle(pitch * kRad2Deg), WrapAngle(yaw * kRad2Deg), WrapAngle(roll * kRad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < 1e-8f) return Identity();
    Vec3 r = Cross(up, f);
    if (r.SqrLength() < 1e-8f) r = Cross(Vec3::Forward(), f);  // looking straight up or down
    r = r.Normalized();
    Vec3 u = Cross(f, r);
    // Matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // The branches pick a large component to divide by, which keeps s away from zero. For the
    // identity matrix the trace is 3, s is 4 and w is 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    Quat e = b;
    // Negating b keeps its rotation but takes the shorter way round.
    if (d < 0) {
        d = -d;
        e = {-b.x, -b.y, -b.z, -b.w};
    }
    // For nearly equal rotations sin(th) is close to 0 and the division below would lose
    // precision, so a normalized linear blend is used.
    if (d > 0.9995f) {
        return Quat{a.x + (e.x - a.x) * t, a.y + (e.y - a.y) * t, a.z + (e.z - a.z) * t,
                    a.w + (e.w - a.w) * t}
            .Normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + e.x * wb, a.y * wa + e.y * wb, a.z * wa + e.z * wb, a.w * wa + e.w * wb};
}

}  // namespace vt
