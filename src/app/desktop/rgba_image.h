#pragma once
// Eight-bit RGBA pixels, rows from the top, and their PNG files (stb_image inside).

#include <cstdint>
#include <filesystem>
#include <vector>

namespace app {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }

    // False when the file is missing or no picture stb_image can read.
    static bool Load(const std::filesystem::path& path, RgbaImage& out);
    bool WritePng(const std::filesystem::path& path) const;
};

}  // namespace app
