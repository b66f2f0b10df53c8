// The floating joystick, played through the authored joystick layout, real pointer events and the
// physics step: when the soldier walks, how far the knob travels, and what lifting the finger hides.

#include "game/player/ui_control_script.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/player/player_test_world.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_system.h"

namespace game {
namespace {

using vt::PointerEvent;
using vt::Vec2;
using vt::Vec3;

// Offsets in the tables below are added to this point. Some end off the screen: 900 pixels left
// gives x = -600, and the event is still pushed as it stands.
constexpr Vec2 kCentre{300, 500};  // screen pixels of the touch

// Members are built in declaration order: the world, then the room and the soldier, and the
// joystick last, because loading it already runs a frame and the room and soldier have to exist by
// then. A new member that the joystick needs belongs above it.
class JoystickTest : public ::testing::Test {
protected:
    UIControlScript& LoadJoystick() {
        vt::GameObject* prefab = w->GetAssets().LoadPrefab("prefabs/player/joystick.json");
        EXPECT_NE(prefab, nullptr);
        vt::GameObject& joystick = w->Instantiate(*prefab);
        w.Frames(1);
        return *joystick.GetComponent<UIControlScript>();
    }
    // Each event gets a frame of its own, so the joystick has handled it before the caller checks
    // anything or pushes the next one.
    void Pointer(PointerEvent::Kind kind, Vec2 screen) {
        w->GetInput().PushPointer({kind, screen, 0});
        w.Frames(1);
    }
    // Touches at the centre, slides to centre + offset and holds there for a few physics steps.
    void Drag(Vec2 offset) {
        // No Up event follows, so callers check the soldier and the knob with the finger still
        // down.
        Pointer(PointerEvent::Kind::Down, kCentre);
        Pointer(PointerEvent::Kind::Move, kCentre + offset);
        w.Frames(5);
    }
    vt::GameObject& Panel() { return *joystick._joystickPanel; }

    test::TestWorld w;
    GameManager& room = test_player::MakeRoom(w);  // the finger reaches the soldier through the room
    test_player::Soldier soldier = test_player::MakeSoldier(w);
    UIControlScript& joystick = LoadJoystick();
};

struct ThresholdCase {
    const char* name;
    Vec2 offset;  // pixels on the default 1080 x 1920 screen
    bool walks;
    // Degrees clockwise from straight up on the screen: right is 90, down 180, left 270.
    float heading;  // of the body afterwards
};

class JoystickThreshold : public JoystickTest, public ::testing::WithParamInterface<ThresholdCase> {};

// 0.02 on the squared offset in units of 0.03 × 1920 px is a little over 8.1 px; past it every offset
// walks at the same speed, and below it the body only turns.
TEST_P(JoystickThreshold, WalksOnlyPastAboutEightPixelsAndAtOneSpeed) {
    const ThresholdCase& c = GetParam();
    Drag(c.offset);
    // The heading is checked in the cases that do not walk too. The difference is taken around the
    // circle, so a body at 359.995 still matches an expected 0.
    EXPECT_NEAR(vt::DeltaAngle(soldier.body->GetTransform().EulerAngles().y, c.heading), 0, 0.01f);
    const float speed = soldier.movement->_movementSpeed * w->FixedDeltaTime();
    // GetSpeed is compared with the square of the step speed, so the expected value is squared as
    // well.
    EXPECT_NEAR(soldier.movement->GetSpeed(), c.walks ? speed * speed : 0, 1e-3f);
}

// The unit is 57.6 px, so 8 px gives 0.0193 and stays put while 8.3 px gives 0.0208 and walks.
// Both axes count together: (6, 6) gives 72 / 3317.76 = 0.0217 and walks, (-5, 6) gives 61 /
// 3317.76 = 0.0184 and only turns.
INSTANTIATE_TEST_SUITE_P(Offsets, JoystickThreshold,
                         ::testing::Values(ThresholdCase{"EightRight", {8, 0}, false, 90},
                                           ThresholdCase{"EightDown", {0, -8}, false, 180},
                                           ThresholdCase{"JustPastRight", {8.3f, 0}, true, 90},
                                           ThresholdCase{"SixAndSixDiagonal", {6, 6}, true, 45},
                                           ThresholdCase{"FiveAndSixDiagonal", {-5, 6}, false, 360 - 39.806f},
                                           ThresholdCase{"FarUp", {0, 400}, true, 0},
                                           ThresholdCase{"FarLeftBeyondTheRim", {-900, 0}, true, 270}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KnobCase {
    const char* name;
    Vec2 offset;
    // Expected local position of the knob, not pixels.
    Vec3 knob;
};

class JoystickKnob : public JoystickTest, public ::testing::WithParamInterface<KnobCase> {};

TEST_P(JoystickKnob, FollowsTheFingerUpToRadius105At450Pixels) {
    const KnobCase& c = GetParam();
    Drag(c.offset);
    const Vec3 knob = joystick._joystickCircle->LocalPosition();
    EXPECT_NEAR(knob.x, c.knob.x, 1e-3f);
    EXPECT_NEAR(knob.y, c.knob.y, 1e-3f);
    EXPECT_EQ(knob.z, 0);
}

// Inside the rim a pixel moves the knob 105 / 450 units, so 225 px gives 52.5. Past the rim the
// direction is kept and the length held at 105: (-600, -600) is about 849 px long, which leaves
// 105 / √2 = 74.246 on each axis.
INSTANTIATE_TEST_SUITE_P(Offsets, JoystickKnob,
                         ::testing::Values(KnobCase{"HalfWayRight", {225, 0}, {52.5f, 0, 0}},
                                           KnobCase{"RimUp", {0, 450}, {0, 105, 0}},
                                           KnobCase{"BeyondTheRimLeft", {-900, 0}, {-105, 0, 0}},
                                           KnobCase{
                                               "BeyondTheRimDownLeft", {-600, -600}, {-74.246f, -74.246f, 0}},
                                           KnobCase{"StraightDown", {0, -90}, {0, -21, 0}},
                                           // Two pixels or less leave the knob where it was: at the centre.
                                           KnobCase{"TwoPixels", {2, 0}, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JoystickFormulas, KnobRadiusIsProportionalUpToTheRimAndSafeWithoutASwipeDistance) {
    EXPECT_FLOAT_EQ(UIControlScript::KnobRadius(0, 105, 450), 0);
    EXPECT_FLOAT_EQ(UIControlScript::KnobRadius(90, 105, 450), 21);
    EXPECT_FLOAT_EQ(UIControlScript::KnobRadius(450, 105, 450), 105);
    EXPECT_FLOAT_EQ(UIControlScript::KnobRadius(1e30f, 105, 450), 105);
    // With no swipe distance the ratio would be 0 / 0; the full radius is expected instead of a
    // value that is not a number.
    EXPECT_FLOAT_EQ(UIControlScript::KnobRadius(0, 105, 0), 105);
    // The points differ by 57.6 px on each axis, which is 0.03 × 1920, so each component comes out
    // as one unit with its sign kept.
    const Vec3 delta = UIControlScript::MoveDelta({100, 100, 0}, {157.6f, 42.4f, 0}, 1920);
    EXPECT_NEAR(delta.x, 1, 1e-5f);
    EXPECT_NEAR(delta.y, -1, 1e-5f);
}

TEST_F(JoystickTest, TouchCentresTheJoystickOnTheFingerAndLiftingHidesIt) {
    EXPECT_FALSE(Panel().ActiveSelf());
    Pointer(PointerEvent::Kind::Down, kCentre);
    EXPECT_TRUE(joystick.IsTouched());
    EXPECT_TRUE(Panel().ActiveSelf());
    // The touch is in screen pixels but the panel is placed in canvas units, so the expected
    // position is converted first.
    const Vec2 canvas = w->System<vt::UiSystem>().ScreenToCanvas(kCentre);
    EXPECT_EQ(Panel().GetTransform().LocalPosition(), (Vec3{canvas.x, canvas.y, 0}));
    // Pulls the knob about 46.7 units up, so the check for the centre after the second touch has
    // something to undo.
    Pointer(PointerEvent::Kind::Move, kCentre + Vec2{0, 200});
    w.Frames(3);
    Pointer(PointerEvent::Kind::Up, kCentre + Vec2{0, 200});
    EXPECT_FALSE(joystick.IsTouched());
    EXPECT_FALSE(Panel().ActiveSelf());
    // A new touch puts the knob back at the centre.
    Pointer(PointerEvent::Kind::Down, kCentre + Vec2{50, 0});
    EXPECT_EQ(joystick._joystickCircle->LocalPosition(), Vec3::Zero());
}

TEST_F(JoystickTest, HidingThePanelForgetsTheFingerSoNothingMovesTheSoldier) {
    Pointer(PointerEvent::Kind::Down, kCentre);
    // The panel is hidden while the finger is still down, with no Up event. The later slide of 300
    // px is far past the walking threshold, so a remembered touch would show as speed.
    joystick.ChangeMovingPanel(false);
    EXPECT_FALSE(joystick.IsTouched());
    EXPECT_FALSE(joystick._moveControlPanel->ActiveSelf());
    EXPECT_FALSE(Panel().ActiveSelf());
    Pointer(PointerEvent::Kind::Move, kCentre + Vec2{0, 300});
    w.Frames(5);
    EXPECT_EQ(soldier.movement->GetSpeed(), 0);
    joystick.ChangeMovingPanel(true);
    EXPECT_TRUE(joystick._moveControlPanel->ActiveSelf());
    // Showing the control panel again brings the joystick into view without a touch, unlike at the
    // start of a room of the default kind.
    EXPECT_TRUE(Panel().ActiveSelf());
}

// Builds its own world because the fixture makes a default room and runs the joystick's first
// frame before a test body starts; here the tutorial state and the hint finger are set before that
// frame.
TEST(JoystickTutorial, TheFirstTutorialSceneKeepsTheJoystickInViewAndHidesTheHintFinger) {
    test::TestWorld tw;
    test_player::MakeRoom(tw, GameState::Tutorial);
    vt::GameObject& finger = tw.Create("TutorialFinger");
    vt::GameObject* prefab = tw->GetAssets().LoadPrefab("prefabs/player/joystick.json");
    ASSERT_NE(prefab, nullptr);
    auto& tutorialJoystick = *tw->Instantiate(*prefab).GetComponent<UIControlScript>();
    tutorialJoystick.TutorialFinger = finger;
    tw.Frames(1);
    EXPECT_TRUE(tutorialJoystick._joystickPanel->ActiveSelf());  // shown from the start
    tw->GetInput().PushPointer({PointerEvent::Kind::Down, kCentre, 0});
    tw.Frames(1);
    tw->GetInput().PushPointer({PointerEvent::Kind::Up, kCentre, 0});
    tw.Frames(1);
    // Lifting the finger hides the joystick in a default room, but here it stays.
    EXPECT_TRUE(tutorialJoystick._joystickPanel->ActiveSelf());
    EXPECT_FALSE(finger.ActiveSelf());
}

}  // namespace
}  // namespace game
