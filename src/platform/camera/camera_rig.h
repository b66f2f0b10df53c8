#pragma once
// Places the main camera at the live virtual camera after the late per-frame callbacks: the live one is
// the first active switcher's, else the active virtual camera of highest priority (the latest enabled
// among equals). A switch between two cameras through a switcher blends, eased in and out over the
// switcher's blendTime, from where the main camera stood at the switch to the new camera; the first live
// camera and any other change cut. With no live camera the main camera stays where it is.
// Creating the rig also starts the ColliderTapSystem, since presses on colliders need the main camera.

#include <vector>

#include "platform/core/world.h"

namespace vt {

class Camera;
class VirtualCamera;
class CameraSwitcher;

class CameraRig final : public WorldSystem {
public:
    explicit CameraRig(World& world);
    void LateUpdate(float dt) override;

    // Cameras, virtual cameras and switchers enter while active and enabled.
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(VirtualCamera& camera);
    void Unregister(VirtualCamera& camera);
    void Register(CameraSwitcher& switcher);
    void Unregister(CameraSwitcher& switcher);

    // Active cameras in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    // The virtual camera that drives the main camera now, or null.
    VirtualCamera* Live() const;
    bool IsBlending() const { return blendElapsed_ < blendDuration_; }

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    CameraSwitcher* ActiveSwitcher() const;

    World& world_;
    std::vector<Camera*> cameras_;
    std::vector<VirtualCamera*> virtualCameras_;
    std::vector<CameraSwitcher*> switchers_;
    Ref<VirtualCamera> live_;
    Pose blendFrom_;
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
};

}  // namespace vt
