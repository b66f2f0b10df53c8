/*
 * Exercises the object pool through a probe component that counts wake, enable and disable calls
 * on each copy. The fixture keeps one inactive template, and the tests push copies through spawn,
 * return and spawn again, checking identity by address and id and the pool's stock by its free
 * count. Time only passes when a test steps the world, which is what lets delayed returns and
 * destruction take effect. The last test builds its own world, because it needs a scene to load.
 */
#include "platform/pool/object_pool.h"

#include <gtest/gtest.h>

#include "support/alloc_counter.h"
#include "support/test_world.h"

namespace {

// Counts lifecycle calls and remembers where OnEnable found its object.
class PoolProbe final : public vt::Component {
    VT_TYPE(PoolProbe, vt::Component)

public:
    int awakes = 0, enables = 0, disables = 0;
    vt::Vec3 positionOnEnable;

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        // Reading the position here, not after Spawn, proves that the pool places the object
        // before activating it.
        positionOnEnable = GetTransform().Position();
    }
    void OnDisable() override { ++disables; }
};

VT_REFLECT(PoolProbe) {}

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        bullet.AddComponent<PoolProbe>();
        bullet.GetTransform().SetLocalScale({0.2f, 0.2f, 0.5f});
        bullet.SetActive(false);  // a scene object kept as a template
    }
    PoolProbe& Probe(vt::GameObject& o) { return *o.GetComponent<PoolProbe>(); }

    test::TestWorld w;
    // Both initialisers use the world, so w has to stay declared above them; the constructor body
    // then finds the template ready.
    vt::ObjectPool& pool = w->System<vt::ObjectPool>();
    vt::GameObject& bullet = w.Create("Bullet");
};

TEST_F(ObjectPoolTest, ReturnedObjectComesBackActivatedWhereItIsSpawned) {
    vt::GameObject& first = pool.Spawn(bullet, {1, 2, 3}, vt::Quat::Euler(0, 90, 0));
    EXPECT_TRUE(first.ActiveInHierarchy());
    EXPECT_EQ(Probe(first).positionOnEnable, vt::Vec3(1, 2, 3));
    const vt::ObjectId id = first.Id();

    // Spoils the scale so that the reuse below can show it being put back to the template's 0.2,
    // 0.2, 0.5.
    first.GetTransform().SetLocalScale({3, 3, 3});
    pool.Return(first);
    EXPECT_FALSE(first.ActiveInHierarchy());
    EXPECT_EQ(Probe(first).disables, 1);
    pool.Return(first);  // a second return changes nothing
    EXPECT_EQ(pool.FreeCount(bullet), 1u);

    vt::GameObject& parent = w.Create("Muzzle");
    parent.GetTransform().SetPosition({10, 0, 0});
    vt::GameObject& again = pool.Spawn(bullet, {4, 5, 6}, vt::Quat::Identity(), &parent.GetTransform());
    EXPECT_EQ(again.Id(), id);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.GetTransform().Parent(), &parent.GetTransform());
    // The spawn position is in world space even with a parent: taken as local under the parent at
    // x = 10 it would read 14, 5, 6.
    EXPECT_EQ(Probe(again).positionOnEnable, vt::Vec3(4, 5, 6));
    EXPECT_EQ(again.GetTransform().LocalScale(), vt::Vec3(0.2f, 0.2f, 0.5f));
    EXPECT_EQ(Probe(again).awakes, 1);
    // One enable per spawn, while the single awake shows that the object was reused and not
    // rebuilt.
    EXPECT_EQ(Probe(again).enables, 2);

    vt::GameObject& second = pool.Spawn(bullet, {}, vt::Quat::Identity());
    EXPECT_NE(&second, &first);  // the first one is out: the list was empty, so a copy was made
    EXPECT_EQ(pool.FreeCount(bullet), 0u);
}

TEST_F(ObjectPoolTest, PrewarmedCopiesWakeOnlyWhenSpawnedAndSpawningAllocatesNothing) {
    pool.Prewarm(bullet, 8);
    EXPECT_EQ(pool.FreeCount(bullet), 8u);
    std::vector<vt::GameObject*> out;
    // Reserved up front so that push_back cannot add to the allocations counted below.
    out.reserve(8);
    auto round = [&] {
        for (int i = 0; i < 8; ++i)
            out.push_back(&pool.Spawn(bullet, {float(i), 0, 0}, vt::Quat::Identity()));
        for (int i = 0; i < 7; ++i) pool.Return(*out[size_t(i)]);
        // A delayed return of zero seconds goes through the timed path; the frame that follows
        // lets it fall due. Otherwise the next round would be one copy short.
        pool.Return(*out[7], 0);
        w.Frames(1);
        out.clear();
    };
    round();  // the first round grows the lists that are grown lazily
    const size_t objects = w->Objects().size();
    {
        // The counter lives in its own block, so only the twenty repeated rounds fall under it.
        test::AllocationCounter allocations;
        for (int i = 0; i < 20; ++i) round();
        EXPECT_EQ(allocations.Count(), 0u);
    }
    EXPECT_EQ(w->Objects().size(), objects);
    vt::GameObject& o = pool.Spawn(bullet, {}, vt::Quat::Identity());
    EXPECT_EQ(Probe(o).awakes, 1);
    // Every round takes all eight copies, so each was enabled 1 + 20 times, and this last spawn
    // makes 22.
    EXPECT_EQ(Probe(o).enables, 22);
}

TEST_F(ObjectPoolTest, DelayedReturnIsDroppedWhenTheObjectWasReusedMeanwhile) {
    vt::GameObject& a = pool.Spawn(bullet, {}, vt::Quat::Identity());
    pool.Return(a, 1.0f);
    // Stops at 0.9 s, short of the 1 s delay; the next step brings it to 1.1 s.
    w.Advance(0.9);
    EXPECT_TRUE(a.ActiveInHierarchy());
    w.Advance(0.2);
    EXPECT_FALSE(a.ActiveInHierarchy());

    vt::GameObject& b = pool.Spawn(bullet, {}, vt::Quat::Identity());
    ASSERT_EQ(&b, &a);
    pool.Return(b, 1.0f);
    pool.Return(b);
    ASSERT_EQ(&pool.Spawn(bullet, {}, vt::Quat::Identity()),
              &a);  // a new life, not the one the delay was for
    w.Advance(1.5);
    EXPECT_TRUE(a.ActiveInHierarchy());
}

TEST_F(ObjectPoolTest, DestroyedCopiesAndForeignObjectsAreHandledSafely) {
    vt::GameObject& a = pool.Spawn(bullet, {}, vt::Quat::Identity());
    pool.Return(a);
    const vt::ObjectId id = a.Id();
    // Destroys a copy while it lies in the free list; the pool must drop it and not hand it out
    // again.
    w->Destroy(a);
    w.Frames(1);
    EXPECT_EQ(pool.FreeCount(bullet), 0u);
    EXPECT_NE(pool.Spawn(bullet, {}, vt::Quat::Identity()).Id(), id);

    test::LogCapture log;
    vt::GameObject& stranger = w.Create("Stranger");
    pool.Return(stranger);
    // An object the pool never made is still switched off, but it is logged and kept out of the
    // free count.
    EXPECT_FALSE(stranger.ActiveSelf());
    EXPECT_EQ(log.Count("was not made by the object pool"), 1u);
    EXPECT_EQ(pool.FreeCount(bullet), 0u);
}

TEST(ObjectPoolSceneTest, SceneLoadForgetsTheOldSceneButKeepsWhatSurvived) {
    test::TempDir content;
    content.Write("scenes/Next.json", R"({ "objects": [] })");
    test::TestWorld w(content.Path());
    auto& pool = w->System<vt::ObjectPool>();
    vt::GameObject& sceneTemplate = w.Create("Spark");
    vt::GameObject& keptTemplate = w->CreateObject("Coin", nullptr, vt::SceneSlot::Template);
    vt::GameObject& keeper = w.Create("Keeper");
    w->DontDestroyOnLoad(keeper);

    pool.Prewarm(sceneTemplate, 2);
    pool.Prewarm(keptTemplate, 2);
    // Takes one of the two prewarmed coins and hangs it under the keeper, so it survives the load
    // while the other goes with the old scene.
    vt::GameObject& kept = pool.Spawn(keptTemplate, {}, vt::Quat::Identity(), &keeper.GetTransform());
    w->LoadScene("Next");
    w.Frames(1);

    EXPECT_EQ(pool.FreeCount(keptTemplate), 0u);  // the free copy lay in the old scene
    pool.Return(kept);
    EXPECT_EQ(pool.FreeCount(keptTemplate), 1u);
    EXPECT_EQ(&pool.Spawn(keptTemplate, {}, vt::Quat::Identity()), &kept);
    // The list is empty again after the previous spawn, so this one has to be a new copy.
    EXPECT_NE(&pool.Spawn(keptTemplate, {}, vt::Quat::Identity()), &kept);
}

}  // namespace
