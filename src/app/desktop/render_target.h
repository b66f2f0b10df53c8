#pragma once
// An offscreen framebuffer (colour and depth) for screenshots and tests.

#include "app/desktop/gl.h"
#include "app/desktop/rgba_image.h"

namespace app {

class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void Bind() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    // What was drawn, rows from the top as in a picture file, fully opaque.
    RgbaImage ReadPixels() const;

private:
    void Release();
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_, height_;
};

}  // namespace app
