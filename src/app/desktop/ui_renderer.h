#pragma once
// Draws the screen UI over the scene: the UI system's draw list (images with their sprite, colour and
// fill; texts) back to front, with the 1080 x 1920 reference canvas fitted to the framebuffer.

#include <vector>

#include "app/desktop/quad_painter.h"
#include "app/desktop/text_rasterizer.h"
#include "app/desktop/texture_cache.h"

namespace vt {
class Graphic;
class World;
}  // namespace vt

namespace app {

class UiRenderer {
public:
    void Draw(vt::World& world, int width, int height, const QuadPainter& painter, TextureCache& textures,
              TextRasterizer& texts);

private:
    std::vector<const vt::Graphic*> drawList_;  // reused every frame
};

}  // namespace app
