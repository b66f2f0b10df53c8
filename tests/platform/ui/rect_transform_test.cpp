#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/ui/ui_fixture.h"

namespace {

using vt::Vec2;

class RectTransformTest : public test::UiFixture {};

TEST_F(RectTransformTest, TheCanvasRectFollowsPivotPositionScaleAndTurnOfEveryParent) {
    auto& canvas = MakeCanvas();
    canvas.GetTransform().SetLocalPosition({500, 500, 0});  // a canvas sits at the screen centre regardless
    auto& panel = w.Create("Panel", &canvas.GetTransform());
    panel.GetTransform().SetLocalPosition({100, 0, 0});
    panel.GetTransform().SetLocalScale({2, 2, 1});
    panel.GetTransform().SetLocalEulerAngles({0, 0, 90});
    auto& item = MakeRect("Item", panel, {10, 0}, {40, 20});
    auto* rect = item.GetComponent<vt::RectTransform>();
    rect->pivot = {0, 0.5f};  // its left edge sits at its position

    // In the panel: centre (30, 0), 40 x 20. Scaled: (60, 0), 80 x 40. Turned 90: (0, 60). Moved: (100, 60).
    vt::UiRect r = rect->CanvasRect();
    EXPECT_NEAR(r.center.x, 100, 1e-3f);
    EXPECT_NEAR(r.center.y, 60, 1e-3f);
    EXPECT_NEAR(r.size.x, 80, 1e-3f);
    EXPECT_NEAR(r.size.y, 40, 1e-3f);
    EXPECT_NEAR(r.rotationDegrees, 90, 1e-3f);
    // Turned, the rectangle stands upright: 40 wide and 80 tall.
    EXPECT_TRUE(rect->ContainsScreenPoint({115, 95}));
    EXPECT_FALSE(rect->ContainsScreenPoint({135, 60}));
    EXPECT_EQ(rect->GetCanvas(), canvas.GetComponent<vt::Canvas>());
}

TEST_F(RectTransformTest, AZeroScaleGivesAnEmptyRectangle) {
    auto& canvas = MakeCanvas();
    auto& item = MakeRect("Item", canvas, {0, 0}, {40, 20});
    item.GetTransform().SetLocalScale({0, 0, 1});
    vt::UiRect r = item.GetComponent<vt::RectTransform>()->CanvasRect();
    EXPECT_EQ(r.size, (Vec2{0, 0}));
    EXPECT_FALSE(r.Contains({5, 5}));
}

}  // namespace
