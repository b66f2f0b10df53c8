/*
 * Draws the world in one pass over the frame: it takes the view from the main camera, collects the
 * visible components, then draws opaque shapes, blob shadows, transparent shapes, sprites, texts
 * and particles in that order. Opaque shapes fill the depth buffer, and the blended layers test
 * against it without writing. Two programs take turns, the lit one for shapes and the painter's
 * for quads, and each must be selected again after the other was used. The collected lists hold
 * plain pointers that are refilled on each Draw.
 */
#include "app/desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/primitive_meshes.h"
#include "platform/camera/camera.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_view.h"
#include "platform/ui/particle_effect.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_mesh.h"

namespace app {
namespace {

using vt::Mat4;
using vt::Vec3;

// Normals get a matrix of their own, and the fragment shader normalises them again, because
// scaling and interpolation change their length.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// One sun plus sky light that is brighter on faces turned up, so shapes read without real shadows.
constexpr const char* kLitFragment = R"(
precision mediump float;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uToLight;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, uToLight), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    fragColor = vec4(uColor.rgb * (0.3 + 0.2 * sky + 0.6 * sun) + uEmission, uColor.a);
}
)";

// Seen from the default eye's side and from above, so the faces the player sees are lit.
const Vec3 kToLight = Vec3{-0.35f, 1.0f, -0.55f}.Normalized();
const vt::Color kDefaultBackground{0.19f, 0.3f, 0.47f, 1};
// Shadows are laid on the ground at y = 0, lifted by this much so that they come out above it.
constexpr float kShadowHeight = 0.01f;
constexpr float kShadowFadeHeight = 4;
constexpr float kParticleLife = 0.6f;
constexpr int kMaxParticles = 200;
// Texts are rasterised at this one pixel size and scaled to world units when drawn, so a text's
// size in the world does not affect its texture.
constexpr float kTextMeshRasterPixels = 64;

// The first two columns carry the quad's x and y onto the eye's right and up axes, which turns it
// to face the viewer; the third can stay as it is because the quad has z = 0.
Mat4 Billboard(Vec3 position, Vec3 right, Vec3 up, float size) {
    Mat4 m = Mat4::Identity();
    const Vec3 columns[2] = {right * size, up * size};
    for (int k = 0; k < 2; ++k) {
        m.At(0, k) = columns[k].x;
        m.At(1, k) = columns[k].y;
        m.At(2, k) = columns[k].z;
    }
    m.At(0, 3) = position.x;
    m.At(1, 3) = position.y;
    m.At(2, 3) = position.z;
    return m;
}

// A stable pseudo-random number in [0, 1) for particle `index` of an effect.
float Hash01(uint32_t seed, uint32_t index, uint32_t channel) {
    uint32_t h = seed * 0x9E3779B1u ^ (index + 0x7F4A7C15u) * 0x85EBCA77u ^ channel * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The top 24 bits are kept because a float holds such integers exactly; the largest is 2^24 -
    // 1, so the result never rounds up to 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// Decides which of the two passes a shape goes to; both passes ask this, so each shape is drawn
// exactly once.
bool IsTransparent(const vt::MeshRenderer& r) {
    return r.FinalColor().a < 0.999f;
}

}  // namespace

SceneRenderer::SceneRenderer()
    : lit_(kLitVertex, kLitFragment),
      box_(UnitBox()),
      sphere_(UnitSphere()),
      cylinder_(UnitCylinder()),
      plane_(UnitPlane()) {
    mvp_ = lit_.Uniform("uMvp");
    normalMatrix_ = lit_.Uniform("uNormalMatrix");
    color_ = lit_.Uniform("uColor");
    emission_ = lit_.Uniform("uEmission");
    toLight_ = lit_.Uniform("uToLight");
}

// Sorts the live, enabled components into one list per kind, clearing the previous frame's
// pointers first. The pointers are good only while those components exist, so the world must not
// change before the frame is drawn.
void SceneRenderer::Collect(const vt::World& world) {
    vt::RenderView::CollectRenderers(world, meshes_);
    sprites_.clear();
    textMeshes_.clear();
    particles_.clear();
    for (const vt::Component* c : world.LiveComponents()) {
        if (!c || !c->Alive() || !c->IsActiveAndEnabled()) continue;
        const vt::TypeInfo& type = c->GetType();
        // Type objects are compared by address, so this matches the exact type and not types
        // derived from it.
        if (&type == &vt::SpriteRenderer::StaticType())
            sprites_.push_back(static_cast<const vt::SpriteRenderer*>(c));
        if (&type == &vt::TextMesh::StaticType()) textMeshes_.push_back(static_cast<const vt::TextMesh*>(c));
        if (&type == &vt::ParticleEffect::StaticType())
            particles_.push_back(static_cast<const vt::ParticleEffect*>(c));
    }
}

void SceneRenderer::Draw(vt::World& world, int width, int height, const QuadPainter& painter,
                         TextureCache& textures, TextRasterizer& texts) {
    // A window of zero height would divide by zero, so it counts as square.
    const float aspect = height > 0 ? static_cast<float>(width) / height : 1;
    Mat4 view, projection;
    vt::Color background = kDefaultBackground;
    if (const vt::Camera* camera = vt::Camera::Main(world)) {
        view = camera->ViewMatrix();
        projection = camera->ProjectionMatrix(aspect);
        background = camera->backgroundColor;
    } else {
        // Without a main camera the scene is seen from 12 units up and 12 back, looking down at
        // the origin.
        view = Mat4::LookAt({0, 12, -12}, Vec3::Zero());
        projection = Mat4::Perspective(60, aspect, 0.1f, 500);
    }
    // The inverse view takes directions from the eye's frame to the world, which gives the right
    // and up axes the particles are turned to.
    const Mat4 eyeToWorld = view.Inverse();
    const Eye eye{projection * view, eyeToWorld.MultiplyVector(Vec3::Right()).Normalized(),
                  eyeToWorld.MultiplyVector(Vec3::Up()).Normalized()};

    glViewport(0, 0, width, height);
    glClearColor(background.r, background.g, background.b, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    Collect(world);

    // Opaque shapes write depth; everything after only tests against it.
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    lit_.Use();
    // With this direction a face turned straight up gets 0.3 + 0.2 + 0.6 * 0.84, about its full
    // colour, and one turned straight down gets 0.3 of it.
    glUniform3f(toLight_, kToLight.x, kToLight.y, kToLight.z);
    for (const vt::MeshRenderer* r : meshes_)
        if (!IsTransparent(*r)) DrawMesh(*r, eye);

    glEnable(GL_BLEND);
    // From here on nothing writes depth, so opaque shapes hide blended things but blended things
    // do not hide each other: where they overlap, the later one is blended on top.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the shadows slightly toward the viewer in depth, so that they do not flicker against a
    // floor at nearly the same depth.
    glPolygonOffset(-1, -1);
    painter.Begin();
    for (const vt::MeshRenderer* r : meshes_) DrawShadow(*r, eye, painter, textures);
    glDisable(GL_POLYGON_OFFSET_FILL);

    glEnable(GL_CULL_FACE);
    // The shadows left the painter's program selected, and DrawMesh sets uniforms on whichever
    // program is in use. The light direction set earlier is still stored in this one.
    lit_.Use();
    for (const vt::MeshRenderer* r : meshes_)
        if (IsTransparent(*r)) DrawMesh(*r, eye);
    // Sprites and texts may be turned to show their back, which culling would remove.
    glDisable(GL_CULL_FACE);

    painter.Begin();
    for (const vt::SpriteRenderer* s : sprites_) {
        const QuadFill fill = QuadFill::Of(s->fillMethod, s->fillAmount, s->fillOrigin);
        if (fill.ShowsNothing()) continue;
        // The unit quad is stretched to the sprite's size first and then placed by its transform.
        const Mat4 model =
            vt::RenderView::WorldMatrix(s->GetTransform()) * Mat4::Scaling({s->size.x, s->size.y, 1});
        painter.Draw(eye.viewProjection * model, textures.Get(s->sprite.Get()), s->color, fill);
    }
    for (const vt::TextMesh* t : textMeshes_) {
        const Texture* texture =
            texts.Get(t->text, static_cast<int>(kTextMeshRasterPixels), vt::Text::TextAlign::Center);
        if (!texture) continue;
        const float lineHeight = t->characterSize;
        // One raster size of pixels makes one characterSize in the world: a 128 x 64 texture at
        // characterSize 0.5 is drawn 1 wide and 0.5 high.
        const float h = texture->Height() / kTextMeshRasterPixels * lineHeight;
        const float w = texture->Width() / kTextMeshRasterPixels * lineHeight;
        const Mat4 model = vt::RenderView::WorldMatrix(t->GetTransform()) * Mat4::Scaling({w, h, 1});
        painter.Draw(eye.viewProjection * model, *texture, t->color);
    }
    for (const vt::ParticleEffect* p : particles_) DrawParticles(*p, eye, painter, textures);
    // glClear obeys the depth mask, so it must be on again before the next frame or the old depths
    // would stay. The depth test goes off so that what is drawn next is not hidden by the scene.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

// Sets the colours shared by all parts of the shape, then leaves the matrices to DrawShape. The
// lit program must be in use.
void SceneRenderer::DrawMesh(const vt::MeshRenderer& r, const Eye& eye) const {
    const vt::Color c = r.FinalColor();
    const vt::Color e = r.FinalEmission();
    glUniform4f(color_, c.r, c.g, c.b, c.a);
    glUniform3f(emission_, e.r, e.g, e.b);
    switch (r.shape) {
        case vt::PrimitiveShape::Box:
            return DrawShape(box_, vt::RenderView::ShapeMatrix(r), eye);
        case vt::PrimitiveShape::Sphere:
            return DrawShape(sphere_, vt::RenderView::ShapeMatrix(r), eye);
        case vt::PrimitiveShape::Cylinder:
            return DrawShape(cylinder_, vt::RenderView::ShapeMatrix(r), eye);
        case vt::PrimitiveShape::Plane:
            return DrawShape(plane_, vt::RenderView::ShapeMatrix(r), eye);
        case vt::PrimitiveShape::Capsule: {
            // A cylinder between two round caps as wide as the capsule, so stretching keeps the ends round.
            const Mat4 world = vt::RenderView::WorldMatrix(r.GetTransform());
            // Size 1 x 3 x 1 gives caps 1 high and a middle of 2, with the spheres centred at -1
            // and +1, so the whole still measures 3. A capsule wider than high has its caps
            // limited to its height, which leaves no middle.
            const float cap = std::min(r.size.x, r.size.y);
            const float middle = r.size.y - cap;
            DrawShape(cylinder_,
                      world * Mat4::Translation(r.offset) * Mat4::Scaling({r.size.x, middle, r.size.z}), eye);
            for (float end : {-0.5f, 0.5f}) {
                const Vec3 at = r.offset + Vec3{0, end * middle, 0};
                DrawShape(sphere_, world * Mat4::Translation(at) * Mat4::Scaling({r.size.x, cap, r.size.z}),
                          eye);
            }
            return;
        }
    }
}

void SceneRenderer::DrawShape(const Mesh& mesh, const Mat4& model, const Eye& eye) const {
    // Normals go through the inverse transpose, so stretched shapes keep their normals square to the faces.
    const Mat4 inverse = model.Inverse();
    // OpenGL wants the columns one after another; reading the inverse with its indices swapped
    // does the transposing.
    float normal[9];
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) normal[column * 3 + row] = inverse.At(column, row);
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, normal);
    glUniformMatrix4fv(mvp_, 1, GL_FALSE, (eye.viewProjection * model).Data());
    mesh.Draw();
}

// Lays a soft dark disc on the ground below the shape, sized and faded by the world-space box
// around it. It draws through the painter, so Begin must have been called.
void SceneRenderer::DrawShadow(const vt::MeshRenderer& r, const Eye& eye, const QuadPainter& painter,
                               const TextureCache& textures) const {
    if (!r.castShadow || r.shape == vt::PrimitiveShape::Plane) return;
    const Mat4 shape = vt::RenderView::ShapeMatrix(r);
    // The bounds start inside out, so the first corner sets both of them.
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    // The three bits of i choose the sides of the unit cube: i = 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vec3 p =
            shape.MultiplyPoint({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // The wider of the two ground extents, because the disc is round.
    const float footprint = std::max(hi.x - lo.x, hi.z - lo.z);
    // Floors and slabs would only darken themselves; objects below the ground or high above cast none.
    if (hi.y - lo.y < 0.2f * footprint || lo.y < -0.5f) return;
    // The shadow weakens with the height of the lowest point: 0.45 on the ground, 0.225 at height
    // 2 and nothing from 4 up. Points below the ground count as 0.
    const float strength = 0.45f * std::clamp(1 - std::max(lo.y, 0.0f) / kShadowFadeHeight, 0.0f, 1.0f);
    if (strength <= 0) return;
    const float diameter = 1.3f * footprint;
    const Vec3 center{(lo.x + hi.x) / 2, kShadowHeight, (lo.z + hi.z) / 2};
    // The quad stands in x and y, so a quarter turn about x lays it flat; scaling comes first,
    // while its sides still lie along x and y.
    const Mat4 model = Mat4::Translation(center) * Mat4::Rotation(vt::Quat::Euler(90, 0, 0)) *
                       Mat4::Scaling({diameter, diameter, 1});
    painter.Draw(eye.viewProjection * model, textures.SoftDisc(), {0, 0, 0, strength});
}

// Works out from the elapsed time which particle numbers are alive, then computes each one's
// place, size and colour from its number and age.
void SceneRenderer::DrawParticles(const vt::ParticleEffect& effect, const Eye& eye,
                                  const QuadPainter& painter, const TextureCache& textures) const {
    if (!effect.IsPlaying() || effect.rate <= 0) return;
    // Particles are a pure function of the effect's age: each one starts at its emission time, flies out
    // in its own direction and fades, so nothing needs simulating or storing.
    const float elapsed = effect.Elapsed();
    // An effect that does not loop stops emitting at its duration, but elapsed keeps counting, so
    // particles already out finish their flight.
    const float emitUntil = effect.loop ? elapsed : std::min(elapsed, effect.duration);
    const int last = static_cast<int>(std::floor(emitUntil * effect.rate));
    // Particle i starts at i / rate. At rate 10 and elapsed 1.05, last is 10 and first is 5, with
    // ages from 0.05 to 0.55. At high rates only the newest 200 are kept.
    const int first = std::max(
        {0, static_cast<int>(std::ceil((elapsed - kParticleLife) * effect.rate)), last - kMaxParticles + 1});
    const Vec3 origin = effect.GetTransform().Position();
    const float scale = effect.GetTransform().LossyScale().x;
    // Seeding by the component's id gives effects different patterns, while each keeps its own
    // from frame to frame.
    const uint32_t seed = effect.Id().index;
    for (int i = first; i <= last; ++i) {
        const float age = elapsed - static_cast<float>(i) / effect.rate;
        // Rounding at either end of the range can let in a particle just unborn or just expired.
        if (age < 0 || age >= kParticleLife) continue;
        const auto n = static_cast<uint32_t>(i);
        // The particle's number, not its place in the loop, feeds the hash, so it keeps its
        // direction as older ones drop out. With rise from 0.3 to 1, each one starts upward.
        const float turn = Hash01(seed, n, 0) * 2 * vt::kPi, rise = 0.3f + 0.7f * Hash01(seed, n, 1);
        const float speed = 1.5f + 1.5f * Hash01(seed, n, 2);
        // The sideways part that makes the direction a unit vector, so that speed alone sets how
        // fast the particle flies.
        const float side = std::sqrt(1 - rise * rise);
        const Vec3 direction{side * std::cos(turn), rise, side * std::sin(turn)};
        // Straight flight plus a fall that grows with the square of the age, 0.9 units by the end
        // of life at scale 1.
        const Vec3 at = origin + direction * (speed * age * scale) + Vec3{0, -2.5f * age * age * scale, 0};
        const float life = age / kParticleLife;
        vt::Color color = effect.color;
        color.a *= 1 - life;
        // Over its life the particle shrinks from 0.3 to 0.15 at scale 1, while its alpha runs
        // down to zero, so it vanishes without a jump.
        painter.Draw(eye.viewProjection * Billboard(at, eye.right, eye.up, 0.3f * scale * (1 - 0.5f * life)),
                     textures.SoftDisc(), color);
    }
}

}  // namespace app
