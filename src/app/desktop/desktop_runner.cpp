/*
 * Runs the game on SDL and OpenGL, either live in a window or offscreen for a single picture. Run
 * opens the window and hands over to Play or Screenshot, which both set up a renderer, boot the
 * one world the runner owns and add a bot if asked. Play then repeats the same round: events, bot,
 * world step, drawing, pacing. Screenshot steps the world to its end time first and draws only the
 * final state.
 */
#include "app/desktop/desktop_runner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <thread>

#include "app/boot.h"
#include "app/bot.h"
#include "app/desktop/frame_pacer.h"
#include "app/desktop/gl.h"
#include "app/desktop/input_mapper.h"
#include "app/desktop/render_target.h"
#include "app/desktop/renderer.h"
#include "app/desktop/sdl_haptics.h"
#include "app/desktop/window.h"
#include "app/headless_runner.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sdl_mixer_audio_backend.h"
#include "platform/services/haptics.h"

namespace app {
namespace {

// A stall (a dragged window, a debugger) must not turn into one giant step of the game.
constexpr float kLongestFrame = 0.1f;
// The frame rate without vsync when the display does not report its own.
constexpr int kFallbackFrameRate = 60;

}  // namespace

DesktopRunner::DesktopRunner(const CommandLine& cmd)
    : cmd_(cmd), world_({.contentDir = cmd.contentDir, .seed = cmd.seed, .dataDir = cmd.dataDir}) {}

// Two kinds of failure leave here: nullopt when no window could be opened, so the caller can tell
// it from an exit code, and 1 when a runtime_error comes up later. The window is a local of this
// method and the renderer a local of the method it calls, so the renderer is gone before the
// window closes.
std::optional<int> DesktopRunner::Run() {
    ApplyLogLevel(cmd_);
    std::string error;
    // A screenshot needs the window too, for its OpenGL context, but keeps it hidden and never
    // presents, so vsync is of no use to it.
    auto window = Window::Open({.width = cmd_.width,
                                .height = cmd_.height,
                                .hidden = cmd_.screenshot.has_value(),
                                .vsync = !cmd_.screenshot},
                               error);
    if (!window) {
        if (cmd_.logLevel) vt::Log::Info("desktop: " + error);
        return std::nullopt;
    }
    // The renderer throws when the driver refuses a shader or an offscreen target of this size.
    try {
        return cmd_.screenshot ? Screenshot() : Play(*window);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "vantorra: %s\n", e.what());
        return 1;
    }
}

int DesktopRunner::Play(Window& window) {
    // Sound and haptics are attached before Boot, so whatever it starts finds them in place.
    // Screenshot attaches neither.
    world_.System<vt::AudioSystem>().SetBackend(std::make_unique<vt::SdlMixerAudioBackend>(world_));
    world_.AddSystem(std::make_unique<vt::Haptics>(std::make_unique<SdlHaptics>()));
    Renderer renderer(cmd_.contentDir);
    InputMapper input(world_.GetInput());
    input.SetWindowSize(window.Width(), window.Height());
    Boot(world_, cmd_);
    std::optional<Bot> bot;
    if (cmd_.bot) bot.emplace(world_, stdout, cmd_.botSeed, cmd_.levels);

    std::optional<FramePacer> pacer;
    // With vsync the display sets the pace. Without it the pacer does, at 60 frames a second when
    // the reported rate is 0 or less.
    if (!window.Vsync()) {
        const int rate = window.RefreshRate();
        pacer.emplace(rate > 0 ? rate : kFallbackFrameRate, FramePacer::Clock::now());
    }
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    // Read after Boot, so the time spent loading does not count towards the first frame.
    Uint64 last = SDL_GetPerformanceCounter();
    for (bool running = true; running;) {
        input.StartFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Only the loop's head tests running, so the frame in hand is still stepped and drawn
            // after a quit.
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_WINDOWEVENT) {
                const auto event = e.window.event;
                if (event == SDL_WINDOWEVENT_FOCUS_LOST || event == SDL_WINDOWEVENT_MINIMIZED) {
                    // A key or finger let go while another window has the focus may never be
                    // reported here, and would stay held after the return.
                    input.ReleaseAll();
                    world_.SetApplicationPaused(true);
                } else if (event == SDL_WINDOWEVENT_FOCUS_GAINED || event == SDL_WINDOWEVENT_RESTORED) {
                    world_.SetApplicationPaused(false);
                }
            }
            input.Handle(e);
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stall of 2 s moves the game on by 0.1 s, so game time can fall behind the clock.
        const float dt = std::min(kLongestFrame, static_cast<float>((now - last) / ticksPerSecond));
        last = now;
        if (bot) bot->BeforeFrame();
        world_.Frame(dt);
        // Measured in game time and tested after the step, so even "--seconds 0" runs one frame.
        if (cmd_.seconds && world_.Time() >= *cmd_.seconds) running = false;
        if (bot && bot->Done()) running = false;

        // Asked anew for each frame and in pixels, which on a dense display can be more than the
        // window's own size.
        int width = 0, height = 0;
        window.DrawableSize(width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        renderer.Draw(world_, width, height);
        window.Present();
        if (pacer) std::this_thread::sleep_for(pacer->Remainder(FramePacer::Clock::now()));
        // A minimised window presents at once; do not spin a core on it.
        if (SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_MINIMIZED) SDL_Delay(50);
    }
    if (bot) bot->Finish();
    if (cmd_.seconds)
        std::printf("active scene: %s after %.1f s of game time\n", world_.ActiveSceneName().c_str(),
                    world_.Time());
    return 0;
}

int DesktopRunner::Screenshot() {
    RenderTarget target(cmd_.width, cmd_.height);
    Renderer renderer(cmd_.contentDir);
    // No InputMapper runs here, so the screen size is set by hand. The bot works out where its
    // finger lands from it: 540x960 gives (270, 288).
    world_.GetInput().SetScreenSize({static_cast<float>(cmd_.width), static_cast<float>(cmd_.height)});
    Boot(world_, cmd_);
    std::optional<Bot> bot;
    if (cmd_.bot) bot.emplace(world_, stdout, cmd_.botSeed, cmd_.levels);
    // ParseCommandLine already gives a screenshot 1 s when --seconds is missing, so the fallback
    // serves only a CommandLine filled in some other way.
    Bot::Play(world_, cmd_.seconds.value_or(kDefaultHeadlessSeconds), bot ? &*bot : nullptr);
    // Bound before Draw, so that the picture lands in the target ReadPixels reads from and not in
    // the hidden window.
    target.Bind();
    renderer.Draw(world_, target.Width(), target.Height());
    if (!target.ReadPixels().WritePng(*cmd_.screenshot)) {
        std::fprintf(stderr, "vantorra: cannot write %s\n", cmd_.screenshot->c_str());
        return 1;
    }
    std::printf("active scene: %s after %.1f s of game time\n", world_.ActiveSceneName().c_str(),
                world_.Time());
    return 0;
}

// The runner lasts only for this call, and its world is destroyed after the window that Run
// opened.
std::optional<int> RunDesktop(const CommandLine& cmd) {
    return DesktopRunner(cmd).Run();
}

}  // namespace app
