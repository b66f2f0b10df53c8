/*
 * Drives the world's time scale down, through a hold and back up, working from the live scale on
 * each step.
 */
#include "game/motion/time_scale_dip.h"

#include "platform/core/world.h"

namespace game::motion {

namespace {
constexpr float kPhysicsStep = 0.02f;
}

void TimeScaleDip::SetScale(vt::World& world, float scale) {
    world.SetTimeScale(scale);
    world.SetFixedDeltaTime(kPhysicsStep * scale);
}

vt::RoutineStep TimeScaleDip::Step(vt::RoutineContext& ctx) {
    vt::World& world = ctx.world;
    switch (_phase) {
        case Phase::Slowing:
            if (world.TimeScale() > 0.1f) {
                SetScale(world, world.TimeScale() * 0.9f);
                return vt::RoutineStep::NextFrame();
            }
            _phase = Phase::Recovering;
            // At a scale near 0.1, a `_time` of 2 waits 0.2 game seconds, roughly 2 real ones.
            return vt::RoutineStep::Wait(0.1f * _time);
        case Phase::Recovering:
            if (world.TimeScale() < 1) {
                SetScale(world, world.TimeScale() * 1.1f);
                return vt::RoutineStep::NextFrame();
            }
            // Growth by tenths overshoots: a dip from 1 reaches about 1.07, so 1 is set outright.
            SetScale(world, 1);
            return vt::RoutineStep::End();
    }
    return vt::RoutineStep::End();
}

}  // namespace game::motion
