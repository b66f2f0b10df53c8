/*
 * Lays out five children in a grid and compares their local positions with values worked out by
 * hand. Layout runs either through a frame of the world or by a direct call to Layout(). The
 * column count comes from constraintCount when it is set and otherwise from the group's current
 * width.
 */
#include "platform/ui/grid_layout_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ui_fixture.h"

namespace {

using vt::Vec2;

class GridLayoutGroupTest : public test::UiFixture {
protected:
    void SetUp() override {
        auto& canvas = MakeCanvas();
        group = &MakeRect("Grid", canvas, {0, 0}, {300, 200});
        grid = &group->AddComponent<vt::GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 20};
        // Starts far from any cell and at the wrong size, so a child that the layout did not touch
        // is easy to recognize.
        for (int i = 0; i < 5; ++i) cells.push_back(&MakeRect("Cell", *group, {999, 999}, {1, 1}));
    }
    Vec2 At(int i) const {
        vt::Vec3 p = cells[i]->GetTransform().LocalPosition();
        return {p.x, p.y};
    }
    vt::GameObject* group = nullptr;
    vt::GridLayoutGroup* grid = nullptr;
    std::vector<vt::GameObject*> cells;
};

TEST_F(GridLayoutGroupTest, ActiveChildrenFillRowsFromTheTopLeftCorner) {
    grid->constraintCount = 2;
    cells[1]->SetActive(false);
    w.Frames(1);
    // Top-left corner (-150, 100); cells 100 x 50 with 10 x 20 gaps, centred in their cells.
    EXPECT_EQ(At(0), (Vec2{-100, 75}));
    // The second column: -150 + 100 + 10 + 50 = 10. Child 2 lands here because the inactive child
    // 1 uses up no cell.
    EXPECT_EQ(At(2), (Vec2{10, 75}));
    // The second row: 100 - 50 - 20 - 25 = 5.
    EXPECT_EQ(At(3), (Vec2{-100, 5}));
    EXPECT_EQ(At(4), (Vec2{10, 5}));
    EXPECT_EQ(At(1), (Vec2{999, 999}));  // an inactive child keeps its place and takes none
    EXPECT_EQ(cells[0]->GetComponent<vt::RectTransform>()->size, (Vec2{100, 50}));
}

TEST_F(GridLayoutGroupTest, WithoutAConstraintTheColumnsAreWhatTheWidthHolds) {
    struct Case {
        float width;
        int columns;
    };
    // Three columns need 3 * 100 + 2 * 10 = 320, so 300 holds two and 320 exactly three. A width
    // of 50 is less than one cell and still gives one column.
    for (Case c : {Case{300, 2}, Case{320, 3}, Case{50, 1}}) {
        group->GetComponent<vt::RectTransform>()->size.x = c.width;
        EXPECT_EQ(grid->Columns(), c.columns) << c.width;
    }
    // The width is still 50 here, so the constraint wins over what would fit.
    grid->constraintCount = 4;
    EXPECT_EQ(grid->Columns(), 4);
}

TEST_F(GridLayoutGroupTest, AChildPivotIsHonouredInsideItsCell) {
    grid->constraintCount = 1;
    cells[0]->GetComponent<vt::RectTransform>()->pivot = {0, 1};
    grid->Layout();
    // With its pivot at the top left, the child's position is the cell's corner, while its
    // rectangle still fills the cell around (-100, 75).
    EXPECT_EQ(At(0), (Vec2{-150, 100}));
    EXPECT_EQ(cells[0]->GetComponent<vt::RectTransform>()->CanvasRect().center, (Vec2{-100, 75}));
}

}  // namespace
