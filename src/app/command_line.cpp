/*
 * Turns the program's arguments into a CommandLine and sets the log level from it.
 * ParseCommandLine walks argv once from left to right and stops at the first bad argument, leaving
 * a message in error. Rules that tie one option to another wait until the walk is over, so options
 * may come in whichever order. Only after those checks are the settings filled in that follow from
 * others. ApplyLogLevel is a separate step that works from the finished result.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace app {
namespace {

// A day of game time: far beyond any test run, and well inside what the frame counter can count.
constexpr double kMaxSeconds = 24 * 3600;

// A scene name picks a file in the content folder: plain names only, so it can never reach outside it.
bool IsSceneName(std::string_view name) {
    // 64 characters pass and 65 do not. Dots and slashes fail the test below, so "../x" is refused
    // at its first character.
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain) return false;
    }
    return true;
}

// The whole text must be one number: "12x" stops at the x and is refused, as are an empty text, a
// leading space or plus sign, and a value too large for T. An unsigned T refuses a minus sign too.
// After "12x" out already holds 12, so its value means nothing when the result is false.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The limits and defaults in this text are typed by hand. They repeat kMaxSeconds, kMaxLevels,
// kMaxAttempts and the defaults in CommandLine, so a change to one of those has to be made here as
// well.
const char* Usage() {
    return "usage: vantorra [--headless] [--seconds S] [--seed N] [--data-dir DIR] [--log LEVEL]\n"
           "                [--size WxH] [--screenshot FILE.png] [--scene NAME] [--bot]\n"
           "                [--bot-seed N] [--levels N]\n"
           "       vantorra --headless --playtest SCENE [--attempts N] [--out FILE]\n"
           "       vantorra --check-content [DIR]\n"
           "       vantorra --version\n"
           "  --headless       run without a window (fixed 1/60 s frames)\n"
           "  --seconds S      run S seconds of game time (up to 86400), then print the active scene and "
           "exit\n"
           "  --seed N         seed of the game's random numbers (default 1)\n"
           "  --data-dir DIR   where saved records live (default $XDG_DATA_HOME/vantorra)\n"
           "  --log LEVEL      show the log from LEVEL up: debug, info, warning, error\n"
           "  --size WxH       window size in pixels (default 540x960)\n"
           "  --screenshot F   render S seconds offscreen and write a PNG\n"
           "  --scene NAME     open that scene (content/scenes/NAME.json) once the game has started\n"
           "  --bot            let a bot play through the joystick; one line per room it leaves\n"
           "  --bot-seed N     the bot picks random abilities with its own seed N (default: the first)\n"
           "  --levels N       with --bot: play N levels (1 to 1000, default 1), pressing play in the hub\n"
           "  --playtest SCENE play the play-testing scene by itself (headless, as fast as it goes), one\n"
           "                   result line per attempt\n"
           "  --attempts N     with --playtest: play N attempts (1 to 100000, default 20)\n"
           "  --out FILE       with --playtest: write the result lines to FILE (default: the scene's own "
           "file)\n"
           "  --check-content  load every scene and prefab; list each error and exit 1 if any\n";
}

// Values go into out as they are read, so after false it may be half filled. An option given twice
// keeps its last value.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
    constexpr int kMaxLevels = 1000;
    constexpr int kMaxAttempts = 100000;
    // levels and attempts are plain numbers with defaults, so the value alone cannot tell whether
    // the option was given. Without these flags "--levels 1" with no --bot would pass unnoticed.
    bool levelsGiven = false;
    bool attemptsGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Moves i onto the value, so the loop does not read it again as an option. The next
        // argument is taken even when it begins with a dash: "--out --bot" names a file "--bot"
        // and starts no bot, and "--seconds -5" gets as far as the range check.
        auto value = [&](std::string_view& v) {
            // An empty path would put records and pictures in whatever folder the game was started from.
            if (i + 1 >= argc || *argv[i + 1] == '\0') {
                error = std::string(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        // The walk goes on after this, so a bad argument further along still makes the parse fail.
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--check-content") {
            out.checkContent = true;
            // The folder is optional, so the next argument is taken only when it does not begin
            // with a dash: in "--check-content --headless" contentDir keeps its default.
            if (i + 1 < argc && argv[i + 1][0] != '-') out.contentDir = argv[++i];
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(v)) return false;
            // from_chars also reads "inf" and "nan". A nan compares false with both bounds and
            // would slip through without the isfinite test. Zero is accepted.
            if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0 || s > kMaxSeconds) {
                error = "--seconds wants a number of seconds up to 86400, not '" + std::string(v) + "'";
                return false;
            }
            out.seconds = s;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.seed)) {
                error = "--seed wants a whole number, not '" + std::string(v) + "'";
                return false;
            }
        } else if (arg == "--data-dir") {
            if (!value(v)) return false;
            out.dataDir = std::filesystem::path(v);
        } else if (arg == "--log") {
            if (!value(v)) return false;
            out.logLevel = vt::ParseLogLevel(v);
            if (!out.logLevel) {
                error = "--log wants debug, info, warning or error, not '" + std::string(v) + "'";
                return false;
            }
        } else if (arg == "--size") {
            if (!value(v)) return false;
            // For "540x960" x is 3, which leaves "540" and "960". "540x960x2" leaves "960x2",
            // which is not a whole number. The npos test has to come first, because npos + 1 wraps
            // round to 0. Each side may be 64 to 8192 pixels.
            size_t x = v.find('x');
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), out.width) ||
                !ParseNumber(v.substr(x + 1), out.height) || out.width < 64 || out.height < 64 ||
                out.width > 8192 || out.height > 8192) {
                error = "--size wants WIDTHxHEIGHT such as 540x960, not '" + std::string(v) + "'";
                return false;
            }
        } else if (arg == "--bot") {
            out.bot = true;
        } else if (arg == "--bot-seed") {
            if (!value(v)) return false;
            // Read into a local first, so botSeed is set only by a good value. Seed 0 then still
            // counts as given, unlike an unset one.
            uint64_t seed = 0;
            if (!ParseNumber(v, seed)) {
                error = "--bot-seed wants a whole number, not '" + std::string(v) + "'";
                return false;
            }
            out.botSeed = seed;
        } else if (arg == "--levels") {
            if (!value(v)) return false;
            // The range is tested only after the number has parsed, so it never judges the default
            // left in out.levels.
            if (!ParseNumber(v, out.levels) || out.levels < 1 || out.levels > kMaxLevels) {
                error = "--levels wants a number of levels from 1 to 1000, not '" + std::string(v) + "'";
                return false;
            }
            levelsGiven = true;
        } else if (arg == "--scene") {
            if (!value(v)) return false;
            if (!IsSceneName(v)) {
                error = "--scene wants a scene name such as Level1Room1, not '" + std::string(v) + "'";
                return false;
            }
            out.scene = std::string(v);
        } else if (arg == "--playtest") {
            if (!value(v)) return false;
            if (!IsSceneName(v)) {
                error = "--playtest wants a scene name such as ArenaPlayTest, not '" + std::string(v) + "'";
                return false;
            }
            out.playtest = std::string(v);
        } else if (arg == "--attempts") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.attempts) || out.attempts < 1 || out.attempts > kMaxAttempts) {
                error =
                    "--attempts wants a number of attempts from 1 to 100000, not '" + std::string(v) + "'";
                return false;
            }
            attemptsGiven = true;
        } else if (arg == "--out") {
            if (!value(v)) return false;
            out.out = std::filesystem::path(v);
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            out.screenshot = std::filesystem::path(v);
        } else {
            error = "unknown argument '" + std::string(arg) + "'";
            return false;
        }
    }
    // Checked after the loop, so "--levels 3 --bot" and "--bot --levels 3" are both accepted.
    if (levelsGiven && !out.bot) {
        error = "--levels counts the levels the bot plays; add --bot";
        return false;
    }
    // out.out needs no flag of its own: being optional, it shows by itself whether it was given.
    if ((attemptsGiven || out.out) && !out.playtest) {
        error = "--attempts and --out belong to a play-testing run; add --playtest SCENE";
        return false;
    }
    if (out.playtest && (out.bot || out.screenshot || out.scene)) {
        error = "--playtest plays by itself: it takes no --bot, --screenshot or --scene";
        return false;
    }
    // Set whether or not --headless was given, so whoever reads the result need only look at
    // headless.
    if (out.playtest) out.headless = true;
    // This tests whether --seconds was given, not its value: an explicit "--seconds 0" stays 0.
    if (out.screenshot && !out.seconds) out.seconds = 1.0;
    return true;
}

void ApplyLogLevel(const CommandLine& cmd) {
    // A normal run prints no debug output at all, not even what comes before the game's own switch.
    vt::Log::SetEnabled(false);
    // Comes after the general switch-off, and only when --log was given.
    if (cmd.logLevel) vt::Log::ForceLevel(cmd.logLevel);
}

}  // namespace app
