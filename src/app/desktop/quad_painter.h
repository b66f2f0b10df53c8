#pragma once
// Draws textured, tinted quads: sprites, texts and particles in the scene, and every screen element.
// Images may be drawn only partly (their fill), cut in the fragment shader so rotation needs no care.

#include <algorithm>

#include "app/desktop/mesh.h"
#include "app/desktop/shader_program.h"
#include "app/desktop/texture.h"
#include "platform/render/mat4.h"
#include "platform/ui/image.h"

namespace app {

struct QuadFill {
    vt::Image::FillMethod method = vt::Image::FillMethod::None;
    float amount = 1;
    int origin = 0;

    // The amount held to 0..1 as it is drawn.
    static QuadFill Of(vt::Image::FillMethod method, float amount, int origin) {
        return {method, std::clamp(amount, 0.0f, 1.0f), origin};
    }
    bool ShowsNothing() const { return method != vt::Image::FillMethod::None && amount <= 0; }
};

class QuadPainter {
public:
    QuadPainter();

    // Selects the quad program; call before a run of Draw calls.
    void Begin() const;
    // `mvp` takes the unit quad ([-0.5, 0.5] in x and y, texture upright) to clip space.
    void Draw(const vt::Mat4& mvp, const Texture& texture, vt::Color color, const QuadFill& fill = {}) const;

private:
    ShaderProgram program_;
    Mesh quad_;
    GLint mvp_, color_, fillMethod_, fillAmount_, fillOrigin_;
};

}  // namespace app
