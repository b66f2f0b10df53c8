#pragma once
// Holds the desktop loop to a frame rate when presenting does not wait for the display (no vsync, as
// under Xvfb): without it the loop spins a core drawing frames nobody sees. Frames are due at a fixed
// period; a frame that ran late is not made up by rushing the next ones.

#include <chrono>

namespace app {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer(double framesPerSecond, Clock::time_point start);

    // Called after a frame was presented at `now`: how long to sleep before the next one starts.
    Clock::duration Remainder(Clock::time_point now);

private:
    Clock::duration period_;
    Clock::time_point due_;
};

}  // namespace app
