/*
 * Draws the scene and then the UI with one shared painter, texture cache and text rasterizer, and
 * closes the text frame after both.
 */
#include "app/desktop/renderer.h"

namespace app {

Renderer::Renderer(const std::filesystem::path& contentDir)
    : textures_(contentDir), texts_(TextRasterizer::DefaultFont(contentDir)) {}

void Renderer::Draw(vt::World& world, int width, int height) {
    scene_.Draw(world, width, height, painter_, textures_, texts_);
    ui_.Draw(world, width, height, painter_, textures_, texts_);
    texts_.EndFrame();
}

}  // namespace app
