#pragma once
// The bot on a guided hub tour: it follows the highlight, tapping where it points (a button, the stand,
// the character) or swiping from it the way the step asks, once the step has faded in, and again after
// a while when the step has not moved on (an upgrade step lasts while the money does). It prints
// `hub tour step NAME` as each step comes up.

#include <cstdio>
#include <optional>

#include "game/hub/hub_tutorial_states.h"

namespace vt {
class World;
}

namespace app {

class ScreenTaps;

class HubTourGuide {
public:
    HubTourGuide(vt::World& world, ScreenTaps& taps, std::FILE* out)
        : world_(world), taps_(taps), out_(out) {}

    // Before a frame in the hub: one step of the tour; false when no tour runs.
    bool Step();

private:
    vt::World& world_;
    ScreenTaps& taps_;
    std::FILE* out_;
    std::optional<game::HubTutorialStates> shown_;
    double since_ = 0;     // when the step came up
    double lastAct_ = -1;  // when the bot last acted on it
};

}  // namespace app
