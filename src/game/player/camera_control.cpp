/*
 * Binds the world's camera commands to the rig's switcher, play camera and noise. Awake caches the
 * switcher and the noise source, and Start then records the play camera's rest rotation and fits
 * its offset to the screen. The shake and rotation effects build on those cached values, so both
 * steps have to come before the first shot. Each effect has its own routine handle, so noise and
 * rotation run side by side while a repeat replaces only its own kind.
 */
#include "game/player/camera_control.h"

#include "game/hub/hub_controller.h"
#include "game/motion/quarn_library.h"
#include "game/player/player_movement.h"
#include "platform/camera/camera_noise.h"
#include "platform/camera/camera_switcher.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace game {

namespace {
// A window that reports no size yet is taken as the portrait reference screen, so the offset stays finite.
constexpr float REFERENCE_ASPECT_RATIO = 1920.0f / 1080.0f;

float AspectRatio(vt::Vec2 screen) {
    // Height over width, so a 1080 by 1920 screen gives about 1.78; a zero in either dimension
    // selects the fallback before the division.
    return screen.x > 0 && screen.y > 0 ? screen.y / screen.x : REFERENCE_ASPECT_RATIO;
}
}  // namespace

VT_REFLECT(CameraControl) {
    type.Field("_playCamera", &CameraControl::_playCamera)
        .Field("_deathCamera", &CameraControl::_deathCamera)
        .Field("_bossCamera", &CameraControl::_bossCamera);
}

vt::Vec3 CameraControl::FollowOffset(float aspectRatio) {
    // Both parts are linear in the ratio: 1.78 gives about y 12.7 and z -12.9, while 2 gives about
    // y 14.1 and z -15.7.
    return {0, 6.5571f * aspectRatio + 1.0167f, -12.446f * aspectRatio + 9.22f};
}

void CameraControl::Awake() {
    GetWorld().RegisterInstance(*this);
    _cameraSwitcher = GetComponent<vt::CameraSwitcher>();
    if (_playCamera) _cameraNoise = _playCamera->Noise();
}

void CameraControl::Start() {
    _aspectRatio = AspectRatio(GetWorld().GetInput().ScreenSize());
    if (vt::VirtualCamera* play = _playCamera.Get()) {
        // Taken before any kick has turned the camera; a rotation read in the middle of a kick
        // would become the new rest pose.
        _cameraShakeDefaultRotation = play->GetTransform().EulerAngles();
        play->followOffset = FollowOffset(_aspectRatio);
    }
    if (vt::VirtualCamera* death = _deathCamera.Get()) {
        if (vt::Transform* player = PlayerTransform()) death->follow = *player;
    }
}

void CameraControl::SetCameraState(CameraStates state) {
    _state = state;
    const vt::EnumNames::Value* name = VtEnumNames(state).Find(static_cast<int64_t>(state));
    // A value without an enumerator name plays nothing, although the state is stored and the hub
    // is still told.
    if (vt::CameraSwitcher* switcher = _cameraSwitcher.Get(); switcher && name) switcher->Play(name->name);
    // In the hub, every view change plays the camera-fly sound.
    if (HubController* hub = HubController::Instance(GetWorld())) hub->CameraSwitch();
}

void CameraControl::CameraShake(float intensity, float time) {
    vt::CameraNoise* noise = _cameraNoise.Get();
    if (!noise) return;
    // Two shake routines would both write the gain, so the old one ends before the new intensity
    // is set.
    StopRoutine(_shakeCoroutine);
    noise->amplitudeGain = intensity;
    _shakeCoroutine = StartRoutine(QuarnLibrary::SmoothCameraShake(*noise, intensity, time));
}

void CameraControl::CameraRotateShake(float deltaX, float deltaY, float timer) {
    vt::VirtualCamera* play = _playCamera.Get();
    if (!play) return;
    vt::Random& rng = GetWorld().Rng();
    const float x = rng.Range(-deltaX, deltaX);
    const float y = rng.Range(-deltaY, deltaY);
    vt::Transform& camera = play->GetTransform();
    // The kick is added to the rest rotation, not to the current one, so rapid shots replace each
    // other instead of adding up.
    camera.SetEulerAngles(_cameraShakeDefaultRotation + vt::Vec3{x, y, 0});
    StopRoutine(_rotationCoroutine);
    _rotationCoroutine = StartRoutine(QuarnLibrary::RotateEuler(camera, _cameraShakeDefaultRotation, timer));
}

vt::Transform* CameraControl::PlayerTransform() const {
    PlayerMovement* player = PlayerMovement::Instance(GetWorld());
    return player ? &player->GetTransform() : nullptr;
}

}  // namespace game
