// The tower climb of the weekly tile activity: once the player is past level 3, every win on the current
// level climbs one floor; reward floors hand out their rewards on the tower page. Giving a level up
// spends one of a few failures; the last one drops the climber to the last reward floor reached (or to
// the bottom) and refills the allowance. Configured per play mode by TowerTopConfig.
//
// The live failure count is stored whenever it changes ("TowerTop_failureNumber"), so a restart cannot
// undo a give-up; "TowerTop_cacheFailureNumber" is the count the tower page last showed, from which it
// animates the change.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "data/records/SyncBase.h"

namespace lexora {

// One row of the configuration table "TowerTopConfig", keyed by play mode.
class TowerTopConfig : public SyncBase {
    LEXORA_SYNC_RECORD(TowerTopConfig)
public:
    int32_t Id = 0;
    int32_t Status = 0;
    int32_t Floor = 0;
    std::string RewardInterval;
    std::string Reward;
    int32_t FailureNumber = 0;
    int32_t BackToOrigin = 0;
};
LEXORA_SYNC_COLUMNS(TowerTopConfig, SyncColumn::Of(0, "Id", &TowerTopConfig::Id),
                    SyncColumn::Of(1, "Status", &TowerTopConfig::Status), SyncColumn::Of(2, "Floor", &TowerTopConfig::Floor),
                    SyncColumn::Of(3, "RewardInterval", &TowerTopConfig::RewardInterval),
                    SyncColumn::Of(4, "Reward", &TowerTopConfig::Reward),
                    SyncColumn::Of(5, "FailureNumber", &TowerTopConfig::FailureNumber),
                    SyncColumn::Of(6, "BackToOrigin", &TowerTopConfig::BackToOrigin))

class TowerTopManager {
public:
    static constexpr const char* kCurrentFloor = "TowerTop_currentFloor";
    static constexpr const char* kCacheFloor = "TowerTop_cacheFloor";
    static constexpr const char* kCacheFailure = "TowerTop_cacheFailureNumber";
    static constexpr const char* kFailure = "TowerTop_failureNumber";
    // The reward floors collected: in the archive's key-value table, committed with their grant (an
    // older version kept them in the preferences, still read while the archive has none).
    static constexpr const char* kRewardsOpened = "TowerTop_rewardsOpened";
    static constexpr const char* kEntranceNumber = "TowerTop_entranceNumber";
    static constexpr const char* kFirst = "TowerTop_First";
    // Every key a new map clears ("TowerTop_First" stays).
    static const std::vector<const char*>& ProgressKeys();

    // Builds the fields from the row of the play mode; a missing row leaves the tower switched off.
    void Init(int playMode);
    void Init(const TowerTopConfig* row);

    bool IsOpen() const;
    bool IsConfigOpen() const { return isConfigOpen; }
    bool IsFinish() const { return CurrentFloor() == totalLevel; }
    bool IsFirst() const;
    bool BackToOrigin() const { return backToOrigin; }

    int CurrentFloor() const;
    void SetCurrentFloor(int value);
    int CacheFloor() const;
    void SetCacheFloor(int value);
    int CacheFailureNumber() const;
    void SetCacheFailureNumber(int value);
    std::vector<int> RewardsOpened() const;
    void SetRewardsOpened(const std::vector<int>& floors);

    bool NeedGetReward() const { return GetCanRewardCount() > 0; }
    int GetCanRewardCount() const;
    // The lowest reward floor reached and not yet collected; 0 when none.
    int FirstPendingReward() const;
    int GetPreviousFloor() const;

    // A win on the current level index (after the hub advanced it to maxReach): one floor up.
    void LevelFinish(int maxReachLevelIndex);
    // A level given up: one failure spent, and the fall when it was the last.
    void LevelFail();
    // Sets the live failure count and stores it.
    void SetFailureNumber(int value);

    int towerOpenLevel = 3;
    bool isConfigOpen = false;
    int maxFailurNumber = 0;
    int failureNumber = 0;
    bool backToOrigin = false;
    int totalLevel = 0;
    std::vector<int> rewardFloor;
    std::map<int, std::vector<PropLocalData>> rewards;

private:
    void BackToPrevious();
};

}  // namespace lexora
