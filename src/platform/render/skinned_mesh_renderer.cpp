/*
 * Stores blend shape weights in a list that grows on writing, while reading leaves it unchanged.
 */
#include "platform/render/skinned_mesh_renderer.h"

namespace vt {

VT_REFLECT(SkinnedMeshRenderer) {
    type.Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) return;
    // Setting index 3 on an empty list makes four entries, the first three 0.
    if (static_cast<size_t>(index) >= blendShapeWeights.size()) blendShapeWeights.resize(index + 1, 0.0f);
    blendShapeWeights[index] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights.size()) return 0;
    return blendShapeWeights[index];
}

}  // namespace vt
