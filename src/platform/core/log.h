#pragma once
// Process-wide log. The game switches debug output off at start (a normal run prints nothing of it);
// warnings and errors from the engine (a corrupt save, a failed write, a bad content file) always pass.
// A developer's --log LEVEL overrides the switch.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

std::optional<LogLevel> ParseLogLevel(std::string_view name);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // The game's switch for debug and info output.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Developer override: everything at or above the level passes, whatever the switch says.
    static void ForceLevel(std::optional<LogLevel> level);
    // Replaces the output (stderr by default); an empty sink restores it. Tests read the log through this.
    static void SetSink(Sink sink);
};

}  // namespace vt
