// Fuzzes the 2D tile activity's readers of outside input: a downloaded board layout (read, written back
// and laid out as a new level), the saved board, the level save's lists kept in the preferences, the
// stored weekly activities, the advert-watch record and the reward texts of the level tables. The first
// byte picks the reader (its value modulo 6) and, for a layout, the play mode; the rest is the text.
// Whatever the text, nothing throws or crashes; what reads writes back and reads the same again, and a
// laid-out board keeps every tile of its layout once.
#include <cstdint>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "data/archive/UPlayerPrefs.h"
#include "support/FuzzEngine.h"
#include "tile/TileGameArchive.h"
#include "tile/TileGameOpenManager.h"
#include "tile/TileLevelConfig.h"
#include "tile/TilePropManager.h"
#include "tile/engine2d/TileBoardBuild.h"
#include "tile/engine2d/TileLayoutAsset.h"

namespace {

using namespace lexora;
using fuzz::Check;

void Layout(const std::string& text, int playMode) {
    std::optional<DataAsset> asset = ParseDataAsset(text);
    if (!asset) return;
    const std::string written = SerializeDataAsset(*asset);
    std::optional<DataAsset> again = ParseDataAsset(written);
    Check(again.has_value(), "a written layout does not read back");
    Check(SerializeDataAsset(*again) == written, "a layout reads back differently");
    // The downloaded set caps a board's file; a board that large is laid out as any other.
    const size_t tiles = asset->blocks.size();
    BuiltBoard board = BuildBoardFromLayout(1, std::make_shared<const DataAsset>(std::move(*asset)), playMode, playMode == 0);
    Check(board.tiles.size() == tiles, "the laid-out board lost or added tiles");
    std::set<int> indexes;
    for (const BuiltTile& tile : board.tiles) {
        Check(tile.index >= 0 && static_cast<size_t>(tile.index) < tiles, "a laid-out tile names no tile of the layout");
        Check(indexes.insert(tile.index).second, "a tile is laid out twice");
    }
}

void SavedBoard(const std::string& text) {
    std::optional<std::vector<CacheBlockData>> blocks = ParseCacheBlocks(text);
    if (!blocks) return;
    std::optional<std::vector<CacheBlockData>> again = ParseCacheBlocks(SerializeCacheBlocks(blocks));
    Check(again.has_value(), "a saved board does not read back");
    Check(*again == *blocks, "a saved board reads back differently");
}

// The level save's lists, as a continued level reads them and the next move writes them.
void LevelSave(const std::string& text) {
    for (const char* key : {TileGameArchive::kCreateList, TileGameArchive::kWithdrawList, TileGameArchive::kSelectList,
                            TileGameArchive::kShowItemList}) {
        UPlayerPrefs::SetString(key, text);
    }
    const auto board = TileGameArchive::GetCreateBlockData();
    const auto recall = TileGameArchive::GetWithdrawBlockData();
    const auto hand = TileGameArchive::GetSelectBlockData();
    const auto shown = TileGameArchive::GetShowItemList();
    TileGameArchive::SetCreateBlockData(board);
    TileGameArchive::SetWithdrawBlockData(recall);
    TileGameArchive::SetSelectBlockData(hand);
    TileGameArchive::SetShowItemList(shown);
    Check(TileGameArchive::GetCreateBlockData() == board, "the saved board reads back differently");
    Check(TileGameArchive::GetSelectBlockData() == hand, "the saved hand reads back differently");
    Check(TileGameArchive::GetShowItemList() == shown, "the shown items read back differently");
    const auto recallAgain = TileGameArchive::GetWithdrawBlockData();
    Check(recallAgain.has_value() == recall.has_value() && (!recall || recallAgain->size() == recall->size()),
          "the recall area reads back differently");
}

void Activities(const std::string& text) {
    UPlayerPrefs::SetString(TileGameOpenManager::ActivitiesKey, text);
    TileGameOpenManager::Instance()->Init();
}

void WatchRecord(const std::string& text) {
    std::optional<TilePropWatchAdsData> data = TilePropWatchAdsData::FromJson(text);
    if (data) {
        const std::string written = data->ToJson();
        std::optional<TilePropWatchAdsData> again = TilePropWatchAdsData::FromJson(written);
        Check(again.has_value(), "a written watch record does not read back");
        Check(again->ToJson() == written, "a watch record reads back differently");
    }
}

void Rewards(const std::string& text) {
    for (const TileReward& reward : ParseTileRewards(text)) {
        const std::string written = std::to_string(reward.id) + "," + std::to_string(reward.count);
        const std::vector<TileReward> again = ParseTileRewards(written);
        Check(again.size() == 1 && again[0] == reward, "a reward reads back differently");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in = fuzz::Input::Of(data, size);
    const std::string text(in.rest);
    switch (in.selector % 6) {
        case 0: Layout(text, in.selector / 6 % 3); break;
        case 1: SavedBoard(text); break;
        case 2: LevelSave(text); break;
        case 3: Activities(text); break;
        case 4: WatchRecord(text); break;
        default: Rewards(text); break;
    }
    return 0;
}
