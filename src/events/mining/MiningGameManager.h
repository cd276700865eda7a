// The mining event's rules and state: whether an event runs, the player's lollipops, the current stage
// (1 to 5), the board of that stage and the five reward boxes. Won main and endless levels earn
// lollipops; each broken cell costs one; when every candy of the board is found the stage's box unlocks
// and the next stage begins. All lasting state is in the archive's key-value table; the board is cached
// and saved whole after every change.
//
// The getters that read the board (HasBrokenProgress, FoundAllStageCandy, Complete, FirstOpenActivity,
// ActivityIsRunning) go through GetCurrentLayout, which may reset a new event and make and save a board:
// callers keep their order and never cache them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/DateTime.h"
#include "events/mining/MiningLayout.h"
#include "events/mining/MiningOpenConfig.h"
#include "framework/activities/IActivity.h"

namespace lexora {

class FinishLevelParam;

class MiningGameActivity : public IActivity {
public:
    explicit MiningGameActivity(const MiningOpenConfig& row) : miningOpenConfig(row) {}
    int ID() const { return miningOpenConfig.id; }
    MiningOpenConfig miningOpenConfig;
};

class MiningGameManager : public Singleton<MiningGameManager> {
public:
    static constexpr int MaxStage = 5;
    static constexpr const char* kActivityId = "MiningGame_Activity_Id";
    static constexpr const char* kStage = "MiningGame_Current_Stage";
    static constexpr const char* kLollipops = "MiningGame_LollipopCount";
    static constexpr const char* kClaims = "MiningGame_RewardClaimDetails";
    static constexpr const char* kLayout = "MiningGame_LayoutArchive";
    static constexpr const char* kStartPopup = "MiningGame_StartPopup";
    static constexpr const char* kBoardGuide = "MiningGame_BoardGuide";
    static constexpr const char* kGuideStep = "MiningGame_BoardFinishedGuideStep";
    static constexpr const char* kEnteredPage = "MiningGame_NewActivityHasEnterPage";
    // Where an unreadable stored text is kept before it is replaced.
    static constexpr const char* kLayoutBackup = "MiningGame_LayoutArchive_Damaged";
    static constexpr const char* kClaimsBackup = "MiningGame_RewardClaimDetails_Damaged";

    // Start-up: the scheduler's open and close listener of the mining kind, and the listener of won
    // levels, cloud sync and reloaded configuration. Safe to repeat.
    void Init();
    void Dispose() override;

    // The side of the stage's board from its configuration row; 0 without one.
    static int StageSize(int stage);

    // --- Stored state ---
    int Stage();
    void SetStage(int stage);
    int LollipopCount();
    void SetLollipopCount(int count);
    int Activity_Id();
    void SetActivity_Id(int id);
    MiningBoxes::Pairs RewardClaimDetails();
    void SetRewardClaimDetails(const MiningBoxes::Pairs& pairs);
    int FinishedStageNum();
    int UnClaimRewardCount();

    // --- Derived state (may make the board) ---
    bool HasBrokenProgress();
    bool FoundAllStageCandy();
    bool Complete();
    bool CanSettleInSucceed();
    bool FirstOpenActivity();

    // --- The open module ---
    bool IsSystemAvilable();
    bool ActivityIsUnlock();
    bool IsInTime();
    bool IsInStartUpTime();
    bool ActivityIsRunning();
    engine::DateTime EndTime();
    // A newer event than the stored one opened: the progress is reset. Asked when an activity opens and at
    // the start of every GetCurrentLayout.
    bool IsNewActivity();
    void ActivityOpenEvent(const std::shared_ptr<IActivity>& activity);
    void ActivityCloseEvent(int id);
    std::shared_ptr<MiningGameActivity> Activity() const { return activity_; }

    // --- The board ---
    // The current stage's board; null when the stage has no configuration row. The pointer stays valid
    // until the board is replaced (a finished stage, a reset, sync or reloaded configuration).
    std::shared_ptr<MiningLayout> GetCurrentLayout();
    // The player broke the cell (its broken flag already set) of the current board.
    void BreakOneCell(MiningCellData* cell);
    void UnlockRewardBox(int boxId);
    void ClaimRewardBox(int boxId);
    void SaveCurrentLayoutArchive();
    void ClearLayoutArchive();
    void Reset();

    // --- Event handlers ---
    void FinishLevel(const FinishLevelParam& param);
    void OnFirebaseSyncSuccess();
    void RefreshConfigData();

    // Lollipops earned by the last won level (the level-complete view shows and zeroes it).
    int OutputCount = 0;
    // The player has seen the running event in this run (the entrance sets it).
    bool hasJoinActivity = false;
    static constexpr int kOutputPerLevel = 1;

private:
    // The stored board read and checked against its stage's size; a text that does not read or fails the
    // checks is backed up, logged and dropped.
    void LoadStoredLayout();
    void SetPair(int boxId, bool unlocked, bool claimed);

    std::shared_ptr<MiningGameActivity> activity_;
    std::shared_ptr<MiningLayout> current_;
    bool listening_ = false;
};

}  // namespace lexora
