#include "tile/engine2d/TileBoardSave.h"

#include "data/archive/UPlayerPrefs.h"

namespace lexora {

int TileBoardSave::SavedLayoutId() { return UPlayerPrefs::GetInt(LevelKey, -1); }

void TileBoardSave::SetLayoutId(int layoutId) { UPlayerPrefs::SetInt(LevelKey, layoutId); }

std::optional<std::vector<CacheBlockData>> TileBoardSave::Load() { return ParseCacheBlocks(UPlayerPrefs::GetString(CreateKey, "")); }

void TileBoardSave::Store(const std::vector<CacheBlockData>& blocks) { UPlayerPrefs::SetString(CreateKey, SerializeCacheBlocks(blocks)); }

void TileBoardSave::Discard() {
    UPlayerPrefs::SaveBatch batch;
    UPlayerPrefs::SetInt(LevelKey, -1);
    UPlayerPrefs::SetString(CreateKey, "null");
    UPlayerPrefs::SetString(SelectKey, "null");
    UPlayerPrefs::SetString(WithdrawKey, "null");
}

}  // namespace lexora
