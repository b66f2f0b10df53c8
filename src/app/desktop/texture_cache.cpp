/*
 * Maps sprite paths to GPU textures, reading each file below the content folder at its first
 * request. Returned references stay valid as long as the cache, since entries are not removed.
 */
#include "app/desktop/texture_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace app {
namespace {

constexpr uint8_t kWhite[4] = {255, 255, 255, 255};

RgbaImage SoftDiscImage() {
    constexpr int kSize = 64;
    RgbaImage image{kSize, kSize, std::vector<uint8_t>(kSize * kSize * 4, 255)};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres are mapped to -1..1, so column 0 gives -0.984 and the blot is
            // symmetric.
            float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            // Falls smoothly to zero at the rim: r = 0.5 gives 0.5625, stored as 143.
            float alpha = (1 - r * r) * (1 - r * r);
            image.pixels[(y * kSize + x) * 4 + 3] = static_cast<uint8_t>(std::lround(alpha * 255));
        }
    }
    return image;
}

}  // namespace

TextureCache::TextureCache(std::filesystem::path contentDir)
    : contentDir_(std::move(contentDir)), white_(1, 1, kWhite), softDisc_(SoftDiscImage()) {}

const Texture& TextureCache::Get(const vt::Sprite* sprite) {
    if (!sprite || sprite->path.empty()) return white_;
    auto it = sprites_.find(sprite->path);
    if (it == sprites_.end()) {
        RgbaImage image;
        std::unique_ptr<Texture> texture;
        if (RgbaImage::Load(contentDir_ / sprite->path, image)) {
            texture = std::make_unique<Texture>(image);
        } else {
            vt::Log::Warning("renderer: cannot read sprite " + sprite->path + "; drawing it plain");
        }
        // A failed load is kept as null, so neither the read nor the warning repeats.
        it = sprites_.emplace(sprite->path, std::move(texture)).first;
    }
    return it->second ? *it->second : white_;
}

}  // namespace app
