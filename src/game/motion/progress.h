#pragma once
// Progress through one leg of a motion: t starts at 0 and grows by frame time × rate each step, with
// rate = 1 / duration. A leg with no length is complete at its first step, even a step that has no frame
// time (0 × infinity would be NaN); a negative or NaN duration counts as no length, so nothing runs forever.

#include <limits>

namespace game::motion {

struct Progress {
    static constexpr float kDone = std::numeric_limits<float>::infinity();

    float t = 0;
    float rate = 0;

    void Restart(float duration) {
        t = 0;
        rate = duration > 0 ? 1.0f / duration : kDone;
    }
    void Advance(float deltaTime) { t = rate == kDone ? kDone : t + deltaTime * rate; }
};

}  // namespace game::motion
