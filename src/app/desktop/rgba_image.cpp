/*
 * Loads pictures into memory and writes them as PNG through the stb libraries, whose
 * implementations are compiled here.
 */
#include "app/desktop/rgba_image.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace app {

bool RgbaImage::Load(const std::filesystem::path& path, RgbaImage& out) {
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA whatever the file holds; channels receives the file's own count. On
    // failure out stays untouched.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return false;
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

bool RgbaImage::WritePng(const std::filesystem::path& path) const {
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace app
