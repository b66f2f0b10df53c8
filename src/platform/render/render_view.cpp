/*
 * Picks the mesh renderers to draw and computes their matrices from the current transforms,
 * keeping no state between calls.
 */
#include "platform/render/render_view.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace vt {

void RenderView::CollectRenderers(const World& world, std::vector<const MeshRenderer*>& out) {
    out.clear();
    const TypeInfo& wanted = MeshRenderer::StaticType();
    for (const Component* c : world.LiveComponents()) {
        // The IsA test also admits derived renderers and is what makes the static_cast below
        // valid.
        if (c && c->Alive() && c->GetType().IsA(wanted) && c->IsActiveAndEnabled()) {
            out.push_back(static_cast<const MeshRenderer*>(c));
        }
    }
}

Mat4 RenderView::WorldMatrix(const Transform& transform) {
    return Mat4::TRS(transform.Position(), transform.Rotation(), transform.LossyScale());
}

Mat4 RenderView::ShapeMatrix(const MeshRenderer& renderer) {
    // Read from right to left: size, offset, then world. Size therefore does not stretch the
    // offset.
    return WorldMatrix(renderer.GetTransform()) * Mat4::Translation(renderer.offset) *
           Mat4::Scaling(renderer.size);
}

}  // namespace vt
