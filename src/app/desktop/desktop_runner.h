#pragma once
// The game in a window: SDL events become input, each displayed frame advances the world by the real
// frame time (held to the display's rate when there is no vsync), the renderer draws it and SDL_mixer
// plays its sounds. With --screenshot it renders offscreen instead, after fixed 1/60 s frames, and
// writes a PNG.

#include <optional>

#include "app/command_line.h"
#include "platform/core/world.h"

namespace app {

class Window;

class DesktopRunner {
public:
    explicit DesktopRunner(const CommandLine& cmd);

    vt::World& GetWorld() { return world_; }

    // The exit code; nullopt when no window (or no OpenGL 3.3 context) can be had.
    std::optional<int> Run();

private:
    int Play(Window& window);
    int Screenshot();

    CommandLine cmd_;
    vt::World world_;
};

// Runs the desktop game for the command line; nullopt when there is no display to run it on.
std::optional<int> RunDesktop(const CommandLine& cmd);

}  // namespace app
