#pragma once
// The bot's way through the guided first lesson: at each step it does what the step's hint asks, through
// the same input a player uses. Moving and shooting are the bot's own fighting; the coach takes over
// where the lesson wants something else: walking into the first bandit for the knife, walking to the
// stand and tapping its button, a double tap on the magazine, walking over the first-aid kit. It prints
// `tutorial step N NAME` as each step comes up.

#include <cstdio>
#include <optional>

#include "game/tutorial/tutorial_state.h"
#include "platform/core/math.h"

namespace vt {
class World;
}

namespace app {

class ScreenTaps;

class TutorialCoach {
public:
    TutorialCoach(vt::World& world, ScreenTaps& taps, std::FILE* out)
        : world_(world), taps_(taps), out_(out) {}

    // What the step asks of the soldier instead of fighting: a place to walk to, or (no place) keeping
    // the thumb off the joystick while a hand taps. Empty outside the lesson and where fighting serves.
    struct Order {
        std::optional<vt::Vec3> walkTo;
    };
    std::optional<Order> Next();

private:
    void Follow(game::TutorialState step);
    std::optional<Order> TakeTheWeapon();
    std::optional<Order> DoubleTapTheMagazine();
    std::optional<vt::Vec3> NearestLivingEnemy() const;

    vt::World& world_;
    ScreenTaps& taps_;
    std::FILE* out_;
    std::optional<game::TutorialState> shown_;  // the step last printed
    int magazineTaps_ = 0;
};

}  // namespace app
