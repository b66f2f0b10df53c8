// Class-wide instances belong to their world: the newest registration wins, or, for components that
// survive scene loads, the first one stays and a later copy stands down. A destroyed instance reads empty.

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

// Registers itself at creation: the instance of the newest scene wins.
class NewestInstance : public vt::Component {
    VT_TYPE(NewestInstance, vt::Component)

protected:
    void Awake() override { GetWorld().RegisterInstance(*this); }
};
VT_REFLECT(NewestInstance) {}

// Survives scene loads: the first stays, a copy brought by a later scene switches itself off.
class LastingInstance : public vt::Component {
    VT_TYPE(LastingInstance, vt::Component)

protected:
    void Awake() override {
        if (!GetWorld().RegisterInstance(*this, vt::InstanceRule::KeepFirst))
            GetGameObject().SetActive(false);
    }
};
VT_REFLECT(LastingInstance) {}

TEST(ClassInstance, NewestRegistrationWinsAndADestroyedOneReadsEmpty) {
    test::TestWorld w;
    EXPECT_EQ(w->Instance<NewestInstance>(), nullptr);
    auto& older = w.Create("Older").AddComponent<NewestInstance>();
    EXPECT_EQ(w->Instance<NewestInstance>(), &older);
    auto& newer = w.Create("Newer").AddComponent<NewestInstance>();
    EXPECT_EQ(w->Instance<NewestInstance>(), &newer);
    w->Destroy(newer.GetGameObject());
    EXPECT_EQ(w->Instance<NewestInstance>(), nullptr);  // never falls back to an older one
}

TEST(ClassInstance, KeepFirstKeepsTheFirstUntilItIsDestroyed) {
    test::TestWorld w;
    auto& first = w.Create("First").AddComponent<LastingInstance>();
    auto& copy = w.Create("Copy").AddComponent<LastingInstance>();
    EXPECT_EQ(w->Instance<LastingInstance>(), &first);
    EXPECT_TRUE(first.GetGameObject().ActiveSelf());
    EXPECT_FALSE(copy.GetGameObject().ActiveSelf());

    w->Destroy(first.GetGameObject());
    EXPECT_EQ(w->Instance<LastingInstance>(), nullptr);
    auto& next = w.Create("Next").AddComponent<LastingInstance>();
    EXPECT_EQ(w->Instance<LastingInstance>(), &next);
    EXPECT_TRUE(next.GetGameObject().ActiveSelf());
}

TEST(ClassInstance, TwoWorldsNeverSeeEachOthersInstances) {
    test::TestWorld a;
    test::TestWorld b;
    auto& keeperA = a.Create("LastingInstance").AddComponent<LastingInstance>();
    auto& announcerA = a.Create("NewestInstance").AddComponent<NewestInstance>();
    auto& keeperB = b.Create("LastingInstance").AddComponent<LastingInstance>();

    EXPECT_TRUE(keeperB.GetGameObject().ActiveSelf());  // not a copy of the other world's
    EXPECT_EQ(a->Instance<LastingInstance>(), &keeperA);
    EXPECT_EQ(b->Instance<LastingInstance>(), &keeperB);
    EXPECT_EQ(a->Instance<NewestInstance>(), &announcerA);
    EXPECT_EQ(b->Instance<NewestInstance>(), nullptr);
}

}  // namespace
