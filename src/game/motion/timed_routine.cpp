/*
 * Sequences a timed motion: an optional wait, one Begin, then a Tick per step until one returns
 * false.
 */
#include "game/motion/timed_routine.h"

namespace game::motion {

vt::RoutineStep TimedRoutine::Step(vt::RoutineContext& ctx) {
    if (_delay) {
        const float delay = *_delay;
        _delay.reset();
        return vt::RoutineStep::Wait(delay);
    }
    // Begin runs after the wait, in the same step as the first Tick; false skips Tick.
    if (!_begun) {
        _begun = true;
        if (!Begin()) return vt::RoutineStep::End();
    }
    return Tick(ctx.deltaTime) ? vt::RoutineStep::NextFrame() : vt::RoutineStep::End();
}

}  // namespace game::motion
