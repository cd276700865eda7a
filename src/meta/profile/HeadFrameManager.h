// Head frames: one unlock task per HeadFrameConfig row, earned by chips or by a player milestone (main
// levels, login days, daily levels, medal points, crowns, best championship score). The task list lives in
// "HeadFrameArchiveCache"; its short form "HeadFrameArchiveCacheFireBase" is mirrored to the cloud user
// record as "HeadFrameJson"; the worn frame is the archive text "HeadFrameIcon".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "data/records/SyncBase.h"
#include "engine/DateTime.h"

namespace lexora {

class HeadFrameConfig : public SyncBase {
    LEXORA_SYNC_RECORD(HeadFrameConfig)
public:
    int32_t Id = 0;
    std::string FrameID;
    std::string ChipID = "-1";
    int32_t ChipSynthetiseNum = -1;
    int32_t LevelNum = -1;
    int32_t LoginDays = -1;
    int32_t DailyCompleteDays = -1;
    int32_t MedalNum = -1;
    int32_t TrophyNum = -1;
    int32_t TourScore = -1;
    int32_t isTile = 0;
    int32_t isFestivalEvent = 0;
    std::string UnlockDes;
    std::string StartTime = "-1";
};

enum class HeadFrameTaskType : int32_t {
    E_CHIP = 0,
    E_LEVELNUM = 1,
    E_LOGINDAYS = 2,
    E_DAILYCOMPLETEDAYS = 3,
    E_MEDALNUM = 4,
    E_TROPHYNUM = 5,
    E_TOURSCORE = 6
};
enum class HeadFrameTaskState : int32_t { E_NotUnlocked = 0, E_ToBeUnlocked = 1, E_Unlocked = 2, E_Selected = 3 };

struct TaskInfoCell {
    std::string taskFrameId;
    std::string taskChipId;
    HeadFrameTaskType taskType = HeadFrameTaskType::E_CHIP;
    HeadFrameTaskState taskState = HeadFrameTaskState::E_NotUnlocked;
    int taskChipNum = 0;
    int completeXnum = 0;
    int targetChipSynthetiseNum = -1;
    int targetLevelNum = -1;
    int targetLoginDays = -1;
    int targetDailyCompleteDays = -1;
    int targetMedalNum = -1;
    int targetTrophyNum = -1;
    int targetTourScore = -1;
    std::string unlockDes;
    int targetXNum = 0;
    int sortId = 0;
    int64_t unlockTime = 0;
};

// The six milestone counters, by task kind 1 to 6.
struct HeadFrameCounters {
    int levels = 0, loginDays = 0, dailyDays = 0, medals = 0, trophies = 0, tourScore = 0;
};

class HeadFrameManager : public Singleton<HeadFrameManager> {
public:
    static constexpr const char* kCacheKey = "HeadFrameArchiveCache";
    static constexpr const char* kCloudFormKey = "HeadFrameArchiveCacheFireBase";
    static constexpr const char* kCloudField = "HeadFrameJson";
    static constexpr const char* kWornKey = "HeadFrameIcon";

    ~HeadFrameManager() override;
    void Dispose() override;

    void Init();
    void InitData();
    void CheckTask();
    void ChipTask(const std::string& frameId, int chipNum);
    void WearHeadFrame(const std::string& frameId);
    // A whole frame given as a reward: a chip frame takes its missing chips, a milestone frame is earned;
    // then it is worn.
    void GrantWholeFrame(const std::string& frameId);
    bool HasTobeUnlockFrame() const;
    int GetLeftNumByFrameID(const std::string& frameId) const;
    int GetCompleteNumByFrameID(const std::string& frameId) const;
    int GetTargetNumByFrameID(const std::string& frameId) const;
    bool IsHeadFrameOpen(const std::string& frameId) const;
    void SaveHeadFrameArchiveCacheData();
    void OnFirebaseSyncSuccess();

    // The profile page's taps: puts a frame on (every selected one comes off) or takes it off.
    void SelectFrame(const std::string& frameId);
    void TakeOffFrame(const std::string& frameId);
    // The profile page's unlock animation: every earned task shows as unlocked; saves when one changed.
    bool MarkEarnedUnlocked();

    bool IsHeadFrame(int id) const;
    bool IsHeadFrameChip(int id) const;
    int GetFrameIDByChipID(int chip) const;

    const std::vector<HeadFrameConfig>& HeadFrameTaskConfigs() const { return configs_; }
    std::vector<TaskInfoCell>& Tasks() { return tasks_; }
    const std::vector<TaskInfoCell>& Tasks() const { return tasks_; }
    const TaskInfoCell* FindTask(const std::string& frameId) const;
    // Saves made so far (benchmarks and tests count them).
    int SaveCount() const { return saves_; }

    // Parses a release (or name-effect end) time, as written, on the server's clock: "yyyy/M/d H:mm:ss",
    // "yyyy-MM-dd HH:mm:ss" or a date alone; none when the text reads in no accepted form.
    static std::optional<engine::DateTime> ParseStartTime(const std::string& text);
    // A frame id as stored: decimal digits without blanks or leading zeros ("0" stays "0").
    static std::string NormaliseId(const std::string& id);
    static TaskInfoCell NewTask(const HeadFrameConfig& row);

    // For tests and benchmarks: rows instead of the configuration table, counters instead of the features.
    void SetConfigRowsForTest(std::vector<HeadFrameConfig> rows);
    void SetCountersForTest(std::optional<HeadFrameCounters> counters) { testCounters_ = counters; }

private:
    HeadFrameCounters ReadCounters() const;
    TaskInfoCell* Find(const std::string& frameId);
    bool LoadCache();
    void FillFireBaseData();

    std::vector<HeadFrameConfig> configs_;
    std::vector<TaskInfoCell> tasks_;
    std::optional<HeadFrameCounters> testCounters_;
    bool testRows_ = false;
    bool listening_ = false;
    int saves_ = 0;
};

}  // namespace lexora
