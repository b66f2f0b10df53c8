#include "platform/render/render_view.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace vt {

void RenderView::CollectRenderers(const World& world, std::vector<const MeshRenderer*>& out) {
    out.clear();
    const TypeInfo& wanted = MeshRenderer::StaticType();
    for (const Component* c : world.LiveComponents()) {
        if (c && c->Alive() && c->Type().IsA(wanted) && c->IsActiveAndEnabled()) {
            out.push_back(static_cast<const MeshRenderer*>(c));
        }
    }
}

Mat4 RenderView::WorldMatrix(const Transform& transform) {
    Mat4 local = Mat4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    const Transform* parent = transform.Parent();
    return parent ? WorldMatrix(*parent) * local : local;
}

Mat4 RenderView::ShapeMatrix(const MeshRenderer& renderer) {
    return WorldMatrix(renderer.GetTransform()) * Mat4::Translation(renderer.offset) * Mat4::Scaling(renderer.size);
}

}  // namespace vt
