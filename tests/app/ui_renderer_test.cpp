/*
 * Draws canvas images and texts with no camera in the scene and checks the pixels read back. The
 * fixture makes a canvas, AddElement hangs a rectangle of a given size under it, and PixelIn turns
 * a point in 0..1 of such a rectangle into a pixel of the target. Where nothing is drawn the
 * renderer's own background shows, so kNoCamera stands for an empty spot. Fills and text alignment
 * run one body over a table of cases; the text tests scan the whole picture for ink, because the
 * exact glyph pixels depend on the font.
 */
#include "app/render_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace test {
namespace {

using Fill = vt::Image::FillMethod;

constexpr Rgb kNoCamera{48, 77, 120};  // the renderer's own background when the scene has no camera

// Compares channel by channel. The default of 3 absorbs rounding in blending; the text tests pass
// 40 to take in slightly softened ink.
bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class UiRenderTest : public RenderTest {
protected:
    // Screen pixels per canvas unit: the 1080 x 1920 canvas fills the 270 x 480 target.
    static constexpr float kScale = 0.25f;

    // Positions count from the canvas centre with y up. The rectangle is added and sized before T,
    // so the drawn component finds it in place.
    template <class T>
    T& AddElement(vt::Vec2 canvasPosition, vt::Vec2 size) {
        vt::GameObject& o = world.Create("Element", &canvas_.GetTransform());
        o.GetTransform().SetLocalPosition({canvasPosition.x, canvasPosition.y, 0});
        o.AddComponent<vt::RectTransform>().size = size;
        return o.AddComponent<T>();
    }
    // A point given in 0..1 of an element's rectangle, in screen pixels.
    static Rgb PixelIn(const app::RgbaImage& image, vt::Vec2 canvasCenter, vt::Vec2 size, vt::Vec2 at) {
        // The centre of a 200 x 200 element at (-270, 480) becomes (-67.5, 120) after scaling,
        // then (67.5, 360) from the bottom-left corner, so pixel (67, 360) is read.
        const vt::Vec2 p =
            (canvasCenter + vt::Vec2{(at.x - 0.5f) * size.x, (at.y - 0.5f) * size.y}) * kScale +
            vt::Vec2{kWidth / 2.0f, kHeight / 2.0f};
        return PixelAt(image, static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // A reference has to be bound during construction, hence the lambda run on the spot. The base
    // fixture's world already exists by then, while SetUp has yet to run.
    vt::GameObject& canvas_ = [this]() -> vt::GameObject& {
        vt::GameObject& c = world.Create("Canvas");
        c.AddComponent<vt::Canvas>();
        return c;
    }();
};

TEST_F(UiRenderTest, ImageDrawsItsColourWhereTheCanvasPlacesIt) {
    auto& image = AddElement<vt::Image>({-270, 480}, {200, 200});
    image.color = {0, 1, 0, 1};
    const app::RgbaImage shot = Render();
    EXPECT_TRUE(Near(PixelIn(shot, {-270, 480}, {200, 200}, {0.5f, 0.5f}), {0, 255, 0}));
    EXPECT_TRUE(Near(PixelIn(shot, {-270, 480}, {200, 200}, {0.1f, 0.9f}), {0, 255, 0}));
    // 1.3 is 0.8 * 200 = 160 units from the centre, 60 past the edge or 15 pixels on screen, so a
    // misplaced or oversized image would be caught.
    EXPECT_TRUE(Near(PixelIn(shot, {-270, 480}, {200, 200}, {1.3f, 0.5f}), kNoCamera));
    EXPECT_TRUE(Near(PixelIn(shot, {-270, 480}, {200, 200}, {0.5f, -0.3f}), kNoCamera));
}

TEST_F(UiRenderTest, HalfTransparentImageBlendsWithWhatIsBehind) {
    auto& image = AddElement<vt::Image>({0, 0}, {400, 400});
    image.color = {1, 1, 1, 0.5f};
    const Rgb p = PixelIn(Render(), {0, 0}, {400, 400}, {0.5f, 0.5f});
    // White at half strength over 48, 77, 120 gives 151, 166, 187 in whole numbers.
    EXPECT_TRUE(Near(p, {(255 + kNoCamera.r) / 2, (255 + kNoCamera.g) / 2, (255 + kNoCamera.b) / 2}));
}

TEST_F(UiRenderTest, SpriteKeepsItsCornersInPlace) {
    // Two by two pixels: red, green on top; blue, white below.
    app::RgbaImage sprite{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
    // The world was made with this folder as its content path, so the picture must be on disk here
    // before it is loaded by its relative name.
    std::filesystem::create_directories(content.Path() / "sprites");
    ASSERT_TRUE(sprite.WritePng(content.Path() / "sprites" / "corners.png"));
    auto& image = AddElement<vt::Image>({0, 0}, {400, 400});
    image.sprite = world->GetAssets().Load<vt::Sprite>("sprites/corners.png");
    ASSERT_TRUE(image.sprite);
    const app::RgbaImage shot = Render();
    // The sprite's pixel centres lie at 0.25 and 0.75. Points at 0.2 and 0.8 are outside them,
    // away from the middle, where smoothing would mix neighbouring colours.
    EXPECT_TRUE(Near(PixelIn(shot, {0, 0}, {400, 400}, {0.2f, 0.8f}), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelIn(shot, {0, 0}, {400, 400}, {0.8f, 0.8f}), {0, 255, 0}));
    EXPECT_TRUE(Near(PixelIn(shot, {0, 0}, {400, 400}, {0.2f, 0.2f}), {0, 0, 255}));
    EXPECT_TRUE(Near(PixelIn(shot, {0, 0}, {400, 400}, {0.8f, 0.2f}), {255, 255, 255}));
}

TEST_F(UiRenderTest, LaterSiblingDrawsOverEarlier) {
    AddElement<vt::Image>({0, 0}, {400, 400}).color = {1, 0, 0, 1};
    AddElement<vt::Image>({0, 0}, {200, 200}).color = {0, 0, 1, 1};
    const app::RgbaImage shot = Render();
    EXPECT_TRUE(Near(PixelIn(shot, {0, 0}, {400, 400}, {0.5f, 0.5f}), {0, 0, 255}));
    // 0.1 is 160 units left of the centre, past the blue square's half width of 100, so the red
    // one still shows.
    EXPECT_TRUE(Near(PixelIn(shot, {0, 0}, {400, 400}, {0.1f, 0.5f}), {255, 0, 0}));
}

struct FillCase {
    const char* name;
    Fill method;
    // Where the fill starts: 0 is left or bottom and 1 right or top for the straight fills; for
    // the radial one 0 is the bottom and 2 the top.
    int origin;
    float amount;
    vt::Vec2 filled, empty;  // points in 0..1 of the rectangle
};
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class FillTest : public UiRenderTest, public ::testing::WithParamInterface<FillCase> {};

// A case needs an amount above 0 here, since its filled point must be red.
TEST_P(FillTest, DrawsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    auto& bar = AddElement<vt::Image>({0, 0}, {400, 400});
    bar.color = {1, 0, 0, 1};
    bar.fillMethod = c.method;
    bar.fillOrigin = c.origin;
    bar.fillAmount = c.amount;
    const app::RgbaImage shot = Render();
    EXPECT_TRUE(Near(PixelIn(shot, {0, 0}, {400, 400}, c.filled), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelIn(shot, {0, 0}, {400, 400}, c.empty), kNoCamera));
}

// The nearly full bar ends at 0.9 and is read at 0.85 and 0.95, each 20 units or 5 pixels from the
// edge. Half a turn clockwise from the top covers the right side, hence 0.8 filled and 0.2 empty.
INSTANTIATE_TEST_SUITE_P(
    Ui, FillTest,
    ::testing::Values(
        FillCase{"HalfFromLeft", Fill::Horizontal, 0, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        FillCase{"HalfFromRight", Fill::Horizontal, 1, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
        FillCase{"NearlyFullFromLeft", Fill::Horizontal, 0, 0.9f, {0.85f, 0.5f}, {0.95f, 0.5f}},
        FillCase{"HalfFromBottom", Fill::Vertical, 0, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
        FillCase{"HalfFromTop", Fill::Vertical, 1, 0.5f, {0.5f, 0.75f}, {0.5f, 0.25f}},
        // Clockwise from the bottom: a quarter is the lower left, three quarters leave the lower right.
        FillCase{"RadialQuarter", Fill::Radial360, 0, 0.25f, {0.3f, 0.3f}, {0.3f, 0.7f}},
        FillCase{"RadialThreeQuarters", Fill::Radial360, 0, 0.75f, {0.7f, 0.7f}, {0.7f, 0.3f}},
        FillCase{"RadialHalfFromTop", Fill::Radial360, 2, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

struct AlignCase {
    const char* name;
    vt::Text::TextAlign alignment;
    float anchor;  // 0 left, 0.5 centre, 1 right: this point of the ink meets the same point of the rectangle
};
void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.name;
}

class TextTest : public UiRenderTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextTest, InkSitsInsideTheRectangleOnItsAlignedSide) {
    const vt::Vec2 at{0, -480}, size{800, 300};
    auto& text = AddElement<vt::Text>(at, size);
    text.text = "HHH";
    text.fontSize = 160;
    text.alignment = GetParam().alignment;
    const app::RgbaImage shot = Render();

    // Screen box of the rectangle.
    const int left = static_cast<int>((at.x - size.x / 2) * kScale + kWidth / 2.0f);
    // With these values the box runs from x 35 to 235 and from y 82 to 157, the halves cut off.
    const int right = static_cast<int>((at.x + size.x / 2) * kScale + kWidth / 2.0f);
    const int bottom = static_cast<int>((at.y - size.y / 2) * kScale + kHeight / 2.0f);
    const int top = static_cast<int>((at.y + size.y / 2) * kScale + kHeight / 2.0f);
    // The ink's bounds start crossed, beyond either side of the picture, so the first pixel found
    // sets both.
    int inside = 0, outside = 0, inkLeft = kWidth, inkRight = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!Near(PixelAt(shot, x, y), {255, 255, 255}, 40)) continue;
            if (x >= left && x <= right && y >= bottom && y <= top) {
                ++inside;
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            } else {
                ++outside;
            }
        }
    }
    EXPECT_EQ(outside, 0);
    // Stops the test here, since the bounds mean nothing when hardly any ink was found.
    ASSERT_GT(inside, 150);
    // Picks the point to compare: with 0 the left edges, with 0.5 the middles and with 1 the right
    // edges, so the box's side is 35, 135 or 235.
    const float f = GetParam().anchor;
    // Within the glyphs' side bearings.
    EXPECT_NEAR(inkLeft + (inkRight - inkLeft) * f, left + (right - left) * f, 6);
    // The ink must stay under 150 of the box's 200 pixels. Text filling the box would pass the
    // check above whatever its alignment.
    EXPECT_LT(inkRight - inkLeft, (right - left) * 3 / 4);
}

// A text scales with its parent, as the hints of the guided lesson do when they swap: half the size at
// half the scale, and nothing at all at scale 0.
TEST_F(UiRenderTest, TextScalesWithItsParent) {
    // Only this panel is scaled later; the text's own transform and font size stay as they are, so
    // a change in width has to come down from the parent.
    vt::GameObject& panel = world.Create("Panel", &canvas_.GetTransform());
    panel.AddComponent<vt::RectTransform>().size = {800, 300};
    vt::GameObject& o = world.Create("Text", &panel.GetTransform());
    o.AddComponent<vt::RectTransform>().size = {800, 300};
    auto& text = o.AddComponent<vt::Text>();
    text.text = "HHH";
    text.fontSize = 160;
    // Sets the scale outright and draws anew, so a result does not depend on the calls before it.
    const auto inkWidth = [&](float s) {
        panel.GetTransform().SetLocalScale({s, s, 1});
        const app::RgbaImage shot = Render();
        int left = kWidth, right = -1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (!Near(PixelAt(shot, x, y), {255, 255, 255}, 40)) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        // With no ink the bounds stay crossed, 270 and -1, and the width is 0. Otherwise both end
        // columns count, hence the + 1.
        return right < left ? 0 : right - left + 1;
    };
    const int full = inkWidth(1);
    // Without this floor a text that never draws would pass the checks below, as half of nothing
    // is nothing.
    ASSERT_GT(full, 20);
    // Three pixels allow for glyph edges rounding differently at the smaller size.
    EXPECT_NEAR(inkWidth(0.5f), full / 2.0, 3);
    EXPECT_EQ(inkWidth(0), 0);
}

INSTANTIATE_TEST_SUITE_P(Ui, TextTest,
                         ::testing::Values(AlignCase{"Left", vt::Text::TextAlign::Left, 0},
                                           AlignCase{"Center", vt::Text::TextAlign::Center, 0.5f},
                                           AlignCase{"Right", vt::Text::TextAlign::Right, 1}),
                         [](const ::testing::TestParamInfo<AlignCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace test
