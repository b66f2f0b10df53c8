#pragma once
// The SDL window with its OpenGL 3.3 core context. Owns SDL's video subsystem while it lives.

#include <memory>
#include <string>

struct SDL_Window;

namespace app {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool hidden = false;  // offscreen work: a context without showing anything
    bool vsync = true;
};

class Window {
public:
    // Null, with the reason in `error`, when there is no display or no OpenGL 3.3 core context. A hidden
    // window may also live on a display-less driver, so offscreen rendering works without any display.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Present();
    // Whether presenting waits for the display's refresh.
    bool Vsync() const { return vsync_; }
    // The display's refresh rate in Hz; 0 when the display does not tell.
    int RefreshRate() const;
    // In window coordinates, the ones mouse and touch events use.
    int Width() const;
    int Height() const;
    // In framebuffer pixels (larger than the window on high-density screens).
    void DrawableSize(int& width, int& height) const;
    SDL_Window* Handle() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace app
