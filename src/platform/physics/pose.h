#pragma once
// A rigid placement in the world: position and rotation, no scale (scale is baked into shape sizes).

#include "platform/core/math.h"

namespace vt {

struct Pose {
    Vec3 position;
    Quat rotation;

    constexpr bool operator==(const Pose&) const = default;
    Vec3 ToWorld(Vec3 local) const { return position + rotation * local; }
    Vec3 ToLocal(Vec3 world) const { return rotation.Inverse() * (world - position); }
    // This placement followed by `local` expressed in it.
    Pose operator*(const Pose& local) const { return {ToWorld(local.position), rotation * local.rotation}; }
    Pose Inverse() const {
        Quat inv = rotation.Inverse();
        return {inv * -position, inv};
    }
};

}  // namespace vt
