/*
 * Checks the matrix type against independent arithmetic. The parameterised tests run each pose
 * through quaternion math and compare the results, both for object transforms and for camera
 * views. The remaining tests fix the projection conventions and the fallback for a matrix without
 * an inverse, using points whose images can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/render/mat4.h"

namespace {

using vt::Mat4;
using vt::Quat;
using vt::Vec3;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct Pose {
    Vec3 t;
    Vec3 euler;
    Vec3 s;
};

class Mat4Poses : public ::testing::TestWithParam<Pose> {};

TEST_P(Mat4Poses, TrsMatchesQuaternionMathAndInvertsBack) {
    const Pose p = GetParam();
    const Quat q = Quat::Euler(p.euler);
    const Mat4 m = Mat4::TRS(p.t, q, p.s);
    const Vec3 local{0.3f, -1.2f, 2.5f};
    ExpectNear(m.MultiplyPoint(local), p.t + q * vt::Scale(p.s, local));
    // A vector takes rotation and scale but not the translation, unlike the point above.
    ExpectNear(m.MultiplyVector(local), q * vt::Scale(p.s, local));
    const Mat4 id = m * m.Inverse();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.At(r, c), r == c ? 1.0f : 0.0f, 1e-4f) << r << "," << c;
    }
}

TEST_P(Mat4Poses, ViewPutsTheEyeAtTheOriginLookingDownPlusZ) {
    const Pose p = GetParam();
    const Quat q = Quat::Euler(p.euler);
    const Mat4 view = Mat4::View(p.t, q);
    ExpectNear(view.MultiplyPoint(p.t), {});
    ExpectNear(view.MultiplyPoint(p.t + q * Vec3{0, 0, 4}), {0, 0, 4});
    ExpectNear(view.MultiplyPoint(p.t + q * Vec3{2, 0, 0}), {2, 0, 0});  // right stays right
    ExpectNear(view.MultiplyPoint(p.t + q * Vec3{0, 3, 0}), {0, 3, 0});  // up stays up
}

// The poses go from identity to uneven scales with turns about several axes, where a wrong
// multiplication order would show.
INSTANTIATE_TEST_SUITE_P(Poses, Mat4Poses,
                         ::testing::Values(Pose{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                                           Pose{{1, 2, 3}, {0, 90, 0}, {2, 2, 2}},
                                           Pose{{-4, 0.5f, 7}, {30, 200, 15}, {1, 3, 0.5f}},
                                           Pose{{0, 10, -5}, {80, 45, 0}, {0.2f, 1, 4}}));

TEST(Mat4, LookAtFacesTheTarget) {
    const Mat4 view = Mat4::LookAt({0, 5, -10}, {0, 0, 0});
    const Vec3 target = view.MultiplyPoint({0, 0, 0});
    EXPECT_NEAR(target.x, 0, 1e-4f);
    EXPECT_NEAR(target.y, 0, 1e-4f);
    // The eye is 5 up and 10 back, so the target lies sqrt(25 + 100), about 11.18, straight ahead.
    EXPECT_NEAR(target.z, std::sqrt(125.0f), 1e-4f);
    EXPECT_GT(view.MultiplyPoint({3, 0, 0}).x, 0);  // world +x is to the right seen from behind
}

TEST(Mat4, PerspectiveMapsTheFrustumOntoClipSpace) {
    const float aspect = 0.5f, nearClip = 0.1f, farClip = 100;
    const Mat4 p = Mat4::Perspective(60, aspect, nearClip, farClip);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, nearClip}).z, -1, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, farClip}).z, 1, 1e-3f);
    const float half = std::tan(30 * vt::kDeg2Rad) * 10;  // half height of the view at depth 10
    // At depth 10 the half height is about 5.77 and the half width 2.89. MultiplyPoint has to
    // divide by w for this corner to land on 1, 1.
    const Vec3 corner = p.MultiplyPoint({half * aspect, half, 10});
    EXPECT_NEAR(corner.x, 1, 1e-4f);
    EXPECT_NEAR(corner.y, 1, 1e-4f);
}

TEST(Mat4, OrthographicShowsItsSizeAboveAndBelow) {
    const Mat4 p = Mat4::Orthographic(5, 2, 1, 11);
    // Half height 5 times aspect 2 gives half width 10; depths 1 and 11 map to -1 and 1.
    ExpectNear(p.MultiplyPoint({10, 5, 1}), {1, 1, -1});
    ExpectNear(p.MultiplyPoint({-10, -5, 11}), {-1, -1, 1});
}

TEST(Mat4, SingularInverseGivesIdentity) {
    // Zero scale on y flattens space, so no true inverse exists.
    const Mat4 flat = Mat4::Scaling({1, 0, 1});
    EXPECT_EQ(flat.Inverse().m, Mat4::Identity().m);
}

}  // namespace
