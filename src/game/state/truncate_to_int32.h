#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

// The game's float-to-integer rule for rewards and tables: truncate toward zero and saturate, so a
// huge value pays the most an int32 holds instead of wrapping round to a negative one.
// NaN counts as huge.
inline int32_t TruncateToInt32(float value) {
    constexpr float kTwoTo31 = 2147483648.0f;
    if (std::isnan(value) || value >= kTwoTo31) return std::numeric_limits<int32_t>::max();
    if (value <= -kTwoTo31) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace game
