#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/physics_test_util.h"

namespace {

using namespace physics_test;
using vt::Vec3;

// A bullet at 300 units per second covers 5 units a frame and 6 a physics step: far more than its own size
// or the obstacle's thickness. The sweep between steps must still report the crossing.
struct Obstacle {
    const char* name;
    void (*build)(test::TestWorld&);
};

class PhysicsFastMover : public ::testing::TestWithParam<Obstacle> {};

TEST_P(PhysicsFastMover, ABulletCrossingAnObstacleBetweenTwoStepsEntersAndLeavesIt) {
    test::TestWorld w;
    GetParam().build(w);
    std::vector<std::string> log;
    auto& bullet = AddCollider<vt::SphereCollider>(w, "Bullet", {0, 0, 0}, 0, true);
    bullet.radius = 0.05f;
    AddBody(bullet, true);
    Listen(bullet, log);
    bullet.GetGameObject().AddComponent<ConstantMover>().velocity = {0, 0, 300};

    w.Frames(4);  // the obstacle at z 2.5 is crossed within the first step
    const std::string enter = std::string("Bullet+") + GetParam().name;
    const std::string leave = std::string("Bullet-") + GetParam().name;
    ASSERT_EQ(std::count(log.begin(), log.end(), enter), 1) << "the bullet tunnelled through";
    EXPECT_EQ(std::count(log.begin(), log.end(), leave), 1);
    EXPECT_LT(std::find(log.begin(), log.end(), enter), std::find(log.begin(), log.end(), leave));
    EXPECT_GT(bullet.GetTransform().Position().z, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsFastMover,
    ::testing::Values(Obstacle{"Wall",
                               [](test::TestWorld& w) {
                                   auto& wall = AddCollider<vt::BoxCollider>(w, "Wall", {0, 0, 2.5f});
                                   wall.size = {4, 4, 0.1f};
                               }},
                      Obstacle{
                          "Enemy",
                          [](test::TestWorld& w) {
                              auto& enemy = AddCollider<vt::CapsuleCollider>(w, "Enemy", {0, -0.6f, 2.5f});
                              enemy.radius = 0.3f;
                              enemy.height = 1.8f;
                              AddBody(enemy, true);
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
