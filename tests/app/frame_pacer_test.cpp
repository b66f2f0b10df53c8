#include "app/desktop/frame_pacer.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using namespace std::chrono_literals;
using app::FramePacer;

// Simulated time: each frame does its work, then sleeps whatever the pacer asks.
class FramePacerTest : public ::testing::Test {
protected:
    FramePacer::Clock::duration Frame(FramePacer::Clock::duration work) {
        now += work;
        const auto sleep = pacer.Remainder(now);
        now += sleep;
        return sleep;
    }
    FramePacer::Clock::time_point start{};
    FramePacer::Clock::time_point now = start;
    FramePacer pacer{50, start};  // 20 ms frames
};

TEST_F(FramePacerTest, SleepsTheRestOfEachFrameSoFastFramesKeepTheRate) {
    EXPECT_EQ(Frame(2ms), 18ms);
    EXPECT_EQ(Frame(5ms), 15ms);
    for (int i = 0; i < 48; ++i) Frame(1ms);
    EXPECT_EQ(now - start, 1s);  // 50 frames in one second
}

TEST_F(FramePacerTest, ALateFrameIsNotMadeUpByRushingTheNextOnes) {
    Frame(1ms);
    EXPECT_EQ(Frame(45ms), 0ms);
    EXPECT_EQ(Frame(1ms), 19ms);  // a whole period from the late frame's end, not a catch-up burst
    EXPECT_EQ(Frame(20ms), 0ms);
    EXPECT_EQ(Frame(3ms), 17ms);
}

}  // namespace
}  // namespace test
