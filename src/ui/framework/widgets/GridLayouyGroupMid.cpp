/*
 * Places children in a grid and centres the last line when it is not full. The horizontal pass
 * gives each child its anchors and cell size; the vertical pass then asks CellPosition for each
 * place and sets both axes.
 */
#include "ui/framework/widgets/GridLayouyGroupMid.h"

#include <algorithm>

namespace lexora {

void GridLayouyGroupMid::SetLayoutHorizontal() {
    for (engine::RectTransform* child : rectChildren()) {
        // Only the anchors and the size change here; pivot and anchored position are passed back
        // as they were.
        child->Set({0, 1}, {0, 1}, child->Pivot(), child->AnchoredPosition(), cellSize);
    }
}

engine::Vec2 GridLayouyGroupMid::CellPosition(int i, int n) const {
    int columns = 1, rows = 1;
    CellCounts(n, &columns, &rows);
    const bool horizontalStart = startAxis == StartAxis::Horizontal;
    // The number of places in one line along the start axis, at least 1 because it is a divisor
    // below.
    const int k = std::max(1, horizontalStart ? columns : rows);
    // Rounds up: 7 children with 3 places a line need (7 + 2) / 3 = 3 lines.
    const int lines = (n + k - 1) / k;
    int usedColumns, usedRows;
    if (horizontalStart) {
        usedColumns = std::clamp(columns, 1, std::max(1, n));
        usedRows = std::clamp(rows, 1, std::max(1, lines));
    } else {
        usedRows = std::clamp(rows, 1, std::max(1, n));
        usedColumns = std::clamp(columns, 1, std::max(1, lines));
    }
    const float startX = GetStartOffset(0, usedColumns * cellSize.x + (usedColumns - 1) * spacing.x);
    const float startY = GetStartOffset(1, usedRows * cellSize.y + (usedRows - 1) * spacing.y);

    const int lastLine = n / k;
    const float shift = static_cast<float>(k * (lastLine + 1) - n) * 0.5f;
    const int line = i / k, place = i % k;
    float column = static_cast<float>(horizontalStart ? place : line);
    float row = static_cast<float>(horizontalStart ? line : place);
    const int corner = static_cast<int>(startCorner);
    // Odd corner values count columns from the other side, and values 2 and 3 do the same for
    // rows.
    const bool mirrorX = corner % 2 == 1, mirrorY = corner / 2 == 1;
    if (mirrorX) column = static_cast<float>(usedColumns - 1) - column;
    if (mirrorY) row = static_cast<float>(usedRows - 1) - row;
    if (line == lastLine) {
        // Toward the middle: on a mirrored axis the places run the other way.
        if (horizontalStart) column += mirrorX ? -shift : shift;
        else row += mirrorY ? -shift : shift;
    }
    return {startX + (cellSize.x + spacing.x) * column, startY + (cellSize.y + spacing.y) * row};
}

void GridLayouyGroupMid::SetLayoutVertical() {
    const auto& children = rectChildren();
    const int n = static_cast<int>(children.size());
    for (int i = 0; i < n; ++i) {
        engine::Vec2 p = CellPosition(i, n);
        // Both axes are set in this pass, since the horizontal pass assigns no positions.
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0, p.x, cellSize.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1, p.y, cellSize.y);
    }
}

}  // namespace lexora
