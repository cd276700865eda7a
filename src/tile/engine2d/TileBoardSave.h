// The unfinished 2D board in the tile level save (TileGameArchive): the layout id it belongs to (-1 for
// none) and its remaining tiles. Discarding a save clears the layout id and the three lists (board,
// hand, recall area).
#pragma once

#include "tile/engine2d/BlockCreate.h"

namespace lexora {

class TileBoardSave final : public BlockCreate::Save {
public:
    static int SavedLayoutId();
    static void SetLayoutId(int layoutId);

    std::optional<std::vector<CacheBlockData>> Load() override;
    void Store(const std::vector<CacheBlockData>& blocks) override;
    void Discard() override;
};

}  // namespace lexora
