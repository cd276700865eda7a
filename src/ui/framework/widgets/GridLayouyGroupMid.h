// The grid layout with an incomplete last line centred: its cells are shifted by half the number of
// empty places of that line (toward the middle also when the start corner mirrors the axis).
#pragma once

#include "engine/ui/Layout.h"

namespace lexora {

class GridLayouyGroupMid : public engine::GridLayoutGroup {
public:
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // The top-left corner of child i's cell, from the group's top-left inner corner (x right, y down),
    // for n children; what SetLayoutVertical applies.
    engine::Vec2 CellPosition(int i, int n) const;
};

}  // namespace lexora
