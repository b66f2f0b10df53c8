/*
 * Pins the conventions of the math types (angles in degrees, +z forward, +y up, a positive yaw
 * toward +x) and the range rules of the random generator. Rotations are mostly checked by turning
 * a vector and comparing the result within a tolerance.
 */
#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/core/random.h"

namespace {

void ExpectNear(vt::Vec3 a, vt::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Math, YawOfNinetyFacesPlusX) {
    ExpectNear(vt::Quat::Euler(0, 90, 0) * vt::Vec3::Forward(), {1, 0, 0});
    // Pitch down is positive x rotation: forward tips toward -y.
    ExpectNear(vt::Quat::Euler(90, 0, 0) * vt::Vec3::Forward(), {0, -1, 0});
}

TEST(Math, EulerRoundTripsInZeroTo360) {
    struct Case {
        vt::Vec3 in, out;
    };
    // Angles come back in 0 to 360: -10 becomes 350, -20 becomes 340 and 370 becomes 10.
    for (const Case& c : {Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, -20, 0}, {350, 340, 0}},
                          Case{{0, 370, 0}, {0, 10, 0}}, Case{{30, 200, 45}, {30, 200, 45}}}) {
        ExpectNear(vt::Quat::Euler(c.in).EulerAngles(), c.out);
    }
}

TEST(Math, LookRotationPointsForwardAtTarget) {
    vt::Quat q = vt::Quat::LookRotation({1, 0, 1});
    ExpectNear(q * vt::Vec3::Forward(), vt::Vec3{1, 0, 1}.Normalized());
    EXPECT_NEAR(q.EulerAngles().y, 45, 1e-3f);
}

TEST(Math, RotationsComposeAndTheInverseUndoes) {
    const vt::Vec3 v{1, 2, 3};
    for (vt::Vec3 e : {vt::Vec3{10, 20, 30}, vt::Vec3{-80, 170, 5}, vt::Vec3{0, 0, 90}}) {
        vt::Quat a = vt::Quat::Euler(e), b = vt::Quat::AngleAxis(40, {1, 1, 0});
        // The right-hand rotation applies first, so a * b means b and then a.
        ExpectNear((a * b) * v, a * (b * v));
        ExpectNear(a.Inverse() * (a * v), v);
    }
    // Twice a quarter turn about y is a half turn: forward to back.
    vt::Quat quarter = vt::Quat::AngleAxis(90, vt::Vec3::Up());
    ExpectNear(quarter * quarter * vt::Vec3::Forward(), {0, 0, -1});
    // A degenerate quaternion normalises to no rotation rather than to NaN.
    EXPECT_EQ(vt::Quat(0, 0, 0, 0).Normalized(), vt::Quat::Identity());
    // The length is the square root of 8, about 2.828, so each 2 becomes about 0.7071, the square
    // root of 0.5.
    vt::Quat n = vt::Quat(0, 2, 0, 2).Normalized();
    EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(n.w, std::sqrt(0.5f), 1e-6f);
}

TEST(Math, DeltaAngleTakesTheShortWay) {
    // 10 - 350 is -340, and a full turn more makes it 20.
    EXPECT_FLOAT_EQ(vt::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(vt::DeltaAngle(10, 350), -20);
    // Half of those 20 degrees on top of 350 gives 360; the result is not wrapped to 0.
    EXPECT_FLOAT_EQ(vt::LerpAngle(350, 10, 0.5f), 360);
}

TEST(Random, SameSeedSameSequenceAndRangesHoldTheirEnds) {
    vt::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU64(), b.NextU64());
    vt::Random r(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        // The integer range leaves out its upper end, so 0, 1 and 2 can occur; the float range
        // below may reach 2.0. Over 20000 draws, missing either end by chance is practically
        // impossible.
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawHigh |= v == 2;
        float f = r.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives back its bound.
    EXPECT_EQ(r.Range(5, 5), 5);
}

}  // namespace
