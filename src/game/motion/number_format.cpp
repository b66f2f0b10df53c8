#include "game/motion/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/state/truncate_to_int32.h"

namespace game::motion {

std::string FormatFixed(float value, int decimals) {
    // A float times a power of ten up to 10^2 is exact in a double, so the rounding is of the true value.
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(static_cast<double>(value) * scale) / scale;
    if (rounded == 0) rounded = 0;  // -0 reads as 0
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string FormatMinutesSeconds(float seconds) {
    const int32_t whole = TruncateToInt32(seconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", whole / 60, whole % 60);
    return buffer;
}

std::string FormatShortest(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace game::motion
