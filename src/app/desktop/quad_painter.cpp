/*
 * Draws the unit quad with one shader program that samples a texture, multiplies it by a colour
 * and discards the pixels outside the fill. The constructor looks up the uniform locations once,
 * Begin selects the program and texture unit, and each Draw sets all the per-quad uniforms, so
 * nothing carries over from the quad before. Draw relies on Begin having run since another program
 * was last used.
 */
#include "app/desktop/quad_painter.h"

#include "app/desktop/primitive_meshes.h"

namespace app {
namespace {

// Adding 0.5 turns the quad's -0.5..0.5 into 0..1, from which the fragment shader takes both the
// fill test and, with y flipped, the texture position.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
out vec2 vLocal;
void main() {
    vLocal = aPosition.xy + 0.5;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Fill methods as numbered in vt::Image: 1 horizontal, 2 vertical, 3 radial (clockwise from the origin
// side: 0 bottom, 1 right, 2 top, 3 left).
constexpr const char* kFragment = R"(
precision mediump float;
in vec2 vLocal;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uFillMethod;
uniform float uFillAmount;
uniform int uFillOrigin;
out vec4 fragColor;

bool Filled(vec2 p) {
    if (uFillMethod == 1) return (uFillOrigin == 0 ? p.x : 1.0 - p.x) <= uFillAmount;
    if (uFillMethod == 2) return (uFillOrigin == 0 ? p.y : 1.0 - p.y) <= uFillAmount;
    if (uFillMethod == 3) {
        vec2 start = uFillOrigin == 0 ? vec2(0.0, -1.0) : uFillOrigin == 1 ? vec2(1.0, 0.0)
                   : uFillOrigin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
        vec2 d = p - 0.5;
        float angle = atan(start.y * d.x - start.x * d.y, dot(start, d));
        if (angle < 0.0) angle += 6.2831853;
        return angle <= uFillAmount * 6.2831853;
    }
    return true;
}

void main() {
    if (!Filled(vLocal)) discard;
    fragColor = texture(uTexture, vec2(vLocal.x, 1.0 - vLocal.y)) * uColor;
}
)";

}  // namespace

QuadPainter::QuadPainter() : program_(kVertex, kFragment), quad_(UnitQuad()) {
    mvp_ = program_.Uniform("uMvp");
    color_ = program_.Uniform("uColor");
    fillMethod_ = program_.Uniform("uFillMethod");
    fillAmount_ = program_.Uniform("uFillAmount");
    fillOrigin_ = program_.Uniform("uFillOrigin");
    program_.Use();
    // A sampler's unit is stored in the program, so setting it once is enough; it must match the
    // unit Begin activates.
    glUniform1i(program_.Uniform("uTexture"), 0);
}

void QuadPainter::Begin() const {
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
}

void QuadPainter::Draw(const vt::Mat4& mvp, const Texture& texture, vt::Color color,
                       const QuadFill& fill) const {
    glUniformMatrix4fv(mvp_, 1, GL_FALSE, mvp.Data());
    glUniform4f(color_, color.r, color.g, color.b, color.a);
    // The shader compares plain numbers, so the enum's values must agree with them: method 3 with
    // amount 0.25 and origin 0 keeps the lower-left quarter.
    glUniform1i(fillMethod_, static_cast<int>(fill.method));
    glUniform1f(fillAmount_, fill.amount);
    glUniform1i(fillOrigin_, fill.origin);
    texture.Bind();
    quad_.Draw();
}

}  // namespace app
