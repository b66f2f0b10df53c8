#pragma once
// Shows the time left on one or more texts every frame while any is left, then counts the frame time
// off it. The texts keep the last value shown; a text destroyed meanwhile is skipped.

#include <span>
#include <vector>

#include "game/motion/timed_routine.h"
#include "platform/core/object.h"

namespace vt {
class Text;
}

namespace game::motion {

class Countdown final : public TimedRoutine {
public:
    enum class Format {
        Tenths,          // "1.5"
        MinutesSeconds,  // "01:05"
    };

    Countdown(std::span<const vt::Ref<vt::Text>> texts, float time, Format format);

private:
    bool Tick(float deltaTime) override;

    std::vector<vt::Ref<vt::Text>> _texts;
    float _left;
    Format _format;
};

}  // namespace game::motion
