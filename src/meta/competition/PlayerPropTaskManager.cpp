/*
 * Runs one chain of prop goals on a single archive row and keeps that row, a countdown and a
 * progress subscription in step. A start event fills the row and arms the countdown, progress
 * events raise the count, and ReceiveAward pays a reached goal and moves the row on. The
 * countdown's end, or a start-up after the end time, goes through EndTask, which pays what is
 * still due and resets the row. An empty FinishTime means no task, and most methods test it first.
 * LoadPropTaskData has to run before the rest, because without a row the event handlers do
 * nothing.
 */
#include "meta/competition/PlayerPropTaskManager.h"

#include <algorithm>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/items/ItemGrantTable.h"
#include "app/items/RewardRecovery.h"
#include "app/time/TimeUtils.h"
#include "app/time/TimerTrigger.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "app/core/Log.h"
#include "engine/DateTimeFormat.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

// The named record of a goal's box a reward page will grant (with the championship and goal ids).
constexpr const char* kOwedBox = "propTaskBox";

// Null while no DataManager exists; the row then lives in memory alone.
SQLite3Operate* Archive() {
    DataManager* data = DataManager::CurrentInstance();
    return data ? data->LocalSQLite3Operate.get() : nullptr;
}

int UnlockLevel() { return ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_13); }

}  // namespace

// Both subscriptions and the timer hold this object, so they are released before the base class
// disposes of it.
void PlayerPropTaskManager::Dispose() {
    if (initialised_) {
        EventDispatcher::RemoveEventListener(EventKey::E_StartPropConsumeTask, this, &PlayerPropTaskManager::StartPropTask);
        initialised_ = false;
    }
    RemoveEventListener();
    if (countdownTimerTrigger_) countdownTimerTrigger_->Cancel();
    countdownTimerTrigger_.reset();
    Singleton<PlayerPropTaskManager>::Dispose();
}

void PlayerPropTaskManager::Init() {
    // The flag keeps a second Init from subscribing twice; the row and the button are still loaded
    // afresh.
    if (!initialised_) {
        EventDispatcher::AddEventListener(EventKey::E_StartPropConsumeTask, this, &PlayerPropTaskManager::StartPropTask);
        initialised_ = true;
    }
    LoadPropTaskData();
    RefreshPropTaskBtn();
}

// --- Configuration ----------------------------------------------------------------------------------

std::vector<std::shared_ptr<PropConsumeTaskConfig>> PlayerPropTaskManager::Configs() {
    DataManager* data = DataManager::CurrentInstance();
    if (!data || !data->ConfigSQLite3Operate || !data->ConfigSQLite3Operate->TableExists("PropConsumeTaskConfig")) return {};
    // The condition "1" matches each row, and the order by rowid makes front() the first goal of
    // the chain.
    return data->ConfigSQLite3Operate->SelectArrayT<PropConsumeTaskConfig>("1 ORDER BY rowid").value_or(
        std::vector<std::shared_ptr<PropConsumeTaskConfig>>{});
}

std::shared_ptr<PropConsumeTaskConfig> PlayerPropTaskManager::ConfigById(int id) {
    for (auto& row : Configs()) {
        if (row && row->Id == id) return row;
    }
    return nullptr;
}

std::vector<PropLocalData> PlayerPropTaskManager::Rewards(const PropConsumeTaskConfig& goal) {
    return CommonMethod::ParsePropString(goal.rewardIDs, goal.rewardNums, '&');
}

std::shared_ptr<PropConsumeTaskConfig> PlayerPropTaskManager::GetCurrentProTaskConfig() const {
    if (!data_) return nullptr;
    // An id of 0 or below without CompleteMark falls through to the repair below, which resets the
    // row to the first goal. That also clears FinishTime, so a caller that tested FinishTime
    // before this call may find the task no longer running after it.
    if (data_->CurrentStageId > 0 || data_->CompleteMark) return ConfigById(data_->CurrentStageId);
    Log::Error(kStageIdError);
    InitData(*data_);  // in memory only
    std::vector<std::shared_ptr<PropConsumeTaskConfig>> rows = Configs();
    return rows.empty() ? nullptr : rows.front();
}

// --- The row ----------------------------------------------------------------------------------------

void PlayerPropTaskManager::InitData(PlayerPropTaskData& row) const {
    std::vector<std::shared_ptr<PropConsumeTaskConfig>> rows = Configs();
    row.Id = 0;
    // Without configuration rows the id is 0, which GetCurrentProTaskConfig treats as a wrong id.
    row.CurrentStageId = rows.empty() || !rows.front() ? 0 : rows.front()->Id;
    row.CurrentStageProgress = 0;
    row.StartTime.clear();
    row.FinishTime.clear();
    row.CompleteMark = false;
    row.ChamID = 0;
    row.ChamFly = 0;
}

void PlayerPropTaskManager::UpdateData() {
    if (data_) DataManager::Instance()->UpdatePlayerPropTaskData(*data_);
}

void PlayerPropTaskManager::StartTask(const std::string& startTime, const std::string& finishTime, int chamId, int chamFly) {
    // The reset comes first because it clears the times and championship fields set below. The
    // caller has checked that data_ exists.
    InitData(*data_);
    data_->StartTime = startTime;
    data_->FinishTime = finishTime;
    data_->ChamID = chamId;
    data_->ChamFly = chamFly;
    UpdateData();
}

void PlayerPropTaskManager::LoadPropTaskData() {
    SQLite3Operate* db = Archive();
    data_.reset();
    if (db) {
        // Only the first stored row is used; if there is none, a fresh one is inserted so that
        // later updates have a row to change.
        if (auto rows = db->SelectArrayT<PlayerPropTaskData>(); rows && !rows->empty()) data_ = rows->front();
    }
    if (!data_) {
        data_ = std::make_shared<PlayerPropTaskData>();
        InitData(*data_);
        if (db) db->InsertT(*data_);
    }
    if (data_->FinishTime.empty()) {
        RemoveEventListener();
        return;
    }
    // FinishTime holds the end as Unix milliseconds in decimal text, unlike StartTime, which is a
    // formatted date. configEndTime_ must be set before the seconds left are asked for, since they
    // are computed from it.
    configEndTime_ = CommonMethod::TryParseLong(data_->FinishTime);
    if (GetLeftTime2Ending() < 1) {
        // The championship ended while the game was not running.
        EndTask();
        return;
    }
    AddEventListener();
    StartCountdownTimer(GetLeftTime2Ending());
}

// --- Start, countdown and end ------------------------------------------------------------------------

void PlayerPropTaskManager::StartPropTask(const ChampionshipConfig& config) {
    if (!data_) return;
    const int playLevel = DataManager::Player ? DataManager::Player->PlayLevel : 0;
    // A filled FinishTime means a task is running, and a second start event must not wipe its
    // progress.
    if (playLevel < UnlockLevel() || !data_->FinishTime.empty()) return;
    // A chain that ran to its end in this championship does not start again when the championship is
    // made anew (every start-up makes it).
    if (config.chamId != 0 && data_->ChamID == config.chamId) return;
    AddEventListener();
    // Set before StartCountdownTimer below, whose length is derived from it.
    configEndTime_ = config.endTime;
    const std::string start =
        engine::DateTimeFormat::Format(engine::DateTime::FromUnixMilliseconds(config.startTime), "yyyy/M/dd HH:mm:ss");
    StartTask(start, std::to_string(configEndTime_), config.chamId, config.chamFly);
    StartCountdownTimer(GetLeftTime2Ending());
    EventDispatcher::TriggerEvent<EventKey::E_IsShowPropTaskBtn>(true);
    Report();
}

void PlayerPropTaskManager::StartCountdownTimer(int64_t seconds) {
    if (countdownTimerTrigger_) countdownTimerTrigger_->Cancel();
    countdownTimerTrigger_.reset();
    // With 150 seconds left the legs are 60, 60 and 30, as OnCountdownLeg asks the server clock
    // again after each one. A negative value becomes a leg of 0.
    const int64_t leg = std::clamp<int64_t>(seconds, 0, kCountdownLegSeconds);
    countdownTimerTrigger_ = std::make_shared<TimerTrigger>(static_cast<float>(leg), [this] { OnCountdownLeg(); });
    // The timer holds no owner component: the manager cancels it when it goes.
    countdownTimerTrigger_->Run();
}

bool PlayerPropTaskManager::CountdownRunning() const { return countdownTimerTrigger_ && !countdownTimerTrigger_->IsDone(); }

void PlayerPropTaskManager::OnCountdownLeg() {
    // Game time and the server clock part ways (pauses, long frames): the server clock decides.
    const int64_t left = GetLeftTime2Ending();
    if (left > 0 && data_ && !data_->FinishTime.empty()) {
        StartCountdownTimer(left);
        return;
    }
    PropTaskTimeEnd();
}

void PlayerPropTaskManager::PropTaskTimeEnd() {
    if (countdownTimerTrigger_) countdownTimerTrigger_->Cancel();
    countdownTimerTrigger_.reset();
    // The row is reset before the button is refreshed: the refresh reads FinishTime and hides the
    // button because it is now empty.
    EndTask();
    RemoveEventListener();
    RefreshPropTaskBtn();
}

void PlayerPropTaskManager::EndTask() {
    if (!data_) return;
    SQLite3Batch batch(Archive());
    if (!data_->FinishTime.empty() && !data_->CompleteMark) {
        // Looked up by id directly, because GetCurrentProTaskConfig would replace a wrong id with
        // the first goal and clear the row before it was judged. An id without a configuration row
        // pays nothing.
        std::shared_ptr<PropConsumeTaskConfig> goal = ConfigById(data_->CurrentStageId);
        if (goal && goal->propNum > 0 && data_->CurrentStageProgress >= goal->propNum) {
            const std::vector<PropLocalData> items = Rewards(*goal);
            if (!items.empty()) {
                CommonMethod::AddItems(items, PropFrom::PropConsumeTask, true, true, true,
                                       PropFromName(PropFrom::PropConsumeTask) + "_" + std::to_string(goal->Id), "", false);
            }
        }
    }
    InitData(*data_);
    UpdateData();
}

// --- Progress ---------------------------------------------------------------------------------------

void PlayerPropTaskManager::AddEventListener() {
    // Both the load and a new start come through here; the flag keeps one use of a prop from being
    // counted twice.
    if (listening_) return;
    EventDispatcher::AddEventListener(EventKey::E_PropTaskProgress, this, &PlayerPropTaskManager::UpdatePropTaskProgress);
    listening_ = true;
}

void PlayerPropTaskManager::RemoveEventListener() {
    if (!listening_) return;
    EventDispatcher::RemoveEventListener(EventKey::E_PropTaskProgress, this, &PlayerPropTaskManager::UpdatePropTaskProgress);
    listening_ = false;
}

void PlayerPropTaskManager::UpdatePropTaskProgress(int32_t propId, int32_t value) {
    if (!data_ || data_->FinishTime.empty()) return;
    std::shared_ptr<PropConsumeTaskConfig> goal = GetCurrentProTaskConfig();
    if (!goal || propId != goal->propID) return;
    // The count is raised before the events go out, so listeners that read the progress see the
    // new value. The report below is sent for each use of the goal's prop, even when the count did
    // not change.
    AddCurrentTaskProgress(value);
    if (IsViewPropTaskBtn()) {
        EventDispatcher::TriggerEvent<EventKey::E_IsPlayAniPropTaskBtn>(GetCurrentTaskIsComplete());
        EventDispatcher::TriggerEvent<EventKey::E_PropTaskProgress_UIView>();
    }
    Report();
}

void PlayerPropTaskManager::AddCurrentTaskProgress(int value) {
    if (!data_ || data_->CompleteMark || GetCurrentTaskIsComplete() || value <= 0) return;
    std::shared_ptr<PropConsumeTaskConfig> goal = GetCurrentProTaskConfig();
    if (!goal) return;
    // Uses beyond the goal are dropped and not carried to the next one: at 4 of 5, a value of 3
    // gives 5. The early return above also stops counting while a reached goal waits for its
    // reward.
    data_->CurrentStageProgress = std::min(data_->CurrentStageProgress + value, goal->propNum);
    UpdateData();
}

bool PlayerPropTaskManager::GetCurrentTaskIsComplete() const {
    if (!data_) return false;
    std::shared_ptr<PropConsumeTaskConfig> goal = GetCurrentProTaskConfig();
    return goal && data_->CurrentStageProgress >= goal->propNum;
}

float PlayerPropTaskManager::GetCurrentTaskProgress() const {
    if (!data_) return 0;
    std::shared_ptr<PropConsumeTaskConfig> goal = GetCurrentProTaskConfig();
    // Guards the division; a goal without a positive propNum shows as 0.
    if (!goal || goal->propNum <= 0) return 0;
    return static_cast<float>(data_->CurrentStageProgress) / static_cast<float>(goal->propNum);
}

// --- Reward and chain -------------------------------------------------------------------------------

bool PlayerPropTaskManager::ReceiveAward(std::function<void()> callback, engine::GameObject* cloneGo) {
    if (!data_ || data_->FinishTime.empty() || !GetCurrentTaskIsComplete()) return false;
    std::shared_ptr<PropConsumeTaskConfig> goal = GetCurrentProTaskConfig();
    if (!goal) return false;
    const std::vector<PropLocalData> items = Rewards(*goal);
    // Built from the current id here, before ChangeNextTask replaces it, so that the report names
    // the goal that was paid.
    const std::string source = PropFromName(PropFrom::PropConsumeTask) + "_" + std::to_string(data_->CurrentStageId);
    // The grant (or the reward page's recovery record) and the next goal are one archive transaction:
    // a kill leaves the goal reached and unpaid, never paid and still reached.
    SQLite3Batch batch(Archive());
    WordGameApi& word = WordGameApi::Current();
    bool handed = false;
    if (word.IsInGameMenu()) {
        GameRewardParam param(items, PropFrom::PropConsumeTask, 0);
        // The play page's reward flow does the granting, so the parameter asks for no second
        // grant.
        param.needAddProp = false;
        param.isGiftBox = true;
        param.cloneGo = cloneGo;
        handed = word.GameRewards(param, std::move(callback), false, true);
    }
    // Reached outside the play page, and also when its reward flow declines. In both cases the
    // callback is not called by this method.
    if (!handed) {
        // The page opens frames later: what it will grant is owed from this transaction, and its claim
        // forgets the record in the grant's transaction (a game ended before is paid at the next start).
        GameRewardParam param(items, PropFrom::Unknown, ItemGrantTable::NewGainId(false));
        // The championship and goal ids make the record's name distinct per goal: championship 7
        // and goal 3 give "propTaskBox.7.3".
        const std::string owed = std::string(kOwedBox) + "." + std::to_string(data_->ChamID) + "." + std::to_string(data_->CurrentStageId);
        // The record and the page's parameter carry the same gainId, so the two refer to one gain.
        RewardRecovery::Owe(owed, items, PropFrom::PropConsumeTask, param.gainId);
        param.owedRecord = owed;
        receivingAward = true;
        PageManager::Instance()->OpenUI("GameReward", std::move(param));
    }
    if (std::unique_ptr<RewardReport> report = ItemGrantTable::MakeReport(PropFrom::PropConsumeTask, source, "")) {
        for (const PropLocalData& item : items) report->AddProp(item.Id, item.Count);
        report->Put();
    }
    // Comes last, since it overwrites the goal id and progress used above. It also closes the way
    // to a second payment: the new goal starts at 0, or FinishTime is empty.
    ChangeNextTask();
    RefreshPropTaskBtn();
    return handed;
}

void PlayerPropTaskManager::ChangeNextTask() {
    if (!data_) return;
    std::shared_ptr<PropConsumeTaskConfig> goal = GetCurrentProTaskConfig();
    const int next = goal ? goal->nextTaskId : 0;
    // A missing current goal gives next = 0, and an id without a configuration row ends the chain
    // just as a last goal does. If goal 3 names 4 and row 4 exists, the row moves to goal 4 at
    // progress 0.
    if (!ConfigById(next) || (next < 1 && !data_->CompleteMark)) {
        // The chain is over until the next championship starts it again; the row keeps the
        // championship's id so that this one does not start it again.
        RemoveEventListener();
        const int champ = data_->ChamID;
        InitData(*data_);
        data_->ChamID = champ;
        UpdateData();
        return;
    }
    // Only the id and progress change. FinishTime and the championship fields stay, so the next
    // goal shares the same deadline and the running countdown needs no restart.
    data_->CurrentStageId = next;
    data_->CurrentStageProgress = 0;
    UpdateData();
    Report();
}

// --- Queries ----------------------------------------------------------------------------------------

int64_t PlayerPropTaskManager::GetLeftTime2Ending() const {
    // configEndTime_ is in milliseconds and the server stamp in seconds. The division drops the
    // fraction: an end of 1,500,900 at stamp 1,500 leaves 0, so the task counts as over within its
    // last partial second.
    return std::max<int64_t>(0, configEndTime_ / 1000 - TimeUtils::SevertimeStamp());
}

bool PlayerPropTaskManager::IsViewPropTaskBtn() const {
    // configEndTime_ keeps its value when the row is reset, so the FinishTime test is what hides
    // the button when the chain is finished before the championship ends.
    return data_ && !data_->FinishTime.empty() && GetLeftTime2Ending() > 0;
}

void PlayerPropTaskManager::RefreshPropTaskBtn() {
    const bool shown = IsViewPropTaskBtn();
    EventDispatcher::TriggerEvent<EventKey::E_IsShowPropTaskBtn>(shown);
    if (!shown) return;
    // Visibility is announced first, then the animation state and the progress, which are sent
    // only for a shown button.
    EventDispatcher::TriggerEvent<EventKey::E_IsPlayAniPropTaskBtn>(GetCurrentTaskIsComplete());
    EventDispatcher::TriggerEvent<EventKey::E_PropTaskProgress_UIView>();
}

bool PlayerPropTaskManager::CanUIHomeShowUIPropTask() {
    if (!data_ || !GetCurrentTaskIsComplete() || !IsViewPropTaskBtn()) return false;
    // The id of the last goal announced is held in memory, so a restart lets the same reached goal
    // be shown once more. It is stored only after all the tests pass; an early call on an
    // unreached goal does not use up its turn.
    if (data_->CurrentStageId == oldCurrentStageId_) return false;
    oldCurrentStageId_ = data_->CurrentStageId;
    return true;
}

void PlayerPropTaskManager::Report() {
    if (!data_) return;
    std::shared_ptr<PropConsumeTaskConfig> goal = GetCurrentProTaskConfig();
    // A missing goal is still reported, with 0 for both the target and the item type.
    const int propNum = goal ? goal->propNum : 0;
    const int itemType = goal ? static_cast<int>(CommonMethod::GetItemType(goal->propID)) : 0;
    AnalyticsApi::Current().PutPropConsumeTask(*data_, propNum, itemType);
}

}  // namespace lexora
