/*
 * Passes the builder's board save through to TileGameArchive, which holds the data, so the objects
 * of this class carry no state.
 */
#include "tile/engine2d/TileBoardSave.h"

#include "data/archive/UPlayerPrefs.h"
#include "tile/TileGameArchive.h"

namespace lexora {

int TileBoardSave::SavedLayoutId() { return TileGameArchive::GetCacheLevelInfo(); }

void TileBoardSave::SetLayoutId(int layoutId) { TileGameArchive::SetLevelInfo(layoutId); }

std::optional<std::vector<CacheBlockData>> TileBoardSave::Load() { return TileGameArchive::GetCreateBlockData(); }

void TileBoardSave::Store(const std::vector<CacheBlockData>& blocks) { TileGameArchive::SetCreateBlockData(blocks); }

void TileBoardSave::Discard() {
    // Declared first so that the batch spans all four writes below.
    UPlayerPrefs::SaveBatch batch;
    TileGameArchive::SetLevelInfo(-1);
    TileGameArchive::SetCreateBlockData(std::nullopt);
    TileGameArchive::SetSelectBlockData(std::nullopt);
    TileGameArchive::SetWithdrawBlockData(std::nullopt);
}

}  // namespace lexora
