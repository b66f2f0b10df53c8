// The vantorra executable: the game in a window, the headless runner and the content check.

#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/content_check.h"
#include "app/headless_runner.h"
#include "platform/core/version.h"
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
#if VANTORRA_DESKTOP
    if (!cmd.headless) {
        if (auto code = app::RunDesktop(cmd)) return *code;
        std::fputs("vantorra: no display available, running headless\n", stderr);
    }
#endif
    return app::RunHeadless(cmd);
}
