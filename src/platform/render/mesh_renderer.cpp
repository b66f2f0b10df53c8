/*
 * Registers the authored fields and works out the colours to draw with. Only the first material
 * counts for colour and emission; the renderer's own tint multiplies the one and its glow adds to
 * the other.
 */
#include "platform/render/mesh_renderer.h"

namespace vt {

VT_REFLECT(MeshRenderer) {
    type.Field("shape", &MeshRenderer::shape)
        .Field("size", &MeshRenderer::size)
        .Field("offset", &MeshRenderer::offset)
        .Field("materials", &MeshRenderer::materials)
        .Field("color", &MeshRenderer::color)
        .Field("emissionColor", &MeshRenderer::emissionColor)
        .Field("castShadow", &MeshRenderer::castShadow);
}

Material* MeshRenderer::SharedMaterial() const {
    return materials.empty() ? nullptr : materials.front().Get();
}

void MeshRenderer::SetMaterial(Ref<Material> material) {
    colorOverride.reset();
    // Only the first slot changes; further materials stay as they are.
    if (materials.empty())
        materials.push_back(material);
    else
        materials.front() = material;
}

Color MeshRenderer::FinalColor() const {
    if (colorOverride) return *colorOverride;
    const Material* m = SharedMaterial();
    if (!m) return color;
    // Channels multiply, alpha included: 0.5 in the material and 0.5 in the tint give 0.25.
    return {m->color.r * color.r, m->color.g * color.g, m->color.b * color.b, m->color.a * color.a};
}

Color MeshRenderer::FinalEmission() const {
    const Material* m = SharedMaterial();
    if (!m) return emissionColor;
    const Color e = m->emissionColor;
    // The sum is not clamped, so channels may exceed 1.
    return {e.r + emissionColor.r, e.g + emissionColor.g, e.b + emissionColor.b, 1};
}

}  // namespace vt
