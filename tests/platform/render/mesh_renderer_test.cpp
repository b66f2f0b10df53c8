/*
 * Covers how renderers get their look: fields read from scene files, the tint combined with a
 * shared material, and blend shape weights. The fixture writes one red material into a temporary
 * content folder that its world reads from, and tests add scenes to it before loading them.
 */
#include <gtest/gtest.h>

#include "platform/render/skinned_mesh_renderer.h"
#include "support/test_world.h"

namespace {

using vt::Color;

class MeshRendererTest : public ::testing::Test {
protected:
    MeshRendererTest() : w(content.Path()) {
        content.Write("materials/red.json",
                      R"({ "type": "Material", "color": [1, 0, 0, 0.5], "emissionColor": [0, 0, 0.5] })");
    }
    // Declared before the world, whose constructor takes this folder's path.
    test::TempDir content;
    test::TestWorld w;
};

TEST_F(MeshRendererTest, AuthoredFieldsLoadFromContent) {
    content.Write("scenes/S.json", R"({ "objects": [ { "name": "Crate", "components": [
        { "type": "MeshRenderer", "shape": 4, "size": [2, 1, 3], "offset": [0, 0.5, 0],
          "materials": ["materials/red.json"], "color": [0.5, 1, 1], "emissionColor": [0.2, 0, 0],
          "castShadow": false } ] },
      { "name": "Face", "components": [ { "type": "SkinnedMeshRenderer", "shape": 1, "blendShapeWeights": [0, 40] } ] }
    ] })");
    w->LoadScene("S");
    ASSERT_TRUE(w->SceneErrors().empty()) << w->SceneErrors().front();
    auto* r = w->Find("Crate")->GetComponent<vt::MeshRenderer>();
    EXPECT_EQ(r->shape, vt::PrimitiveShape::Plane);
    EXPECT_EQ(r->size, (vt::Vec3{2, 1, 3}));
    EXPECT_EQ(r->offset, (vt::Vec3{0, 0.5f, 0}));
    ASSERT_NE(r->SharedMaterial(), nullptr);
    EXPECT_EQ(r->SharedMaterial()->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(r->castShadow);
    // Tint times material per channel: 0.5 * 1, 1 * 0, 1 * 0, and alpha 1 * 0.5, since a colour
    // written with three numbers gets alpha 1.
    EXPECT_EQ(r->FinalColor(), (Color{0.5f, 0, 0, 0.5f}));
    // Emission is not multiplied like the colour, which would give black here; the red of the
    // renderer and the blue of the material both come through.
    EXPECT_EQ(r->FinalEmission(), (Color{0.2f, 0, 0.5f, 1}));
    auto* face = w->Find("Face")->GetComponent<vt::SkinnedMeshRenderer>();
    EXPECT_EQ(face->shape, vt::PrimitiveShape::Sphere);
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(1), 40);
    EXPECT_EQ(w->Find("Face")->GetComponent<vt::MeshRenderer>(), face);  // found as a mesh renderer too
}

TEST_F(MeshRendererTest, TintingOneRendererLeavesTheSharedMaterialAlone) {
    auto* red = w->GetAssets().Load<vt::Material>("materials/red.json");
    auto& a = w.Create("A").AddComponent<vt::MeshRenderer>();
    auto& b = w.Create("B").AddComponent<vt::MeshRenderer>();
    EXPECT_EQ(a.FinalColor(), Color::White());  // no material: the tint alone
    a.SetMaterial(red);
    b.SetMaterial(red);
    // A tint without red cancels the material's only channel, so a turns black while b, sharing
    // the same material, stays red.
    a.color = {0, 1, 1, 1};
    EXPECT_EQ(a.FinalColor(), (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(b.FinalColor(), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(red->color, (Color{1, 0, 0, 0.5f}));
    b.SetMaterial(nullptr);
    EXPECT_EQ(b.materials.size(), 1u);  // replaces the first slot rather than adding one
    EXPECT_EQ(b.SharedMaterial(), nullptr);
}

TEST(SkinnedMeshRenderer, WeightsGrowOnDemandAndIgnoreBadIndices) {
    test::TestWorld w;
    auto& r = w.Create().AddComponent<vt::SkinnedMeshRenderer>();
    // Reading past the end gives 0 and must not grow the list, or the comparison below would find
    // four entries instead of three.
    EXPECT_FLOAT_EQ(r.GetBlendShapeWeight(3), 0);
    r.SetBlendShapeWeight(2, 75);
    r.SetBlendShapeWeight(-1, 10);
    // Setting index 2 filled 0 and 1 with zeros; the write to index -1 left no trace.
    EXPECT_EQ(r.blendShapeWeights, (std::vector<float>{0, 0, 75}));
    EXPECT_FLOAT_EQ(r.GetBlendShapeWeight(2), 75);
    EXPECT_FLOAT_EQ(r.GetBlendShapeWeight(-1), 0);
}

}  // namespace
