// The 2D engine's answer to TileBoardApi: a board laid out and ordered from its layout, records only.
#pragma once

#include "tile/engine2d/TileBoardApi.h"
#include "tile/engine2d/TileLayoutAsset.h"

namespace lexora {

// The board of the layout as the builder lays out a new level.
BuiltBoard BuildBoardFromLayout(int boardId, std::shared_ptr<const DataAsset> layout, int playMode, bool canShowBanner);

class TileBoardService final : public TileBoardApi {
public:
    std::optional<BuiltBoard> BuildBoard(int boardId, int playMode, bool canShowBanner) const override;
};

}  // namespace lexora
