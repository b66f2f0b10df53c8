/*
 * Filters messages by level and passes them to the sink, or to stderr when none is set. The
 * switch, the forced level and the sink share one state without a lock.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace vt {
namespace {

struct LogState {
    bool enabled = true;
    std::optional<LogLevel> forced;
    Log::Sink sink;
};

LogState& State() {
    // Created on first use, so logging also works while other files' static objects are being
    // built.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (name == LevelName(l)) return l;
    }
    return std::nullopt;
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    // With the switch off, Info is dropped and Warning passes. A forced Error level drops warnings
    // too.
    bool pass = s.forced ? level >= *s.forced : (level >= LogLevel::Warning || s.enabled);
    if (!pass) return;
    if (s.sink) {
        s.sink(level, message);
        return;
    }
    // A string_view need not end in a null character, so its length is given.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::Enabled() {
    return State().enabled;
}
void Log::ForceLevel(std::optional<LogLevel> level) {
    State().forced = level;
}
void Log::SetSink(Sink sink) {
    State().sink = std::move(sink);
}

}  // namespace vt
