#pragma once
// The GPU copies of the sprites that content names, loaded on first use and kept, like the sprite assets
// themselves, for the whole run. Also the two made-up textures: plain white and a soft round blot.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/desktop/texture.h"
#include "platform/core/assets.h"

namespace app {

class TextureCache {
public:
    explicit TextureCache(std::filesystem::path contentDir);

    // White for no sprite; a sprite whose file cannot be read draws white too, with one warning.
    const Texture& Get(const vt::Sprite* sprite);
    const Texture& White() const { return white_; }
    // White with alpha falling from 1 at the centre to 0 at the rim: ground shadows and particles.
    const Texture& SoftDisc() const { return softDisc_; }

private:
    std::filesystem::path contentDir_;
    Texture white_;
    Texture softDisc_;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> sprites_;
};

}  // namespace app
