// Each world has its own slot table: its objects are found only through it, and a Ref into a world that
// is gone reads empty, even once another world has reused its place and its slots.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/assets.h"
#include "support/test_world.h"

namespace {

TEST(ObjectRegistry, TwoWorldsNeverSeeEachOthersObjects) {
    vt::World a;
    vt::World b;
    vt::GameObject& inA = a.CreateObject("Crate");
    vt::GameObject& inB = b.CreateObject("Crate");
    vt::Material* materialA = a.GetAssets().Load<vt::Material>("materials/floor.json");
    ASSERT_NE(materialA, nullptr);

    EXPECT_EQ(a.FindObject(inA.Id()), &inA);
    EXPECT_EQ(a.FindObject(materialA->Id()), materialA);
    EXPECT_EQ(b.FindObject(inA.Id()), nullptr);
    EXPECT_EQ(b.FindObject(inA.GetTransform().Id()), nullptr);
    EXPECT_EQ(b.FindObject(materialA->Id()), nullptr);
    EXPECT_EQ(a.FindObject(inB.Id()), nullptr);

    // A Ref names its world: the same slot of the other world is another object.
    vt::Ref<vt::GameObject> refA(inA);
    vt::Ref<vt::GameObject> refB(inB);
    EXPECT_EQ(refA.Get(), &inA);
    EXPECT_EQ(refB.Get(), &inB);
    b.Destroy(inB);
    EXPECT_FALSE(refB);
    EXPECT_EQ(refA.Get(), &inA);
    EXPECT_TRUE(inA.Alive());
}

TEST(ObjectRegistry, RefIntoADestroyedWorldReadsEmptyWhenItsPlaceIsReused) {
    auto first = std::make_unique<vt::World>();
    vt::Ref<vt::Transform> object(first->CreateObject("Crate").GetTransform());
    vt::Ref<vt::Material> asset(first->GetAssets().Load<vt::Material>("materials/floor.json"));
    ASSERT_TRUE(object);
    ASSERT_TRUE(asset);
    first.reset();
    EXPECT_FALSE(object);
    EXPECT_FALSE(asset);

    // Later worlds fill the same slots in the same order; the old handles still name the old world.
    for (int i = 0; i < 3; ++i) {
        vt::World later;
        vt::Transform& reused = later.CreateObject("Crate").GetTransform();
        EXPECT_EQ(reused.Id().index, object.Id().index);
        EXPECT_EQ(reused.Id().generation, object.Id().generation);
        EXPECT_EQ(object.Get(), nullptr);
        EXPECT_EQ(later.FindObject(object.Id()), nullptr);
        EXPECT_EQ(vt::Ref<vt::Transform>(reused).Get(), &reused);
    }
}

TEST(ObjectRegistry, AnObjectIsNotAliveBeforeItsWorldRegistersIt) {
    vt::Material loose;  // made outside any world: no id, nothing finds it
    EXPECT_FALSE(loose.Id());
    EXPECT_FALSE(loose.Alive());
    EXPECT_FALSE(vt::Ref<vt::Material>(loose));
}

}  // namespace
