/*
 * Walks the UI draw list in order and paints each graphic as one textured quad. Canvas units
 * become framebuffer pixels through one scale factor, and pixels become clip space through one
 * matrix. Images take their texture from the sprite cache and texts from the rasterizer; other
 * graphics are passed over. The GL state set here is left in place afterwards.
 */
#include "app/desktop/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace app {
namespace {

using vt::Mat4;

// Screen pixels (origin bottom-left) of the rectangle's frame: its centre, turned counter-clockwise.
Mat4 RectFrame(const Mat4& screenToClip, vt::Vec2 centerPixels, float rotationDegrees) {
    Mat4 turn = Mat4::Identity();
    const float c = std::cos(rotationDegrees * vt::kDeg2Rad), s = std::sin(rotationDegrees * vt::kDeg2Rad);
    turn.At(0, 0) = c;
    turn.At(0, 1) = -s;
    turn.At(1, 0) = s;
    turn.At(1, 1) = c;
    // Applied right to left: turn about the rectangle's own centre, move to its place, then go to
    // clip space. Turning while still in square pixels keeps the rectangle from skewing on a
    // screen that is not square.
    return screenToClip * Mat4::Translation({centerPixels.x, centerPixels.y, 0}) * turn;
}

vt::Vec2 Fit(vt::Vec2 box, float aspect) {
    return box.x / box.y > aspect ? vt::Vec2{box.y * aspect, box.y} : vt::Vec2{box.x, box.x / aspect};
}

}  // namespace

void UiRenderer::Draw(vt::World& world, int width, int height, const QuadPainter& painter,
                      TextureCache& textures, TextRasterizer& texts) {
    world.System<vt::UiSystem>().CollectDrawList(drawList_);
    // Also keeps a zero-sized framebuffer from reaching the divisions below.
    if (drawList_.empty() || width <= 0 || height <= 0) return;
    const vt::Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    const float scale = vt::Canvas::ScaleFactor(screen);
    const Mat4 screenToClip = Mat4::Translation({-1, -1, 0}) * Mat4::Scaling({2 / screen.x, 2 / screen.y, 1});

    glViewport(0, 0, width, height);
    // The order of the list alone decides what covers what, so depth must play no part.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    painter.Begin();
    for (const vt::Graphic* g : drawList_) {
        const vt::UiRect rect = g->Rect()->CanvasRect();
        const vt::Vec2 size = rect.size * scale;
        // Canvas positions count from the middle of the screen: at scale 0.5 on 540 x 960, a
        // centre of (100, 0) lands on pixel (320, 480).
        const Mat4 frame = RectFrame(screenToClip, screen * 0.5f + rect.center * scale, rect.rotationDegrees);
        if (const auto* image = dynamic_cast<const vt::Image*>(g)) {
            const QuadFill fill = QuadFill::Of(image->fillMethod, image->fillAmount, image->fillOrigin);
            // Checked before the texture lookup, so an image that shows nothing does not load its
            // sprite.
            if (fill.ShowsNothing()) continue;
            const Texture& texture = textures.Get(image->sprite.Get());
            vt::Vec2 drawn = size;
            // Without a sprite the texture is the 1 x 1 white one, whose ratio would wrongly force
            // a plain panel into a square.
            if (image->preserveAspect && image->sprite && texture.Height() > 0)
                drawn = Fit(size, static_cast<float>(texture.Width()) / texture.Height());
            painter.Draw(frame * Mat4::Scaling({drawn.x, drawn.y, 1}), texture, image->color, fill);
        } else if (const auto* text = dynamic_cast<const vt::Text*>(g)) {
            // A text grows and shrinks with the scale of its rectangle (a panel scaled to 0 hides its
            // texts too); it is rasterised at its unscaled size, so a scale motion adds no textures.
            const vt::Vec2 authored = g->Rect()->size;
            const vt::Vec2 grow{authored.x > 0 ? rect.size.x / authored.x : 0,
                                authored.y > 0 ? rect.size.y / authored.y : 0};
            if (grow.x <= 0 || grow.y <= 0) continue;
            const float linePixels = text->fontSize * scale;
            const Texture* texture =
                texts.Get(text->text, static_cast<int>(std::lround(linePixels)), text->alignment);
            if (!texture) continue;
            // The texture's own line spacing may differ from the asked one by rounding; fit it to the lines.
            const float k = TextRasterizer::LineCount(text->text) * linePixels / texture->Height();
            const vt::Vec2 drawn{texture->Width() * k * grow.x, texture->Height() * k * grow.y};
            float x = 0;
            // Quads are centred on the frame, so the text is shifted until its edge meets the box:
            // 100 wide in a box of 300 moves by -100 and spans -150 to -50.
            if (text->alignment == vt::Text::TextAlign::Left) x = (drawn.x - size.x) / 2;
            if (text->alignment == vt::Text::TextAlign::Right) x = (size.x - drawn.x) / 2;
            painter.Draw(frame * Mat4::Translation({x, 0, 0}) * Mat4::Scaling({drawn.x, drawn.y, 1}),
                         *texture, text->color);
        }
    }
}

}  // namespace app
