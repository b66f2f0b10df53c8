#pragma once
// The executable's arguments.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/log.h"

namespace app {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool checkContent = false;
    std::optional<double> seconds;  // game time to run; unset runs until the window closes
    uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    std::optional<vt::LogLevel> logLevel;
    std::filesystem::path contentDir = VANTORRA_CONTENT_DIR;
    std::optional<std::filesystem::path> screenshot;
    // Opens this scene instead of the one the saved progress would choose.
    std::optional<std::string> scene;
    // A bot plays through the joystick and reports every room.
    bool bot = false;
    // The bot's own seed for the abilities it picks; unset, it takes the first one offered.
    std::optional<uint64_t> botSeed;
    // How many levels the bot plays, through the hub between them, from wherever the progress starts.
    int levels = 1;
    // Play-testing: the scene that plays itself, how many attempts, and where their lines go (unset: the
    // file the scene names).
    std::optional<std::string> playtest;
    int attempts = 20;
    std::optional<std::filesystem::path> out;
    int width = 540;
    int height = 960;
};

// False for bad arguments, with a message in error.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
const char* Usage();
// Debug output off unless --log asks for it.
void ApplyLogLevel(const CommandLine& cmd);

}  // namespace app
