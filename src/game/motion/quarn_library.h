#pragma once
// The game's timed motions: each starter builds a routine that moves, scales, turns, fades, fills,
// counts or switches one target over game time, and does nothing else. Hand it to a host with
// StartRoutine: the first step runs inside that call (after a wait, start values are read at the first
// step after it), the rest once per frame. Every routine holds its targets weakly and ends quietly once
// a target is gone. Stopping one leaves the target as it last wrote it.
//
// Terms below: "eased" is a double smoothstep; "Local" routines move parent-relative values (canvas
// units on screens); angles are Euler degrees, each axis turning the shorter way. Every motion writes
// its exact end value last.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace vt {
class Animator;
class Button;
class Camera;
class CameraNoise;
class Collider;
class GameObject;
class Image;
class Material;
class Rigidbody;
class SkinnedMeshRenderer;
class Sprite;
class Text;
class TextMesh;
class Transform;
class SpriteRenderer;
}  // namespace vt

namespace game {

class QuarnLibrary {
public:
    QuarnLibrary() = delete;
    using RoutinePtr = std::unique_ptr<vt::Routine>;

    // --- switches after a wait ---
    static RoutinePtr Activate(vt::GameObject& g, float time);
    // Does nothing if `g` was destroyed meanwhile.
    static RoutinePtr Deactivate(vt::GameObject& g, float time);
    static RoutinePtr ActivateCollider(vt::Collider& g, float time, bool status);
    static RoutinePtr ChangeButtonInteractivityDelay(vt::Button& b, bool status, float delay);
    // Stops drawing the image; its object stays active.
    static RoutinePtr DisableImage(vt::Image& t, float delay);
    static RoutinePtr ChangeRaycastImage(vt::Image& i, bool status, float delay);
    // Enables or disables the object's animation state machine.
    static RoutinePtr WorkingAnimator(vt::GameObject& t, float time, bool status);
    static RoutinePtr PlayAnimatorWithDelay(vt::GameObject& g, float delay, std::string animationName);
    static RoutinePtr PlayParticleDelay(vt::GameObject& g, float time);
    // Enables the object's pointer area and sets its image to full fill and white.
    static RoutinePtr ActivateBuildingButton(vt::GameObject& go, float delay);
    // Gives the object's mesh the material.
    static RoutinePtr ChangeMaterialDelay(vt::GameObject& g, vt::Material* newMat, float delay);
    // Sets the sprite of the object's sprite renderer.
    static RoutinePtr ChangeSpriteDelay(vt::GameObject& obj, vt::Sprite* s, float delayTime);
    // Makes the body non-kinematic and turns its gravity off.
    static RoutinePtr DisablePhysic(vt::Rigidbody& t, float delay);

    // --- positions ---
    // World position, linear from where it is after the wait to `targetPos`.
    static RoutinePtr LinearMovementWithDelay(vt::Transform& objectToMove, vt::Vec3 targetPos, float time,
                                              float delayTime);
    static RoutinePtr LocalLinearMovement(vt::Transform& transform, vt::Vec3 to, float time);
    // `accuracy` has no effect; kept for the callers that pass one.
    static RoutinePtr LocalLinearMovement(vt::Transform& objectToMove, vt::Vec3 targetPos, float time,
                                          float accuracy);
    static RoutinePtr LocalLinearMovementWithDelay(vt::Transform& transform, vt::Vec3 to, float time,
                                                   float delayTime);
    static RoutinePtr LocalSmoothMovement(vt::Transform& transform, vt::Vec3 to, float time);
    static RoutinePtr LocalSmoothMovementWithDelay(float delayTime, vt::Transform& transform, vt::Vec3 to,
                                                   float time);
    // Eased past `to` by 1 % of the travel in 0.8 × time, then eased back to `to` in 0.2 × time.
    static RoutinePtr LocalSmoothMovementPoping(vt::Transform& transform, vt::Vec3 to, float time);
    // World position, eased.
    static RoutinePtr SmoothMovement(vt::Transform& transform, vt::Vec3 to, float time);
    // World position, eased toward `to`'s position as it is at each step.
    static RoutinePtr SmoothMovementUpdated(vt::Transform& transform, vt::Transform& to, float time);
    static RoutinePtr SmoothMovementUpdatedDelay(vt::Transform& transform, vt::Transform& to, float time,
                                                 float delay);
    // As SmoothMovementUpdated, also turning toward `to`'s angles; then becomes `to`'s child at its origin.
    static RoutinePtr SmoothFollowingUpdatedWithParenting(vt::Transform& transform, vt::Transform& to,
                                                          float time);
    // Arc of `height` from the world position at the start to the world position `to`.
    static RoutinePtr ParabolaMovement(vt::Transform& transform, vt::Vec3 to, float height, float time);
    // A shake of the local X: base → −30 → +30 → base in three legs of 0.33 × time. With `hasDefaultX`
    // the base X is `defaultX`, so a shake started during another still returns to the rest position.
    static RoutinePtr NegativeButtonReaction(vt::Transform& transform, float time, bool hasDefaultX,
                                             float defaultX);
    // Disables the object's collider, makes its body kinematic, then sinks (or lifts) it by `deltaY`.
    static RoutinePtr HideDetailWithDelay(vt::GameObject& objectToMove, float deltaY, float time,
                                          float delayTime);

    // --- scales ---
    static RoutinePtr LocalScale(vt::Transform& transform, vt::Vec3 to, float time);
    // Ends at once if the transform is gone when the wait ends.
    static RoutinePtr LocalScaleWithDelay(float delayTime, vt::Transform& transform, vt::Vec3 to, float time);
    static RoutinePtr ScaleFromToByTime(vt::Transform& objectToScale, vt::Vec3 fromScale,
                                        vt::Vec3 targetScale, float time);
    // S → 1.1 × S → S in two halves; S is (1, 1, 1) with `oneAsNormal`, else the current scale.
    static RoutinePtr PopScale(vt::Transform& transform, float time, bool oneAsNormal);
    // 0 → 1.1 × E → E, where E is the current scale unless that is about zero, then (1, 1, 1).
    static RoutinePtr PopScaleFromZero(vt::Transform& transform, float time);
    // S → 1.1 × S → 0; the object stays active at zero size.
    static RoutinePtr PopScaleToZero(vt::Transform& transform, float time);

    // --- rotations ---
    static RoutinePtr RotateEuler(vt::Transform& objectToRotate, vt::Vec3 targetRotate, float time);
    static RoutinePtr RotateEulerDelay(vt::Transform& objectToRotate, vt::Vec3 targetRotate, float time,
                                       float delay);
    static RoutinePtr RotateLocalEuler(vt::Transform& objectToRotate, vt::Vec3 targetRotate, float time);
    static RoutinePtr RotateLocalEulerDelay(vt::Transform& objectToRotate, vt::Vec3 targetRotate, float time,
                                            float delay);
    // Keeps `obj` facing `target`'s position for about `time` seconds.
    static RoutinePtr LookAtCamera(vt::Transform& obj, vt::Transform& target, float time);
    // Half a turn about the centre's vertical axis over `time` seconds.
    static RoutinePtr RotateAroundObject(vt::Transform& cameraTransform, vt::Transform& centerTransform,
                                         float time);
    // Turns the local Y (Z) angle by `speed` degrees a second for `time` seconds, then sets exactly
    // start + speed × time.
    static RoutinePtr RotateAroundY(vt::Transform& transform, float speed, float time);
    static RoutinePtr RotateAroundZ(vt::Transform& transform, float speed, float time);

    // --- colours and alphas ---
    static RoutinePtr ColorToColor(vt::Image& s, vt::Color from, vt::Color to, float time, float delay);
    static RoutinePtr ImageAlpha(vt::Image& s, float target, float time);
    // From the alpha after the wait (`from` has no effect); ends once the live alpha is within 0.01 of `to`.
    static RoutinePtr ImageAlphaToAlphaWithDelay(vt::Image& s, float from, float to, float time, float delay);
    // Sets `minValue`, rises to `maxValue` in time / 2, falls back to `minValue` in time / 2.
    static RoutinePtr ImageFadeInOut(vt::Image& s, float time, float minValue, float maxValue);
    // The fades to 0 end once the live alpha is 0 or less; TextAlphaToOne once it is 1 or more.
    static RoutinePtr ImageAlphaToZeroDelay(vt::Image& s, float time, float delay);
    static RoutinePtr TextAlphaToZeroDelay(vt::Text& s, float time, float delay);
    static RoutinePtr TextAlphaToOne(vt::Text& s, float time);
    static RoutinePtr TextMeshAlphaToZero(vt::TextMesh& s, float time);
    static RoutinePtr SpriteAlpha(vt::SpriteRenderer& s, float dest, float time);
    // The tint of the object's skinned mesh (ChangeMaterialColor) or mesh (ChangeMaterialMeshColor);
    // the glow follows it.
    static RoutinePtr ChangeMaterialColor(vt::GameObject& obj, vt::Color to, float time);
    static RoutinePtr ChangeMaterialMeshColor(vt::GameObject& obj, vt::Color to, float time);

    // --- fills and other numbers ---
    // From the fill at the start; ends once the live fill is within 0.001 of `am`.
    static RoutinePtr SmoothFillAmount(vt::Image& img, float am, float time);
    // Ends at once without an image.
    static RoutinePtr SmoothFillerAmount(vt::Image* img, float from, float to, float time);
    static RoutinePtr SmoothFillerAmountWithDelay(vt::Image& img, float from, float to, float time,
                                                  float delayTime);
    // Blend shape 0, from `from` to `to`.
    static RoutinePtr ChangeBlendshape(vt::SkinnedMeshRenderer& m, float from, float to, float time,
                                       float delay);
    static RoutinePtr SmoothAnimatorSpeed(vt::Animator& t, float to, float time);
    // 0 → intensity → 0 in two halves.
    static RoutinePtr SmoothCameraShake(vt::CameraNoise& camera, float intensity, float time);
    // Both end once the live value is within 0.01 of the target.
    static RoutinePtr SmoothCameraFOWDelay(vt::Camera& camera, float targetFow, float time, float delayTime);
    static RoutinePtr SmoothCameraOrthoSize(vt::Camera& camera, float to, float time);
    // Shrinks the body's velocity and angular velocity by 5 % on each of 100 frames.
    static RoutinePtr SmoothDisableRigidbody(vt::Rigidbody& t);
    // Slows game time down to a tenth, holds 0.1 × time, speeds it back up to exactly 1.
    static RoutinePtr SlowMotion(float time);

    // --- texts ---
    // Counts the text of `t`'s screen text from `from` to `to`, a share 1 / `del` of the rest (plus one)
    // each frame, showing whole numbers followed by `add`. Equal ends never touch the text.
    static RoutinePtr ChangeNumberSmooth(vt::GameObject& t, float from, float to, int32_t del,
                                         std::string add);
    // Every frame while time is left: the texts show it with one decimal ("1.5"), then the frame time is
    // taken off. The last value shown stays.
    static RoutinePtr ReloadingTimers(std::span<const vt::Ref<vt::Text>> s, float time);
    static RoutinePtr ReloadingTimer(vt::Text& s, float time);
    // As ReloadingTimer, shown as minutes and seconds, "01:05".
    static RoutinePtr TimeToText(vt::Text& s, float time);

    // Shortens numbers above 1000 with a suffix: 1500 → "1.5K", 2.5e6 → "2.5M" (then "B", "T", "Q");
    // anything up to 1000, negatives included, is shown whole. '.' is always the decimal separator.
    static std::string NumberToExponent(float i);
};

}  // namespace game
