// The live achievement task behind one configuration row and one progress record: its conditions,
// stage rewards, progress notices, stage completion and claims. Kinds: the timed task (stages with
// their own deadlines) and the endless tasks (login days, endless levels won, endless-mode entries),
// which pay a medal each time their count reaches the next position of a threshold ladder.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/items/PropFrom.h"
#include "data/archive/ArchiveRecords.h"
#include "data/records/MedalOwned.h"
#include "engine/DateTime.h"
#include "meta/achievements/AchievementConfig.h"
#include "meta/achievements/AchivimentCondition.h"
#include "meta/achievements/PlayerAchivimentData.h"

namespace lexora {

// What a task asks of its manager.
class AchivimentTaskHost {
public:
    virtual ~AchivimentTaskHost() = default;
    virtual void OnAchivimentTaskProgress(int taskId, const std::string& titleId, float curProgress, bool isToastProgress,
                                          const std::string& word) = 0;
    virtual void OnAchivimentTaskComplete(int taskId, const std::string& titleId) = 0;
    // The progress record changed in a way the cloud copy should follow.
    virtual void UploadProgress(int taskId, const PlayerAchivimentData& progress) = 0;
    virtual std::optional<MedalOwned> GetMedalOwned(int medalId) const = 0;
};

struct AchivimentProgress {
    AchivimentConditionType Type = AchivimentConditionType::condition_unknow;
    int Cur = 0;
    int Total = 0;
    float Percentage() const { return Total == 0 ? 0.f : static_cast<float>(Cur) / static_cast<float>(Total); }
};

// What a paid stage hands out; the manager writes the medal and the claim together, then grants.
struct AchivimentStageReward {
    int stage = -1;
    std::optional<MedalOwned> medal;  // the rewritten owned-medal record
    std::vector<PropLocalData> props;  // already multiplied
    PropFrom from = PropFrom::BadgeMission;
    std::string customFrom;
};

class AchivimentTaskBase {
public:
    static constexpr const char* parttern = "_";
    static constexpr int kEndlessStages = 2147483647;

    AchivimentTaskBase(std::shared_ptr<PlayerAchivimentData> progress, std::shared_ptr<const AchievementConfig> config,
                       AchivimentTaskHost* host);
    virtual ~AchivimentTaskBase() = default;
    AchivimentTaskBase(const AchivimentTaskBase&) = delete;
    AchivimentTaskBase& operator=(const AchivimentTaskBase&) = delete;

    static TaskType GetTaskType(const AchievementConfig& conf);

    int Id() const { return Config->Id; }
    int CurStage() const { return Progress->CurPhase; }
    int TotalStage() const { return totalStage; }
    TaskType GetType() const { return taskType; }
    bool HaveCondition(AchivimentConditionType type) const;
    AchivimentCondition* GetCondition(AchivimentConditionType type) const;
    std::vector<AchivimentConditionType> ConditionTypes() const;
    int GetGainId() const { return gainId; }
    bool IsBounsValid() const { return isBounsValid; }

    virtual std::string GetTaskDesc(const std::string& param, int stage) const;
    std::string GetTaskConditionStr() const { return conditionDesc; }
    void SetTargetValue(AchivimentConditionType type, int value);
    std::vector<AchivimentProgress> GetProgress() const;
    std::vector<AchivimentProgress> GetProgressInStage(int stage) const;
    // Throws when a condition's stage count differs from the task's (the login days aside).
    virtual void OnCreateSuccess();
    bool CheckConditionStage() const;

    virtual bool IsHaveUnclaimReward() const { return Progress->CompleteNum > Progress->RewardedNum; }
    bool IsHaveUnclaimRewardInStage(int stage) const { return Progress->RewardedNum <= stage && stage < Progress->CompleteNum; }
    bool IsRewardedInStage(int stage) const { return stage >= 0 && stage < Progress->RewardedNum; }
    int GetUnClaimRewardIndex() const { return Progress->RewardedNum < Progress->CompleteNum ? Progress->RewardedNum : -1; }
    int GetUnclaimRewardCount() const { return std::max(Progress->CompleteNum - Progress->RewardedNum, 0); }
    virtual bool CheckOutDate() = 0;
    virtual bool IsFinished() const { return Progress->CompleteNum >= totalStage; }
    virtual void DoComplete();
    // Takes the next unpaid stage: the stage index and what it pays, the claim counted in the record but
    // not yet saved; stage -1 when nothing is due.
    AchivimentStageReward TakeReward(int multiple);
    virtual std::optional<MedalOwned> DoRewardMedal(int stage);
    virtual bool IsTimeLimit() const = 0;
    virtual engine::TimeSpan GetCountDown(bool realTime) const;
    virtual int GetMedalCountInStage(int stage) const;
    int GetMedalRewardId() const { return Config->BadgeReward; }
    int GetChestRewardId() const { return Config->keyReward; }
    virtual int64_t GetMedalCountAllStage() const;
    std::vector<PropLocalData> GetRewardListInStage(int stage) const;
    virtual void LoadNextStage();
    virtual bool IsHaveNextStage() const { return Progress->CurPhase < totalStage - 1; }
    virtual bool IsNeedUpdatePhase() const { return true; }
    int64_t GetCompleteTick() const;
    void CheckAllFinished();
    void CheckCondition(AchivimentConditionType type, const AchivimentCheckArgument& param);
    void FireProgress(float last, float now, const std::string& word);

    std::shared_ptr<const AchievementConfig> Config;
    std::shared_ptr<PlayerAchivimentData> Progress;
    bool IsImmediateUploadProgress = false;

protected:
    void UploadOnProgressChanged();

    AchivimentTaskHost* host;
    std::vector<std::pair<AchivimentConditionType, std::unique_ptr<AchivimentCondition>>> conditions;
    std::vector<std::vector<PropLocalData>> allStageRewardList;
    std::vector<int> medalRewardCountList;
    std::vector<int> progessPrompPos;
    bool isBounsValid = true;
    std::string taskDesc;
    std::string conditionDesc;
    int totalStage = 1;
    TaskType taskType = TaskType::Task_UnlimitTime;
    int gainId = 0;

private:
    void AddConditions();
};

// Fills "{0}", "{1}", ... with the values and "{s}" with the plural ending of the first value's count ("s"
// unless it is 1); none when the text wants a value it was not given or is malformed.
std::optional<std::string> FillPlaceholders(const std::string& format, const std::vector<std::string>& values);

class AchivimentUnlimitTimeTask : public AchivimentTaskBase {
public:
    using AchivimentTaskBase::AchivimentTaskBase;
    bool CheckOutDate() override { return false; }
    bool IsTimeLimit() const override { return false; }
    engine::TimeSpan GetCountDown(bool) const override { return engine::TimeSpan(INT64_MAX); }
};

// The threshold ladder "[start,step,end][start,step,end]...".
class AchivimentEndlessTaskLogic {
public:
    struct StageInfo {
        int start = 0, end = 0, step = 0;
    };
    explicit AchivimentEndlessTaskLogic(const std::string& rule);
    std::vector<int> GetAllRawardPos(int value) const;
    int GetNextRewardPos(int curCompleteCount) const;
    int RewardIndex2TargetProgress(int index) const;
    const std::vector<StageInfo>& Stages() const { return listStage; }

private:
    std::vector<StageInfo> listStage;
};

class AchivimentEndlessTask : public AchivimentUnlimitTimeTask {
public:
    // kind: Task_Login, Task_MasterLevel or Task_MasterTimes; its ladder column is read from the row.
    AchivimentEndlessTask(std::shared_ptr<PlayerAchivimentData> progress, std::shared_ptr<const AchievementConfig> config,
                          AchivimentTaskHost* host, TaskType kind);

    std::string GetTaskDesc(const std::string& param, int stage) const override;
    void OnCreateSuccess() override;
    bool IsFinished() const override { return false; }
    void DoComplete() override;
    std::optional<MedalOwned> DoRewardMedal(int stage) override;
    int GetMedalCountInStage(int) const override { return 1; }
    int64_t GetMedalCountAllStage() const override { return kEndlessStages; }
    void LoadNextStage() override;
    bool IsHaveNextStage() const override { return true; }
    bool IsNeedUpdatePhase() const override { return false; }
    virtual void SetCurStage();

    std::vector<int> GetAllRawardPos(int value) const { return logic.GetAllRawardPos(value); }
    int GetMaxCompleteValue() const { return Progress->LoginDays; }
    int GetNextRewardPos() const { return logic.GetNextRewardPos(Progress->LoginDays); }
    int GetFirstCanRewardPosAtNow() const;
    int CalcRealProgressByRewardIndex(int index) const { return logic.RewardIndex2TargetProgress(index); }
    // The login task's repair of a count that ran ahead of its completions.
    void CheckCompleteFlag();
    AchivimentConditionType KeyConditionType() const { return keyConditionType; }

private:
    AchivimentEndlessTaskLogic logic;
    AchivimentConditionType keyConditionType = AchivimentConditionType::condition_unknow;
};

class AchivimentLimitTimeTask : public AchivimentTaskBase {
public:
    AchivimentLimitTimeTask(std::shared_ptr<PlayerAchivimentData> progress, std::shared_ptr<const AchievementConfig> config,
                            AchivimentTaskHost* host);

    std::string GetTaskDesc(const std::string& param, int stage) const override;
    bool CheckOutDate() override;
    bool IsTimeLimit() const override { return true; }
    engine::TimeSpan GetCountDown(bool realTime) const override;
    void LoadNextStage() override;
    // The deadline of the current stage.
    engine::DateTime EndTick() const;
    engine::DateTime CachedEndTick() const { return endTick; }

private:
    engine::DateTime endTick;
    std::vector<std::string> durationList;
};

}  // namespace lexora
