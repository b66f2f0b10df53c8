#include "app/xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace test {
namespace {

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        std::filesystem::path candidate = std::filesystem::path(dir) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

}  // namespace

XvfbDisplay::XvfbDisplay() {
    const std::string xvfb = FindOnPath("Xvfb");
    installed_ = !xvfb.empty();
    if (!installed_) {
        error_ = "Xvfb is not installed";
        return;
    }
    // Xvfb writes the display number it took to this pipe once it accepts clients, so there is neither
    // a guessed number to collide on nor a wait for it to come up.
    int fds[2];
    if (::pipe(fds) != 0) {
        error_ = "no pipe for Xvfb";
        return;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A test that crashes must not leave its server behind, not even one that dies before the
        // signal is armed.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        ::close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1024x24", "-nolisten",
                "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        error_ = "cannot start Xvfb";
        return;
    }
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&ready, 1, 30000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        error_ = "Xvfb did not start";
        return;
    }
    pid_ = pid;
    if (const char* old = std::getenv("DISPLAY")) {
        hadDisplay_ = true;
        oldDisplay_ = old;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    // Mesa's software rasteriser gives the same pixels on every machine.
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    if (hadDisplay_)
        ::setenv("DISPLAY", oldDisplay_.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

}  // namespace test
