/*
 * Builds SDL events by hand, passes them to app::InputMapper and checks the pointer events, back
 * presses and screen size that reach a vt::Input. The mapper writes into the input it was built
 * with, and Frame starts the next input frame and returns what was queued since the one before.
 * StartFrame is called by hand where a test needs it, because held keys lean the stick there and
 * not when they are pressed. The mouse is pointer 0, fingers count up from 1, and the keys press a
 * pointer of their own.
 */
#include "app/desktop/input_mapper.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

using Kind = vt::PointerEvent::Kind;

class InputMapperTest : public ::testing::Test {
protected:
    // The expected positions below rest on this size: mouse y becomes 400 - y, and finger
    // fractions are scaled by 200 and 400.
    void SetUp() override { mapper.SetWindowSize(200, 400); }

    // What the game reads in the next frame.
    std::vector<vt::PointerEvent> Frame() {
        input.BeginFrame();
        return input.PointerEvents();
    }
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        mapper.Handle(e);
    }
    void Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        mapper.Handle(e);
    }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        mapper.Handle(e);
    }
    static void ExpectEvent(const vt::PointerEvent& e, Kind kind, vt::Vec2 at, int pointer) {
        EXPECT_EQ(e.kind, kind);
        EXPECT_FLOAT_EQ(e.position.x, at.x);
        EXPECT_FLOAT_EQ(e.position.y, at.y);
        EXPECT_EQ(e.pointerId, pointer);
    }

    // Declared before the mapper, which is built with a reference to it; members are constructed
    // in this order.
    vt::Input input;
    app::InputMapper mapper{input};
};

TEST_F(InputMapperTest, MouseDragBecomesPointerEventsWithYUp) {
    Mouse(SDL_MOUSEMOTION, 5, 5);  // not pressed: no event
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Mouse(SDL_MOUSEMOTION, 30, 100);
    Mouse(SDL_MOUSEBUTTONUP, 40, 390);
    auto events = Frame();
    // The move before the press is missing. With a height of 400, y 20 becomes 380, 100 becomes
    // 300 and 390 becomes 10.
    ASSERT_EQ(events.size(), 3u);
    ExpectEvent(events[0], Kind::Down, {10, 380}, 0);
    ExpectEvent(events[1], Kind::Move, {30, 300}, 0);
    ExpectEvent(events[2], Kind::Up, {40, 10}, 0);
}

TEST_F(InputMapperTest, TouchesArePointersOfTheirOwnAndTheirMouseCopiesAreDropped) {
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    // SDL marks the mouse events it makes out of touches with this id. Let through, it would be a
    // second press by the same finger.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 78, 0.1f, 0.9f);
    Finger(SDL_FINGERMOTION, 77, 0.6f, 0.25f);
    Finger(SDL_FINGERUP, 77, 0.6f, 0.5f);
    auto events = Frame();
    ASSERT_EQ(events.size(), 4u);
    // Fractions (0.5, 0.25) give x = 0.5 * 200 = 100 and y = 400 - 0.25 * 400 = 300. SDL's ids 77
    // and 78 become pointers 1 and 2 in order of touch.
    ExpectEvent(events[0], Kind::Down, {100, 300}, 1);
    ExpectEvent(events[1], Kind::Down, {20, 40}, 2);
    ExpectEvent(events[2], Kind::Move, {120, 300}, 1);
    ExpectEvent(events[3], Kind::Up, {120, 200}, 1);
}

TEST_F(InputMapperTest, KeysLeanTheStickAFrameAfterItsPressAndLetGoWhenAllAreUp) {
    const vt::Vec2 center = mapper.KeyStickCenter();
    const float reach = mapper.KeyStickReach();
    // Two keys at right angles share the reach, so a diagonal leans no further than a single key
    // does.
    const float diagonal = reach / std::sqrt(2.0f);
    const int stick = app::InputMapper::kKeyStickPointer;
    Key(SDL_KEYDOWN, SDL_SCANCODE_W);
    Key(SDL_KEYDOWN, SDL_SCANCODE_W, true);  // auto-repeat changes nothing
    Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
    auto events = Frame();
    ASSERT_EQ(events.size(), 1u);  // the press alone: the joystick centres itself where it lands
    ExpectEvent(events[0], Kind::Down, center, stick);
    // Sends the lean of the keys held now, W and Right. Letting go of W then swings the stick to
    // the right, and letting go of the last key lifts it where it leaned, not at the centre.
    mapper.StartFrame();
    Key(SDL_KEYUP, SDL_SCANCODE_W);
    Key(SDL_KEYUP, SDL_SCANCODE_RIGHT);
    events = Frame();
    ASSERT_EQ(events.size(), 3u);
    ExpectEvent(events[0], Kind::Move, center + vt::Vec2{diagonal, diagonal}, stick);
    ExpectEvent(events[1], Kind::Move, center + vt::Vec2{reach, 0}, stick);
    ExpectEvent(events[2], Kind::Up, center + vt::Vec2{reach, 0}, stick);
    EXPECT_FALSE(input.PointerHeld());
}

TEST_F(InputMapperTest, AKeyTappedWithinOneFrameLetsGoWhereItPressed) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_D);
    Key(SDL_KEYUP, SDL_SCANCODE_D);
    // No key is held any more, so this must add neither a lean nor a second release.
    mapper.StartFrame();
    auto events = Frame();
    ASSERT_EQ(events.size(), 2u);
    ExpectEvent(events[0], Kind::Down, mapper.KeyStickCenter(), app::InputMapper::kKeyStickPointer);
    ExpectEvent(events[1], Kind::Up, mapper.KeyStickCenter(), app::InputMapper::kKeyStickPointer);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(InputMapperTest, KeysWaitWhileTheMouseHoldsTheStick) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Key(SDL_KEYDOWN, SDL_SCANCODE_A);
    Key(SDL_KEYUP, SDL_SCANCODE_A);
    auto events = Frame();
    // Only the mouse press comes through: the key adds no press, and its release leaves no stray
    // Up.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].pointerId, 0);
}

TEST_F(InputMapperTest, EscapeAndTheBackKeyPressBack) {
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        Key(SDL_KEYDOWN, code);
        // The events are ignored here; the call is needed because a back press is read in the
        // frame after it and is gone in the next.
        Frame();
        EXPECT_TRUE(input.BackPressed()) << code;
        Frame();
        EXPECT_FALSE(input.BackPressed()) << code;
    }
}

TEST_F(InputMapperTest, ReleaseAllLetsGoOfEveryPress) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    // Takes the two presses out of the queue, so that the next frame holds the releases alone.
    Frame();
    mapper.ReleaseAll();
    auto events = Frame();
    ASSERT_EQ(events.size(), 2u);
    // Each release carries the pointer's last position: y is 400 - 20 for the mouse, and the
    // finger's fractions give (100, 200).
    ExpectEvent(events[0], Kind::Up, {10, 380}, 0);
    ExpectEvent(events[1], Kind::Up, {100, 200}, 1);
    // Nothing is held by now, so a second call must stay silent.
    mapper.ReleaseAll();
    EXPECT_TRUE(Frame().empty());
}

TEST_F(InputMapperTest, ResizeKeepsScreenSizeAndFlipCurrent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 300;
    e.window.data2 = 500;
    mapper.Handle(e);
    EXPECT_EQ(input.ScreenSize(), (vt::Vec2{300, 500}));
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    // The window's top edge maps to the new height; a flip with the old one would give 400.
    ExpectEvent(Frame()[0], Kind::Down, {0, 500}, 0);
}

}  // namespace
}  // namespace test
