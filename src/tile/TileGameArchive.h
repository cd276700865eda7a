// The save of the tile level in progress, in the player preferences: the 2D board (its id, tiles, hand,
// recall area and selected tile) and the counters every play mode's result and continue pages read
// (play time, continues, taps). It belongs to the device and is never sent to the cloud. A list getter
// gives none when nothing (or JSON null) is stored; a setter given none stores JSON null.
#pragma once

#include <optional>
#include <vector>

#include "tile/TileSaveRecords.h"

namespace lexora {

class TileGameArchive {
public:
    static constexpr const char* kLevel = "TileGameArchiveLevel";
    static constexpr const char* kCreateList = "TileGameCreateDataList";
    static constexpr const char* kWithdrawList = "TileGameWithdrawDataList";
    static constexpr const char* kSelectList = "TileGameSelectDataList";
    static constexpr const char* kFlipSelected = "TileGameFlipSelected";
    static constexpr const char* kPlayTime = "TileGamePlayTime";
    static constexpr const char* kPlayonTimes = "TileGamePlayonTimes";
    static constexpr const char* kCoinPlayonTimes = "TileGameCoinPlayonTimes";
    static constexpr const char* kClickNum = "TileGameClickNum";
    static constexpr const char* kTimeScale = "TileGameTimeScale";
    static constexpr const char* kRemainingTime = "TileGameRemainingTime";
    static constexpr const char* kShowItemList = "TileGameShowItemList";
    static constexpr const char* kLevelRewards = "TileGameLevelRewards";

    // The board id whose state is saved; -1: none.
    static void SetLevelInfo(int boardId);
    static int GetCacheLevelInfo();

    static void SetCreateBlockData(const std::optional<std::vector<CacheBlockData>>& list);
    static std::optional<std::vector<CacheBlockData>> GetCreateBlockData();
    static void SetWithdrawBlockData(const std::optional<std::vector<CacheWithdrawBlockData>>& list);
    static std::optional<std::vector<CacheWithdrawBlockData>> GetWithdrawBlockData();
    static void SetSelectBlockData(const std::optional<std::vector<int>>& list);
    static std::optional<std::vector<int>> GetSelectBlockData();
    static void SetShowItemList(const std::optional<std::vector<FloorInfo>>& list);
    static std::optional<std::vector<FloorInfo>> GetShowItemList();

    // The tile waiting for its pair in mahjong levels; -1: none.
    static void SetSelectedBlock(int index);
    static int GetSelectedBlock();

    // Seconds played on the saved level; logged when set. Reaches the stored preferences with the next
    // flushed write.
    static void SetTileGamePlayTime(double seconds);
    static double GetTileGamePlayTime();

    static void SetPlayonTimes(int times);
    static int GetPlayonTimes();
    static void AddPlayonTimes();
    static void SetCoinPlayonTimes(int times);
    static int GetCoinPlayonTimes();
    static void AddCoinPlayonTimes();
    static void SetClickNum(int taps);
    static int GetClickNum();
    static void AddClickNum();

    static void SetTimeScale(float scale);
    static float GetTimeScale();
    static void SetRemainingTime(float seconds);
    static float GetRemainingTime();

    // Empties the save for a new activity; the coin continues, the time scale and the shown items stay.
    static void ClearSaveData();
};

}  // namespace lexora
