// The unfinished 2D board in the player preferences, under the tile archive's keys: the layout id it
// belongs to ("TileGameArchiveLevel", -1 for none) and its remaining tiles ("TileGameCreateDataList").
// Discarding a save clears the layout id and the three lists (board, hand, recall area).
#pragma once

#include "tile/engine2d/BlockCreate.h"

namespace lexora {

class TileBoardSave final : public BlockCreate::Save {
public:
    static constexpr const char* LevelKey = "TileGameArchiveLevel";
    static constexpr const char* CreateKey = "TileGameCreateDataList";
    static constexpr const char* SelectKey = "TileGameSelectDataList";
    static constexpr const char* WithdrawKey = "TileGameWithdrawDataList";

    static int SavedLayoutId();
    static void SetLayoutId(int layoutId);

    std::optional<std::vector<CacheBlockData>> Load() override;
    void Store(const std::vector<CacheBlockData>& blocks) override;
    void Discard() override;
};

}  // namespace lexora
