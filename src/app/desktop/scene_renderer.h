#pragma once
// Draws the 3D scene from the main camera: mesh renderers lit by one sun with a soft ground shadow
// under each, then sprites, 3D texts and particles. Reads the scene only.

#include <memory>
#include <vector>

#include "app/desktop/mesh.h"
#include "app/desktop/quad_painter.h"
#include "app/desktop/shader_program.h"
#include "app/desktop/text_rasterizer.h"
#include "app/desktop/texture_cache.h"
#include "platform/render/mat4.h"

namespace vt {
class World;
class MeshRenderer;
class ParticleEffect;
class SpriteRenderer;
class TextMesh;
}  // namespace vt

namespace app {

class SceneRenderer {
public:
    SceneRenderer();

    // Into the bound framebuffer, `width` x `height` pixels; clears it to the camera's background.
    void Draw(vt::World& world, int width, int height, const QuadPainter& painter, TextureCache& textures,
              TextRasterizer& texts);

private:
    struct Eye {
        vt::Mat4 viewProjection;
        vt::Vec3 right, up;  // of the view, for particles that face the eye
    };
    void Collect(const vt::World& world);
    void DrawMesh(const vt::MeshRenderer& renderer, const Eye& eye) const;
    void DrawShape(const Mesh& mesh, const vt::Mat4& model, const Eye& eye) const;
    void DrawShadow(const vt::MeshRenderer& renderer, const Eye& eye, const QuadPainter& painter,
                    const TextureCache& textures) const;
    void DrawParticles(const vt::ParticleEffect& effect, const Eye& eye, const QuadPainter& painter,
                       const TextureCache& textures) const;

    ShaderProgram lit_;
    GLint mvp_, normalMatrix_, color_, emission_, toLight_;
    Mesh box_, sphere_, cylinder_, plane_;

    // Reused every frame.
    std::vector<const vt::MeshRenderer*> meshes_;
    std::vector<const vt::SpriteRenderer*> sprites_;
    std::vector<const vt::TextMesh*> textMeshes_;
    std::vector<const vt::ParticleEffect*> particles_;
};

}  // namespace app
