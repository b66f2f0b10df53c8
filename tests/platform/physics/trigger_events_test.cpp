#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/physics_test_util.h"

namespace {

using namespace physics_test;
using vt::Vec3;

// Switches its own object off on its first enter and, optionally, straight back on far away: a pooled
// bullet returning to the pool and being fired again within one callback.
class PoolOnHit : public vt::Component {
    VT_TYPE(PoolOnHit, vt::Component)

public:
    bool respawn = false;
    int enters = 0;
    void OnTriggerEnter(vt::Collider&) override {
        ++enters;
        GetGameObject().SetActive(false);
        if (!respawn) return;
        GetTransform().SetPosition({100, 0, 0});
        GetGameObject().SetActive(true);
    }
};

int Count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

class PhysicsTriggers : public ::testing::Test {
protected:
    // A static trigger zone at the origin.
    PhysicsTriggers() : zone(AddCollider<vt::BoxCollider>(w, "Zone", {0, 0, 0}, 0, true)) {
        zone.size = {2, 2, 2};
        Listen(zone, log);
    }
    // A kinematic sphere body that moves where its transform is put.
    vt::SphereCollider& Mover(const std::string& name, Vec3 at) {
        auto& s = AddCollider<vt::SphereCollider>(w, name, at);
        AddBody(s, true);
        Listen(s, log);
        return s;
    }
    test::TestWorld w;
    std::vector<std::string> log;
    vt::BoxCollider& zone;
};

VT_REFLECT(PoolOnHit) {}

TEST_F(PhysicsTriggers, EnterAndLeaveGoToBothSidesOrderedByColliderIds) {
    auto& a = Mover("A", {5, 0, 0});
    auto& b = Mover("B", {-5, 0, 0});
    w.Frames(3);
    ASSERT_TRUE(log.empty());

    a.GetTransform().SetPosition({0.5f, 0, 0});
    b.GetTransform().SetPosition({-0.5f, 0, 0});
    w.Frames(2);
    // Each pair in id order, the side with the lower id first.
    std::vector<vt::ColliderPair> pairs{vt::MakePair(zone, a), vt::MakePair(zone, b)};
    std::sort(pairs.begin(), pairs.end());
    std::vector<std::string> expected;
    for (const auto& p : pairs) {
        expected.push_back(p.first->GetGameObject().name + "+" + p.second->GetGameObject().name);
        expected.push_back(p.second->GetGameObject().name + "+" + p.first->GetGameObject().name);
    }
    EXPECT_EQ(log, expected);

    log.clear();
    w.Frames(10);  // staying inside is no news
    EXPECT_TRUE(log.empty());

    a.GetTransform().SetPosition({5, 0, 0});
    w.Frames(2);
    EXPECT_EQ(Count(log, "Zone-A"), 1);
    EXPECT_EQ(Count(log, "A-Zone"), 1);
    EXPECT_EQ(log.size(), 2u);
}

struct LeaveCase {
    const char* name;
    void (*act)(test::TestWorld&, vt::Collider&);
    bool moverHears;  // a collider switched off tells its own object; a deactivated or destroyed one does not
};

class PhysicsLeave : public PhysicsTriggers, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PhysicsLeave, EndsThePairAtOnce) {
    auto& a = Mover("A", {0, 0, 0});
    w.Frames(3);
    ASSERT_EQ(Count(log, "Zone+A"), 1);
    log.clear();

    GetParam().act(w, a);
    EXPECT_EQ(Count(log, "Zone-A"), 1) << "leave reaches the zone before any further step";
    EXPECT_EQ(Count(log, "A-Zone"), GetParam().moverHears ? 1 : 0);
    w.Frames(5);
    EXPECT_EQ(log.size(), GetParam().moverHears ? 2u : 1u) << "no second leave";
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsLeave,
    ::testing::Values(
        LeaveCase{"ColliderDisabled", [](test::TestWorld&, vt::Collider& c) { c.SetEnabled(false); }, true},
        LeaveCase{"ObjectDeactivated",
                  [](test::TestWorld&, vt::Collider& c) { c.GetGameObject().SetActive(false); }, false},
        LeaveCase{"ObjectDestroyed",
                  [](test::TestWorld& w, vt::Collider& c) { w->Destroy(c.GetGameObject()); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggers, AColliderSwitchedOffInItsOwnEnterCallbackLeavesEverySideBalanced) {
    // Two zones touched in the same step; the bullet leaves for the pool on its first enter and is fired
    // again far away at once. The second zone's pending enter is stale and must not arrive.
    auto& other = AddCollider<vt::BoxCollider>(w, "Zone2", {0.9f, 0, 0}, 0, true);
    Listen(other, log);
    auto& bullet = Mover("Bullet", {0.5f, 5, 0});
    auto& pool = bullet.GetGameObject().AddComponent<PoolOnHit>();
    pool.respawn = true;
    w.Frames(3);
    ASSERT_TRUE(log.empty());

    bullet.GetTransform().SetPosition({0.5f, 0, 0});
    w.Frames(10);
    EXPECT_EQ(pool.enters, 1);
    EXPECT_EQ(Count(log, "Zone+Bullet") + Count(log, "Zone2+Bullet"),
              Count(log, "Zone-Bullet") + Count(log, "Zone2-Bullet"))
        << "a zone that heard enter hears leave";
    EXPECT_LE(Count(log, "Zone+Bullet") + Count(log, "Zone2+Bullet"), 1);
}

TEST_F(PhysicsTriggers, AChildColliderReportsToItsBodyObjectToo) {
    auto& root = w.Create("Root");
    root.GetTransform().SetPosition({5, 0, 0});
    root.AddComponent<vt::Rigidbody>().isKinematic = true;
    auto& root_log = root.AddComponent<TriggerLog>();
    root_log.log = &log;
    auto& hitbox = AddCollider<vt::SphereCollider>(w, "Hitbox", {5, 1, 0}, 0, false, &root.GetTransform());
    Listen(hitbox, log);
    EXPECT_EQ(hitbox.AttachedRigidbody(), root.GetComponent<vt::Rigidbody>());
    w.Frames(3);

    root.GetTransform().SetPosition({0, -1, 0});  // brings the hitbox to the origin
    w.Frames(2);
    EXPECT_EQ(Count(log, "Zone+Hitbox"), 1);
    EXPECT_EQ(Count(log, "Hitbox+Zone"), 1);
    EXPECT_EQ(Count(log, "Root+Zone"), 1);
}

TEST_F(PhysicsTriggers, TwoTriggersDoNotCountAsInside) {
    auto& a = Mover("A", {0, 0, 0});
    a.isTrigger = true;
    w.Frames(5);
    EXPECT_TRUE(log.empty());
    a.isTrigger = false;  // a solid collider at the same spot does
    w.Frames(2);
    EXPECT_EQ(Count(log, "Zone+A"), 1);
}

}  // namespace
