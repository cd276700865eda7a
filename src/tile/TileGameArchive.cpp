/*
 * Keeps the level in progress as separate preference keys: plain numbers directly, lists as JSON
 * text. Writing and reading are asymmetric on purpose: a setter stores what it is given, while a
 * list getter turns text it cannot read into none and logs it, so a damaged save costs one list
 * and not the start of the game. The keys are independent of each other, so a caller restoring a
 * board has to cope with some lists being present and others not.
 */
#include "tile/TileGameArchive.h"

#include <string>
#include <type_traits>

#include "app/core/Log.h"
#include "data/archive/UPlayerPrefs.h"
#include "tile/TileJson.h"
#include "tile/engine2d/TileLayoutAsset.h"

namespace lexora {

namespace {

template <class T>
void SetList(const char* key, const std::optional<std::vector<T>>& list) {
    // Stores the word null, which GetList reads back as none; an empty list is stored as [] and
    // stays an empty list.
    if (!list) return UPlayerPrefs::SetString(key, "null");
    // Keys in their record order.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const T& entry : *list) out.push_back(nlohmann::ordered_json(entry));
    UPlayerPrefs::SetString(key, out.dump());
}

template <class T>
std::optional<std::vector<T>> GetList(const char* key) {
    const std::string text = UPlayerPrefs::GetString(key);
    if (text.empty()) return std::nullopt;
    // With exceptions switched off, a broken text gives a discarded value here, which the check
    // after the null test catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_null()) return std::nullopt;
    if (j.is_discarded() || !j.is_array()) {
        Log::Error(std::string("TileGameArchive: ") + key + " is not a JSON list and reads as none: " + text);
        return std::nullopt;
    }
    // One bad entry drops the whole list: a json exception from either branch ends below, and no
    // partly filled list is returned.
    try {
        if constexpr (std::is_same_v<T, int>) {
            std::vector<int> out;
            for (const nlohmann::json& v : j) out.push_back(tilejson::WholeNumber<int>(v));
            return out;
        } else {
            return j.get<std::vector<T>>();
        }
    } catch (const nlohmann::json::exception& e) {
        Log::Error(std::string("TileGameArchive: ") + key + " does not read (" + e.what() + ") and reads as none");
        return std::nullopt;
    }
}

}  // namespace

void TileGameArchive::SetLevelInfo(int boardId) { UPlayerPrefs::SetInt(kLevel, boardId); }
int TileGameArchive::GetCacheLevelInfo() { return UPlayerPrefs::GetInt(kLevel, -1); }

// The board is saved after every move: its records go through the board's own writer and reader.
void TileGameArchive::SetCreateBlockData(const std::optional<std::vector<CacheBlockData>>& list) {
    UPlayerPrefs::SetString(kCreateList, SerializeCacheBlocks(list));
}
std::optional<std::vector<CacheBlockData>> TileGameArchive::GetCreateBlockData() {
    const std::string text = UPlayerPrefs::GetString(kCreateList);
    // Both texts are ordinary states of a save, so they return before the board reader and leave
    // no error in the log.
    if (text.empty() || text == "null") return std::nullopt;
    std::optional<std::vector<CacheBlockData>> blocks = ParseCacheBlocks(text);
    if (!blocks) Log::Error(std::string("TileGameArchive: ") + kCreateList + " does not read and reads as none: " + text);
    return blocks;
}

void TileGameArchive::SetWithdrawBlockData(const std::optional<std::vector<CacheWithdrawBlockData>>& list) {
    // None has no entries to rewrite and is passed on before the list is dereferenced.
    if (!list) return SetList(kWithdrawList, list);
    // Every parked tile is written with index 0.
    std::vector<CacheWithdrawBlockData> written = *list;
    // Changes the copy only; the caller's entries keep their indexes.
    for (CacheWithdrawBlockData& entry : written) entry.index = 0;
    SetList(kWithdrawList, std::optional(written));
}
std::optional<std::vector<CacheWithdrawBlockData>> TileGameArchive::GetWithdrawBlockData() {
    return GetList<CacheWithdrawBlockData>(kWithdrawList);
}

void TileGameArchive::SetSelectBlockData(const std::optional<std::vector<int>>& list) { SetList(kSelectList, list); }
std::optional<std::vector<int>> TileGameArchive::GetSelectBlockData() { return GetList<int>(kSelectList); }

void TileGameArchive::SetShowItemList(const std::optional<std::vector<FloorInfo>>& list) { SetList(kShowItemList, list); }
std::optional<std::vector<FloorInfo>> TileGameArchive::GetShowItemList() { return GetList<FloorInfo>(kShowItemList); }

void TileGameArchive::SetSelectedBlock(int index) { UPlayerPrefs::SetInt(kFlipSelected, index); }
int TileGameArchive::GetSelectedBlock() { return UPlayerPrefs::GetInt(kFlipSelected, -1); }

void TileGameArchive::SetTileGamePlayTime(double seconds) {
    engine::Debug::Log("TileGameArchive.SetTileGamePlayTime: " + std::to_string(seconds));
    UPlayerPrefs::SetDouble(kPlayTime, seconds);
}
double TileGameArchive::GetTileGamePlayTime() { return UPlayerPrefs::GetDouble(kPlayTime, 0); }

void TileGameArchive::SetPlayonTimes(int times) { UPlayerPrefs::SetInt(kPlayonTimes, times); }
int TileGameArchive::GetPlayonTimes() { return UPlayerPrefs::GetInt(kPlayonTimes, 0); }
// A read followed by a write; with nothing stored the count starts at 0 and becomes 1.
void TileGameArchive::AddPlayonTimes() { SetPlayonTimes(GetPlayonTimes() + 1); }
void TileGameArchive::SetCoinPlayonTimes(int times) { UPlayerPrefs::SetInt(kCoinPlayonTimes, times); }
int TileGameArchive::GetCoinPlayonTimes() { return UPlayerPrefs::GetInt(kCoinPlayonTimes, 0); }
void TileGameArchive::AddCoinPlayonTimes() { SetCoinPlayonTimes(GetCoinPlayonTimes() + 1); }
void TileGameArchive::SetClickNum(int taps) { UPlayerPrefs::SetInt(kClickNum, taps); }
int TileGameArchive::GetClickNum() { return UPlayerPrefs::GetInt(kClickNum, 0); }
void TileGameArchive::AddClickNum() { SetClickNum(GetClickNum() + 1); }

void TileGameArchive::SetTimeScale(float scale) { UPlayerPrefs::SetFloat(kTimeScale, scale); }
float TileGameArchive::GetTimeScale() { return UPlayerPrefs::GetFloat(kTimeScale, 1); }
void TileGameArchive::SetRemainingTime(float seconds) { UPlayerPrefs::SetFloat(kRemainingTime, seconds); }
float TileGameArchive::GetRemainingTime() { return UPlayerPrefs::GetFloat(kRemainingTime, 0); }

// The numbers written here equal the defaults of their getters, so a cleared save reads like one
// that was never written.
void TileGameArchive::ClearSaveData() {
    // Covers every write down to the end of the function.
    UPlayerPrefs::SaveBatch batch;
    SetLevelInfo(-1);
    SetSelectedBlock(-1);
    SetRemainingTime(0);
    SetPlayonTimes(0);
    // The empty text reads as none in the list getters, the same as a stored null.
    UPlayerPrefs::SetString(kWithdrawList, "");
    UPlayerPrefs::SetString(kSelectList, "");
    UPlayerPrefs::SetString(kCreateList, "");
    UPlayerPrefs::SetDouble(kPlayTime, 0);
    UPlayerPrefs::SetString(kLevelRewards, "");
    SetClickNum(0);
}

}  // namespace lexora
