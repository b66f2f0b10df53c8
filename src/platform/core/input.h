#pragma once
// Pointer and key events of one frame, fed by the desktop front end or by a test, read by the screen UI
// and the physics layer (taps on colliders). Pointer positions are pixels, origin bottom-left, y up.

#include <vector>

#include "platform/core/math.h"

namespace vt {

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    Vec2 position;
    int pointerId = 0;
};

class Input {
public:
    // Queued for the next frame.
    void PushPointer(PointerEvent e) { queued_.push_back(e); }
    void PushBack() { queuedBack_ = true; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }

    // This frame's events.
    const std::vector<PointerEvent>& PointerEvents() const { return current_; }
    bool BackPressed() const { return back_; }
    bool PointerHeld() const { return held_; }
    Vec2 PointerPosition() const { return position_; }
    Vec2 ScreenSize() const { return screenSize_; }

    // Moves the queued events into the current frame; called by the world at the start of a frame.
    void BeginFrame() {
        current_.swap(queued_);
        queued_.clear();
        back_ = queuedBack_;
        queuedBack_ = false;
        for (const PointerEvent& e : current_) {
            position_ = e.position;
            if (e.kind == PointerEvent::Kind::Down) held_ = true;
            if (e.kind == PointerEvent::Kind::Up) held_ = false;
        }
    }

private:
    std::vector<PointerEvent> queued_, current_;
    bool queuedBack_ = false, back_ = false, held_ = false;
    Vec2 position_;
    Vec2 screenSize_{1080, 1920};
};

}  // namespace vt
