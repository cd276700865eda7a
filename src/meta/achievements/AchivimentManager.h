// The achievement engine: the configuration rows, the progress rows, the active tasks and the tasks
// waiting for each kind of game event, the owned medals; start, shut-down and restarts (configuration
// reload, cloud restore), opening due tasks on server time, expiry, the daily login count, the routing
// of play events into checks, paying a stage's reward, and the queries of the pages.
//
// The manager restarts inside event handlers: whoever keeps a task across E_AchivimentSystemShutDown keeps
// its id, not the task.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "data/records/MedalOwned.h"
#include "data/records/OrderedMap.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"
#include "meta/achievements/AchievementConfig.h"
#include "meta/achievements/AchivimentTask.h"
#include "meta/achievements/BadgeTables.h"
#include "meta/achievements/PlayerAchivimentData.h"
#include "meta/achievements/ProgressEvent.h"

namespace engine {
class GameObject;
}

namespace lexora {

class FindWordParam;
class FinishLevelParam;
class PageBase;

enum class AchiveTaskState { NotInTime = 0, NotComplete = 1, OnReward = 2, Complet = 3 };
enum class AchivClaimAddress { login = 0, Inter_level = 1, GameMenu = 2 };

// The cloud copy of the achievement module, as a restore hands it over.
struct AchivimentSyncData {
    struct Progress {
        int MissionId = 0;
        std::string FinishedFlag;
        std::string CompleteTime;
        int LoginDays = 0;
        int Stage = 0;
        int CompleteNum = 0;
        int RewardedNum = 0;
        std::string ConditionStr;
        // Carried so that a restored running task keeps its deadlines and an expired one stays expired;
        // copies without them restore with no creation time, not expired.
        std::string CreateTick;
        int IsOutDate = 0;
    };
    std::vector<Progress> progresses;
    std::vector<MedalOwned> medals;
};

class AchivimentManager : public Singleton<AchivimentManager>, public AchivimentTaskHost {
public:
    static constexpr int kLoginTaskId = 1;
    static constexpr int kLoginMedalId = 1;
    static constexpr int kMasterLevelTaskId = 210;
    static constexpr int kMasterLevelMedalId = 86;
    static constexpr const char* kGuideKey = "GuideMedalShowed";
    static constexpr const char* kDayKey = "CurrentDay";
    static constexpr const char* kEndlessKey = "MainLevelOnTheLastEndlessMode";

    ~AchivimentManager() override;
    void Dispose() override;

    // --- Lifecycle ---
    void Init();
    void CheckInit();
    void ShutDown();
    void OnTimer(int interval);
    void CheckOpenNewTaskOnUIAchiviment();
    void LoadAchivimentSyncData(const AchivimentSyncData& data);
    bool IsSuccessStartUp() const { return isSuccessStartUp; }

    // --- Opening and expiry ---
    void OpenNewTask();
    void CheckOutDateAndRemove();

    // --- Routing ---
    // One check of a condition kind over the tasks waiting for it.
    void Check(AchivimentConditionType type, const AchivimentCheckArgument& argument);
    void CheckWord(const std::string& word, bool bonus, bool horizontal, bool reverse);
    EffectType GetAchivimentTaskProgressPromptEffect(int taskId) const;

    // --- Medals and rewards ---
    void AddMedal(int id, int count, const std::string& from, bool isRewaredFromAchiviment, bool isNeedBQLog);
    void UpdateMedalOwned(const MedalOwned& data);
    std::optional<MedalOwned> GetMedalOwned(int id) const override;
    int GetMedalCount(int id) const;
    const std::vector<MedalOwned>& GetOwnMedals() const { return listOwnMedal; }
    int MedalOwnedPoint() const { return medalOwnedPoint; }
    static int MedalPoint(int medalId);
    // Pays the task's next unpaid stage (multiple 2 when doubled); the stage paid, or -1.
    int DoReward(int taskId, int multiple);
    // The badge level row of a medal count (none below every row); the rows are read once they exist.
    const BadgeLevelConfig* GetMedalLevelConfig(int count);
    // A server compensation's medals merged in: the login entries (id 1) raise the login task, the
    // medals of endless tasks raise their task, the others add to the owned count. Nothing is ever
    // lowered; a count outside 1..kMaxCompensatedCount is refused. Ends with a restart of the manager.
    void CompensateMedal(const std::vector<MedalOwned>& list);
    // The master-level task and medal 86 raised to the reward positions of the count (never lowered).
    void CompensateMasterMedal(int masterLevelCount);
    static constexpr int kMaxCompensatedCount = 100000;
    // The icon name of a task's reward (chestOrMedal 2 for a chest, else 1); the text id of its name.
    std::string GetAchivimentIcon(int achivimentId, int& chestOrMedal) const;
    int GetAchivimentRewardDesc(int achivimentId) const;
    // The shown icon of a task under the parent: its medal view for the count of the stage (-1: the
    // medals owned plus those of the current stage), else its icon template; none without a row.
    engine::GameObject* AchivimentIconInstance(int achivimentId, engine::GameObject* parent, int stage);
    // Flies `count` medal stars from `from` into `to` (the path in `to`'s local space, through the control
    // point scaled by the start when asked), star i leaving 0.1 s after star i - 1, each in
    // `durationForEveryone`. `begin` runs when the first star lands and `complete` when the last does (with
    // one star only `complete`). The holders go 5 s after landing, with the trail on the last star.
    static void FlyMedal(int count, engine::GameObject* from, engine::GameObject* to, engine::Vec2 controlPoint,
                         bool isHaveControl, float durationForEveryone, engine::Ease ease, std::function<void()> complete,
                         std::function<void()> begin, bool isTrailEffect, bool isAudio);

    // --- Queries ---
    bool IsOpenModule() const;
    bool IsTaskVisiable(int id) const;
    std::shared_ptr<const AchievementConfig> GetAchivimentConfig(int id) const;
    AchivimentTaskBase* GetAchivimentTask(int id) const;
    std::vector<AchivimentTaskBase*> GetAchivimentTaskList2(TaskType taskType) const;
    AchiveTaskState GetCurLimitTimeState() const;
    int GetNewestEntryAchivimentInfo(engine::TimeSpan& countDown) const;
    engine::TimeSpan GetAchivimentTaskCountDown(int id) const;
    bool IsHaveUnclaimReward() const;
    AchivimentEndlessTask* GetAchivimentLoginTask() const { return FirstEndless(TaskType::Task_Login); }
    AchivimentEndlessTask* GetAchivimentMasterLevelTask() const { return FirstEndless(TaskType::Task_MasterLevel); }
    AchivimentEndlessTask* GetAchivimentMasterTimesTask() const { return FirstEndless(TaskType::Task_MasterTimes); }
    int GetAchivimentLoginDays() const;
    int GetNextRewardPosOfEndlessTask(int id) const;
    const OrderedMap<int, std::shared_ptr<PlayerAchivimentData>>& GetHistoryProgresses() const { return allHistoryTaskProgresses; }
    std::vector<int> ActiveTaskIds() const;
    std::vector<int> PendingTaskIds(AchivimentConditionType type) const;

    const std::vector<int>& NewOpenedTaskList() const { return newOpenedTaskList; }
    void ClearNewTaskList() {
        newOpenedTaskList.clear();
        MarkChanged();
    }
    const std::vector<int>& HaveNewCompleteTask() const { return haveNewCompleteTask; }
    void ClearNewCompleteTaskList() { haveNewCompleteTask.clear(); }
    // A task has opened since start-up (kept across restarts of the manager).
    static inline bool NewTaskPromptFlag = false;
    AchivClaimAddress achivClaimAddress = AchivClaimAddress::login;

    // --- AchivimentTaskHost ---
    void OnAchivimentTaskProgress(int taskId, const std::string& titleId, float curProgress, bool isToastProgress,
                                  const std::string& word) override;
    void OnAchivimentTaskComplete(int taskId, const std::string& titleId) override;
    void UploadProgress(int taskId, const PlayerAchivimentData& progress) override;

private:
    void MarkChanged() { newestDirty = true; }
    void Load();
    void LoadOwnMedals();
    void CreateTask(const std::shared_ptr<const AchievementConfig>& config, std::shared_ptr<PlayerAchivimentData> progress);
    std::shared_ptr<PlayerAchivimentData> InsertNewTaskToDB(int id);
    void RemoveFromPending(int id);
    void RemoveActive(int id);
    bool IsNewDay(const engine::DateTime& now) const;
    void CountLoginDay();
    void AddListeners();
    void RemoveListeners();
    AchivimentEndlessTask* FirstEndless(TaskType type) const;
    // Writes the medal record, keeps it in the owned list and sends it to the cloud module.
    void StoreMedal(const MedalOwned& medal);
    void UploadMedal(int id) const;

    void OnConfigReload();
    void OnFindWord(const FindWordParam& param);
    void OnFinishLevel(const FinishLevelParam& param);
    void OnUseProp(int32_t propId, int32_t cost);
    void OnFinishDailyLevel(const std::string& date);
    void OnLevelStartAnimFinish();
    void OnTourFinish(int32_t score, int32_t rank);
    void OnTourGetScore();
    void OnFirstDoing(int32_t taskId, const std::string& titleId, float percent);
    void OnPageBeginOpen(const std::string& name, PageBase* page);
    void OnPageOpened(const std::string& name, PageBase* page);

    std::vector<std::shared_ptr<const AchievementConfig>> configs;
    OrderedMap<int, std::shared_ptr<PlayerAchivimentData>> allHistoryTaskProgresses;
    OrderedMap<int, std::shared_ptr<AchivimentTaskBase>> curActiveTaskDic;
    std::map<int, std::vector<int>> pendingTask;  // condition kind -> task ids, in the order added
    std::vector<int> newOpenedTaskList;
    std::vector<int> haveNewCompleteTask;
    std::vector<MedalOwned> listOwnMedal;
    int medalOwnedPoint = 0;
    std::vector<BadgeLevelConfig> BadgelevelConfs;
    engine::DateTime lastLogin;
    bool hasLastLogin = false;
    bool medalsLoaded = false;
    bool isSuccessStartUp = false;
    bool isGetServerTime = false;
    bool listening = false;
    bool reloadListening = false;
    int check2 = 0;
    // The newest entry mission, kept until the tasks change.
    mutable bool newestDirty = true;
    mutable int newestId = 0;
};

}  // namespace lexora
