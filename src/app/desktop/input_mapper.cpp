/*
 * Translates SDL events into pointer events for the game's input and keeps a record of what is
 * pressed. Handle switches on the event type: mouse and fingers are forwarded with flipped y,
 * while direction keys set bits that UpdateKeyStick turns into one simulated pointer. That pointer
 * and the real ones shut each other out, so a press refused at the start must have its later moves
 * and release ignored too. The stick's press goes out at once and its lean with the next
 * StartFrame, so StartFrame has to run before each frame's events are handled.
 */
#include "app/desktop/input_mapper.h"

#include <SDL.h>

namespace app {

using Kind = vt::PointerEvent::Kind;

void InputMapper::SetWindowSize(int width, int height) {
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    input_.SetScreenSize({width_, height_});
}

// The result is one bit, so that held keys can be combined in keys_; 0 means the key plays no part
// in the stick.
unsigned InputMapper::KeyOf(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP:
            return Up;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN:
            return Down;
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT:
            return Left;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT:
            return Right;
        default:
            return 0;
    }
}

void InputMapper::Push(Kind kind, vt::Vec2 position, int pointerId) {
    input_.PushPointer({kind, position, pointerId});
}

bool InputMapper::AnyPointerHeld() const {
    if (mouseHeld_) return true;
    for (const Touch& t : touches_)
        if (t.active) return true;
    return false;
}

void InputMapper::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive on their own; SDL's mouse copies of them would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // A press refused because the stick is held leaves mouseHeld_ false, so its release
            // stops here as well and the game never gets an Up without a Down.
            if (down == mouseHeld_ || (down && stickHeld_)) return;
            mouseHeld_ = down;
            mousePosition_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            Push(down ? Kind::Down : Kind::Up, mousePosition_, 0);
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return;
            mousePosition_ = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            Push(Kind::Move, mousePosition_, 0);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, with y from the top: in a 400
            // x 800 window (0.25, 0.25) becomes (100, 600).
            const vt::Vec2 at{e.tfinger.x * width_, (1 - e.tfinger.y) * height_};
            int slot = -1, free = -1;
            for (int i = 0; i < kMaxTouches; ++i) {
                if (touches_[i].active && touches_[i].finger == e.tfinger.fingerId) slot = i;
                if (!touches_[i].active && free < 0) free = i;
            }
            if (e.type == SDL_FINGERDOWN) {
                // A finger turned away here gets no slot, so its later motion and release find
                // none and are dropped.
                if (slot >= 0 || free < 0 || stickHeld_) return;
                touches_[free] = {e.tfinger.fingerId, true, at};
                // The slot number plus one stays the finger's pointer id until it lifts: 1 to 10,
                // clear of the mouse's 0 and the stick's 100.
                Push(Kind::Down, at, 1 + free);
            } else if (slot >= 0) {
                touches_[slot].position = at;
                touches_[slot].active = e.type == SDL_FINGERMOTION;
                Push(e.type == SDL_FINGERMOTION ? Kind::Move : Kind::Up, at, 1 + slot);
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            const int code = e.key.keysym.scancode;
            if (e.type == SDL_KEYDOWN && (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK)) {
                input_.PushBack();
                return;
            }
            const unsigned key = KeyOf(code);
            if (!key) return;
            keys_ = e.type == SDL_KEYDOWN ? keys_ | key : keys_ & ~key;
            UpdateKeyStick();
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetWindowSize(e.window.data1, e.window.data2);
            return;
        default:
            return;
    }
}

void InputMapper::UpdateKeyStick() {
    if (!keys_) {
        // If the lean was never sent, the pointer is still at the centre for the game, so it is
        // released there and not at a place it never moved to.
        if (stickHeld_) Push(Kind::Up, leanWaiting_ ? KeyStickCenter() : stickPosition_, kKeyStickPointer);
        stickHeld_ = false;
        leanWaiting_ = false;
        return;
    }
    // A finger or the mouse already has the joystick; the keys wait their turn.
    if (!stickHeld_ && AnyPointerHeld()) return;
    // Opposite keys cancel out, and normalising gives diagonals the same reach: in a window 400
    // wide the reach is 60, so Up with Right leans by about (42, 42).
    const vt::Vec2 lean =
        vt::Vec2{static_cast<float>(!!(keys_ & Right)) - static_cast<float>(!!(keys_ & Left)),
                 static_cast<float>(!!(keys_ & Up)) - static_cast<float>(!!(keys_ & Down))}
            .Normalized();
    stickPosition_ = KeyStickCenter() + lean * KeyStickReach();
    if (!stickHeld_) {
        stickHeld_ = true;
        leanWaiting_ = true;
        Push(Kind::Down, KeyStickCenter(), kKeyStickPointer);
        return;
    }
    // While the lean waits, key changes just update stickPosition_, and StartFrame sends the
    // latest.
    if (!leanWaiting_) Push(Kind::Move, stickPosition_, kKeyStickPointer);
}

void InputMapper::StartFrame() {
    if (!leanWaiting_) return;
    leanWaiting_ = false;
    if (stickHeld_) Push(Kind::Move, stickPosition_, kKeyStickPointer);
}

// Lifts each pointer at its last known position; with keys_ cleared, UpdateKeyStick takes its
// no-keys path and lifts the stick.
void InputMapper::ReleaseAll() {
    if (mouseHeld_) Push(Kind::Up, mousePosition_, 0);
    mouseHeld_ = false;
    for (int i = 0; i < kMaxTouches; ++i) {
        if (touches_[i].active) Push(Kind::Up, touches_[i].position, 1 + i);
        touches_[i].active = false;
    }
    keys_ = 0;
    UpdateKeyStick();
}

}  // namespace app
