#include "app/desktop/window.h"

#include <SDL.h>

#include <cstdlib>

#include "app/desktop/gl.h"

namespace app {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // Wayland cannot be there without a runtime folder, and probing it then prints a stray error line.
    if (!std::getenv("XDG_RUNTIME_DIR") && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM,offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    // Without a display SDL falls back to drivers that draw into memory: good enough for offscreen work,
    // but a window nobody can see is no window to play in.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (!options.hidden && (driver == "offscreen" || driver == "dummy")) {
        error = "no display (only SDL's " + driver + " video driver)";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window->window_ = SDL_CreateWindow("Vantorra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    // Sync to the display's refresh; the frame time follows whatever rate that gives. Some drivers
    // (Xvfb's among them) refuse: the caller then paces the frames itself.
    window->vsync_ = SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) == 0 && SDL_GL_GetSwapInterval() != 0;
    return window;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

int Window::Width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

}  // namespace app
