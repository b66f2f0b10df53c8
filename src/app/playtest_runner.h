#pragma once
// The play-testing run: the boot scene, then a scene that plays itself attempt after attempt, each one
// written as a line of the result file, in fixed 1/60 s frames as fast as the machine goes.

#include "app/command_line.h"

namespace app {

// No attempt of a sound play-testing scene lasts this long in game time; one that does is stuck.
inline constexpr double kMaxAttemptSeconds = 600;

// 0 once every attempt is written; 1 (with a message on stderr) for a scene that does not play itself, a
// result file that cannot be written or a stuck attempt.
int RunPlaytest(const CommandLine& cmd);

}  // namespace app
