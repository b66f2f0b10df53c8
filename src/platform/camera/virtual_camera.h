#pragma once
// A place the main camera can be put: at its follow target plus a world-space offset (or where its own
// transform stands), facing its look-at target (or turned as its own transform is). The camera rig
// moves the main camera to the live one.

#include "platform/core/component.h"

namespace vt {

class CameraNoise;

class VirtualCamera final : public Component {
    VT_TYPE(VirtualCamera, Component)

public:
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vec3 followOffset;  // world space, from the follow target
    float damping = 0;  // seconds for the position to close about two thirds of the gap; 0 = rigid
    int priority = 10;  // without a switcher the highest active one is live

    // The noise component on this object, or null.
    CameraNoise* Noise() const;

    // Moves this object's transform to where the camera wants to be this frame. `snap` skips damping
    // (the camera has just gone live).
    void UpdatePose(float dt, bool snap);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vt
