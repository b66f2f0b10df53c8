/*
 * Runs an Animator against a small controller asset and checks its parameters, transitions, layer
 * clocks and log messages. The fixture writes the JSON to a temporary folder, loads it through the
 * asset store and hands it to one animator. The tests then set parameters or call Play, let the
 * test world run for some frames or seconds, and read back CurrentState and NormalizedTime. A
 * changed parameter is stored at once, but the state it leads to is read after a frame has run.
 * The last test builds its own world from faulty content and looks at both the asset store's
 * errors and the log.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include "platform/animation/animation_system.h"
#include "support/test_world.h"

namespace {

using vt::Animator;
using vt::AnimatorController;

// Two layers: a body layer with walking, a triggered shot that ends on its exit time and an aim state
// that is left at the half of each loop; an arms layer that is only played by name.
constexpr const char* kController = R"({
  "type": "AnimatorController",
  "parameters": [
    { "name": "Walk", "kind": "bool", "default": false },
    { "name": "WeaponType", "kind": "int", "default": 2 },
    { "name": "Speeder", "kind": "float", "default": 1.5 },
    { "name": "Shoot", "kind": "trigger" },
    { "name": "Aim", "kind": "bool", "default": true }
  ],
  "layers": [
    { "name": "Body", "defaultState": "Idle",
      "states": [
        { "name": "Idle", "length": 1, "loop": true },
        { "name": "Walk", "length": 1, "loop": true },
        { "name": "Shot", "length": 0.5 },
        { "name": "Aim", "length": 1, "loop": true },
        { "name": "Heavy", "length": 1 }
      ],
      "transitions": [
        { "from": "Any", "to": "Shot", "conditions": [ { "parameter": "Shoot", "mode": "if" } ] },
        { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Walk", "mode": "if" } ] },
        { "from": "Walk", "to": "Idle", "conditions": [ { "parameter": "Walk", "mode": "ifNot" } ] },
        { "from": "Idle", "to": "Heavy", "conditions": [ { "parameter": "WeaponType", "mode": "equals", "threshold": 5 } ] },
        { "from": "Shot", "to": "Idle", "hasExitTime": true, "exitTime": 1 },
        { "from": "Aim", "to": "Idle", "hasExitTime": true, "exitTime": 0.5,
          "conditions": [ { "parameter": "Aim", "mode": "ifNot" } ] }
      ] },
    { "name": "Arms",
      "states": [ { "name": "Default", "length": 1, "loop": true }, { "name": "PistolShot", "length": 0.8 } ] }
  ]
})";

// Gives each test a fresh world with one animator that already has the controller. The constructor
// body can load the file because w's initialiser has called Content() by then, and that call puts
// the JSON on disk.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() : w(Content()) {
        animator.controller = w->GetAssets().Load<AnimatorController>("animation/soldier.json");
    }
    std::filesystem::path Content() {
        content.Write("animation/soldier.json", kController);
        return content.Path();
    }

    // Members are built in the order they are declared. The folder must come before w, whose
    // initialiser writes through it, and the object and its animator are made from w, so they must
    // stay below it.
    test::TempDir content;
    test::TestWorld w;
    vt::GameObject& soldier = w.Create("Soldier");
    Animator& animator = soldier.AddComponent<Animator>();
};

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndKeepWhatIsSet) {
    ASSERT_TRUE(animator.controller);
    EXPECT_FALSE(animator.GetBool("Walk"));
    EXPECT_EQ(animator.GetInteger("WeaponType"), 2);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speeder"), 1.5f);
    // A trigger can be read like a bool and is false until it is set.
    EXPECT_FALSE(animator.GetBool("Shoot"));

    animator.SetBool("Walk", true);
    // A negative value comes back unchanged, so integers are not clamped at zero.
    animator.SetInteger("WeaponType", -3);
    animator.SetFloat("Speeder", 0.25f);
    EXPECT_TRUE(animator.GetBool("Walk"));
    EXPECT_EQ(animator.GetInteger("WeaponType"), -3);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speeder"), 0.25f);

    EXPECT_EQ(animator.LayerCount(), 2);
    EXPECT_EQ(animator.CurrentState(0), "Idle");
    EXPECT_EQ(animator.CurrentState(1), "Default");  // no default named: the first state
}

TEST_F(AnimatorTest, ConditionsMoveBetweenStatesInTheFrameTheyChange) {
    w.Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.SetBool("Walk", true);
    w.Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Walk");
    // The frame that takes the transition leaves the new state at its very start: none of that
    // frame's time is added to Walk.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);
    animator.SetBool("Walk", false);
    w.Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    // The transition to Heavy tests for equality with 5. The default of 2 kept it shut during the
    // earlier frames in Idle.
    animator.SetInteger("WeaponType", 5);
    w.Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Heavy");
}

TEST_F(AnimatorTest, TriggerFiresOnceAndTheShotEndsOnItsExitTime) {
    // Start from Walk, which has no transition of its own to Shot, so the shot can only be reached
    // through the one from Any.
    animator.SetBool("Walk", true);
    w.Frames(1);
    animator.SetTrigger("Shoot");
    w.Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Shot");
    EXPECT_FALSE(animator.GetBool("Shoot"));  // used up, so the shot does not restart itself
    // Cleared before the shot ends. If Walk were still true, the transition from Idle to Walk
    // would be open as soon as the body was back in Idle, and the last check could see Walk.
    animator.SetBool("Walk", false);
    // Shot lasts 0.5 s and leaves at exit time 1, its very end. After 0.45 s it is at 0.9 and
    // stays; the next 0.1 s brings the total to 0.55 s and passes the end.
    w.Advance(0.45);
    EXPECT_EQ(animator.CurrentState(), "Shot");
    w.Advance(0.1);
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, LoopingStateOffersItsExitOncePerPass) {
    // No transition leads into Aim, so Play is the way to get there.
    animator.Play("Aim");
    animator.SetBool("Aim", false);
    // Aim is 1 s long with its exit at 0.5. At 0.4 the exit is not reached although the condition
    // already holds; 0.15 s more gives 0.55, which crosses it.
    w.Advance(0.4);
    EXPECT_EQ(animator.CurrentState(), "Aim");
    w.Advance(0.15);
    EXPECT_EQ(animator.CurrentState(), "Idle");

    // The condition comes true after the pass crossed its exit time: wait for the next pass.
    animator.Play("Aim");
    // Keeps the condition false while the first pass goes through 0.5, so that crossing is not
    // taken.
    animator.SetBool("Aim", true);
    w.Advance(0.6);
    animator.SetBool("Aim", false);
    // The clock goes from 0.6 to 1.4 in total, which is 0.4 into the second pass. The condition
    // holds all this time, but the next exit is at 1.5.
    w.Advance(0.8);
    EXPECT_EQ(animator.CurrentState(), "Aim");
    // 1.55 in total crosses the exit of the second pass.
    w.Advance(0.15);
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtAGivenTimeAndSpeedScalesItsClock) {
    // The arguments are state, layer and normalized start time: 0.5 is half of the 0.8 s clip, or
    // 0.4 s in.
    animator.Play("PistolShot", 1, 0.5f);
    EXPECT_EQ(animator.CurrentState(1), "PistolShot");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(1), 0.5f);
    EXPECT_EQ(animator.CurrentState(0), "Idle");

    animator.speed = 2;
    w.Advance(0.2);  // 0.4 s of clip time on a 0.8 s clip
    EXPECT_NEAR(animator.NormalizedTime(1), 1.0f, 1e-4f);
    // The speed applies to both layers, but each divides by its own clip length: the same 0.4 s is
    // 0.4 of the 1 s Idle clip, and 0.5 of PistolShot on top of its start at 0.5.
    EXPECT_NEAR(animator.NormalizedTime(0), 0.4f, 1e-4f);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsStillAndResumesWhereItStopped) {
    w.Advance(0.25);
    const float before = animator.NormalizedTime();
    animator.SetEnabled(false);
    // Parameters can still be set while the animator is disabled. The value is kept and takes
    // effect in the last step of this test.
    animator.SetBool("Walk", true);
    w.Advance(1);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), before);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    // A disabled animator is not counted by the system at all, rather than being counted and
    // skipped.
    EXPECT_EQ(w->System<vt::AnimationSystem>().Count(), 0u);

    soldier.SetActive(false);
    // Enabling the component is not enough while its object is inactive: a second passes and the
    // waiting Walk condition is still not looked at.
    animator.SetEnabled(true);
    w.Advance(1);
    EXPECT_EQ(animator.CurrentState(), "Idle");

    soldier.SetActive(true);
    // With both the object and the component on, the first frame takes the transition that was
    // asked for while the animator was off.
    w.Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Walk");
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceEachAndChangeNothing) {
    test::LogCapture log;
    // Repeating the calls shows that each unknown name is reported once and not once per call.
    for (int i = 0; i < 3; ++i) {
        animator.SetBool("Jump", true);
        EXPECT_FALSE(animator.GetBool("Jump"));
        animator.Play("Dance");
        // The state exists but the layer does not, so the message names the layer.
        animator.Play("Idle", 7);
    }
    w.Frames(2);
    EXPECT_EQ(log.Count("unknown parameter 'Jump'"), 1u);
    EXPECT_EQ(log.Count("unknown state 'Dance'"), 1u);
    EXPECT_EQ(log.Count("unknown layer '7'"), 1u);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    // Reading a layer that does not exist gives an empty name.
    EXPECT_EQ(animator.CurrentState(7), "");

    // Without a controller, two different calls and two frames still add up to a single message.
    auto& bare = w.Create("Bare").AddComponent<Animator>();
    bare.SetTrigger("Shoot");
    bare.Play("Idle");
    w.Frames(2);
    EXPECT_EQ(log.Count("'Bare' has no controller"), 1u);
    EXPECT_EQ(bare.CurrentState(), "");
}

// Each faulty entry breaks one thing: a kind, a default value, a target state, a parameter name
// and a condition mode. Values that cannot be read end up in the asset store's errors, while names
// that lead nowhere are found in the log.
TEST(AnimatorControllerTest, BadContentIsReportedAndTheRestStillWorks) {
    test::TempDir content;
    content.Write("animation/bad.json", R"({
      "type": "AnimatorController",
      "parameters": [ { "name": "Walk", "kind": "boolean" }, { "name": "Run", "kind": "bool", "default": "yes" } ],
      "layers": [ { "name": "Body", "states": [ { "name": "Idle" }, { "name": "Walk" } ],
        "transitions": [
          { "from": "Idle", "to": "Fly" },
          { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Swim", "mode": "if" } ] },
          { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Walk", "mode": "sometimes" } ] } ] } ]
    })");
    test::LogCapture log;
    test::TestWorld w(content.Path());
    auto* controller = w->GetAssets().Load<AnimatorController>("animation/bad.json");
    ASSERT_NE(controller, nullptr);
    const auto& errors = w->GetAssets().Errors();
    // Counts the errors that contain the text, so a check for 1 fails both when the error is
    // missing and when it is repeated.
    auto mentions = [&](const std::string& text) {
        return std::count_if(errors.begin(), errors.end(),
                             [&](auto& e) { return e.find(text) != std::string::npos; });
    };
    EXPECT_EQ(mentions("expected one of \"bool\""), 1);
    EXPECT_EQ(mentions("expected true, false or a number"), 1);
    EXPECT_EQ(mentions("expected one of \"if\""), 1);

    auto& animator = w.Create("Soldier").AddComponent<Animator>();
    animator.controller = controller;
    // Walk was declared with a kind that does not exist, yet it still works as a bool here.
    animator.SetBool("Walk", true);
    // Several frames, so that a message written again in each frame would break the counts below.
    w.Frames(3);
    EXPECT_EQ(log.Count("names an unknown state"), 1u);
    EXPECT_EQ(log.Count("tests unknown parameter 'Swim'"), 1u);
    // The third transition read its mode as the default ("if") after the error, so it still works.
    EXPECT_EQ(animator.CurrentState(), "Walk");
}

}  // namespace
