/*
 * Draws small scenes of boxes, other shapes, sprites, text and particles and judges them by the
 * pixels read back. A test fills the fixture's world, places a camera with AddCamera, calls Render
 * and looks at single pixels or counts those near a colour. Lit surfaces are matched loosely,
 * since light changes their shade, while the background must match within 1. Two parameterised
 * suites run one body over a table: one is given a function that adds the component, the other a
 * bar's fill settings with a point that should be drawn and one that should not.
 */
#include <functional>

#include "app/render_fixture.h"
#include "platform/camera/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/particle_effect.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_mesh.h"

namespace test {
namespace {

// AddCamera sets 0.2, 0.4, 0.6, which times 255 gives 51, 102, 153.
constexpr Rgb kBackground{51, 102, 153};  // the test camera's background
const vt::Color kMagenta{1, 0, 1, 1};

// The bounds are wide because a lit face can come out much darker than its colour; only the
// dominant channel matters.
bool IsRed(Rgb p) {
    return p.r > 100 && p.g < 30 && p.b < 30;
}
bool IsBlue(Rgb p) {
    return p.b > 100 && p.r < 30 && p.g < 30;
}
int Brightness(Rgb p) {
    return p.r + p.g + p.b;
}

// The renderer is returned so that a test can go on to change its shape, shadow or emission.
vt::MeshRenderer& AddBox(TestWorld& world, vt::Vec3 at, vt::Vec3 size, vt::Color color) {
    vt::GameObject& o = world.Create("Box");
    o.GetTransform().SetPosition(at);
    auto& r = o.AddComponent<vt::MeshRenderer>();
    r.size = size;
    r.color = color;
    return r;
}

TEST_F(RenderTest, NearBoxHidesFarOneAndBackgroundShowsAround) {
    AddCamera({0, 0, -6}, {0, 0, 0});
    AddBox(world, {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
    // Added second, so painting in order of creation would leave blue in the middle. Its front is
    // 9.5 from the camera and the red one's 5.5, so the half widths seen are 1.5 / 9.5 = 0.16
    // against 0.5 / 5.5 = 0.09.
    AddBox(world, {0, 0, 4}, {3, 3, 1}, {0, 0, 1, 1});
    const app::RgbaImage image = Render();

    EXPECT_TRUE(IsRed(PixelAt(image, kWidth / 2, kHeight / 2)));
    // The far box is larger on screen than the near one: blue shows beside the red.
    EXPECT_TRUE(IsBlue(PixelAt(image, kWidth / 2 + 45, kHeight / 2)));
    const Rgb corner = PixelAt(image, 2, 2);
    EXPECT_NEAR(corner.r, kBackground.r, 1);
    EXPECT_NEAR(corner.g, kBackground.g, 1);
    EXPECT_NEAR(corner.b, kBackground.b, 1);
}

TEST_F(RenderTest, CameraOffToTheSideDoesNotSeeTheBox) {
    AddCamera({0, 0, -6}, {0, 0, -12});  // looking away
    AddBox(world, {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
    // The count must equal all 270 * 480 = 129600 pixels, so even one stray pixel fails.
    EXPECT_EQ(CountNear(Render(), kBackground, 1), kWidth * kHeight);
}

TEST_F(RenderTest, RaisedShapeDarkensTheGroundBelowItOnlyWhenCastingShadow) {
    vt::Camera& camera = AddCamera({0, 4, -6}, {0, 0, 0});
    // Centred at -0.05 and 0.1 thick, so its top lies at y = 0, the height of the points measured
    // below.
    AddBox(world, {0, -0.05f, 0}, {12, 0.1f, 12}, vt::Color::White());
    // Raised far enough to leave the ground under it in view: the line from the camera to the
    // origin passes about 1 unit from the ball's centre.
    auto& ball = AddBox(world, {0, 1.2f, 0}, {1, 1, 1}, {0.8f, 0.8f, 0.2f, 1});
    ball.shape = vt::PrimitiveShape::Sphere;
    auto groundAt = [&](const app::RgbaImage& image, vt::Vec3 point) {
        // The fixture gave the input the target's size, so the projected point is already in the
        // pixels PixelAt takes, with y up.
        const vt::Vec3 p = camera.WorldToScreenPoint(point);
        return Brightness(PixelAt(image, static_cast<int>(p.x), static_cast<int>(p.y)));
    };
    for (bool castShadow : {true, false}) {
        SCOPED_TRACE(castShadow);
        ball.castShadow = castShadow;
        const app::RgbaImage image = Render();
        // The point 3 units to the side is the reference for open ground, so the test needs no
        // absolute brightness. If it sums to 600, the shadowed point must stay below 510; without
        // a shadow the two may differ by 6.
        const int below = groundAt(image, {0, 0, 0}), clear = groundAt(image, {3, 0, 0});
        if (castShadow)
            EXPECT_LT(below, clear * 85 / 100);
        else
            EXPECT_NEAR(below, clear, 6);
    }
}

struct Drawable {
    const char* name;
    // Returns the base type, which is enough for the test to switch any of the kinds off.
    std::function<vt::Component&(TestWorld&)> add;
};
// GoogleTest finds this by the argument's type and prints the name instead of the struct's raw
// bytes.
void PrintTo(const Drawable& d, std::ostream* os) {
    *os << d.name;
}

class DrawableTest : public RenderTest, public ::testing::WithParamInterface<Drawable> {};

// Every kind of scene renderable shows up in its colour in front of the camera, and not once disabled.
TEST_P(DrawableTest, DrawsInItsColourWhileEnabled) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    vt::Component& drawable = GetParam().add(world);
    // Particles need time to be emitted before there is anything to draw.
    world.Advance(0.3);
    const app::RgbaImage shown = Render();
    // Tolerance 90 accepts red and blue from 165 and green up to 90. Forty pixels is a low bar, so
    // that thin letters and scattered sparks can reach it too.
    EXPECT_GT(CountNear(shown, {255, 0, 255}, 90), 40);
    // The object stays active, so this shows that the renderer heeds the component's own switch.
    drawable.SetEnabled(false);
    EXPECT_EQ(CountNear(Render(), {255, 0, 255}, 90), 0);
}

vt::Component& AddShape(TestWorld& w, vt::PrimitiveShape shape, vt::Vec3 euler = {}) {
    auto& r = AddBox(w, {0, 0, 0}, {1, 1, 1}, kMagenta);
    r.shape = shape;
    r.GetTransform().SetEulerAngles(euler);
    r.emissionColor = {0.4f, 0, 0.4f, 1};  // full colour on every face, whatever the light
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Scene, DrawableTest,
    ::testing::Values(
        Drawable{"Box", [](TestWorld& w) -> vt::Component& { return AddShape(w, vt::PrimitiveShape::Box); }},
        Drawable{"Sphere",
                 [](TestWorld& w) -> vt::Component& { return AddShape(w, vt::PrimitiveShape::Sphere); }},
        Drawable{"Capsule",
                 [](TestWorld& w) -> vt::Component& { return AddShape(w, vt::PrimitiveShape::Capsule); }},
        Drawable{"Cylinder",
                 [](TestWorld& w) -> vt::Component& { return AddShape(w, vt::PrimitiveShape::Cylinder); }},
        // Planes are one-sided: turned to face the camera.
        Drawable{"Plane",
                 [](TestWorld& w) -> vt::Component& {
                     // A turn of -90 degrees about x brings the upward face round to -z, where the
                     // camera stands.
                     return AddShape(w, vt::PrimitiveShape::Plane, {-90, 0, 0});
                 }},
        Drawable{"Sprite",
                 [](TestWorld& w) -> vt::Component& {
                     auto& s = w.Create("Sprite").AddComponent<vt::SpriteRenderer>();
                     s.color = kMagenta;
                     return s;
                 }},
        Drawable{"TextMesh",
                 [](TestWorld& w) -> vt::Component& {
                     auto& t = w.Create("Label").AddComponent<vt::TextMesh>();
                     t.text = "HI";
                     t.color = kMagenta;
                     return t;
                 }},
        Drawable{"Particles",
                 [](TestWorld& w) -> vt::Component& {
                     auto& p = w.Create("Sparks").AddComponent<vt::ParticleEffect>();
                     p.color = kMagenta;
                     p.rate = 60;
                     p.loop = true;
                     return p;
                 }}),
    [](const ::testing::TestParamInfo<Drawable>& info) { return std::string(info.param.name); });

using Fill = vt::SpriteRenderer::FillMethod;

struct SpriteFillCase {
    const char* name;
    Fill method;
    // The end the fill grows from: 0 is the left or the bottom, 1 the right.
    int origin;
    float amount;
    vt::Vec2 filled, empty;  // points in 0..1 of the sprite, seen from the front: x right, y up
};
void PrintTo(const SpriteFillCase& c, std::ostream* os) {
    *os << c.name;
}

class SpriteFillTest : public RenderTest, public ::testing::WithParamInterface<SpriteFillCase> {};

// A bar in the scene (an enemy's health) shows only its filled part, like a screen image's fill.
TEST_P(SpriteFillTest, DrawsOnlyTheFilledPart) {
    const SpriteFillCase& c = GetParam();
    const vt::Camera& camera = AddCamera({0, 0, -5}, {0, 0, 0});
    auto& bar = world.Create("Bar").AddComponent<vt::SpriteRenderer>();
    bar.size = {2, 1};
    bar.color = {1, 0, 0, 1};
    bar.fillMethod = c.method;
    bar.fillOrigin = c.origin;
    bar.fillAmount = c.amount;
    const app::RgbaImage shot = Render();
    // Goes from the sprite's 0..1 to the world and then to the screen; the bar stands at the
    // origin. On a 2 x 1 bar, (0.25, 0.5) is the world point (-0.5, 0, 0).
    auto at = [&](vt::Vec2 p) {
        const vt::Vec3 s =
            camera.WorldToScreenPoint({(p.x - 0.5f) * bar.size.x, (p.y - 0.5f) * bar.size.y, 0});
        return PixelAt(shot, static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // An emptied bar has no filled part, so there even the point at its very start must not be
    // red.
    EXPECT_EQ(IsRed(at(c.filled)), c.amount > 0);
    EXPECT_FALSE(IsRed(at(c.empty)));
}

// "Whole" has an amount of 0.2 that Fill::None must ignore: it is red at 0.9, and its empty point
// at 1.2 lies outside the sprite. The fifth ends at x = 0.2, between its points at 0.1 and 0.3.
INSTANTIATE_TEST_SUITE_P(
    Scene, SpriteFillTest,
    ::testing::Values(SpriteFillCase{"Whole", Fill::None, 0, 0.2f, {0.9f, 0.5f}, {1.2f, 0.5f}},
                      SpriteFillCase{"HalfFromLeft", Fill::Horizontal, 0, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
                      SpriteFillCase{"FifthFromLeft", Fill::Horizontal, 0, 0.2f, {0.1f, 0.5f}, {0.3f, 0.5f}},
                      SpriteFillCase{
                          "HalfFromRight", Fill::Horizontal, 1, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
                      SpriteFillCase{"HalfFromBottom", Fill::Vertical, 0, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
                      SpriteFillCase{"Emptied", Fill::Horizontal, 0, 0, {0.02f, 0.5f}, {0.5f, 0.5f}}),
    [](const ::testing::TestParamInfo<SpriteFillCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
