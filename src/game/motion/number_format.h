#pragma once
// Numbers as the screens show them. The decimal separator is always '.', whatever the machine's locale,
// so that a saved screenshot or a test reads the same everywhere.

#include <string>

namespace game::motion {

// Fixed-point text with `decimals` digits after the point, rounded half away from zero; never "-0".
std::string FormatFixed(float value, int decimals);

// The shortest text that reads back as the same float: "4", "0.5".
std::string FormatShortest(float value);

// Whole minutes and seconds of a span, "mm:ss" with at least two digits each.
std::string FormatMinutesSeconds(float seconds);

}  // namespace game::motion
