#pragma once
// A slow-motion moment: the time scale shrinks by a tenth every frame down to 0.1 or less, holds for
// 0.1 × time seconds of game time, then grows by a tenth every frame back to exactly 1. The physics step
// follows the scale (0.02 s at scale 1), so bodies move in slow motion too.

#include "platform/core/routine.h"

namespace game::motion {

class TimeScaleDip final : public vt::Routine {
public:
    explicit TimeScaleDip(float time) : _time(time) {}
    vt::RoutineStep Step(vt::RoutineContext& ctx) override;

private:
    enum class Phase { Slowing, Recovering };
    static void SetScale(vt::World& world, float scale);

    float _time;
    Phase _phase = Phase::Slowing;
};

}  // namespace game::motion
