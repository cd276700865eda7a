// A board or piece-grid position (x the column from the left, y the row from the top).
#pragma once

namespace lexora::block {

struct Vector2Int {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
};

}  // namespace lexora::block
