#pragma once
// Starting the game in a world: the boot scene with its long-lived objects, and the scene asked for on
// the command line, if any, in place of the one the saved progress would open.

#include <string>

#include "app/command_line.h"
#include "platform/core/world.h"

namespace app {

inline constexpr const char* kBootScene = "Boot";

// Empty when the command line names no scene or one that exists; otherwise what to tell the player.
std::string CheckStartScene(const CommandLine& cmd);
void Boot(vt::World& world, const CommandLine& cmd);

}  // namespace app
