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
    // Local to world, composed down the parent chain (exact also for non-uniform scale under rotation).
    static Mat4 WorldMatrix(const Transform& transform);
    // The unit primitive to world: the object's world matrix times the renderer's offset and size.
    static Mat4 ShapeMatrix(const MeshRenderer& renderer);
};

}  // namespace vt
