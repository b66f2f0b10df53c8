#pragma once
#include "app/command_line.h"

namespace app {
inline constexpr double kDefaultHeadlessSeconds = 5.0;
// Starts from the boot scene and runs fixed 1/60 s frames; prints the active scene at the end.
int RunHeadless(const CommandLine& cmd);
}  // namespace app
