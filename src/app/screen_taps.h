#pragma once
// The bot's finger on the screens' buttons. A tap is what a player's finger does: a press at the
// button's centre one frame and the release there the next, through the same pointer path, so a button
// only clicks when it is on screen, in front of everything else there and pressable. Buttons are found
// by the method their layout binds them to ("GoToHubClick", "RestartClick", ...), which is the
// game's own name for what they do, so the bot needs no knowledge of a screen's layout.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace vt {
class Button;
class World;
}  // namespace vt

namespace app {

class ScreenTaps {
public:
    explicit ScreenTaps(vt::World& world) : world_(world) {}

    // A pressable button bound to `method` whose centre a tap would reach: active, interactable and
    // the front-most target at its centre. Null when there is none (still sliding in, covered, hidden).
    vt::Button* Reachable(std::string_view method) const;
    // Every such button, in the order the world holds them.
    std::vector<vt::Button*> AllReachable(std::string_view method) const;
    // Taps the `nth` reachable button bound to `method`; false when there is none such or a tap is under way.
    bool Tap(std::string_view method, size_t nth = 0);
    // Taps where the main camera shows a point of the scene (a button standing in the level); false
    // without a camera, when the point is off screen or a tap is under way.
    bool TapScene(vt::Vec3 point);
    // Taps a point of the screen, in pixels; false while a tap is under way.
    bool TapAt(vt::Vec2 screenPoint);
    // Presses at `from`, slides to `to` the next frame and lets go the frame after; false while a tap is
    // under way.
    bool Swipe(vt::Vec2 from, vt::Vec2 to);
    // Before every frame: slides or releases the finger of a tap or swipe pressed the frame before.
    void BeforeFrame();
    bool Tapping() const { return pressed_; }

private:
    static constexpr int kPointerId = 1;  // the joystick finger is pointer 0

    vt::World& world_;
    bool pressed_ = false;
    vt::Vec2 at_;
    std::optional<vt::Vec2> slideTo_;
};

}  // namespace app
