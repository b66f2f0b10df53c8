/*
 * Checks float to int32_t conversion on a table of values: fractions are dropped toward zero,
 * values out of range stop at the nearer limit, and NaN gives the maximum.
 */
#include "game/state/truncate_to_int32.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

TEST(TruncateToInt32Test, TruncatesTowardZeroAndSaturates) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        float value;
        int32_t expected;
    } cases[] = {
        {100.9f, 100},
        {-1.9f, -1},
        {0.0f, 0},
        {2147483520.0f, 2147483520},  // the largest float below 2^31
        {2147483648.0f, kMax},
        {1e30f, kMax},
        {std::numeric_limits<float>::infinity(), kMax},
        {std::numeric_limits<float>::quiet_NaN(), kMax},
        {-2147483648.0f, kMin},
        {-1e30f, kMin},
    };
    // A plain cast is undefined for NaN and out-of-range floats, so those rows need handling
    // before any cast.
    for (const Case& c : cases) EXPECT_EQ(TruncateToInt32(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace game
