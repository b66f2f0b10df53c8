#pragma once
// Turns SDL's mouse, touch and key events into the game's input. SDL counts pixels from the top-left
// corner, the game from the bottom-left with y up. The mouse is pointer 0, touches pointers 1 and up.
// WASD and the arrow keys play a thumb on the joystick: a press at a fixed point low on the screen
// that leans toward the keys held, and lets go when none is. The lean follows the press a frame later,
// as a real thumb's would: the joystick centres itself where a press lands, at the pointer's position
// after the frame's events, so a lean in the press's own frame would centre it on the lean.

#include <array>
#include <cstdint>

#include "platform/core/input.h"

union SDL_Event;

namespace app {

class InputMapper {
public:
    static constexpr int kKeyStickPointer = 100;
    static constexpr int kMaxTouches = 10;

    explicit InputMapper(vt::Input& input) : input_(input) {}

    // In window coordinates, the ones SDL gives positions in; also becomes the game's screen size.
    void SetWindowSize(int width, int height);
    void Handle(const SDL_Event& event);
    // Once per frame, before the window's events: sends the key stick's lean held back from its press.
    void StartFrame();
    // Lets go of every press, as if all fingers and keys were lifted (the window lost the focus).
    void ReleaseAll();

    // Where the key stick presses, and how far it leans, for the current window size.
    vt::Vec2 KeyStickCenter() const { return {width_ * 0.5f, height_ * 0.25f}; }
    float KeyStickReach() const { return width_ * 0.15f; }

private:
    enum Key : unsigned { Up = 1, Down = 2, Left = 4, Right = 8 };
    static unsigned KeyOf(int scancode);
    void Push(vt::PointerEvent::Kind kind, vt::Vec2 position, int pointerId);
    void UpdateKeyStick();
    vt::Vec2 FromWindow(float x, float y) const { return {x, height_ - y}; }
    bool AnyPointerHeld() const;

    vt::Input& input_;
    float width_ = 1, height_ = 1;
    bool mouseHeld_ = false;
    vt::Vec2 mousePosition_;
    unsigned keys_ = 0;
    bool stickHeld_ = false;
    bool leanWaiting_ = false;
    vt::Vec2 stickPosition_;
    struct Touch {
        int64_t finger = 0;
        bool active = false;
        vt::Vec2 position;
    };
    std::array<Touch, kMaxTouches> touches_{};
};

}  // namespace app
