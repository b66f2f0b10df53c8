#pragma once
// Texts drawn by SDL_ttf into textures, in white (the quad's colour tints them), one texture per
// distinct text, size and alignment. A texture unused for a few seconds of frames is freed, so counters
// that change every frame do not pile up.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/desktop/texture.h"
#include "platform/ui/text.h"

typedef struct _TTF_Font TTF_Font;

namespace app {

class TextRasterizer {
public:
    // The font file; without a readable font every text is skipped, with one warning.
    explicit TextRasterizer(const std::filesystem::path& fontFile);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // The text with lines (split at '\n') `linePixels` apart; null for an empty text or no font.
    // The texture lives at least until the next EndFrame.
    const Texture* Get(std::string_view text, int linePixels, vt::Text::TextAlign align);
    // Lines in the text, as Get lays them out.
    static int LineCount(std::string_view text);
    void EndFrame();

    // The font shipped with the system's DejaVu package, unless the content folder brings its own.
    static std::filesystem::path DefaultFont(const std::filesystem::path& contentDir);

private:
    struct Entry {
        std::unique_ptr<Texture> texture;
        uint64_t lastUsed = 0;
    };
    TTF_Font* font_ = nullptr;
    float lineSkipPerPoint_ = 1;
    uint64_t frame_ = 0;
    std::string key_;  // reused for lookups, so a hit allocates nothing
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace app
