// The vantorra executable: the game in a window, the headless runner, play-testing and the content check.

#include <cstdio>

#include "app/boot.h"
#include "app/command_line.h"
#include "app/content_check.h"
#include "app/headless_runner.h"
#include "app/playtest_runner.h"
#include "platform/core/version.h"
#include "platform/storage/data_directory.h"
#if VANTORRA_DESKTOP
#include "app/desktop/desktop_runner.h"
#endif

int main(int argc, char** argv) {
    app::CommandLine cmd;
    std::string error;
    if (!app::ParseCommandLine(argc, argv, cmd, error)) {
        if (!error.empty()) std::fprintf(stderr, "vantorra: %s\n", error.c_str());
        std::fputs(app::Usage(), stderr);
        return 2;
    }
    if (cmd.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    if (cmd.version) {
        std::printf("vantorra %s\n", vt::kApplicationVersion);
        return 0;
    }
    if (cmd.checkContent) return app::CheckContent(cmd.contentDir);
    if (std::string problem = app::CheckStartScene(cmd); !problem.empty()) {
        std::fprintf(stderr, "vantorra: %s\n", problem.c_str());
        std::fputs(app::Usage(), stderr);
        return 2;
    }
    // Without its folder every save would fail, one log line at a time, while the game ran on: the
    // default folder is held to this as strictly as one given with --data-dir.
    vt::DataFolder data = vt::DataDirectory(cmd.dataDir);
    if (!data.problem.empty()) {
        std::fprintf(stderr, "vantorra: cannot use %s as the data folder: %s; give another with --data-dir\n",
                     data.path.c_str(), data.problem.c_str());
        return 1;
    }
    cmd.dataDir = data.path;
    if (cmd.playtest) return app::RunPlaytest(cmd);
#if VANTORRA_DESKTOP
    // A screenshot is drawn offscreen, so it needs no window even when --headless is given.
    if (!cmd.headless || cmd.screenshot) {
        if (auto code = app::RunDesktop(cmd)) return *code;
        if (!cmd.screenshot) std::fputs("vantorra: no display available, running headless\n", stderr);
    }
#endif
    if (cmd.screenshot) {
        std::fputs("vantorra: cannot take a screenshot: no OpenGL 3.3 context\n", stderr);
        return 1;
    }
    return app::RunHeadless(cmd);
}
