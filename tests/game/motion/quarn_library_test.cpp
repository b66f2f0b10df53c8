/*
 * Drives the timed routines of QuarnLibrary one simulated frame at a time and checks what they
 * leave on transforms, images, renderers, colliders, texts and the time scale. A routine is built
 * by a factory, often held in a test parameter, and started on a separate host component; its
 * first step runs inside the start call, so many tests read the result before any frame has
 * passed. The tests then step frames by hand or run the routine out, and compare values, frame
 * counts and whether the handle is still running. Because exact frame numbers are asserted, a
 * change in when a routine writes or ends fails here even if its final value stays right.
 */
#include "game/motion/quarn_library.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace {

using game::QuarnLibrary;
using vt::Vec3;

// A bare component to start routines on. It sits on its own object, so a test can deactivate or
// destroy the target without ending the routine that works on it.
class MotionHost : public vt::Component {
    VT_TYPE(MotionHost, vt::Component)
};

VT_REFLECT(MotionHost) {}

// Routines started before the first frame take their first step with no frame time; after that every
// frame is 0.1 s unless a test says otherwise, so t lands on whole tenths of a one-second motion.
constexpr float kStep = 0.1f;

// The world, a routine host and a target, built anew for each test. The helpers share the one
// world, so a frame advances all the routines running in it, not just the one under test.
class QuarnLibraryTest : public ::testing::Test {
protected:
    // The routine takes its first step before this returns, so a handle may already be finished
    // when the caller gets it.
    vt::RoutineHandle Start(std::unique_ptr<vt::Routine> routine) {
        return host.StartRoutine(std::move(routine));
    }
    bool Running(vt::RoutineHandle handle) { return w->GetScheduler().IsRunning(handle); }
    void Frame(float dt = kStep) { w->Frame(dt); }
    // Frames until the routine ends (at most `limit`), calling `each` after every frame.
    int RunOut(vt::RoutineHandle handle, const std::function<void()>& each = {}, int limit = 200) {
        // The count includes the frame in which the routine ends, and `each` runs after that frame
        // too. A routine that finished inside its start call gives 0. The limit makes a routine
        // that does not end show up as a wrong count or a failed check instead of a hang.
        int frames = 0;
        while (Running(handle) && frames < limit) {
            Frame();
            ++frames;
            if (each) each();
        }
        return frames;
    }

    // Must stay the first member: the references below are initialised from it in declaration
    // order, and it is destroyed after them.
    test::TestWorld w;
    MotionHost& host = w.Create("Host").AddComponent<MotionHost>();
    vt::GameObject& target = w.Create("Target");
    vt::Transform& transform = target.GetTransform();
};

// ---------------------------------------------------------------- delayed switches

struct SwitchCase {
    const char* name;
    // Takes the object rather than a component, because the components are added in the test body,
    // after the case has been built.
    std::function<std::unique_ptr<vt::Routine>(vt::GameObject&, float delay)> make;
    // Tells whether the switch has happened. It has to be false before the start, or the test
    // could pass on a routine that does nothing.
    std::function<bool(vt::GameObject&)> switched;
};

class DelayedSwitch : public QuarnLibraryTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(DelayedSwitch, HappensOnTheFirstFrameAfterTheDelayNeverInTheStartCall) {
    const SwitchCase& c = GetParam();
    // All the components are added whichever case runs, so the cases can share one body and one
    // undo block.
    target.AddComponent<vt::Image>();
    target.AddComponent<vt::Button>();
    target.AddComponent<vt::Animator>();
    target.AddComponent<vt::BoxCollider>();
    for (float delay : {0.0f, 0.5f}) {
        SCOPED_TRACE(delay);
        // Only the Activate case begins with an inactive object; the others need an active one for
        // their switch to be a change.
        target.SetActive(c.name != std::string("Activate"));
        ASSERT_FALSE(c.switched(target));
        auto handle = Start(c.make(target, delay));
        EXPECT_FALSE(c.switched(target));
        const int due = delay == 0 ? 1 : 5;  // 0.5 s is five frames of 0.1 s
        // Runs up to the frame before the due one: none for delay 0, four for 0.5 s. The single
        // frame after the next check is then the one that must switch.
        for (int frame = 1; frame < due; ++frame) Frame();
        EXPECT_FALSE(c.switched(target));
        Frame();
        EXPECT_TRUE(c.switched(target));
        // The wait and the switch share a frame: the routine is over as soon as it has switched,
        // unlike the motions below, which need one more frame to end.
        EXPECT_FALSE(Running(handle));
        // Undo for the next delay.
        target.SetActive(true);
        // Everything is put back, not only what this case changed; a leftover from the first delay
        // would trip the precondition check at the top of the second pass.
        target.GetComponent<vt::Image>()->SetEnabled(true);
        target.GetComponent<vt::Image>()->raycastTarget = true;
        target.GetComponent<vt::Button>()->interactable = true;
        target.GetComponent<vt::Animator>()->SetEnabled(true);
        target.GetComponent<vt::Collider>()->SetEnabled(true);
    }
}

INSTANTIATE_TEST_SUITE_P(
    QuarnLibrary, DelayedSwitch,
    ::testing::Values(
        SwitchCase{"Activate", [](vt::GameObject& g, float d) { return QuarnLibrary::Activate(g, d); },
                   [](vt::GameObject& g) { return g.ActiveSelf(); }},
        SwitchCase{"Deactivate", [](vt::GameObject& g, float d) { return QuarnLibrary::Deactivate(g, d); },
                   [](vt::GameObject& g) { return !g.ActiveSelf(); }},
        SwitchCase{
            "DisableImage",
            [](vt::GameObject& g, float d) {
                // The matching check also asks for the object to be still active, so a routine
                // that turned off the whole object instead of the image would fail.
                return QuarnLibrary::DisableImage(*g.GetComponent<vt::Image>(), d);
            },
            [](vt::GameObject& g) { return !g.GetComponent<vt::Image>()->Enabled() && g.ActiveSelf(); }},
        SwitchCase{"ChangeRaycastImage",
                   [](vt::GameObject& g, float d) {
                       return QuarnLibrary::ChangeRaycastImage(*g.GetComponent<vt::Image>(), false, d);
                   },
                   [](vt::GameObject& g) { return !g.GetComponent<vt::Image>()->raycastTarget; }},
        SwitchCase{"ChangeButtonInteractivityDelay",
                   [](vt::GameObject& g, float d) {
                       return QuarnLibrary::ChangeButtonInteractivityDelay(*g.GetComponent<vt::Button>(),
                                                                           false, d);
                   },
                   [](vt::GameObject& g) { return !g.GetComponent<vt::Button>()->interactable; }},
        SwitchCase{"ActivateCollider",
                   [](vt::GameObject& g, float d) {
                       // The delay comes before the flag here, while ChangeRaycastImage and
                       // ChangeButtonInteractivityDelay take the flag first. Since bool and float
                       // convert to each other, swapped arguments could go unnoticed by the
                       // compiler.
                       return QuarnLibrary::ActivateCollider(*g.GetComponent<vt::Collider>(), d, false);
                   },
                   [](vt::GameObject& g) { return !g.GetComponent<vt::Collider>()->Enabled(); }},
        SwitchCase{"WorkingAnimator",
                   [](vt::GameObject& g, float d) { return QuarnLibrary::WorkingAnimator(g, d, false); },
                   [](vt::GameObject& g) { return !g.GetComponent<vt::Animator>()->Enabled(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The target is destroyed one frame into a three-frame wait, and the frames run one past the due
// one. The host is still alive, so nothing stops the routine from outside: it has to wake, find
// its object gone and finish by itself.
TEST_F(QuarnLibraryTest, DeactivateOfAnObjectDestroyedDuringTheWaitDoesNothing) {
    auto handle = Start(QuarnLibrary::Deactivate(target, 0.3f));
    Frame();
    w->Destroy(target);
    Frame();
    Frame();
    Frame();
    EXPECT_FALSE(Running(handle));
}

// ---------------------------------------------------------------- legs and end values

struct ZeroTimeCase {
    const char* name;
    std::function<std::unique_ptr<vt::Routine>(vt::Transform&)> make;
    // Reads back the one property the motion writes, in the form in which it is compared with
    // `end`.
    std::function<Vec3(const vt::Transform&)> read;
    Vec3 end;
};

class ZeroDuration : public QuarnLibraryTest, public ::testing::WithParamInterface<ZeroTimeCase> {};

TEST_P(ZeroDuration, WritesTheEndValueInTheFirstStepAndEndsOnTheNextFrame) {
    const ZeroTimeCase& c = GetParam();
    for (bool beforeFirstFrame : {true, false}) {
        SCOPED_TRACE(beforeFirstFrame);
        // Resets to values that differ from the end values of all the cases; otherwise the second
        // pass could succeed on what the first one left.
        transform.SetLocalPosition({1, 2, 3});
        transform.SetLocalScale(Vec3::One());
        transform.SetLocalEulerAngles({});
        if (!beforeFirstFrame) Frame();  // the first step then has a frame time
        auto handle = Start(c.make(transform));
        EXPECT_EQ(c.read(transform), c.end);
        // The value is already final, yet the routine is still waiting for its next frame. Code
        // that waits on the handle therefore resumes a frame after the motion looks finished.
        EXPECT_TRUE(Running(handle));
        Frame();
        EXPECT_FALSE(Running(handle));
        EXPECT_EQ(c.read(transform), c.end);
    }
}

INSTANTIATE_TEST_SUITE_P(
    QuarnLibrary, ZeroDuration,
    ::testing::Values(ZeroTimeCase{"LocalLinearMovement",
                                   [](vt::Transform& t) {
                                       return QuarnLibrary::LocalLinearMovement(t, {5, 0, 0}, 0);
                                   },
                                   [](const vt::Transform& t) { return t.LocalPosition(); },
                                   {5, 0, 0}},
                      ZeroTimeCase{"LocalSmoothMovement",
                                   [](vt::Transform& t) {
                                       return QuarnLibrary::LocalSmoothMovement(t, {0, 7, 0}, 0);
                                   },
                                   [](const vt::Transform& t) { return t.LocalPosition(); },
                                   {0, 7, 0}},
                      ZeroTimeCase{"ScaleFromToByTime",
                                   [](vt::Transform& t) {
                                       // The scale is 1 before the start and the `from` argument
                                       // is 3, so a result of 2 can only come from the end
                                       // argument.
                                       return QuarnLibrary::ScaleFromToByTime(t, {3, 3, 3}, {2, 2, 2}, 0);
                                   },
                                   [](const vt::Transform& t) { return t.LocalScale(); },
                                   {2, 2, 2}},
                      ZeroTimeCase{"RotateLocalEuler",
                                   [](vt::Transform& t) {
                                       return QuarnLibrary::RotateLocalEuler(t, {0, 90, 0}, 0);
                                   },
                                   [](const vt::Transform& t) {
                                       // An angle read back can be off by a rounding error, and
                                       // the test compares exactly, so y is rounded to whole
                                       // degrees. The x and z angles are replaced by 0 and are not
                                       // checked.
                                       return Vec3{0, std::round(t.LocalEulerAngles().y), 0};
                                   },
                                   {0, 90, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuarnLibraryTest, StoppingALocalSmoothMovementHalfWayLeavesItHalfWay) {
    auto handle = Start(QuarnLibrary::LocalSmoothMovement(transform, {100, 0, 0}, 1));
    // The start call used no frame time, so five frames of 0.1 s bring the one-second motion to t
    // = 0.5.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 50);  // the double smoothstep passes 0.5 at t = 0.5
    host.StopRoutine(handle);
    // Ten more frames would have carried the motion to its end; x staying at 50 shows that
    // stopping neither finishes nor rewinds it.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 50);
}

TEST_F(QuarnLibraryTest, ARoutineStopsWhenItsHostObjectIsDeactivated) {
    auto handle = Start(QuarnLibrary::LocalLinearMovement(transform, {100, 0, 0}, 1));
    Frame();
    Frame();
    const float reached = transform.LocalPosition().x;
    // Two frames are 0.2 of the way from 0 to 100.
    EXPECT_FLOAT_EQ(reached, 20);
    // The host is switched off, not the moved object. Routines belong to the component that
    // started them, so this ends the motion and leaves the target where it was.
    host.GetGameObject().SetActive(false);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(Running(handle));
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, reached);
}

TEST_F(QuarnLibraryTest, LocalSmoothMovementPopingOvershootsByOnePercentThenSettles) {
    auto handle = Start(QuarnLibrary::LocalSmoothMovementPoping(transform, {100, 0, 0}, 1));
    // The peak of 101 falls at 0.8 s, and the way back to 100 takes the remaining two frames. The
    // eleventh frame only ends the routine.
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 101);
    Frame();
    EXPECT_GT(transform.LocalPosition().x, 100);
    Frame();
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 100);
    Frame();
    EXPECT_FALSE(Running(handle));
}

struct PopCase {
    const char* name;
    Vec3 scale;
    std::function<std::unique_ptr<vt::Routine>(vt::Transform&)> make;
    // `first` is the x scale right after the start call, `peak` the largest seen up to the end,
    // and `end` the final scale on all three axes.
    float first, peak, end;
};

class Pop : public QuarnLibraryTest, public ::testing::WithParamInterface<PopCase> {};

TEST_P(Pop, StartsPeaksAndEndsWhereExpected) {
    const PopCase& c = GetParam();
    transform.SetLocalScale(c.scale);
    auto handle = Start(c.make(transform));
    EXPECT_FLOAT_EQ(transform.LocalScale().x, c.first);
    // Seeded from the start call's value, since the callback sees only what follows a frame.
    float peak = transform.LocalScale().x;
    const int frames = RunOut(handle, [&] { peak = std::max(peak, transform.LocalScale().x); });
    // One second is ten frames; the bound allows up to three more before the routine has to be
    // over.
    EXPECT_LE(frames, 13);
    EXPECT_FLOAT_EQ(peak, c.peak);
    // Compared exactly, so the last write must be the end value itself and not an interpolation
    // that comes close to it.
    EXPECT_EQ(transform.LocalScale(), (Vec3{c.end, c.end, c.end}));
    // Holds for the pop to zero as well: the object is shrunk to nothing but stays active.
    EXPECT_TRUE(target.ActiveSelf());
}

// The peak is 1.1 times the resting scale: 2 gives 2.2 and 0.5 gives 0.55. A pop from zero rests
// at the scale found at the start, or at 1 if that is zero. With the flag true, PopScale ignores
// the current 0.5 and jumps to 1 in its first step; with false, it rests at 0.5.
INSTANTIATE_TEST_SUITE_P(
    QuarnLibrary, Pop,
    ::testing::Values(PopCase{"FromZeroOnZero", Vec3::Zero(),
                              [](vt::Transform& t) { return QuarnLibrary::PopScaleFromZero(t, 1); }, 0, 1.1f,
                              1},
                      PopCase{"FromZeroOnTwo",
                              {2, 2, 2},
                              [](vt::Transform& t) { return QuarnLibrary::PopScaleFromZero(t, 1); },
                              0,
                              2.2f,
                              2},
                      PopCase{"OneAsNormal",
                              {0.5f, 0.5f, 0.5f},
                              [](vt::Transform& t) { return QuarnLibrary::PopScale(t, 1, true); },
                              1,
                              1.1f,
                              1},
                      PopCase{"CurrentAsNormal",
                              {0.5f, 0.5f, 0.5f},
                              [](vt::Transform& t) { return QuarnLibrary::PopScale(t, 1, false); },
                              0.5f,
                              0.55f,
                              0.5f},
                      PopCase{"ToZero",
                              {2, 2, 2},
                              [](vt::Transform& t) { return QuarnLibrary::PopScaleToZero(t, 1); },
                              2,
                              2.2f,
                              0}),
    [](const auto& info) { return std::string(info.param.name); });

// A shake restarted while one runs: callers either stop the old one first or let both run.
struct ShakeCase {
    // When true, the shake comes back to the x given as the last argument; when false, to the x it
    // found when it started.
    bool hasDefaultX;
    bool stopFirst;
};

class ShakeRestart : public QuarnLibraryTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeRestart, ReturnsToTheDefaultXOnlyWhenOneIsGiven) {
    const ShakeCase& c = GetParam();
    auto first = Start(QuarnLibrary::NegativeButtonReaction(transform, 1, c.hasDefaultX, 0));
    Frame();
    Frame();
    const float displaced = transform.LocalPosition().x;
    // The second shake must begin visibly off 0, or the two expected results at the end could not
    // be told apart.
    ASSERT_LT(displaced, -1);
    if (c.stopFirst) host.StopRoutine(first);
    auto second = Start(QuarnLibrary::NegativeButtonReaction(transform, 1, c.hasDefaultX, 0));
    RunOut(second);
    // If it was left running, the first shake began two frames earlier with the same length, so it
    // is over before the second ends and cannot write x afterwards.
    EXPECT_FALSE(Running(first));
    // Without a default the second shake takes the displaced x for its rest position, so the
    // object stays shifted. Callers that restart a shake need to pass the default x.
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, c.hasDefaultX ? 0 : displaced);
}

INSTANTIATE_TEST_SUITE_P(QuarnLibrary, ShakeRestart,
                         ::testing::Values(ShakeCase{true, true}, ShakeCase{true, false},
                                           ShakeCase{false, true}, ShakeCase{false, false}));

// A motion started earlier keeps writing the same property underneath (it steps first each frame); a
// legged motion's later legs still run between its own fixed values, so what shows never leaves them.
struct UnderneathCase {
    const char* name;
    // `underneath` is started first, so it writes first in a frame and `legged` has the last word.
    std::function<std::unique_ptr<vt::Routine>(vt::Transform&)> underneath, legged;
    std::function<float(const vt::Transform&)> read;
    // The smallest and largest values allowed to show from the start call to the end, and the
    // value left after the last frame.
    float low, high, end;
};

class LegsUnderAnotherWriter : public QuarnLibraryTest,
                               public ::testing::WithParamInterface<UnderneathCase> {};

TEST_P(LegsUnderAnotherWriter, RunBetweenTheirOwnValues) {
    const UnderneathCase& c = GetParam();
    // Lasts 10 s against 1 s for the legged motion, so it is still writing when that one ends. Its
    // handle is dropped, as nothing needs to stop it.
    Start(c.underneath(transform));
    auto handle = Start(c.legged(transform));
    float low = c.read(transform), high = low;
    RunOut(handle, [&] {
        low = std::min(low, c.read(transform));
        high = std::max(high, c.read(transform));
    });
    EXPECT_FLOAT_EQ(low, c.low);
    EXPECT_FLOAT_EQ(high, c.high);
    // In the closing frame the other motion has already written its own value, so the legged one
    // must write its end value in the very step that finishes it.
    EXPECT_FLOAT_EQ(c.read(transform), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    QuarnLibrary, LegsUnderAnotherWriter,
    ::testing::Values(UnderneathCase{"PopScale",
                                     [](vt::Transform& t) {
                                         return QuarnLibrary::LocalScale(t, {11, 11, 11}, 10);
                                     },
                                     [](vt::Transform& t) { return QuarnLibrary::PopScale(t, 1, false); },
                                     [](const vt::Transform& t) { return t.LocalScale().x; }, 1, 1.1f, 1},
                      UnderneathCase{"NegativeButtonReaction",
                                     [](vt::Transform& t) {
                                         // Moves 10 units a frame, so by the fourth frame it
                                         // writes 40, past the limit of 30. A leg that took its
                                         // start from the live position would break the bounds.
                                         return QuarnLibrary::LocalLinearMovement(t, {1000, 0, 0}, 10);
                                     },
                                     [](vt::Transform& t) {
                                         return QuarnLibrary::NegativeButtonReaction(t, 1, false, 0);
                                     },
                                     [](const vt::Transform& t) { return t.LocalPosition().x; }, -30, 30, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuarnLibraryTest, RotateLocalEulerTurnsTheShorterWay) {
    transform.SetLocalEulerAngles({0, 350, 0});
    auto handle = Start(QuarnLibrary::RotateLocalEuler(transform, {0, 30, 0}, 1));
    for (int i = 0; i < 5; ++i) Frame();
    // Blending the plain numbers 350 and 30 would give 190 here.
    EXPECT_NEAR(transform.LocalEulerAngles().y, 10, 1e-3);  // half of the 40 degrees through 0
    RunOut(handle);
    EXPECT_NEAR(transform.LocalEulerAngles().y, 30, 1e-3);
}

TEST_F(QuarnLibraryTest, SmoothFollowingEndsAsTheTargetsChildAtItsOrigin) {
    vt::Transform& hand = w.Create("Hand").GetTransform();
    hand.SetPosition({10, 0, 0});
    hand.SetEulerAngles({0, 90, 0});
    auto handle = Start(QuarnLibrary::SmoothFollowingUpdatedWithParenting(transform, hand, 0.5f));
    Frame();
    hand.SetPosition({20, 0, 0});  // the target moves on: the motion follows it
    RunOut(handle);
    // The motion ends by reparenting: from then on the object moves with the hand, at local zero.
    EXPECT_EQ(transform.Parent(), &hand);
    EXPECT_EQ(transform.LocalPosition(), Vec3::Zero());
    // The hand was moved from 10 to 20 after the start, so 20 shows that its live position was
    // used, not one stored at the start.
    EXPECT_NEAR(transform.Position().x, 20, 1e-4);
}

// ---------------------------------------------------------------- alphas and fills

struct AlphaCase {
    float alpha;
    // The alpha after the first frame. The start call only begins the wait, even with a delay of
    // 0, and leaves the alpha alone.
    float afterFirstResume;
    int frames;
};

class AlphaToAlpha : public QuarnLibraryTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(AlphaToAlpha, FadesFromTheLiveAlphaAndKeepsTheColour) {
    const AlphaCase& c = GetParam();
    auto& image = target.AddComponent<vt::Image>();
    image.color = {0.2f, 0.4f, 0.6f, c.alpha};
    auto handle = Start(QuarnLibrary::ImageAlphaToAlphaWithDelay(image, 1, 0, 0.3f, 0));
    EXPECT_FLOAT_EQ(image.color.a, c.alpha);
    Frame();
    EXPECT_NEAR(image.color.a, c.afterFirstResume, 1e-6);
    // The 1 is the frame already stepped above, which RunOut does not count.
    EXPECT_EQ(1 + RunOut(handle), c.frames);
    EXPECT_EQ(image.color, (vt::Color{0.2f, 0.4f, 0.6f, 0}));
}

// Alpha 0 ends in the first step after the wait, unchanged. Alpha 0.5 fades from 0.5, not from the
// `from` argument: a third of the way after one 0.1 s frame of 0.3 s, at 0 after three, ended on the fourth.
INSTANTIATE_TEST_SUITE_P(QuarnLibrary, AlphaToAlpha,
                         ::testing::Values(AlphaCase{0, 0, 1}, AlphaCase{0.5f, 0.5f - 0.5f / 3, 4}));

TEST_F(QuarnLibraryTest, ImageFadeInOutRisesToTheMaximumThenFallsBackToTheMinimum) {
    auto& image = target.AddComponent<vt::Image>();
    image.color.a = 1;
    auto handle = Start(QuarnLibrary::ImageFadeInOut(image, 1, 0.2f, 0.8f));
    // The alpha was 1, outside the range of 0.2 to 0.8; the first step drops it straight to the
    // minimum without fading there.
    EXPECT_FLOAT_EQ(image.color.a, 0.2f);
    std::vector<float> alphas;
    // alphas[i] is the value after frame i + 1. With legs of 0.5 s a frame is a fifth of a leg, so
    // index 2 is 0.2 + 0.6 × 0.6 = 0.56 and index 5 is 0.8 − 0.2 × 0.6 = 0.68.
    const int frames = RunOut(handle, [&] { alphas.push_back(image.color.a); });
    ASSERT_EQ(frames, 11);                // two legs of five frames; the frame after the last ends it
    EXPECT_NEAR(alphas[2], 0.56f, 1e-5);  // rising, t = 0.6
    EXPECT_FLOAT_EQ(alphas[4], 0.8f);
    EXPECT_NEAR(alphas[5], 0.68f, 1e-5);  // falling, t = 0.2 of the second leg
    EXPECT_FLOAT_EQ(alphas.back(), 0.2f);
}

// The colour shown goes from the material's colour to the target, whatever the material could be tinted
// to; the shared material itself is never changed.
struct MaterialColorCase {
    const char* name;
    bool skinned;
    std::function<std::unique_ptr<vt::Routine>(vt::GameObject&, vt::Color, float)> make;
};

class MaterialColor : public QuarnLibraryTest, public ::testing::WithParamInterface<MaterialColorCase> {};

TEST_P(MaterialColor, FadesTheShownColourFromTheMaterialsToTheTarget) {
    const MaterialColorCase& c = GetParam();
    vt::Material red;
    w->Register(red);
    red.color = {1, 0, 0, 1};
    // Both kinds of renderer are handled as a MeshRenderer, so the same checks serve the two
    // routines.
    vt::MeshRenderer& renderer =
        c.skinned ? target.AddComponent<vt::SkinnedMeshRenderer>() : target.AddComponent<vt::MeshRenderer>();
    renderer.SetMaterial(&red);
    const vt::Color blue{0, 0, 1, 1};
    auto handle = Start(c.make(target, blue, 1));
    EXPECT_EQ(renderer.FinalColor(), red.color);
    for (int i = 0; i < 5; ++i) Frame();
    // Half way from red to blue is (0.5, 0, 0.5, 1): the channels blend separately.
    const vt::Color half = renderer.FinalColor();
    EXPECT_NEAR(half.r, 0.5f, 1e-5);
    EXPECT_NEAR(half.g, 0, 1e-5);
    EXPECT_NEAR(half.b, 0.5f, 1e-5);
    EXPECT_NEAR(half.a, 1, 1e-5);
    RunOut(handle);
    EXPECT_EQ(renderer.FinalColor(), blue);
    // The fade has to live in the renderer, because other renderers may share this material and
    // would change colour with it.
    EXPECT_EQ(red.color, (vt::Color{1, 0, 0, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    QuarnLibrary, MaterialColor,
    ::testing::Values(MaterialColorCase{"Skinned", true, QuarnLibrary::ChangeMaterialColor},
                      MaterialColorCase{"Mesh", false, QuarnLibrary::ChangeMaterialMeshColor}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuarnLibraryTest, AMaterialChangeAfterAColourFadeShowsTheNewMaterial) {
    vt::Material red, green;
    w->Register(red);
    w->Register(green);
    red.color = {1, 0, 0, 1};
    green.color = {0, 1, 0, 1};
    auto& renderer = target.AddComponent<vt::MeshRenderer>();
    renderer.SetMaterial(&red);
    RunOut(Start(QuarnLibrary::ChangeMaterialMeshColor(target, {0, 0, 1, 1}, 0.2f)));
    // The fade leaves its blue on the renderer. Changing the material must drop that colour, or
    // green would stay hidden behind it.
    RunOut(Start(QuarnLibrary::ChangeMaterialDelay(target, &green, 0)));
    EXPECT_EQ(renderer.FinalColor(), green.color);
}

TEST_F(QuarnLibraryTest, HideDetailWithDelayFreesTheObjectFromPhysicsThenSinksIt) {
    auto& collider = target.AddComponent<vt::BoxCollider>();
    auto& body = target.AddComponent<vt::Rigidbody>();
    // With gravity on, the body could fall during the wait and the sinking would start from some
    // other height than 2.
    body.useGravity = false;
    transform.SetPosition({1, 2, 3});
    auto handle = Start(QuarnLibrary::HideDetailWithDelay(target, -2, 1, 0.2f));
    Frame();
    EXPECT_TRUE(collider.Enabled());
    EXPECT_FALSE(body.isKinematic);
    // The second frame completes the 0.2 s delay. The collider goes off and the body turns
    // kinematic in that same step, before the object has sunk far, so physics no longer works
    // against the motion.
    Frame();
    EXPECT_FALSE(collider.Enabled());
    EXPECT_TRUE(body.isKinematic);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_NEAR(transform.Position().y, 1, 1e-4);  // half way: five steps of 0.1 s, the first at the resume
    RunOut(handle);
    // The −2 is an offset, not a height: y goes from 2 to 0, while x and z stay as they were.
    EXPECT_EQ(transform.Position(), (Vec3{1, 0, 3}));
}

// ---------------------------------------------------------------- texts

TEST_F(QuarnLibraryTest, ReloadingTimersShowTenthsAndKeepTheLastValue) {
    auto& a = w.Create("A").AddComponent<vt::Text>();
    auto& b = w.Create("B").AddComponent<vt::Text>();
    const std::vector<vt::Ref<vt::Text>> texts{&a, &b};
    auto handle = Start(QuarnLibrary::ReloadingTimers(texts, 1.5f));
    // Starts with the full time, which the start call has already written.
    std::vector<std::string> shown{a.text};
    while (Running(handle)) {
        w->Frame(0.25f);  // quarter seconds are exact in a float
        // Records changes only, so the list below is the order of distinct texts, not one entry
        // per frame.
        if (shown.back() != a.text) shown.push_back(a.text);
        EXPECT_EQ(a.text, b.text);
    }
    // Half a tenth rounds away from zero.
    EXPECT_EQ(shown, (std::vector<std::string>{"1.5", "1.3", "1.0", "0.8", "0.5", "0.3"}));
    // The routine ends without showing 0.0, so the last text stays until someone else replaces it.
    w->Frame(0.25f);
    EXPECT_EQ(a.text, "0.3");
}

TEST_F(QuarnLibraryTest, TimeToTextShowsMinutesAndSeconds) {
    auto& text = target.AddComponent<vt::Text>();
    // Seconds are cut, not rounded: 65.55 shows as 01:05. The odd .55 keeps the times near the
    // change, 65.05 and 64.95, clear of the whole second, so float error cannot move it to another
    // frame.
    auto handle = Start(QuarnLibrary::TimeToText(text, 65.55f));
    EXPECT_EQ(text.text, "01:05");
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(text.text, "01:05");  // each step shows the time left, then takes its frame time off
    Frame();
    EXPECT_EQ(text.text, "01:04");  // 64.95 s
    EXPECT_TRUE(Running(handle));
}

struct CountCase {
    const char* name;
    float from, to;
    int32_t divisor;
    // The distinct texts in order, from the start call's write onwards; empty if the routine must
    // not touch the text at all.
    std::vector<std::string> shown;
};

class NumberSmooth : public QuarnLibraryTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(NumberSmooth, ShowsTheFrameByFrameSequence) {
    const CountCase& c = GetParam();
    auto& text = target.AddComponent<vt::Text>();
    // A marker no count can produce, so a routine that writes nothing is told apart from one that
    // writes the number already there.
    text.text = "untouched";
    std::vector<std::string> shown;
    auto record = [&] {
        if (text.text != "untouched" && (shown.empty() || shown.back() != text.text))
            shown.push_back(text.text);
    };
    auto handle = Start(QuarnLibrary::ChangeNumberSmooth(target, c.from, c.to, c.divisor, " $"));
    // The first write happens inside the start call, before the frame callback could catch it.
    record();
    const int frames = RunOut(handle, record);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(frames,
              static_cast<int>(c.shown.size()));  // one write per step, ended the frame after the last
    if (c.shown.empty()) {
        EXPECT_EQ(text.text, "untouched");
    }
}

// Adds the same suffix that the test passes to the routine.
std::vector<std::string> WithSuffix(std::vector<int> values) {
    std::vector<std::string> out;
    for (int v : values) out.push_back(std::to_string(v) + " $");
    return out;
}

// The first list fits a step of a tenth of what is left plus 1, kept as a fraction and cut for
// display: 11, 20.9, 29.81, 37.83, 45.05. At 97.96 the next step would give 99.17, less than 1
// from the goal, and 100 is shown instead. A divisor of 0 goes straight to the goal, and equal
// ends finish in the start call with no write.
INSTANTIATE_TEST_SUITE_P(QuarnLibrary, NumberSmooth,
                         ::testing::Values(CountCase{"Hundred", 0, 100, 10,
                                                     WithSuffix({11, 20, 29, 37, 45, 51, 57, 62,
                                                                 67, 71, 75, 78, 82, 84, 87, 89,
                                                                 91, 93, 95, 96, 97, 100})},
                                           CountCase{"Five", 0, 5, 1, WithSuffix({5})},
                                           CountCase{"NoDivisorJumps", 0, 5, 0, WithSuffix({5})},
                                           CountCase{"Equal", 7, 7, 10, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ExponentCase {
    float value;
    const char* text;
};

// Needs no world or routine: the function under test only turns a number into text.
class NumberToExponent : public ::testing::TestWithParam<ExponentCase> {};

TEST_P(NumberToExponent, Shortens) {
    EXPECT_EQ(QuarnLibrary::NumberToExponent(GetParam().value), GetParam().text);
}

// Shortening starts above 1000, so 1000 and 999.6, which rounds to it, stay whole. Negative
// numbers are not shortened, and −0.2 loses its sign instead of showing as −0. Shortened values
// keep one decimal. Above Q there is no further suffix, so 2e18 shows as a bare 2.0.
INSTANTIATE_TEST_SUITE_P(QuarnLibrary, NumberToExponent,
                         ::testing::Values(ExponentCase{1000, "1000"}, ExponentCase{999.6f, "1000"},
                                           ExponentCase{-5000, "-5000"}, ExponentCase{-0.2f, "0"},
                                           ExponentCase{1500, "1.5K"}, ExponentCase{25000, "25.0K"},
                                           ExponentCase{2.5e6f, "2.5M"}, ExponentCase{1e6f, "1.0M"},
                                           ExponentCase{3e9f, "3.0B"}, ExponentCase{4e12f, "4.0T"},
                                           ExponentCase{2e15f, "2.0Q"}, ExponentCase{2e18f, "2.0"}));

// ---------------------------------------------------------------- time

TEST_F(QuarnLibraryTest, SlowMotionDipsToATenthAndComesBackToExactlyOne) {
    // Gets the world past its first frame, so the routine's first step has a frame time.
    Frame();
    auto handle = Start(QuarnLibrary::SlowMotion(1));
    float lowest = w->TimeScale();
    // At a time scale of 0.1, a frame of 0.1 s is only 0.01 s of scaled time, so a motion counted
    // that way takes up to ten times the frames. The cap is therefore 1000 instead of the usual
    // 200.
    RunOut(
        handle, [&] { lowest = std::min(lowest, w->TimeScale()); }, 1000);
    EXPECT_FALSE(Running(handle));
    // Together the two bounds pin the dip: it must reach a tenth without going noticeably below
    // it.
    EXPECT_LE(lowest, 0.1f);
    EXPECT_GT(lowest, 0.09f);
    // Compared exactly, because the time scale belongs to the whole world: a value merely close to
    // 1 would leave everything running slightly off speed after the effect.
    EXPECT_EQ(w->TimeScale(), 1);
    EXPECT_EQ(w->FixedDeltaTime(), 0.02f);
}

}  // namespace
