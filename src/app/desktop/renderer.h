#pragma once
// One frame of the game on screen: the scene, then the screen UI over it. Needs a current OpenGL
// context for its whole life.

#include <filesystem>

#include "app/desktop/quad_painter.h"
#include "app/desktop/scene_renderer.h"
#include "app/desktop/text_rasterizer.h"
#include "app/desktop/texture_cache.h"
#include "app/desktop/ui_renderer.h"

namespace vt {
class World;
}

namespace app {

class Renderer {
public:
    explicit Renderer(const std::filesystem::path& contentDir);

    // Into the bound framebuffer of `width` x `height` pixels.
    void Draw(vt::World& world, int width, int height);

private:
    TextureCache textures_;
    TextRasterizer texts_;
    QuadPainter painter_;
    SceneRenderer scene_;
    UiRenderer ui_;
};

}  // namespace app
