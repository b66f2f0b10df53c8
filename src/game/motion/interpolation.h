#pragma once
// How a motion gets from a start value to an end value as its progress t goes from 0 to 1. Every kind
// writes the end value exactly once t is 1 or more, so tests on the live value always see it arrive.

#include <cstdint>
#include <type_traits>

#include "platform/core/math.h"

namespace game::motion {

enum class Ease : uint8_t {
    Linear,  // a + (b - a) × clamp(t)
    Smooth,  // double smoothstep: starts and stops very gently
    Angles,  // per Euler axis, the shorter way round, with the plain clamped t
};

// 3x² − 2x³ after limiting x to [0, 1].
inline float SmoothStep(float x) {
    x = vt::Clamp01(x);
    return 3 * x * x - 2 * x * x * x;
}

inline float Mix(float a, float b, float k) {
    return k >= 1 ? b : a + (b - a) * k;
}
inline vt::Vec3 Mix(vt::Vec3 a, vt::Vec3 b, float k) {
    return {Mix(a.x, b.x, k), Mix(a.y, b.y, k), Mix(a.z, b.z, k)};
}
inline vt::Color Mix(vt::Color a, vt::Color b, float k) {
    return {Mix(a.r, b.r, k), Mix(a.g, b.g, k), Mix(a.b, b.b, k), Mix(a.a, b.a, k)};
}

// Each axis turns from a by the shortest signed difference to b, wrapped into (-180, 180].
inline vt::Vec3 TurnToward(vt::Vec3 a, vt::Vec3 b, float k) {
    return {a.x + vt::DeltaAngle(a.x, b.x) * k, a.y + vt::DeltaAngle(a.y, b.y) * k,
            a.z + vt::DeltaAngle(a.z, b.z) * k};
}

template <class V>
V Interpolate(V a, V b, float t, Ease ease) {
    if constexpr (std::is_same_v<V, vt::Vec3>) {
        if (ease == Ease::Angles) return TurnToward(a, b, vt::Clamp01(t));
    }
    return Mix(a, b, ease == Ease::Smooth ? SmoothStep(SmoothStep(t)) : vt::Clamp01(t));
}

}  // namespace game::motion
