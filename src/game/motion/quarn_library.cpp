/*
 * Builds the game's small motions and delayed switches as routine objects that the caller receives
 * and owns; the motion itself happens later, as the routine is ticked. Switches and free-form
 * motions wrap a lambda in EachFrame through After and EveryFrame. Property changes go through
 * MakeTween, which joins a channel (what is read and written) to an opening (the legs to travel).
 * Start values and progress live inside the routine, so build a new one for another run. Two
 * routines writing the same property are not kept apart here.
 */
#include "game/motion/quarn_library.h"

#include <cmath>

#include "game/motion/channels.h"
#include "game/motion/countdown.h"
#include "game/motion/each_frame.h"
#include "game/motion/follow.h"
#include "game/motion/number_counter.h"
#include "game/motion/number_format.h"
#include "game/motion/time_scale_dip.h"
#include "game/motion/tween.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/particle_effect.h"
#include "platform/ui/pointer_area.h"
#include "platform/ui/text.h"

namespace game {

using namespace motion;
using vt::Vec3;
using RoutinePtr = QuarnLibrary::RoutinePtr;

namespace {

// The caller names Channel and the compiler deduces Opening, so no type erasure is needed.
// Openings must capture by value, because they run after the factory method has returned.
template <class Channel, class Opening>
RoutinePtr MakeTween(typename Channel::Target* target, Opening opening, Style style = {}) {
    return std::make_unique<Tween<Channel, Opening>>(target, std::move(opening), style);
}

// One leg from the value the target has when the motion begins; optionally writes `to` once more after it.
template <class V>
auto GoTo(V to, float time, bool setAtEnd = false) {
    return [to, time, setAtEnd](const auto&, Path<V>& path) {
        path.Go(to, time);
        if (setAtEnd) path.last = to;
    };
}

template <class V>
auto FromTo(V from, V to, float time) {
    // The start is passed to Go, so the value the target holds when the motion begins has no say
    // in the leg, unlike with GoTo.
    return [from, to, time](const auto&, Path<V>& path) { path.Go(to, time, from); };
}

template <class T, class Body>
RoutinePtr EveryFrame(T& target, Body body) {
    return std::make_unique<EachFrame<T, Body>>(&target, std::nullopt, std::move(body));
}

// Makes a one-shot of a per-frame routine: the body returns false, which ends EachFrame after its
// first step. If the target is destroyed during the wait, the action is not run.
template <class T, class Action>
RoutinePtr After(float delay, T& target, Action action) {
    // This wrapper is not mutable, so the stored action must be callable as const; a mutable
    // lambda would not compile here or in OnComponent.
    auto once = [action = std::move(action)](T& t, float) {
        action(t);
        return false;
    };
    return std::make_unique<EachFrame<T, decltype(once)>>(&target, delay, std::move(once));
}

// Applies an action to a component of the object, found when the action is due; nothing without one.
template <class C, class Action>
auto OnComponent(Action action) {
    return [action = std::move(action)](vt::GameObject& g) {
        if (C* c = g.GetComponent<C>()) action(*c);
    };
}

// Turns one local Euler angle by `speed` degrees a second for `time` seconds, then sets exactly
// start + speed × time, so the frame times never leave it short or past.
RoutinePtr TurnLocalAxis(vt::Transform& transform, float speed, float time, float Vec3::*axis) {
    // With speed 90, time 1 and frames of 0.4 s, the angle goes 36, 72, then 108 degrees past the
    // start, and the fourth tick brings it back to 90.
    return EveryFrame(transform, [speed, time, axis, elapsed = 0.0f, start = std::optional<float>()](
                                     vt::Transform& t, float dt) mutable {
        Vec3 angles = t.LocalEulerAngles();
        // Taken on the first tick, not when the routine is built, so a turn made in between is
        // kept.
        if (!start) start = angles.*axis;
        if (!(elapsed < time)) {
            angles.*axis = *start + speed * time;
            t.SetLocalEulerAngles(angles);
            return false;
        }
        angles.*axis += speed * dt;
        t.SetLocalEulerAngles(angles);
        elapsed += dt;
        return true;
    });
}

constexpr float kAlphaNear = 0.01f;
constexpr float kFillNear = 0.001f;
constexpr float kCameraNear = 0.01f;
constexpr float kPopGrowth = 1.1f;
// Local units to either side of the resting x, so the middle swing of the shake spans 60.
constexpr float kShakeOffset = 30;

}  // namespace

// ---------------------------------------------------------------- switches after a wait

RoutinePtr QuarnLibrary::Activate(vt::GameObject& g, float time) {
    return After(time, g, [](vt::GameObject& o) { o.SetActive(true); });
}

RoutinePtr QuarnLibrary::Deactivate(vt::GameObject& g, float time) {
    return After(time, g, [](vt::GameObject& o) { o.SetActive(false); });
}

RoutinePtr QuarnLibrary::ActivateCollider(vt::Collider& g, float time, bool status) {
    return After(time, g, [status](vt::Collider& c) { c.SetEnabled(status); });
}

RoutinePtr QuarnLibrary::ChangeButtonInteractivityDelay(vt::Button& b, bool status, float delay) {
    return After(delay, b, [status](vt::Button& button) { button.interactable = status; });
}

RoutinePtr QuarnLibrary::DisableImage(vt::Image& t, float delay) {
    return After(delay, t, [](vt::Image& image) { image.SetEnabled(false); });
}

RoutinePtr QuarnLibrary::ChangeRaycastImage(vt::Image& i, bool status, float delay) {
    return After(delay, i, [status](vt::Image& image) { image.raycastTarget = status; });
}

RoutinePtr QuarnLibrary::WorkingAnimator(vt::GameObject& t, float time, bool status) {
    return After(time, t, OnComponent<vt::Animator>([status](vt::Animator& a) { a.SetEnabled(status); }));
}

RoutinePtr QuarnLibrary::PlayAnimatorWithDelay(vt::GameObject& g, float delay, std::string animationName) {
    return After(delay, g, OnComponent<vt::Animator>([name = std::move(animationName)](vt::Animator& a) {
                     a.Play(name);
                 }));
}

RoutinePtr QuarnLibrary::PlayParticleDelay(vt::GameObject& g, float time) {
    return After(time, g, OnComponent<vt::ParticleEffect>([](vt::ParticleEffect& p) { p.Play(); }));
}

// The two components are independent: a missing PointerArea does not keep the image from being
// reset. Full fill and plain white replace a partial fill or tint left by an earlier motion.
RoutinePtr QuarnLibrary::ActivateBuildingButton(vt::GameObject& go, float delay) {
    return After(delay, go, [](vt::GameObject& o) {
        if (auto* area = o.GetComponent<vt::PointerArea>()) area->SetEnabled(true);
        if (auto* image = o.GetComponent<vt::Image>()) {
            image->fillAmount = 1;
            image->color = vt::Color::White();
        }
    });
}

// The material is kept as a Ref and not as the bare pointer, because it may be destroyed while the
// wait runs. ChangeSpriteDelay does the same for its sprite.
RoutinePtr QuarnLibrary::ChangeMaterialDelay(vt::GameObject& g, vt::Material* newMat, float delay) {
    return After(delay, g,
                 OnComponent<vt::MeshRenderer>(
                     [mat = vt::Ref<vt::Material>(newMat)](vt::MeshRenderer& m) { m.SetMaterial(mat); }));
}

RoutinePtr QuarnLibrary::ChangeSpriteDelay(vt::GameObject& obj, vt::Sprite* s, float delayTime) {
    return After(delayTime, obj,
                 OnComponent<vt::SpriteRenderer>(
                     [sprite = vt::Ref<vt::Sprite>(s)](vt::SpriteRenderer& r) { r.sprite = sprite; }));
}

RoutinePtr QuarnLibrary::DisablePhysic(vt::Rigidbody& t, float delay) {
    return After(delay, t, [](vt::Rigidbody& body) {
        body.isKinematic = false;
        body.useGravity = false;
    });
}

// ---------------------------------------------------------------- positions

RoutinePtr QuarnLibrary::LinearMovementWithDelay(vt::Transform& objectToMove, Vec3 targetPos, float time,
                                                 float delayTime) {
    return MakeTween<PositionChannel>(&objectToMove, GoTo(targetPos, time, true), {.delay = delayTime});
}

RoutinePtr QuarnLibrary::LocalLinearMovement(vt::Transform& transform, Vec3 to, float time) {
    return MakeTween<LocalPositionChannel>(&transform, GoTo(to, time));
}

// The unnamed last float is not read; it selects this overload, which differs from the one above
// by writing targetPos once more after the leg.
RoutinePtr QuarnLibrary::LocalLinearMovement(vt::Transform& objectToMove, Vec3 targetPos, float time, float) {
    return MakeTween<LocalPositionChannel>(&objectToMove, GoTo(targetPos, time, true));
}

RoutinePtr QuarnLibrary::LocalLinearMovementWithDelay(vt::Transform& transform, Vec3 to, float time,
                                                      float delayTime) {
    return MakeTween<LocalPositionChannel>(&transform, GoTo(to, time), {.delay = delayTime});
}

// Smooth applies smoothstep twice. At a quarter of the time the first pass gives 0.156 and the
// second 0.066, so under 7 % of the way is covered; half the time is half the way.
RoutinePtr QuarnLibrary::LocalSmoothMovement(vt::Transform& transform, Vec3 to, float time) {
    return MakeTween<LocalPositionChannel>(&transform, GoTo(to, time), {.ease = Ease::Smooth});
}

// The first float is the wait and the last one the travel time; the compiler cannot tell them
// apart if they are swapped.
RoutinePtr QuarnLibrary::LocalSmoothMovementWithDelay(float delayTime, vt::Transform& transform, Vec3 to,
                                                      float time) {
    return MakeTween<LocalPositionChannel>(&transform, GoTo(to, time),
                                           {.ease = Ease::Smooth, .delay = delayTime});
}

RoutinePtr QuarnLibrary::LocalSmoothMovementPoping(vt::Transform& transform, Vec3 to, float time) {
    auto opening = [to, time](const vt::Transform& t, Path<Vec3>& path) {
        const Vec3 from = t.LocalPosition();
        // The first leg goes 1 % of the distance past the goal and the second comes back. From x 0
        // to x 100 in 1 s it reaches 101 after 0.8 s and 100 after 1 s.
        path.Go(to + (to - from) * 0.01f, 0.8f * time).Go(to, 0.2f * time);
    };
    return MakeTween<LocalPositionChannel>(&transform, opening, {.ease = Ease::Smooth});
}

RoutinePtr QuarnLibrary::SmoothMovement(vt::Transform& transform, Vec3 to, float time) {
    return MakeTween<PositionChannel>(&transform, GoTo(to, time), {.ease = Ease::Smooth});
}

// Stay leaves the rotation and the parent alone. A moving target is tracked for the length of the
// motion and no longer.
RoutinePtr QuarnLibrary::SmoothMovementUpdated(vt::Transform& transform, vt::Transform& to, float time) {
    return std::make_unique<Follow>(transform, to, time, std::nullopt, Follow::End::Stay);
}

RoutinePtr QuarnLibrary::SmoothMovementUpdatedDelay(vt::Transform& transform, vt::Transform& to, float time,
                                                    float delay) {
    return std::make_unique<Follow>(transform, to, time, delay, Follow::End::Stay);
}

RoutinePtr QuarnLibrary::SmoothFollowingUpdatedWithParenting(vt::Transform& transform, vt::Transform& to,
                                                             float time) {
    return std::make_unique<Follow>(transform, to, time, std::nullopt, Follow::End::Settle);
}

// The arc is a parabola over the straight line, `height` above it half way; the whole path is in world
// space, start and end alike.
RoutinePtr QuarnLibrary::ParabolaMovement(vt::Transform& transform, Vec3 to, float height, float time) {
    Progress progress;
    progress.Restart(time);
    return EveryFrame(
        transform, [to, height, progress, start = std::optional<Vec3>()](vt::Transform& t, float dt) mutable {
            if (!start) start = t.Position();
            // Tested before advancing, so the tick that brings t to 1 still writes the end point
            // and the next one ends the routine.
            if (progress.t >= 1) return false;
            progress.Advance(dt);
            // A motion without length gets an infinite t; the clamp turns it into 1 so that the
            // arc term below stays finite.
            const float k = vt::Clamp01(progress.t);
            // k(1 − k) peaks at 0.25, and the 4 scales that to the full height: height 2 gives a
            // lift of 1.5 at k = 0.25, 2 at 0.5 and 0 at 1.
            t.SetPosition(Mix(*start, to, k) + Vec3::Up() * (4 * height * k * (1 - k)));
            return true;
        });
}

RoutinePtr QuarnLibrary::NegativeButtonReaction(vt::Transform& transform, float time, bool hasDefaultX,
                                                float defaultX) {
    auto opening = [time, hasDefaultX, defaultX](const vt::Transform& t, Path<Vec3>& path) {
        Vec3 base = t.LocalPosition();
        // A shake begun while another is still swinging would take the displaced x for its resting
        // place and end there; a given defaultX prevents this.
        if (hasDefaultX) base.x = defaultX;
        const Vec3 offset{kShakeOffset, 0, 0};
        const float leg = 0.33f * time;
        // From a resting x of 100 the button goes to 70, then 130, then 100. Three legs of 0.33
        // take 99 % of the time.
        path.Go(base - offset, leg, base).Go(base + offset, leg, base - offset).Go(base, leg, base + offset);
        path.last = base;
    };
    return MakeTween<LocalPositionChannel>(&transform, opening);
}

RoutinePtr QuarnLibrary::HideDetailWithDelay(vt::GameObject& objectToMove, float deltaY, float time,
                                             float delayTime) {
    // The transform is not const here because the opening also changes its object: the collider
    // goes off and the body becomes kinematic, so that physics does not work against the tween.
    // Neither is switched back afterwards.
    auto opening = [deltaY, time](vt::Transform& t, Path<Vec3>& path) {
        vt::GameObject& g = t.GetGameObject();
        if (auto* collider = g.GetComponent<vt::Collider>()) collider->SetEnabled(false);
        if (auto* body = g.GetComponent<vt::Rigidbody>()) body->isKinematic = true;
        // Measured in world space from where the part is when the motion begins; a negative deltaY
        // sinks it.
        const Vec3 end = t.Position() + Vec3{0, deltaY, 0};
        path.Go(end, time);
        path.last = end;
    };
    return MakeTween<PositionChannel>(&objectToMove.GetTransform(), opening, {.delay = delayTime});
}

// ---------------------------------------------------------------- scales

RoutinePtr QuarnLibrary::LocalScale(vt::Transform& transform, Vec3 to, float time) {
    return MakeTween<LocalScaleChannel>(&transform, GoTo(to, time));
}

RoutinePtr QuarnLibrary::LocalScaleWithDelay(float delayTime, vt::Transform& transform, Vec3 to, float time) {
    return MakeTween<LocalScaleChannel>(&transform, GoTo(to, time), {.delay = delayTime});
}

RoutinePtr QuarnLibrary::ScaleFromToByTime(vt::Transform& objectToScale, Vec3 fromScale, Vec3 targetScale,
                                           float time) {
    return MakeTween<LocalScaleChannel>(&objectToScale, FromTo(fromScale, targetScale, time),
                                        {.until = Until::UpTo1});
}

RoutinePtr QuarnLibrary::PopScale(vt::Transform& transform, float time, bool oneAsNormal) {
    auto opening = [time, oneAsNormal](const vt::Transform& t, Path<Vec3>& path) {
        // With oneAsNormal false, a pop begun while the scale stands at 1.1 takes that as its
        // base, swells to 1.21 and ends at 1.1. Passing true makes it end at 1.
        const Vec3 base = oneAsNormal ? Vec3::One() : t.LocalScale();
        // Both legs run between fixed values, whatever else writes the scale meanwhile.
        path.Go(base * kPopGrowth, time / 2, base).Go(base, time / 2, base * kPopGrowth);
        path.last = base;
    };
    return MakeTween<LocalScaleChannel>(&transform, opening);
}

RoutinePtr QuarnLibrary::PopScaleFromZero(vt::Transform& transform, float time) {
    auto opening = [time](const vt::Transform& t, Path<Vec3>& path) {
        // Read before zero is written. A squared length of 0.01 or less counts as hidden: (0.05,
        // 0.05, 0.05) gives 0.0075 and grows to scale 1, since its own scale would leave it hardly
        // visible.
        const Vec3 end = t.LocalScale().SqrLength() > 0.01f ? t.LocalScale() : Vec3::One();
        path.Go(end * kPopGrowth, time / 2, Vec3::Zero()).Go(end, time / 2);
        path.last = end;
    };
    return MakeTween<LocalScaleChannel>(&transform, opening);
}

// The old scale is not remembered, so a following PopScaleFromZero brings an object that had scale
// 2 back at scale 1.
RoutinePtr QuarnLibrary::PopScaleToZero(vt::Transform& transform, float time) {
    auto opening = [time](const vt::Transform& t, Path<Vec3>& path) {
        path.Go(t.LocalScale() * kPopGrowth, time / 2).Go(Vec3::Zero(), time / 2);
    };
    return MakeTween<LocalScaleChannel>(&transform, opening);
}

// ---------------------------------------------------------------- rotations

RoutinePtr QuarnLibrary::RotateEuler(vt::Transform& objectToRotate, Vec3 targetRotate, float time) {
    // Angles turns each axis the shorter way at an even pace: from 350 to 10 degrees it adds 20
    // and does not go back 340.
    return MakeTween<AnglesChannel>(&objectToRotate, GoTo(targetRotate, time),
                                    {.ease = Ease::Angles, .until = Until::UpTo1});
}

RoutinePtr QuarnLibrary::RotateEulerDelay(vt::Transform& objectToRotate, Vec3 targetRotate, float time,
                                          float delay) {
    return MakeTween<AnglesChannel>(&objectToRotate, GoTo(targetRotate, time),
                                    {.ease = Ease::Angles, .until = Until::UpTo1, .delay = delay});
}

RoutinePtr QuarnLibrary::RotateLocalEuler(vt::Transform& objectToRotate, Vec3 targetRotate, float time) {
    return MakeTween<LocalAnglesChannel>(&objectToRotate, GoTo(targetRotate, time),
                                         {.ease = Ease::Angles, .until = Until::UpTo1});
}

RoutinePtr QuarnLibrary::RotateLocalEulerDelay(vt::Transform& objectToRotate, Vec3 targetRotate, float time,
                                               float delay) {
    return MakeTween<LocalAnglesChannel>(&objectToRotate, GoTo(targetRotate, time),
                                         {.ease = Ease::Angles, .until = Until::UpTo1, .delay = delay});
}

// Not an eased turn: the object faces the target from the first tick and keeps tracking it, and
// the time sets how long this lasts. A time of 0 still gives one look, as t is tested before it is
// advanced.
RoutinePtr QuarnLibrary::LookAtCamera(vt::Transform& obj, vt::Transform& target, float time) {
    Progress progress;
    progress.Restart(time);
    return EveryFrame(
        obj, [progress, target = vt::Ref<vt::Transform>(target)](vt::Transform& t, float dt) mutable {
            if (!target || progress.t > 1) return false;
            progress.Advance(dt);
            t.LookAt(target->Position());
            return true;
        });
}

RoutinePtr QuarnLibrary::RotateAroundObject(vt::Transform& cameraTransform, vt::Transform& centerTransform,
                                            float time) {
    Progress progress;
    progress.Restart(time);
    return EveryFrame(cameraTransform, [progress, time, center = vt::Ref<vt::Transform>(centerTransform)](
                                           vt::Transform& t, float dt) mutable {
        // The middle test guards the division by time below; a zero, negative or NaN time ends the
        // routine without moving anything.
        if (!center || !(time > 0) || progress.t > 1) return false;
        progress.Advance(dt);
        // Half a circle over the whole time: time 2 and a frame of 0.5 s give a step of 45
        // degrees. A negative angle about the downward axis is a positive one about the upward
        // axis.
        const vt::Quat turn = vt::Quat::AngleAxis(-180 * dt / time, Vec3{0, -1, 0});
        const Vec3 pivot = center->Position();
        // The same turn is applied to the offset from the pivot and to the rotation, so the camera
        // keeps its view of the centre. The pivot is read on every tick, so the centre may move.
        t.SetPosition(pivot + turn * (t.Position() - pivot));
        t.SetRotation(turn * t.Rotation());
        return true;
    });
}

// The sign of speed sets the direction, and full turns are possible, unlike with RotateEuler:
// speed 180 over 3 s ends 540 degrees past the start.
RoutinePtr QuarnLibrary::RotateAroundY(vt::Transform& transform, float speed, float time) {
    return TurnLocalAxis(transform, speed, time, &Vec3::y);
}

RoutinePtr QuarnLibrary::RotateAroundZ(vt::Transform& transform, float speed, float time) {
    return TurnLocalAxis(transform, speed, time, &Vec3::z);
}

// ---------------------------------------------------------------- colours and alphas

RoutinePtr QuarnLibrary::ColorToColor(vt::Image& s, vt::Color from, vt::Color to, float time, float delay) {
    return MakeTween<GraphicColorChannel>(&s, FromTo(from, to, time),
                                          {.until = Until::UpTo1, .delay = delay});
}

RoutinePtr QuarnLibrary::ImageAlpha(vt::Image& s, float target, float time) {
    return MakeTween<GraphicAlphaChannel>(&s, GoTo(target, time));
}

// The unnamed float is not read: the fade starts from the alpha the image has when the motion
// begins.
RoutinePtr QuarnLibrary::ImageAlphaToAlphaWithDelay(vt::Image& s, float, float to, float time, float delay) {
    return MakeTween<GraphicAlphaChannel>(&s, GoTo(to, time),
                                          {.until = Until::Near, .nearBy = kAlphaNear, .delay = delay});
}

RoutinePtr QuarnLibrary::ImageFadeInOut(vt::Image& s, float time, float minValue, float maxValue) {
    // The image's own alpha is ignored. With 0.2, 1 and a time of 2 s, the alpha climbs from 0.2
    // to 1 in one second and falls back in the next.
    auto opening = [time, minValue, maxValue](const vt::Graphic&, Path<float>& path) {
        path.first = minValue;
        path.Go(maxValue, time / 2, minValue).Go(minValue, time / 2, maxValue);
        path.last = minValue;
    };
    return MakeTween<GraphicAlphaChannel>(&s, opening, {.until = Until::Reached});
}

RoutinePtr QuarnLibrary::ImageAlphaToZeroDelay(vt::Image& s, float time, float delay) {
    return MakeTween<GraphicAlphaChannel>(&s, GoTo(0.0f, time), {.until = Until::Reached, .delay = delay});
}

RoutinePtr QuarnLibrary::TextAlphaToZeroDelay(vt::Text& s, float time, float delay) {
    return MakeTween<GraphicAlphaChannel>(&s, GoTo(0.0f, time), {.until = Until::Reached, .delay = delay});
}

RoutinePtr QuarnLibrary::TextAlphaToOne(vt::Text& s, float time) {
    return MakeTween<GraphicAlphaChannel>(&s, GoTo(1.0f, time), {.until = Until::Reached});
}

RoutinePtr QuarnLibrary::TextMeshAlphaToZero(vt::TextMesh& s, float time) {
    return MakeTween<TextMeshAlphaChannel>(&s, GoTo(0.0f, time), {.until = Until::Reached});
}

RoutinePtr QuarnLibrary::SpriteAlpha(vt::SpriteRenderer& s, float dest, float time) {
    return MakeTween<SpriteAlphaChannel>(&s, GoTo(dest, time), {.until = Until::UpTo1});
}

RoutinePtr QuarnLibrary::ChangeMaterialColor(vt::GameObject& obj, vt::Color to, float time) {
    // Looked up at the call, not when the motion begins, so a renderer added later is not found.
    vt::MeshRenderer* skinned = obj.GetComponent<vt::SkinnedMeshRenderer>();
    return MakeTween<RendererColorChannel>(skinned, GoTo(to, time), {.until = Until::UpTo1});
}

RoutinePtr QuarnLibrary::ChangeMaterialMeshColor(vt::GameObject& obj, vt::Color to, float time) {
    return MakeTween<RendererColorChannel>(obj.GetComponent<vt::MeshRenderer>(), GoTo(to, time),
                                           {.until = Until::UpTo1});
}

// ---------------------------------------------------------------- fills and other numbers

RoutinePtr QuarnLibrary::SmoothFillAmount(vt::Image& img, float am, float time) {
    return MakeTween<FillChannel>(&img, GoTo(am, time), {.until = Until::Near, .nearBy = kFillNear});
}

RoutinePtr QuarnLibrary::SmoothFillerAmount(vt::Image* img, float from, float to, float time) {
    auto opening = [from, to, time](const vt::Image&, Path<float>& path) {
        path.first = from;
        path.Go(to, time, from);
    };
    return MakeTween<FillChannel>(img, opening);
}

RoutinePtr QuarnLibrary::SmoothFillerAmountWithDelay(vt::Image& img, float from, float to, float time,
                                                     float delayTime) {
    return MakeTween<FillChannel>(&img, FromTo(from, to, time), {.delay = delayTime});
}

// The channel drives blend shape 0, so other shapes of the mesh are left alone.
RoutinePtr QuarnLibrary::ChangeBlendshape(vt::SkinnedMeshRenderer& m, float from, float to, float time,
                                          float delay) {
    return MakeTween<BlendShapeChannel>(&m, FromTo(from, to, time), {.until = Until::UpTo1, .delay = delay});
}

RoutinePtr QuarnLibrary::SmoothAnimatorSpeed(vt::Animator& t, float to, float time) {
    return MakeTween<AnimatorSpeedChannel>(&t, GoTo(to, time), {.until = Until::UpTo1});
}

RoutinePtr QuarnLibrary::SmoothCameraShake(vt::CameraNoise& camera, float intensity, float time) {
    auto opening = [intensity, time](const vt::CameraNoise&, Path<float>& path) {
        // Rises to the intensity in the first half and falls in the second. A gain the camera had
        // before is not restored: the motion closes at 0.
        path.Go(intensity, time / 2, 0.0f).Go(0.0f, time / 2, intensity);
        path.last = 0.0f;
    };
    return MakeTween<NoiseGainChannel>(&camera, opening);
}

RoutinePtr QuarnLibrary::SmoothCameraFOWDelay(vt::Camera& camera, float targetFow, float time,
                                              float delayTime) {
    return MakeTween<FieldOfViewChannel>(&camera, GoTo(targetFow, time),
                                         {.until = Until::Near, .nearBy = kCameraNear, .delay = delayTime});
}

RoutinePtr QuarnLibrary::SmoothCameraOrthoSize(vt::Camera& camera, float to, float time) {
    return MakeTween<OrthographicSizeChannel>(&camera, GoTo(to, time),
                                              {.until = Until::Near, .nearBy = kCameraNear});
}

// Counts ticks, not seconds: 100 ticks bring both velocities down to 0.95^100, about 0.6 % of what
// they were, and the next one ends the routine. The body stays enabled, so forces can still move
// it.
RoutinePtr QuarnLibrary::SmoothDisableRigidbody(vt::Rigidbody& t) {
    return EveryFrame(t, [frames = 0](vt::Rigidbody& body, float) mutable {
        if (frames++ == 100) return false;
        body.velocity *= 0.95f;
        body.angularVelocity *= 0.95f;
        return true;
    });
}

RoutinePtr QuarnLibrary::SlowMotion(float time) {
    return std::make_unique<TimeScaleDip>(time);
}

// ---------------------------------------------------------------- texts

RoutinePtr QuarnLibrary::ChangeNumberSmooth(vt::GameObject& t, float from, float to, int32_t del,
                                            std::string add) {
    // The Text is looked up at the call; without one, NumberCounter ends on its first tick. del
    // divides the remaining distance, so a larger value counts more slowly.
    return std::make_unique<NumberCounter>(t.GetComponent<vt::Text>(), from, to, del, std::move(add));
}

RoutinePtr QuarnLibrary::ReloadingTimers(std::span<const vt::Ref<vt::Text>> s, float time) {
    return std::make_unique<Countdown>(s, time, Countdown::Format::Tenths);
}

RoutinePtr QuarnLibrary::ReloadingTimer(vt::Text& s, float time) {
    // A span over this local is enough, because Countdown copies the references before the method
    // returns.
    const vt::Ref<vt::Text> text(s);
    return std::make_unique<Countdown>(std::span(&text, 1), time, Countdown::Format::Tenths);
}

RoutinePtr QuarnLibrary::TimeToText(vt::Text& s, float time) {
    const vt::Ref<vt::Text> text(s);
    return std::make_unique<Countdown>(std::span(&text, 1), time, Countdown::Format::MinutesSeconds);
}

std::string QuarnLibrary::NumberToExponent(float i) {
    // Negated so that NaN lands here too; the logarithm below needs a finite positive number.
    // Exactly 1000 and negative values are printed in full, rounded to a whole number.
    if (!(i > 1000) || !std::isfinite(i)) return FormatFixed(i, 0);
    static constexpr const char* kSuffixes[] = {"K", "M", "B", "T", "Q"};
    // 25000 gives exponent 4, which is lowered to 3 for the division, so the mantissa is 25 and k
    // is 0: "25.0K". 2500000 gives exponent 6, k = 1 and "2.5M".
    const int e = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(i)))));
    const float mantissa = static_cast<float>(i / std::pow(10.0, e - e % 3));
    const int k = (e - 3) / 3;
    std::string text = FormatFixed(mantissa, 1);
    // k grows with the exponent, so it is checked against the table's size before use.
    if (k < static_cast<int>(std::size(kSuffixes))) text += kSuffixes[k];
    return text;
}

}  // namespace game
