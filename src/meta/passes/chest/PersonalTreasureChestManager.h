// The personal treasure chest at run time: whether the weekly chest is open (a weekly window read from
// constant 29 and the first row's unlock level), the chest's id (base id + whole weeks since the base
// date), the counting task of the task framework that counts the chest's event kind, and, at every won
// level, the task's increase turned into stage progress: every filled stage pays its rewards at once and
// the next stage begins. The progress lives in the player preferences ("ChestCurrentId",
// "ChestCurrentProgress" from 1, "ChestCurrentProgressLength", "ChestCurrentTaskId", "ChestFinishBQ");
// no cloud module carries it.
//
// The running chest is a copy of the first row with its id and window written in; the cached rows stay
// as the table holds them. The stage objects of a chest are kept while its id stays the same, and a
// stage takes a fresh card gain id when it is paid, so the card packs it granted are found under the id
// the level-complete view shows.
//
// The snapshot of the last won level (the five slider fields) is what the level-complete view animates.
//
// A won level's read of the task, the grants of the stages it fills and the progress they reach
// (PersonalTreasureChestSyncData, "ChestSyncData" in the archive: "id&progress&length") are one archive
// transaction; the preferences are written after it, and a start that finds them behind that record
// restores the chest from it (LoadChestSyncData).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/Singleton.h"
#include "data/archive/ArchiveRecords.h"
#include "engine/DateTime.h"
#include "meta/passes/chest/PersonalTreasureChestConfig.h"
#include "framework/sync/SyncHelperBase.h"

namespace lexora {

class FinishLevelParam;

enum class PersonalTreasureChestState : int { Open = 0, Close = 1 };
enum class PersonalTreasureChestOpenType : int { Level = 0, TimeAndLevel = 1 };

// The weekly window of constant 29: "baseDate;baseId;startDay&startHour,endDay&endHour", days from 0
// (Monday) to 6, hours 0 to 23 (a third "&" field is not read).
struct PersonalChestWindow {
    int startDay = 0, startHour = 10, endDay = 4, endHour = 5;
    // Without them (an empty constant) no chest id can be made and the chest stays closed.
    std::optional<engine::DateTime> baseDate;
    int baseId = 0;

    // Nothing (logged) for a malformed text; the default window without a base for an empty one.
    static std::optional<PersonalChestWindow> Parse(const std::string& text);
    bool IsOpen(const engine::DateTime& now) const;
    // The window's start and end around now, as the chest row carries them.
    engine::DateTime StartAround(const engine::DateTime& now) const;
    engine::DateTime EndAround(const engine::DateTime& now) const;
    int ChestId(const engine::DateTime& now) const;
};

// The chest's progress as a record: the chest id, the stage from 1 and the events inside it.
struct PersonalTreasureChestSyncData : SyncDataBase {
    int CurrentId = 0;
    int CurrentProgress = 0;
    int CurrentProgressLength = 0;
    PersonalTreasureChestSyncData() = default;
    PersonalTreasureChestSyncData(int id, int progress, int length) : CurrentId(id), CurrentProgress(progress), CurrentProgressLength(length) {}
};

class PersonalTreasureChestManager : public Singleton<PersonalTreasureChestManager> {
public:
    static constexpr const char* kSyncRecordKey = "ChestSyncData";
    static constexpr const char* TIME_FORMAT = "yyyy/M/d HH:mm:ss";
    static constexpr const char* CHEST_CURRENT_ID = "ChestCurrentId";
    static constexpr const char* CHEST_CURRENT_PROGRESS = "ChestCurrentProgress";
    static constexpr const char* CHEST_CURRENT_PROGRESS_LENGTH = "ChestCurrentProgressLength";
    static constexpr const char* CHEST_CURRENT_TASK_ID = "ChestCurrentTaskId";
    static constexpr const char* CHEST_FINISH_BQ = "ChestFinishBQ";
    static constexpr const char* CHEST_BY_LEVEL = "-1";
    static constexpr int COMPLETED_DESCRIPTION_ID = 70384;

    // --- Life cycle ---
    // Once from the start-up queue, after the task framework loaded its tasks.
    void Init();
    void Dispose() override;
    // Recomputes the open state; true only when this call started a new chest.
    bool RefreshState();
    // FinishLevel: the task's increase since the last won level becomes stage progress.
    void OnLevelSuccess(const FinishLevelParam& param);
    // The rows again (the configuration was downloaded anew).
    void ReloadConfigs();

    // --- Queries ---
    PersonalTreasureChestState CurrentChestState() const { return mCurrentChestState; }
    PersonalTreasureChestOpenType CurrentOpenType() const { return mCurrentOpenType; }
    const PersonalTreasureChestConfig* currentConfig() const { return mCurrentConfig ? &*mCurrentConfig : nullptr; }
    int TaskId() const { return taskId; }
    int CurrentId() const;
    int CurrentProgress() const;
    int CurrentProgressLength() const;
    bool inited() const { return mInited; }
    bool IsNeedWindow() const { return isNeedWindow; }
    // The open chest's end; the minimum date while closed.
    engine::DateTime FinishTime() const;
    bool HasCompleted() const;
    bool SliderCompleted() const;
    std::vector<MissionAmountToRewardsData>& GetTotalMissonAmountTorewardsData() { return progressToMissionData; }
    // progressId counts from 1; -1 is the current stage (the last one once every stage is done). None
    // without stages.
    const MissionAmountToRewardsData* GetCurrentMissionAmountAndPropRewards(int progressId) const;
    int GetCurrentProgressTotalMissionAmount(int progressId) const;
    std::vector<std::pair<int, int>> GetCurrentProgressRewards(int progressId) const;
    std::string GetCurrentChestBodyName(int progressId) const;
    int GetCurrentProgressDoneMissionAmount() const { return CurrentProgressLength(); }
    std::string GetCurrentChestDescription() const;
    // The event type of the chest's task; 0 without one.
    int GetCurrentTaskEventType() const;
    // The task's score increase since the last read (the read moves the task's shown score up).
    int GetCurrentLevelAddAmount();
    bool IsFirstProgressAndFirstProgressLength() const { return sliderProgress == 1 && sliderProgressLength == 0; }
    bool CurrentLevelIsOpenLevelId() const;
    int GetCurrentOpenLevel() const { return mCurrentConfig ? mCurrentConfig->level : 0; }

    // --- Changes ---
    void RefreshProgressData(int progressId, int progressLength);
    void ClosePersonalChest() { mCurrentChestState = PersonalTreasureChestState::Close; }
    static std::vector<MissionAmountToRewardsData> ParsePropReward(const PersonalTreasureChestConfig* config);
    std::string GetTaskStagesString() const;
    // Restores the preferences from the record, and the chest's task with the events the record's
    // progress stands for (its score and last shown score).
    void LoadChestSyncData(const PersonalTreasureChestSyncData& data);
    // The progress length plus the amounts of the stages before the record's stage.
    static int GetHasDoneTotalProgressLength(int id, int progress, int progressLength,
                                             const std::vector<MissionAmountToRewardsData>& missionList);
    // What a stage pays: all its items, but only the card packs of a single-reward stage that holds
    // some while the card event collects.
    static std::vector<PropLocalData> RewardsToGrant(const MissionAmountToRewardsData& stage);
    static std::string TaskStagesString(const std::vector<MissionAmountToRewardsData>& stages);

    // --- Reports ("SoloReward") ---
    // At start-up: the finish row of the stored chest once its window has ended, unless it was sent.
    void HandleChestFinishBQ();
    // The finish row of the stored chest, noted as sent.
    void ReportChestFinished();
    void PutFirstProgressBQ();
    void PutStageCompletedBQ(int stage);
    void PutFinishBQ();

    // The snapshot of the last won level.
    int sliderProgress = -1;
    int sliderRemainProgressLength = -1;
    int sliderProgressLength = -1;
    int sliderAmount = 0;
    PersonalTreasureChestState sliderState = PersonalTreasureChestState::Close;

private:
    // The running chest's row (a copy with its id and window), or none while closed.
    std::optional<PersonalTreasureChestConfig> GetCurrentConfig();
    void ListenToLevels();
    void StopListeningToLevels();
    void OnLoadedOnlineDb();
    // The stage the index rule picks (from 0), or -1 without stages.
    int StageIndex(int progressId) const;
    // The archive's record of the progress the last won level reached.
    static void StoreSyncRecord(const PersonalTreasureChestSyncData& data);
    static std::optional<PersonalTreasureChestSyncData> StoredSyncRecord();
    // At start-up: preferences behind the archive's record are restored from it.
    void RestoreFromArchive();

    std::vector<std::shared_ptr<PersonalTreasureChestConfig>> tConfigs;
    std::optional<PersonalTreasureChestConfig> mCurrentConfig;
    PersonalTreasureChestState mCurrentChestState = PersonalTreasureChestState::Close;
    bool mInited = false;
    PersonalTreasureChestOpenType mCurrentOpenType = PersonalTreasureChestOpenType::TimeAndLevel;
    std::vector<MissionAmountToRewardsData> progressToMissionData;
    // The chest id the stage list was made for (0: none yet, or the rows changed).
    int mStagesChestId = 0;
    bool isNeedWindow = false;
    int taskId = -1;
    std::vector<int> OpenLevelIdsByLevel;
    bool mListeningToLevels = false;
    bool mListeningToConfig = false;
};

}  // namespace lexora
