/*
 * Moves a due time on by one period per call and returns what is left until it, or zero with the
 * due time reset to now.
 */
#include "app/desktop/frame_pacer.h"

namespace app {

FramePacer::FramePacer(double framesPerSecond, Clock::time_point start)
    : period_(
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / framesPerSecond))),
      due_(start) {}

FramePacer::Clock::duration FramePacer::Remainder(Clock::time_point now) {
    due_ += period_;
    if (due_ <= now) {
        due_ = now;
        return Clock::duration::zero();
    }
    return due_ - now;
}

}  // namespace app
