/*
 * Lays out a board through the regular BlockCreate builder with a bare host instead of a page, and
 * copies the resulting records into plain structs. The service loads the layout by id and hands it
 * to BuildBoardFromLayout, which sorts the records, builds the cover graph over them and fills the
 * tiles.
 */
#include "tile/engine2d/TileBoardBuild.h"

#include <map>

#include "tile/TileGameDataModule.h"
#include "tile/engine2d/BlockCreate.h"
#include "tile/engine2d/TileCoverGraph.h"

namespace lexora {

BuiltBoard BuildBoardFromLayout(int boardId, std::shared_ptr<const DataAsset> layout, int playMode, bool canShowBanner) {
    TileBoardHost host;
    host.playMode = playMode;
    host.canShowBanner = canShowBanner;
    BlockCreate builder(&host, std::move(layout), 0, 0, 0);
    builder.Init(true, false, false);
    // Sorting must come before the cells are collected: the graph breaks ties on equal floors by
    // position and answers in positions of this list.
    BlockCreate::OrderRecords(builder.createBlocksSort);

    BuiltBoard board;
    board.boardId = boardId;
    board.scale = builder.blockScaleInBoard;
    board.rootPosition = builder.BoardRootPosition();
    std::vector<TileCoverGraph::Tile> cells;
    for (const CreateData& r : builder.createBlocksSort) cells.push_back({r.posId, r.floor});
    TileCoverGraph graph;
    graph.Build(cells);
    for (size_t i = 0; i < builder.createBlocksSort.size(); ++i) {
        const CreateData& r = builder.createBlocksSort[i];
        BuiltTile tile{r.index, r.posId, r.floor, r.isLook, r.card, r.sort,
                       builder.LocalPositionOf(r.posId, r.floor, r.isLook, builder.blockScaleInBoard), {}};
        // The graph speaks of positions in the sorted list, so each is turned back into the
        // layout's tile index.
        for (int upper : graph.AllAbove(static_cast<int>(i))) tile.coveredBy.push_back(builder.createBlocksSort[upper].index);
        board.tiles.push_back(std::move(tile));
    }
    return board;
}

std::optional<BuiltBoard> TileBoardService::BuildBoard(int boardId, int playMode, bool canShowBanner) const {
    std::shared_ptr<const DataAsset> layout = TileGameDataModule::Instance()->LoadLevelAsset(boardId);
    if (!layout) return std::nullopt;
    return BuildBoardFromLayout(boardId, std::move(layout), playMode, canShowBanner);
}

}  // namespace lexora
