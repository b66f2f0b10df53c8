/*
 * Lays out the active children in a grid by writing their local positions and, where they have a
 * RectTransform, their sizes. Layout() takes the column count from Columns() and then walks the
 * children once, so sibling order decides the cells.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace vt {

VT_REFLECT(GridLayoutGroup) {
    type.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Method("Layout", &GridLayoutGroup::Layout);
}

int GridLayoutGroup::Columns() const {
    if (constraintCount > 0) return constraintCount;
    if (const auto* rect = GetComponent<RectTransform>()) {
        const float step = cellSize.x + spacing.x;
        if (step <= 0) return 1;
        // n cells need n * cell + (n - 1) * spacing, hence the spacing added to the width: 320
        // wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps a
        // rounding error from losing a column that fits exactly.
        return std::max(1, static_cast<int>(std::floor((rect->size.x + spacing.x) / step + 1e-4f)));
    }
    int active = 0;
    for (const Transform* child : GetTransform().Children())
        active += child->GetGameObject().ActiveSelf() ? 1 : 0;
    // At least one, since Layout() divides by the result.
    return std::max(1, active);
}

void GridLayoutGroup::Layout() {
    Vec2 topLeft;
    if (const auto* rect = GetComponent<RectTransform>()) {
        // Local positions are measured from the pivot: a centred pivot and size 200 x 100 put the
        // corner at (-100, 50).
        topLeft = {-rect->pivot.x * rect->size.x, (1 - rect->pivot.y) * rect->size.y};
    }
    const int columns = Columns();
    int index = 0;
    for (Transform* child : GetTransform().Children()) {
        // Inactive children take no index, so they leave no gap.
        if (!child->GetGameObject().ActiveSelf()) continue;
        const int row = index / columns, column = index % columns;
        ++index;
        Vec2 position = topLeft + Vec2{column * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                                       -(row * (cellSize.y + spacing.y) + cellSize.y * 0.5f)};
        if (auto* rect = child->GetComponent<RectTransform>()) {
            rect->size = cellSize;
            // The position is that of the child's pivot, not its centre: pivot x 0 in a cell 100
            // wide moves it 50 to the left.
            position =
                position + Vec2{(rect->pivot.x - 0.5f) * cellSize.x, (rect->pivot.y - 0.5f) * cellSize.y};
        }
        child->SetLocalPosition({position.x, position.y, child->LocalPosition().z});
    }
}

}  // namespace vt
