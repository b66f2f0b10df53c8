/*
 * Checks the two steps between a scene and its drawing: choosing the renderers to draw, and
 * computing the matrix that carries a unit shape to its place in the world. The first is tested by
 * changing what is active, enabled or destroyed, the second by comparing corners with the
 * transform hierarchy.
 */
#include <gtest/gtest.h>

#include "platform/render/render_view.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "support/test_world.h"

namespace {

using vt::MeshRenderer;
using vt::Vec3;

TEST(RenderView, CollectsOnlyLiveEnabledRenderersOnActiveObjects) {
    test::TestWorld w;
    auto& shown = w.Create("Shown").AddComponent<MeshRenderer>();
    auto& skinned = w.Create("Skinned").AddComponent<vt::SkinnedMeshRenderer>();
    auto& disabled = w.Create("Disabled").AddComponent<MeshRenderer>();
    disabled.SetEnabled(false);
    auto& parent = w.Create("Hidden");
    w.Create("Child", &parent.GetTransform()).AddComponent<MeshRenderer>();
    // The child stays active itself, so leaving it out requires looking at the whole chain of
    // parents.
    parent.SetActive(false);
    auto& doomed = w.Create("Doomed");
    doomed.AddComponent<MeshRenderer>();
    // No frame runs after this, so the object must be skipped as soon as it is marked for
    // destruction.
    w->Destroy(doomed);

    std::vector<const MeshRenderer*> out{&disabled};  // stale contents are dropped
    vt::RenderView::CollectRenderers(*w, out);
    EXPECT_EQ(out, (std::vector<const MeshRenderer*>{&shown, &skinned}));

    parent.SetActive(true);
    disabled.SetEnabled(true);
    vt::RenderView::CollectRenderers(*w, out);
    // Shown, skinned, the re-enabled one and the child; the destroyed one stays out.
    EXPECT_EQ(out.size(), 4u);
}

TEST(RenderView, ShapeMatrixPlacesTheUnitShapeInTheHierarchy) {
    test::TestWorld w;
    auto& root = w.Create("Root");
    root.GetTransform().SetLocalPosition({1, 2, 3});
    root.GetTransform().SetLocalEulerAngles({0, 90, 0});
    root.GetTransform().SetLocalScale({2, 1, 3});  // non-uniform, with a rotated child below
    auto& part = w.Create("Part", &root.GetTransform());
    part.GetTransform().SetLocalPosition({0, 1, 0.5f});
    part.GetTransform().SetLocalEulerAngles({0, 0, 45});
    auto& r = part.AddComponent<MeshRenderer>();
    r.size = {0.5f, 2, 1};
    r.offset = {0, 0.25f, 0};

    // Uneven scale above a rotated child produces shear, which a single position, rotation and
    // scale cannot express, so the matrix has to compose the levels.
    const vt::Mat4 m = vt::RenderView::ShapeMatrix(r);
    for (Vec3 corner : {Vec3{0.5f, 0.5f, 0.5f}, Vec3{-0.5f, 0.5f, -0.5f}, Vec3{0.5f, -0.5f, 0}}) {
        // Size applies before offset: corner 0.5, 0.5, 0.5 becomes 0.25, 1, 0.5 and then 0.25,
        // 1.25, 0.5 in the part's space.
        const Vec3 expected = part.GetTransform().TransformPoint(r.offset + vt::Scale(r.size, corner));
        const Vec3 got = m.MultiplyPoint(corner);
        EXPECT_NEAR(got.x, expected.x, 1e-4f);
        EXPECT_NEAR(got.y, expected.y, 1e-4f);
        EXPECT_NEAR(got.z, expected.z, 1e-4f);
    }
}

}  // namespace
