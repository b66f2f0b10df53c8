/*
 * Keeps the lists of cameras and switchers, picks the live virtual camera and moves the main
 * camera to it. LateUpdate chooses first, sets up a blend if the choice changed, updates the
 * virtual camera's pose, then adds noise and blending before writing the result. The blend's start
 * pose and elapsed time carry over between frames.
 */
#include "platform/camera/camera_rig.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/camera/camera_noise.h"
#include "platform/camera/camera_switcher.h"
#include "platform/camera/collider_tap_system.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/transform.h"

namespace vt {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    // Registering the same item twice keeps a single entry.
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

float EaseInOut(float t) {
    t = Clamp01(t);
    // Smooth at both ends: 0.25 gives about 0.156, 0.5 gives 0.5 and 1 gives 1.
    return t * t * (3 - 2 * t);
}

}  // namespace

// Pointer presses on colliders need the main camera, so they start with the rig.
CameraRig::CameraRig(World& world) : world_(world) {
    world.System<ColliderTapSystem>();
}

void CameraRig::Register(Camera& camera) {
    AddOnce(cameras_, camera);
}
void CameraRig::Unregister(Camera& camera) {
    std::erase(cameras_, &camera);
}
void CameraRig::Register(VirtualCamera& camera) {
    AddOnce(virtualCameras_, camera);
}
void CameraRig::Unregister(VirtualCamera& camera) {
    std::erase(virtualCameras_, &camera);
}
void CameraRig::Register(CameraSwitcher& switcher) {
    AddOnce(switchers_, switcher);
}
void CameraRig::Unregister(CameraSwitcher& switcher) {
    std::erase(switchers_, &switcher);
}

CameraSwitcher* CameraRig::ActiveSwitcher() const {
    for (CameraSwitcher* s : switchers_) {
        if (s->Alive()) return s;
    }
    return nullptr;
}

VirtualCamera* CameraRig::Live() const {
    // A switcher's choice outranks all priorities; they count only when it has no live camera.
    if (CameraSwitcher* switcher = ActiveSwitcher()) {
        if (VirtualCamera* live = switcher->Live()) return live;
    }
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : virtualCameras_) {
        // With equal priorities the camera registered later wins, because of the >=.
        if (v->Alive() && (!best || v->priority >= best->priority)) best = v;
    }
    return best;
}

void CameraRig::LateUpdate(float dt) {
    VirtualCamera* live = Live();
    if (!live) return;
    Camera* main = Camera::Main(world_);

    const bool wentLive = live != live_.Get();
    if (wentLive) {
        const CameraSwitcher* switcher = ActiveSwitcher();
        // With no previous live camera there is nothing to blend from, so the view cuts straight
        // to the new one.
        const bool blend = live_ && main && switcher && switcher->blendTime > 0;
        blendElapsed_ = 0;
        blendDuration_ = blend ? switcher->blendTime : 0;
        // Starts from where the main camera is now, so a switch in the middle of a blend continues
        // from the current view without a jump.
        if (blend) blendFrom_ = {main->GetTransform().Position(), main->GetTransform().Rotation()};
        live_ = live;
    }
    // Runs before the check for a main camera, so the live virtual camera keeps updating even when
    // there is none.
    live->UpdatePose(dt, wentLive);
    if (!main) return;

    const Transform& eye = live->GetTransform();
    Pose pose{eye.Position(), eye.Rotation()};
    if (CameraNoise* noise = live->Noise(); noise && noise->IsActiveAndEnabled()) {
        noise->Advance(dt);
        // The offset is in camera space, so it is turned by the rotation before that rotation gets
        // its own noise.
        pose.position += pose.rotation * noise->PositionOffset();
        pose.rotation = pose.rotation * noise->RotationOffset();
    }
    if (IsBlending()) {
        blendElapsed_ += dt;
        const float t = EaseInOut(blendElapsed_ / blendDuration_);
        // The start pose stays fixed while the target may keep moving. With a blend time of 2,
        // after 0.5 seconds t is about 0.156.
        pose.position = Lerp(blendFrom_.position, pose.position, t);
        pose.rotation = Slerp(blendFrom_.rotation, pose.rotation, t);
    }
    Transform& camera = main->GetTransform();
    camera.SetPosition(pose.position);
    camera.SetRotation(pose.rotation);
}

}  // namespace vt
