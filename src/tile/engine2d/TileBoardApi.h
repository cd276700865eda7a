// What the other tile folders may ask of the 2D tile engine: a board laid out by its id, without views.
#pragma once

#include <optional>
#include <vector>

#include "app/core/Port.h"
#include "engine/Math.h"

namespace lexora {

struct BuiltTile {
    int index = 0;  // tile index in the layout
    int posId = 0;
    int floor = 0;
    bool isLook = true;
    int card = 0;
    int sort = 0;                  // draw order number: 1 is drawn last, on top
    engine::Vec3 position;         // under the board root, at the board scale
    std::vector<int> coveredBy;    // tile indexes of every tile lying on this one (directly or not)
};

struct BuiltBoard {
    int boardId = 0;
    float scale = 1;
    engine::Vec3 rootPosition;     // where the board root stands on the 1080 x 1920 reference screen
    std::vector<BuiltTile> tiles;  // in draw order: every tile after the tiles it lies on
};

class TileBoardApi : public Port<TileBoardApi> {
public:
    // The board of the id laid out for the play mode (0 triples, 1 flip, 2 mahjong), with the banner
    // margin when asked; none when neither the downloaded nor the packaged set holds it.
    virtual std::optional<BuiltBoard> BuildBoard(int boardId, int playMode, bool canShowBanner) const = 0;

    class Absent;
};

class TileBoardApi::Absent : public TileBoardApi {
public:
    std::optional<BuiltBoard> BuildBoard(int, int, bool) const override { return std::nullopt; }
};

}  // namespace lexora
