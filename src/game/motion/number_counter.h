#pragma once
// Counts a shown number from one value to another, frame by frame rather than over a time: each frame
// covers 1 / divisor of the distance left plus one, and the last two units are skipped. The text shows
// the whole part followed by a suffix. Equal ends never touch the text.

#include <cstdint>
#include <string>

#include "game/motion/timed_routine.h"
#include "platform/core/object.h"

namespace vt {
class Text;
}

namespace game::motion {

class NumberCounter final : public TimedRoutine {
public:
    // A divisor below 1 counts as 1: the text jumps to the end value at once.
    NumberCounter(vt::Text* text, float from, float to, int32_t divisor, std::string suffix);

private:
    bool Tick(float deltaTime) override;

    vt::Ref<vt::Text> _text;
    float _shown;
    float _to;
    int32_t _divisor;
    std::string _suffix;
};

}  // namespace game::motion
