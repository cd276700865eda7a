// The festival tasks: a fixed number of placements, each holding one task of the shared staged-task
// framework at a time, chosen in table order from the rows the placement offers. A claimed task is
// followed by the placement's next row within the placement's per-festival and per-day limits. The
// placements live as a JSON array in the archive's key-value table ("FestivalTaskCurrentActive", the
// festival it belongs to in "FestivalTaskRecordID"; an older version kept both in the preferences, still
// read while the archive has none) and in the cloud module "FestivalTaskData".
//
// A finish counts once per task (only the change from unfinished to finished adds to the day's count),
// and the next task of a placement keeps the previous finish time, so a daily limit above 1 holds for
// the whole server day. A claim checks that the task is finished and not claimed, and saves the claim
// and grants the tokens in one archive transaction: a repeated claim pays nothing and a kill pays
// exactly once or leaves the task to claim.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/Singleton.h"
#include "engine/DateTime.h"
#include "events/festival/FestivalTaskConfigs.h"

namespace engine {
class GameObject;
}

namespace lexora {

class TaskBase;

struct TaskPlacementInfo {
    int placementId = 0;
    int configTaskId = 0;
    int taskId = 0;
    int stage = 0;
    int progress = 0;
    engine::DateTime lastFinishTime;  // the zero date-time: not finished
    bool claimed = false;
    int dayCount = 0;
};

// The saved form: one object per placement (null for none); ISO 8601 finish times.
nlohmann::json PlacementsToJson(const std::vector<std::optional<TaskPlacementInfo>>& placements);
// None when the text is empty or not such an array (an unreadable entry reads as none).
std::optional<std::vector<std::optional<TaskPlacementInfo>>> PlacementsFromJson(const std::string& text);

class FestivalTaskManager : public Singleton<FestivalTaskManager> {
public:
    static constexpr const char* kCurrentActiveKey = "FestivalTaskCurrentActive";
    static constexpr const char* kRecordIdKey = "FestivalTaskRecordID";
    static constexpr const char* kAssignDateKey = "FestivalTaskAssignDate";
    static constexpr const char* kGuideStepOneKey = "FestivalTaskGuideStepOne";
    static constexpr const char* kGuideStepTwoKey = "FestivalTaskGuideStepTwo";

    // The hours a bound activity has left for a mission id (113/121 butterfly, 114 achievements, 115
    // championship); none when the activity cannot take a task. Tests replace it; nullptr restores.
    using ActivityHours = std::function<std::optional<double>(int missionType)>;
    static void SetActivityHours(ActivityHours hours);

    // Start-up: reads the tables and listens for the festival's open and close.
    void Init();
    // Tables of the caller's own in place of the configuration's (tests).
    void SetTables(std::vector<std::shared_ptr<FestivalTaskPlacementConfig>> placements,
                   std::vector<std::shared_ptr<FestivalTaskConfig>> tasks) {
        placementConfigs_ = std::move(placements);
        taskConfigs_ = std::move(tasks);
    }
    void Dispose() override;
    void OnTimer();
    void OnFestivalOpen();
    void OnFestivalClose();
    void OnActivityOpen(int missionType);
    void OnActivityClose(int missionType);
    void OnGetServerTime(int64_t serverTimeMs);
    void AfterTaskTrigger(int missionType);

    void InitPlacementTask(bool withStopTime);
    void RefreshTask();
    void StartNewTask(int placementId, int oldTaskConfigId);
    // The row after oldTaskConfigId in the placement's offered list (the first when not found or last);
    // 0 when the placement offers nothing.
    int AssignTask(int placementId, int oldTaskConfigId) const;
    void RefreshTaskPlacementInfo();
    bool CheckIsNewFestival() const;
    std::optional<std::vector<std::optional<TaskPlacementInfo>>> LoadActiveTasks() const;
    void SaveActiveTasks();
    // The cloud copy's placements replace the running ones; false when its text does not read.
    bool LoadSyncData(const std::string& festivalTaskDatas);

    // Claims a finished, unclaimed task: marks and saves the claim, then grants the row's tokens and
    // reports them. The tokens granted; 0 when there was nothing to claim.
    int ClaimTask(int placementId);

    // --- Queries ---
    bool festivalTaskIsOpen = false;
    int GetTotalPlaceCount() const { return placementNumber_; }
    TaskPlacementInfo* GetTaskPlacementInfoByPlacementId(int placementId);
    TaskBase* GetTaskByPlacementId(int placementId);
    std::shared_ptr<FestivalTaskConfig> GetTaskConfigByPlacementId(int placementId);
    std::shared_ptr<FestivalTaskPlacementConfig> GetTaskPlacementConfigByPlacementId(int placementId) const;
    bool CheckCanStartTask(int placementId);
    bool CheckInvalid(int placementId);
    bool CheckEndTime() const;
    bool CheckDailyLimitReached(int placementId);
    bool CheckMaxTimesReached(int placementId);
    // The placement's task exists and is finished (and not claimed).
    bool IsFinished(int placementId);
    bool IsFinishedUnclaimed(int placementId);
    int GetCompleteTaskCount();
    bool CheckAllTaskComplete();
    // Finished, unclaimed tasks that are not the advert task.
    int FinishedNonAdvertCount();

    // The tutorial offers (the first over the festival entrance, the second over the task button);
    // whether the step was offered.
    bool TryGuideStepOne(engine::GameObject* festivalEntrance);
    bool TryGuideStepTwo(engine::GameObject* taskEntrance);

    // The offered rows of a placement (after InitPlacementTask).
    const std::vector<std::shared_ptr<FestivalTaskConfig>>& Offered(int placementId) const;
    const std::vector<std::optional<TaskPlacementInfo>>& Placements() const { return taskPlacements_; }
    bool HasPlacements() const { return hasPlacements_; }

private:
    static engine::DateTime Today();
    int StartTaskFrom(const FestivalTaskConfig& row, int progress);
    bool RowOnOffer(const FestivalTaskConfig& row, double hours) const;
    void Listen(bool on);

    std::vector<std::shared_ptr<FestivalTaskPlacementConfig>> placementConfigs_;
    std::vector<std::shared_ptr<FestivalTaskConfig>> taskConfigs_;
    std::vector<std::vector<std::shared_ptr<FestivalTaskConfig>>> placementDic_;  // index placement id - 1
    std::vector<std::optional<TaskPlacementInfo>> taskPlacements_;
    bool hasPlacements_ = false;
    int placementNumber_ = 0;
    bool initialised_ = false;
    bool listening_ = false;
};

}  // namespace lexora
