#pragma once
// Chooses the live view of the camera rig by playing the camera-switch state named after a CameraStates
// value, shakes the play camera (noise amplitude) and kicks its rotation on every player shot, and fits
// the play camera's distance to the screen's aspect ratio. Lives on the object of the rig's
// vt::CameraSwitcher; the newest one is the world's instance.

#include "game/player/camera_states.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace vt {
class CameraNoise;
class CameraSwitcher;
class VirtualCamera;
}  // namespace vt

namespace game {

class CameraControl : public vt::Component {
    VT_TYPE(CameraControl, vt::Component)

public:
    vt::Ref<vt::VirtualCamera> _playCamera;
    vt::Ref<vt::VirtualCamera> _deathCamera;
    vt::Ref<vt::Transform> _bossCamera;

    static CameraControl* Instance(const vt::World& world) { return world.Instance<CameraControl>(); }

    // The play camera's offset from the follow point for a screen of height / width `aspectRatio`:
    // taller screens put the camera higher and farther back.
    static vt::Vec3 FollowOffset(float aspectRatio);

    CameraStates CameraState() const { return _state; }
    // Stores the state and plays the camera-switch state of the same name.
    void SetCameraState(CameraStates state);

    // Stops a running shake, sets the noise amplitude to `intensity` at once and lets it swell and fade
    // over `time` seconds.
    void CameraShake(float intensity, float time);
    // Turns the play camera by a random angle within ±deltaX about x and ±deltaY about y from its rest
    // rotation, then back to rest over `timer` seconds; a new kick replaces a running one.
    void CameraRotateShake(float deltaX, float deltaY, float timer);
    vt::Transform* GetBossCamera() const { return _bossCamera.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    vt::Ref<vt::CameraSwitcher> _cameraSwitcher;
    CameraStates _state = CameraStates::InGame;
    float _aspectRatio = 0;
    vt::RoutineHandle _shakeCoroutine;
    vt::RoutineHandle _rotationCoroutine;
    vt::Ref<vt::CameraNoise> _cameraNoise;
    vt::Vec3 _cameraShakeDefaultRotation;

    // The player's body, for the death camera to follow; none in a scene without a player.
    vt::Transform* PlayerTransform() const;
};

}  // namespace game
