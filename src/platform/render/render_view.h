#pragma once
// The renderer's read-only view of a scene: which mesh renderers to draw this frame and where.

#include <vector>

#include "platform/render/mat4.h"

namespace vt {

class World;
class Transform;
class MeshRenderer;

class RenderView {
public:
    // Live renderers that are enabled on objects active in the hierarchy, in creation order.
    // Clears `out` first and keeps its capacity, so a renderer can reuse one buffer every frame.
    static void CollectRenderers(const World& world, std::vector<const MeshRenderer*>& out);
    // Local to world, placed exactly as Transform::TransformPoint places points (world position, rotation
    // and lossy scale, no shear), so what is drawn is where physics and the game think it is.
    static Mat4 WorldMatrix(const Transform& transform);
    // The unit primitive to world: the object's world matrix times the renderer's offset and size.
    static Mat4 ShapeMatrix(const MeshRenderer& renderer);
};

}  // namespace vt
