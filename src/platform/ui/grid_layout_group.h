#pragma once
// Places the active children in a grid of equal cells, row by row from the top-left corner of this
// object's rectangle (its origin when it has no RectTransform), left to right. Each child is centred in
// its cell and takes the cell size. constraintCount fixes the number of columns; 0 fits as many columns
// as the rectangle's width holds (at least one), or puts every child in one row when there is no rectangle.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vt {

class GridLayoutGroup final : public Component {
    VT_TYPE(GridLayoutGroup, Component)

public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    int constraintCount = 0;

    // Runs before the first frame and after every frame's late callbacks; call it to lay out at once.
    void Layout();
    int Columns() const;

protected:
    void Start() override { Layout(); }
    void LateUpdate() override { Layout(); }
};

}  // namespace vt
