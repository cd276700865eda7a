// The half-tile cell grid of the 2D tile board. A tile covers 2 by 2 cells and its cell (x, y) is its
// lower-left one; x grows to the right, y upwards, both may be negative. A cell id is
// 50 * |y| + |x|, plus 10000 when x < 0 and plus 20000 when y < 0, which holds |x| <= 49 and
// |y| <= 199. Layout assets store a coordinate b >= 0 per axis: b <= 50 is b itself, b > 50 is 50 - b.
//
// Two utility classes share the scheme: TileUtils on integer cells (the deal generator, the layout
// checks), TileGameUtils on float cells and board pixels (the board builder and its views). Their
// overlap tests are "each axis differs by at most 1" and "by less than 2": the same answer for
// integer cells, which is all a layout holds.
//
// Pure code: compiled into the game and into lexora-content.
#pragma once

#include <array>
#include <random>
#include <vector>

namespace lexora {

struct CreateData;
struct PosData;

struct TileCell {
    int x = 0;
    int y = 0;
    bool operator==(const TileCell&) const = default;
};

struct TilePoint {
    float x = 0;
    float y = 0;
};

class TileUtils {
public:
    static constexpr int size = 50;
    static constexpr int kMaxAbsX = 49;
    static constexpr int kMaxAbsY = 199;

    static TileCell IdToV2(int id);
    static int V2ToId(TileCell v);
    static int V2ToId(int x, int y) { return V2ToId(TileCell{x, y}); }
    // Whether both axes differ by at most 1: the two tiles share at least one cell.
    static bool Collide(int id1, int id2);
    static bool Collide(TileCell a, TileCell b);
    static int B2ToV2(int b) { return b <= 50 ? b : 50 - b; }
    static int V2ToB2(int v) { return v < 0 ? 50 - v : v; }
    // Whether the cell fits the id scheme.
    static bool InScheme(TileCell v) { return v.x >= -kMaxAbsX && v.x <= kMaxAbsX && v.y >= -kMaxAbsY && v.y <= kMaxAbsY; }
    // The centre of the tile on the cell, in units where one cell is 50 long.
    static TilePoint V2ToPos2(TileCell v) { return {50.0f * v.x + 50.0f, 50.0f * v.y + 50.0f}; }
    static TileCell Pos2ToV2(TilePoint p);
    static int Pos2ToId(TilePoint p) { return V2ToId(Pos2ToV2(p)); }
    static int PosToId(TilePoint p) { return Pos2ToId(p); }
    static TilePoint IdToPos2(int id) { return V2ToPos2(IdToV2(id)); }
    // The 9 ids of the 3 by 3 block around the cell, dx outer from -1 to 1, dy inner.
    static std::array<int, 9> Mask(int id);
    // Cells near the cell: a start offset drawn from the 3 by 3 block around it, then steps of
    // 2 + 2 * (mode2 % 2) in x and 2 + 2 * (mode2 / 2) in y while the offset stays below 2.
    static std::vector<int> AddBlock(int id, int mode1, int mode2, std::mt19937& random);
    static TilePoint V2ToPos2ForGameMenu(TileCell v) { return {v.x * 70.0f + 79.0f, v.y * 70.0f + 79.0f}; }
    static TilePoint IdToPos2ForGameMenu(int id) { return V2ToPos2ForGameMenu(IdToV2(id)); }
};

class TileGameUtils {
public:
    static constexpr float size = 50.0f;

    static float B2ToV2(float b) { return b <= 50 ? b : 50 - b; }
    // The whole id of a float cell, truncated.
    static int V2ToId(TilePoint v);
    static TilePoint IdToTable2(int id);
    // The board position (pixels, before the view's own scale) of the centre of the tile on the cell.
    static TilePoint V2ToPos2(TilePoint v);
    static TilePoint IdToPos2(int id) { return V2ToPos2(IdToTable2(id)); }
    // Whether both axes differ by less than 2.
    static bool Collide(int id1, int id2);
    static void SetBlockScale(float s) { blockScale = s; }
    // The tile's tile size in hundreds of pixels. Set by the board builder for its play mode before it
    // lays a board out, and read at every use (so a mahjong board after a triple one uses its own size).
    static void SetBlockSize(float widthPixels, float heightPixels) {
        blockWidth = widthPixels / 100.0f;
        blockHeight = heightPixels / 100.0f;
    }
    // Whether the tile's face can be seen past the tiles of the list that lie on a higher floor.
    static bool IsVisible(const CreateData& tile, const std::vector<PosData>& tiles);

    static inline float blockWidth = 1.40f;
    static inline float blockHeight = 1.48f;
    static inline float blockScale = 1.0f;
};

}  // namespace lexora
