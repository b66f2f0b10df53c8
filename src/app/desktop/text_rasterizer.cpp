/*
 * Turns text into white GPU textures through SDL_ttf and caches them under a key of text, line
 * height and alignment. Get looks the key up, renders on a miss and stamps the entry with the
 * current frame; EndFrame advances that frame counter and drops entries not asked for lately.
 * EndFrame should therefore run once per frame, after the drawing that uses the textures.
 */
#include "app/desktop/text_rasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"

namespace app {
namespace {

// The font is opened at this size only to measure its line spacing per point.
constexpr int kMeasurePoints = 100;
constexpr uint64_t kKeepFrames = 180;
constexpr int kMaxLinePixels = 512;

int WrappedAlign(vt::Text::TextAlign align) {
    switch (align) {
        case vt::Text::TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case vt::Text::TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

std::filesystem::path TextRasterizer::DefaultFont(const std::filesystem::path& contentDir) {
    std::filesystem::path own = contentDir / "fonts" / "DejaVuSans.ttf";
    return std::filesystem::exists(own) ? own : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TextRasterizer::TextRasterizer(const std::filesystem::path& fontFile) {
    if (TTF_Init() != 0) {
        vt::Log::Warning(std::string("renderer: no font engine, texts are not drawn: ") + TTF_GetError());
        return;
    }
    font_ = TTF_OpenFont(fontFile.c_str(), kMeasurePoints);
    if (!font_) {
        vt::Log::Warning("renderer: cannot open font " + fontFile.string() + ", texts are not drawn");
        return;
    }
    lineSkipPerPoint_ = static_cast<float>(TTF_FontLineSkip(font_)) / kMeasurePoints;
}

TextRasterizer::~TextRasterizer() {
    entries_.clear();
    if (font_) TTF_CloseFont(font_);
    TTF_Quit();
}

int TextRasterizer::LineCount(std::string_view text) {
    // A trailing newline counts as a further line, and an empty text as one.
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

const Texture* TextRasterizer::Get(std::string_view text, int linePixels, vt::Text::TextAlign align) {
    if (!font_ || text.empty() || linePixels < 1) return nullptr;
    linePixels = std::min(linePixels, kMaxLinePixels);
    key_.assign(text);
    key_ += '\x1f';
    key_ += std::to_string(linePixels);
    key_ += static_cast<char>('0' + static_cast<int>(align));
    auto it = entries_.find(key_);
    if (it == entries_.end()) {
        // Converts line height to font size: with a spacing of 1.17 pixels per point, 40 pixels
        // give 34.19, so 34 points.
        int points = std::max(1, static_cast<int>(std::lround(linePixels / lineSkipPerPoint_)));
        // Size and alignment are state of the one shared font, so they are set again before every
        // render.
        TTF_SetFontSize(font_, points);
        TTF_SetFontWrappedAlign(font_, WrappedAlign(align));
        // A string_view need not end in a null, which SDL_ttf requires.
        std::string line(text);
        SDL_Surface* rendered =
            TTF_RenderUTF8_Blended_Wrapped(font_, line.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        std::unique_ptr<Texture> texture;
        if (rendered) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(rendered);
            if (rgba) {
                std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
                // Surface rows may be padded to a pitch wider than the pixels, while Texture
                // expects them tightly packed, so each row is copied by itself.
                for (int y = 0; y < rgba->h; ++y) {
                    const auto* row =
                        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
                    std::copy(row, row + rgba->w * 4,
                              pixels.begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
                }
                texture = std::make_unique<Texture>(rgba->w, rgba->h, pixels.data());
                SDL_FreeSurface(rgba);
            }
        }
        // A failed render is stored as a null texture, so it is not tried again while the entry
        // lives.
        it = entries_.emplace(key_, Entry{std::move(texture), 0}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture.get();
}

void TextRasterizer::EndFrame() {
    ++frame_;
    // An entry last used in frame 10 survives until the counter reaches 191.
    std::erase_if(entries_, [this](const auto& e) { return e.second.lastUsed + kKeepFrames < frame_; });
}

}  // namespace app
