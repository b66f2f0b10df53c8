#pragma once
// A 2D texture on the GPU, linear filtered and clamped at the edges. Row 0 of the pixels is at v = 0.

#include "app/desktop/gl.h"
#include "app/desktop/rgba_image.h"

namespace app {

class Texture {
public:
    Texture(int width, int height, const uint8_t* rgba);
    explicit Texture(const RgbaImage& image) : Texture(image.width, image.height, image.pixels.data()) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    void Bind() const { glBindTexture(GL_TEXTURE_2D, id_); }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    GLuint id_ = 0;
    int width_, height_;
};

}  // namespace app
