/*
 * Places a virtual camera's own transform from its follow and look-at targets and enters it in the
 * CameraRig while it is enabled. UpdatePose settles the position first, because the rotation is
 * aimed from there.
 */
#include "platform/camera/virtual_camera.h"

#include <cmath>

#include "platform/camera/camera_noise.h"
#include "platform/camera/camera_rig.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace vt {

VT_REFLECT(VirtualCamera) {
    type.Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("damping", &VirtualCamera::damping)
        .Field("priority", &VirtualCamera::priority);
}

CameraNoise* VirtualCamera::Noise() const {
    return GetComponent<CameraNoise>();
}

void VirtualCamera::UpdatePose(float dt, bool snap) {
    Transform& self = GetTransform();
    if (const Transform* target = follow.Get()) {
        const Vec3 goal = target->Position() + followOffset;
        if (snap || damping <= 0) {
            self.SetPosition(goal);
        } else {
            const Vec3 from = self.Position();
            // Exponential decay gives a still target the same result at any frame rate. With
            // damping 0.5, one step of 0.5 s leaves e^-1 = 0.37 of the gap, and two steps of 0.25
            // s leave 0.61 * 0.61 = 0.37.
            self.SetPosition(from + (goal - from) * (1.0f - std::exp(-dt / damping)));
        }
    }
    if (const Transform* target = lookAt.Get()) {
        const Vec3 toTarget = target->Position() - self.Position();
        // Closer than 1e-5 units there is no usable direction, so the old rotation stays.
        if (toTarget.SqrLength() > 1e-10f) self.SetRotation(Quat::LookRotation(toTarget));
    }
}

void VirtualCamera::OnEnable() {
    GetWorld().System<CameraRig>().Register(*this);
}

void VirtualCamera::OnDisable() {
    if (auto* rig = GetWorld().FindSystem<CameraRig>()) rig->Unregister(*this);
}

}  // namespace vt
