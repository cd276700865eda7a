// The pure parts of a piece's drag: where the dragged piece lands on the board, how a shape is centred
// in its 5 by 5 grid, whether it is over the hold slot, and the tap-or-drag decision of a press.
//
// Units: a board cell follows the next every CELL_INTERVAL (100) units; a dragged piece is drawn
// PUZZLE_MOVE_OFFSET (150) units above the finger, its cells centred on it sideways.
#pragma once

#include "engine/Math.h"
#include "engine/tween/Ease.h"
#include "minigames/block/Vector2Int.h"

namespace lexora::block {

struct DragGeometry {
    static constexpr float CELL_INTERVAL = 100;
    static constexpr float PUZZLE_MOVE_OFFSET = 150;
    static constexpr int GRID_SIZE = 5;
    static constexpr int BOARD_SIZE = 8;

    // The board cell of the top-left corner of a W by H shape dragged with the finger at p, p in board
    // units from the board's top-left corner, x to the right and y upward; (-1, -1) off the board.
    static Vector2Int PositionInChessboard(engine::Vec2 p, int width, int height) {
        const float x = p.x - (static_cast<float>(width) - 1) * 0.5f * CELL_INTERVAL;
        if (x <= 0) return {-1, -1};
        const float y = p.y + PUZZLE_MOVE_OFFSET + (static_cast<float>(height) - 0.5f) * CELL_INTERVAL;
        if (y >= 0) return {-1, -1};
        const int column = static_cast<int>(x / CELL_INTERVAL);
        const int row = static_cast<int>(-y / CELL_INTERVAL);
        if (column > BOARD_SIZE - 1 || row > BOARD_SIZE - 1) return {-1, -1};
        return {column, row};
    }

    // The left and top padding that centre a W by H shape in the 5 by 5 grid, in whole units.
    static Vector2Int CenterPadding(int width, int height) {
        return {static_cast<int>((GRID_SIZE - width) * CELL_INTERVAL * 0.5f), static_cast<int>((GRID_SIZE - height) * CELL_INTERVAL * 0.5f)};
    }

    // Whether one of a dragged shape's cell centres lies inside the slot's rectangle, q the finger in
    // the slot's own space (y upward); filled(cx, cy) answers the shape's cells.
    template <class Filled>
    static bool IsPuzzleEnterHolder(engine::Vec2 q, int width, int height, const engine::Rect& slot, Filled filled) {
        for (int cy = 0; cy < height; ++cy) {
            for (int cx = 0; cx < width; ++cx) {
                if (!filled(cx, cy)) continue;
                const float x = q.x - (static_cast<float>(width) - 1) * 0.5f * CELL_INTERVAL + static_cast<float>(cx) * CELL_INTERVAL;
                const float y = q.y + PUZZLE_MOVE_OFFSET + (static_cast<float>(height) - 0.5f) * CELL_INTERVAL - static_cast<float>(cy) * CELL_INTERVAL;
                if (x >= slot.x && x <= slot.x + slot.width && y >= slot.y && y <= slot.y + slot.height) return true;
            }
        }
        return false;
    }
};

// The pop-in of a new round: each piece grows from nothing to its size in 0.2 s with an overshoot, slot
// 2 at once, slot 1 0.1 s later, slot 0 0.2 s later.
struct RoundPopIn {
    static constexpr float kSeconds = 0.2f;
    static constexpr float kStepSeconds = 0.1f;
    static float Delay(int slot, int slots) { return static_cast<float>(slots - 1 - slot) * kStepSeconds; }
    // The piece's scale, relative to its rest, t seconds after the round began.
    static float ScaleAt(float t, int slot, int slots) {
        const float p = (t - Delay(slot, slots)) / kSeconds;
        if (p <= 0) return 0;
        return p >= 1 ? 1 : engine::EaseValue(engine::Ease::OutBack, p);
    }
    static float Seconds(int slots) { return Delay(0, slots) + kSeconds; }
};

// A press on a piece: a tap when taps are possible (the rotate mode on a piece that can turn) and the
// finger lifts within DRAG_WAIT_SECONDS without moving; a drag otherwise. A press where taps are not
// possible starts the drag at once. Every release also counts as a tap (the caller turns the piece only
// in rotate mode).
class TapDragTracker {
public:
    static constexpr float DRAG_WAIT_SECONDS = 0.3f;

    // True when the drag begins with this press.
    bool Down(bool canClick) {
        mPointerDown = true;
        mTimer = 0;
        mIsDrag = false;
        if (!canClick) return Begin();
        return false;
    }
    // A frame of the press; true when the drag begins now.
    bool Tick(float deltaSeconds) {
        if (!mPointerDown || mIsDrag) return false;
        mTimer += deltaSeconds;
        return mTimer >= DRAG_WAIT_SECONDS && Begin();
    }
    // A move of the finger; true when the drag begins with it (the drag callback follows in any case).
    bool Move() { return mPointerDown && !mIsDrag && Begin(); }
    // The release; true when a drag had begun (its end runs, then the tap).
    bool Up() {
        const bool dragged = mPointerDown && mIsDrag;
        mPointerDown = false;
        mIsDrag = false;
        return dragged;
    }
    bool PointerDown() const { return mPointerDown; }
    bool IsDrag() const { return mIsDrag; }

private:
    bool Begin() {
        mIsDrag = true;
        return true;
    }
    bool mPointerDown = false;
    bool mIsDrag = false;
    float mTimer = 0;
};

}  // namespace lexora::block
