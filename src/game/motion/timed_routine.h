#pragma once
// The skeleton every motion routine shares: an optional wait, then Begin once (start values are taken
// there, at the first step after the wait, not when the routine was made), then Tick once per frame
// until it says it is done. Without a wait, Begin and the first Tick run inside the start call.

#include <optional>

#include "platform/core/routine.h"

namespace game::motion {

class TimedRoutine : public vt::Routine {
public:
    vt::RoutineStep Step(vt::RoutineContext& ctx) final;

protected:
    explicit TimedRoutine(std::optional<float> delay = {}) : _delay(delay) {}
    // False ends the routine before its first tick (its target is gone, say).
    virtual bool Begin() { return true; }
    // One step of the motion, given the frame time; false ends the routine.
    virtual bool Tick(float deltaTime) = 0;

private:
    std::optional<float> _delay;
    bool _begun = false;
};

}  // namespace game::motion
