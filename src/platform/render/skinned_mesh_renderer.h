#pragma once
// A mesh renderer whose shape can be morphed by blend shape weights (0 to 100 each).

#include <vector>

#include "platform/render/mesh_renderer.h"

namespace vt {

class SkinnedMeshRenderer final : public MeshRenderer {
    VT_TYPE(SkinnedMeshRenderer, MeshRenderer)

public:
    std::vector<float> blendShapeWeights;

    // Grows the weight list as needed; a negative index is ignored.
    void SetBlendShapeWeight(int index, float weight);
    // 0 for a weight never set.
    float GetBlendShapeWeight(int index) const;
};

}  // namespace vt
