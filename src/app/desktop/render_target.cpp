/*
 * Creates a framebuffer backed by two renderbuffers, lets callers draw into it through Bind, and
 * copies the result back to memory as a top-down image. The constructor leaves the default
 * framebuffer bound, so Bind must be called before drawing.
 */
#include "app/desktop/render_target.h"

#include <algorithm>
#include <stdexcept>

namespace app {

RenderTarget::RenderTarget(int width, int height) : width_(width), height_(height) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // The destructor does not run for an object whose constructor throws, so the GL objects
        // are freed here.
        Release();
        throw std::runtime_error("offscreen framebuffer incomplete");
    }
}

RenderTarget::~RenderTarget() {
    Release();
}

// OpenGL ignores the name 0 in deletes, so zeroing the names makes a second call harmless.
void RenderTarget::Release() {
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteFramebuffers(1, &framebuffer_);
    depth_ = colour_ = framebuffer_ = 0;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

RgbaImage RenderTarget::ReadPixels() const {
    RgbaImage image{width_, height_, std::vector<uint8_t>(static_cast<size_t>(width_) * height_ * 4)};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // OpenGL reads from the bottom row up.
    size_t row = static_cast<size_t>(width_) * 4;
    // Swapping stops at the middle: with 5 rows, 0 and 4 then 1 and 3 change places and row 2
    // stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::swap_ranges(image.pixels.begin() + y * row, image.pixels.begin() + (y + 1) * row,
                         image.pixels.begin() + (height_ - 1 - y) * row);
    }
    // Blending also lowers the stored alpha: a half-transparent quad over an opaque pixel leaves
    // 0.5 * 0.5 + 0.5 = 0.75, which would show through in a picture file.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace app
