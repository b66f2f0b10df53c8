/*
 * Checks the camera's mapping between world and screen in both directions, and the choice of the
 * main camera. The parameterised tests repeat the same checks for several placements, with
 * perspective and orthographic projection, so they are phrased in the camera's own axes and not in
 * world axes. The remaining tests cover field of view, screen size and Camera::Main, each in a
 * world of its own.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "support/test_world.h"

namespace {

using vt::Camera;
using vt::Vec2;
using vt::Vec3;

// One camera placement; the name becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct View {
    const char* name;
    Vec3 position;
    Vec3 euler;
    bool orthographic;
};

class CameraViews : public ::testing::TestWithParam<View> {
protected:
    CameraViews() {
        const View v = GetParam();
        camera.GetTransform().SetPosition(v.position);
        camera.GetTransform().SetEulerAngles(v.euler);
        camera.orthographic = v.orthographic;
    }
    test::TestWorld w;
    Camera& camera = w.Create("Camera").AddComponent<Camera>();
};

TEST_P(CameraViews, PointAheadIsAtTheCentreAndRightIsRightUpIsUp) {
    const auto& t = camera.GetTransform();
    const Vec3 ahead = t.Position() + t.Forward() * 10;
    const Vec3 centre = camera.WorldToScreenPoint(ahead);
    // The screen is 1080 by 1920 here, so its centre is 540, 960. The z value is the distance
    // along the view direction, not a pixel.
    EXPECT_NEAR(centre.x, 540, 1e-2f);
    EXPECT_NEAR(centre.y, 960, 1e-2f);
    EXPECT_NEAR(centre.z, 10, 1e-3f);

    const Vec3 right = camera.WorldToScreenPoint(ahead + t.Right() * 2);
    EXPECT_GT(right.x, 600);
    EXPECT_NEAR(right.y, 960, 1e-2f);
    const Vec3 up = camera.WorldToScreenPoint(ahead + t.Up() * 2);
    // Screen y grows upwards: a point above the centre gets a larger y.
    EXPECT_GT(up.y, 1020);
    EXPECT_NEAR(up.x, 540, 1e-2f);
}

TEST_P(CameraViews, ScreenPointToRayRoundTrips) {
    // The centre, two opposite corners and two uneven points, so that swapped or mirrored axes
    // show up.
    for (Vec2 pixel : {Vec2{540, 960}, Vec2{0, 0}, Vec2{1080, 1920}, Vec2{200, 1500}, Vec2{900, 100}}) {
        const vt::Ray ray = camera.ScreenPointToRay(pixel);
        EXPECT_NEAR(ray.direction.Length(), 1, 1e-5f);
        const Vec3 fromNear = camera.WorldToScreenPoint(ray.origin);
        EXPECT_NEAR(fromNear.z, camera.nearClip, 1e-3f);  // the ray starts on the near plane
        // A point anywhere along the ray must land on the pixel the ray came from; 25 is just a
        // depth well past the near plane.
        const Vec3 back = camera.WorldToScreenPoint(ray.GetPoint(25));
        EXPECT_NEAR(back.x, pixel.x, 0.05f) << pixel.x << "," << pixel.y;
        EXPECT_NEAR(back.y, pixel.y, 0.05f) << pixel.x << "," << pixel.y;
        EXPECT_GT(back.z, fromNear.z);
    }
}

// The turned views catch mistakes that stay hidden while the camera's axes match the world's. The
// last one looks straight down without perspective.
INSTANTIATE_TEST_SUITE_P(Views, CameraViews,
                         ::testing::Values(View{"Origin", {0, 0, 0}, {0, 0, 0}, false},
                                           View{"FacingPlusX", {3, 1, -2}, {0, 90, 0}, false},
                                           View{"LookingDown", {0, 12, -12}, {40, 20, 0}, false},
                                           View{"Orthographic", {1, 5, 0}, {90, 0, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, WiderFieldOfViewPullsPointsTowardTheCentre) {
    test::TestWorld w;
    auto& camera = w.Create().AddComponent<Camera>();
    const float narrow = camera.WorldToScreenPoint({1, 0, 10}).x;
    camera.fieldOfView = 90;
    // With 90 degrees the point lands at about 636: 1 / 10 of the half height of 960 pixels is 96,
    // added to 540. A narrower view puts it further out.
    const float wide = camera.WorldToScreenPoint({1, 0, 10}).x;
    EXPECT_GT(narrow, wide);
    EXPECT_GT(wide, 540);
    // A 90 degree view shows as much height as depth: a point at the top edge is at the top pixel row.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 10, 10}).y, 1920, 1e-2f);
}

TEST(Camera, ScreenSizeComesFromTheInput) {
    test::TestWorld w;
    // The default size is portrait, so a landscape size shows that both the aspect and the centre
    // follow the input.
    w->GetInput().SetScreenSize({800, 600});
    auto& camera = w.Create().AddComponent<Camera>();
    EXPECT_FLOAT_EQ(camera.Aspect(), 800.0f / 600.0f);
    const Vec3 centre = camera.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(centre.x, 400, 1e-2f);
    EXPECT_NEAR(centre.y, 300, 1e-2f);
}

TEST(Camera, MainPrefersTheTaggedActiveCamera) {
    test::TestWorld w;
    EXPECT_EQ(Camera::Main(*w), nullptr);
    auto& first = w.Create("First").AddComponent<Camera>();
    auto& tagged = w.Create("Tagged");
    tagged.tag = "MainCamera";
    auto& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(*w), &main);
    // An inactive object loses its claim in spite of the tag, and the untagged camera steps in.
    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(*w), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(*w), nullptr);
    // The other camera stays disabled from here on, so nothing can take over once this one is
    // destroyed.
    tagged.SetActive(true);
    EXPECT_EQ(Camera::Main(*w), &main);
    w->Destroy(tagged);
    EXPECT_EQ(Camera::Main(*w), nullptr);  // gone at once, before the end of the frame
}

}  // namespace
