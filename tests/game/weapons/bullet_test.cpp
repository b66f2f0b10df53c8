// Bullet aim (single-shot and spread deviations) and flight.

#include "game/weapons/bullet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "support/test_world.h"

namespace game {
namespace {

// Checks the widest angle a bullet may stray from its target and then the heading and flight of
// real bullets. The table feeds the static MaxDeviation directly; the BulletTest fixture arms
// bullets through SetSettings and reads back their rotation and position. Accuracy works as an
// error, so 0 means a perfect single shot and larger values stray more. The spread angle counts
// for pellets of a multi-bullet shot, even at accuracy 0, while a single shot at accuracy 0
// ignores it.
struct DeviationCase {
    const char* name;
    float accuracy, distance;
    int bulletNum, totalBulletNum;
    float spreadAngle;
    float expected;
};

class BulletDeviationTest : public ::testing::TestWithParam<DeviationCase> {};

TEST_P(BulletDeviationTest, MaximumDeviation) {
    const DeviationCase& c = GetParam();
    const float m =
        Bullet::MaxDeviation(c.accuracy, c.distance, c.bulletNum, c.totalBulletNum, c.spreadAngle);
    // The expected 5.1395 is rounded to four decimals, an error of at most 0.00005, which fits
    // inside this tolerance.
    EXPECT_NEAR(m, c.expected, 1e-4f);
}

// A shotgun of six pellets and a 30° spread: 14.5° for the first pellet down to 12° for the last.
INSTANTIATE_TEST_SUITE_P(Cases, BulletDeviationTest,
                         ::testing::Values(DeviationCase{"Pellet0", 0, 10, 0, 6, 30, 14.5f},
                                           DeviationCase{"Pellet1", 0, 10, 1, 6, 30, 14},
                                           DeviationCase{"Pellet2", 0, 10, 2, 6, 30, 13.5f},
                                           DeviationCase{"Pellet3", 0, 10, 3, 6, 30, 13},
                                           DeviationCase{"Pellet4", 0, 10, 4, 6, 30, 12.5f},
                                           DeviationCase{"Pellet5", 0, 10, 5, 6, 30, 12},
                                           DeviationCase{"SinglePerfectAim", 0, 10, 0, 1, 30, 0},
                                           DeviationCase{"SingleOneAtTen", 1, 10, 0, 1, 30, 5.1395f},
                                           // A target at the muzzle: no 0 / 0 turning the heading into NaN.
                                           DeviationCase{"SingleAtZeroDistancePerfectAim", 0, 0, 0, 1, 0, 0},
                                           DeviationCase{"SingleAtZeroDistance", 1, 0, 0, 1, 0, 81}),
                         [](const auto& info) { return std::string(info.param.name); });

class BulletTest : public ::testing::Test {
protected:
    // Makes a new bullet on each call, so one test can draw many. The rotation must come before
    // SetSettings, which takes the muzzle's heading as it finds it. Yaw 200 is about 163° away
    // from the target's heading of 36.87°, so a bullet that kept it would stand out.
    Bullet& Armed(float accuracy, float distance, int bulletNum = 0, int total = 1, float spread = 0) {
        Bullet& b = w.Create("Bullet").AddComponent<Bullet>();
        b.GetTransform().SetRotation(vt::Quat::Euler(20, 200, 10));  // the muzzle's tilt is dropped
        b.SetSettings(false, &target.GetTransform(), 30, accuracy, distance, bulletNum, total, 7, spread);
        return b;
    }
    // The heading toward the target from the origin.
    float TargetHeading() const { return std::atan2(3.0f, 4.0f) * vt::kRad2Deg; }

    test::TestWorld w;
    // Declared after w because its initializer creates the object in w, and members are
    // initialized in the order of declaration. The target is 5 units up, so a bullet that aimed at
    // its height would tilt and fail the level checks.
    vt::GameObject& target = [this]() -> vt::GameObject& {
        vt::GameObject& t = w.Create("Target");
        t.GetTransform().SetPosition({3, 5, 4});
        return t;
    }();
};

TEST_F(BulletTest, PerfectAimFliesLevelAtTheTargetsHeading) {
    // Distance 5 is the length along the ground to the target: 3 across and 4 ahead.
    Bullet& b = Armed(0, 5);
    const vt::Vec3 e = b.GetTransform().EulerAngles();
    EXPECT_NEAR(e.y, TargetHeading(), 1e-3f);
    // Compared through DeltaAngle because a tiny negative tilt may read as nearly 360 instead of
    // nearly 0.
    EXPECT_NEAR(vt::DeltaAngle(e.x, 0), 0, 1e-3f);
    EXPECT_NEAR(vt::DeltaAngle(e.z, 0), 0, 1e-3f);
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(b.Damage, 7);
    EXPECT_EQ(b.Speed(), 30);
}

TEST_F(BulletTest, DeviationsStayInsideTheirBoundAndUseIt) {
    struct Case {
        float accuracy, distance;
        int num, total;
        float spread;
    };
    // The bounds are 5.1395° for the single shot and 14.5° and 12° for the first and last pellet.
    for (Case c : {Case{1, 10, 0, 1, 0}, Case{0, 10, 0, 6, 30}, Case{0, 10, 5, 6, 30}}) {
        const float bound = Bullet::MaxDeviation(c.accuracy, c.distance, c.num, c.total, c.spread);
        float widest = 0;
        for (int i = 0; i < 200; ++i) {
            Bullet& b = Armed(c.accuracy, c.distance, c.num, c.total, c.spread);
            const float deviation =
                std::fabs(vt::DeltaAngle(TargetHeading(), b.GetTransform().EulerAngles().y));
            EXPECT_LE(deviation, bound + 1e-3f);
            widest = std::max(widest, deviation);
        }
        // Guards against a deviation that is far too small, which the upper bound alone would
        // accept. For the 14.5° bound, one of the 200 bullets must stray more than 13.05° to
        // either side.
        EXPECT_GT(widest, 0.9f * bound) << "bound " << bound;
    }
}

TEST_F(BulletTest, WithoutATargetKeepsTheMuzzleHeading) {
    Bullet& b = w.Create("Bullet").AddComponent<Bullet>();
    b.GetTransform().SetRotation(vt::Quat::Euler(15, 120, 0));
    // With no target there is nothing to aim at: the yaw of 120 stays, and only the pitch of 15 is
    // dropped.
    b.SetSettings(true, nullptr, 30, 0, 10, 0, 1, 7, 0);
    EXPECT_NEAR(b.GetTransform().EulerAngles().y, 120, 1e-3f);
    EXPECT_NEAR(vt::DeltaAngle(b.GetTransform().EulerAngles().x, 0), 0, 1e-3f);
}

TEST_F(BulletTest, AnArmedBulletFliesForwardAtItsSpeedTimesItsFactorAndAnUnarmedOneWaits) {
    Bullet& idle = w.Create("Idle").AddComponent<Bullet>();
    Bullet& b = Armed(0, 5);
    b._overallSpeedKoef = 2;
    // Thirty frames make half a second, so the bullet covers 30 * 2 * 0.5 = 30 units.
    w.Frames(30);
    EXPECT_EQ(idle.GetTransform().Position(), vt::Vec3());
    // Kept as a copy, since the check at the end compares it with the position after the bullet is
    // switched off and on.
    const vt::Vec3 p = b.GetTransform().Position();
    EXPECT_NEAR(p.Length(), 30 * 2 * 0.5f, 1e-2f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    EXPECT_NEAR(std::atan2(p.x, p.z) * vt::kRad2Deg, TargetHeading(), 1e-3f);

    // Back in the pool (deactivated) it forgets its settings until armed again.
    b.GetGameObject().SetActive(false);
    // Switching the object on again does not arm it: the ten frames below must leave it where it
    // stopped.
    b.GetGameObject().SetActive(true);
    EXPECT_FALSE(b.IsActive());
    w.Frames(10);
    EXPECT_EQ(b.GetTransform().Position(), p);
}

}  // namespace
}  // namespace game
