// The prop-consume task: a chain of "use this prop n times" goals (PropConsumeTaskConfig) that a
// championship whose itemTask is 1 starts and that ends with the championship's end time. Its state is
// the one archive row PlayerPropTaskData (an empty FinishTime: no task). Uses of the goal's prop in a
// word level that is not a daily level arrive as E_PropTaskProgress and count up to the goal; a reached
// goal pays its reward once (ReceiveAward) and the chain moves on to the next goal.
//
// The manager keeps its own subscription to the progress event, so another listener of the key (the
// play page's slider) never keeps it from counting. The seconds left are whole seconds of the server
// clock in 64-bit integers. A reached goal whose reward was not taken by the championship's end is paid
// in the same archive transaction that ends the task, at the countdown's end or at the next start-up.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "data/archive/ArchiveRecords.h"
#include "engine/GameObject.h"
#include "data/records/PlayerPropTaskData.h"
#include "meta/competition/PropTaskConfigs.h"
#include "framework/net/ServerMessages.h"

namespace lexora {

class TimerTrigger;

class PlayerPropTaskManager : public Singleton<PlayerPropTaskManager> {
public:
    static constexpr const char* kStageIdError = "The current prop task id is wrong!";
    // The countdown runs in legs of at most this many seconds and checks the server clock after each.
    static constexpr int64_t kCountdownLegSeconds = 60;

    void Dispose() override;

    // Start-up task: the start listener, the archive row and the button's state.
    void Init();
    bool Initialised() const { return initialised_; }

    // The championship's start (E_StartPropConsumeTask).
    void StartPropTask(const ChampionshipConfig& config);
    // A use of a prop (E_PropTaskProgress).
    void UpdatePropTaskProgress(int32_t propId, int32_t value);
    // Pays the reached goal and moves on. On the play page its reward flow grants the items and shows
    // them on "GameRewardNew" (the slider's gift box, cloneGo, flies in and opens) and calls callback:
    // true. Elsewhere "GameReward" grants them on its claim and callback is not called: false. Nothing
    // without a reached goal: false.
    bool ReceiveAward(std::function<void()> callback, engine::GameObject* cloneGo = nullptr);
    // The championship's end time passed: a reached goal is paid, the row reset, the button hidden.
    void PropTaskTimeEnd();

    // A task runs: its end lies ahead on the server clock.
    bool IsViewPropTaskBtn() const;
    // Whole seconds to the end on the server clock, not below 0.
    int64_t GetLeftTime2Ending() const;
    bool GetCurrentTaskIsComplete() const;
    float GetCurrentTaskProgress() const;
    void RefreshPropTaskBtn();
    // True once per reached goal of a running task, until ClearOldCurrentStageId.
    bool CanUIHomeShowUIPropTask();
    void ClearOldCurrentStageId() { oldCurrentStageId_ = 0; }

    // The manager's own subscription to E_PropTaskProgress.
    void AddEventListener();
    void RemoveEventListener();
    bool IsListening() const { return listening_; }

    // The row (none before Init); the current goal (the first goal, with the error log, for a stored id
    // of 0 or below; none without configuration rows or for an id without a row).
    const std::shared_ptr<PlayerPropTaskData>& PropTaskData() const { return data_; }
    std::shared_ptr<PropConsumeTaskConfig> GetCurrentProTaskConfig() const;
    // The goals in stored order and the goal of an id.
    static std::vector<std::shared_ptr<PropConsumeTaskConfig>> Configs();
    static std::shared_ptr<PropConsumeTaskConfig> ConfigById(int id);
    static std::vector<PropLocalData> Rewards(const PropConsumeTaskConfig& goal);
    int64_t ConfigEndTime() const { return configEndTime_; }
    bool CountdownRunning() const;

    // The task page hands out its reward through "GameReward" (the level-complete view waits for it).
    bool receivingAward = false;

private:
    void LoadPropTaskData();
    void InitData(PlayerPropTaskData& row) const;
    void StartTask(const std::string& startTime, const std::string& finishTime, int chamId, int chamFly);
    void UpdateData();
    void AddCurrentTaskProgress(int value);
    void ChangeNextTask();
    // Pays a reached, unclaimed goal (silently: the task is ending), then returns the row to the reset
    // state and saves it, in one archive transaction.
    void EndTask();
    void StartCountdownTimer(int64_t seconds);
    void OnCountdownLeg();
    void Report();

    std::shared_ptr<PlayerPropTaskData> data_;
    int64_t configEndTime_ = 0;
    std::shared_ptr<TimerTrigger> countdownTimerTrigger_;
    int oldCurrentStageId_ = 0;
    bool listening_ = false;
    bool initialised_ = false;
};

}  // namespace lexora
