/*
 * Shows the festival tasks as rows and handles claiming, adverts and the hand-over to the next
 * task. The task managers own the progress; a row reads it by placement id, picks its look and
 * records its sort keys in orderParam. A claim travels as an event from the row to
 * OnTaskItemClaimed, and a watched advert returns as an event to OnADTaskWatched. The page keeps
 * the row of placement p at taskItems[p - 1], so sorting moves rows on screen and never reorders
 * the vector. A routine started on opening renews claimed rows after server midnight.
 */
#include "events/festival/UIBingoTask.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "ads/AdvertsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/time/TimeUtils.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/StringFormat.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/BingoPlanners.h"
#include "events/festival/FestivalTaskManager.h"
#include "framework/tasks/TaskBase.h"
#include "framework/tasks/TaskManager.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/widgets/UICountDown.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

// SortTaskItem puts row i at 330 - 178 * i, which gives 330, 152, -26 and so on downwards.
constexpr float kRowHeight = 178;
constexpr float kFirstRowY = 330;

FestivalTaskManager* Tasks() { return FestivalTaskManager::Instance(); }

std::string Text(int id) { return LocalLanguage::Instance()->Item(id); }

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

template <class T>
void SetActive(const engine::Handle<T>& h, bool on) {
    if (T* c = h.Get()) c->gameObject()->SetActive(on);
}

// Game object handles need this overload: a plain function wins over the template, whose
// gameObject() call is meant for components.
void SetActive(const engine::Handle<engine::GameObject>& h, bool on) { SetActive(h.Get(), on); }

void SetText(const engine::Handle<engine::Text>& h, const std::string& text) {
    if (engine::Text* t = h.Get()) t->SetText(text);
}

}  // namespace

// Returns positions in params, not placement ids: result[i] is the index of the entry to show in
// place i. States {2, 1, 3} give {1, 0, 2}, so claimable tasks come first, unfinished ones next
// and claimed ones last. The placement id settles the remaining ties, which keeps the order
// independent of the input's order.
std::vector<size_t> SortTaskOrder(const std::vector<OrderParam>& params) {
    std::vector<size_t> order(params.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const OrderParam& x = params[a];
        const OrderParam& y = params[b];
        if (x.state != y.state) return x.state < y.state;
        if (x.percent != y.percent) return x.percent > y.percent;
        // Rewards count only among claimable tasks. The states are equal by this point, so both
        // values are real or both are 0.
        const int rx = x.state == 1 ? x.reward : 0, ry = y.state == 1 ? y.reward : 0;
        if (rx != ry) return rx > ry;
        if (x.cd != y.cd) return x.cd < y.cd;
        return x.placementId < y.placementId;
    });
    return order;
}

// --- Row -----------------------------------------------------------------------------------------

bool TaskItem::IsAdvertTask() const {
    TaskBase* task = Tasks()->GetTaskByPlacementId(placementId);
    return task && task->EventType() == EventType::FinishWatchVideo;
}

// Fills a new row and also refills an existing one when SlideToNextTask brings in the next task.
// It therefore replaces the button handlers and starts from the unfinished look before any branch
// adjusts it.
void TaskItem::Init(int pPlacementId) {
    placementId = pPlacementId;
    if (engine::Button* b = claimBtn.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, [this] { OnClickClaimBtn(); });
    }
    if (engine::Button* b = watchADBtn.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, [this] { OnClickWatchAds(); });
    }
    SetTaskState(BingoTaskState::UnFinished);
    SetActive(watchADBtn, false);
    SetActive(progressRoot, true);
    FestivalTaskManager* tasks = Tasks();
    auto row = tasks->GetTaskConfigByPlacementId(placementId);
    auto placement = tasks->GetTaskPlacementConfigByPlacementId(placementId);
    const TaskPlacementInfo* record = tasks->GetTaskPlacementInfoByPlacementId(placementId);
    TaskBase* task = tasks->GetTaskByPlacementId(placementId);
    // A placement that lacks any of its four parts becomes a blank row; state 3 sends it down
    // among the claimed ones.
    if (!row || !placement || !record || !task) {
        SetText(titleText, "");
        SetText(descriptText, "");
        SetActive(progressRoot, false);
        SetActive(rewardRoot, false);
        orderParam = OrderParam{};
        orderParam.placementId = placementId;
        orderParam.state = 3;
        return;
    }
    SetText(descriptText, task->GetDescription());
    SetText(titleText, Text(row->taskName));
    SetText(rewardText, std::to_string(row->rewardCount));
    SetActive(stageText, placement->stageCount != -1);
    if (placement->stageCount != -1) {
        // The stored stage counts from 0 while the label counts from 1. With 3 stages, stage 0 is
        // given as 1 and 3, and the cap keeps a stage of 3 from reading as 4.
        SetText(stageText, engine::StringFormat::Format(Text(70530), std::min(record->stage + 1, placement->stageCount),
                                                        placement->stageCount));
    }
    const TaskData data = task->GetTaskData(true);
    const bool finished = task->IsTaskCompleted();
    // Must precede RefreshCountDown: this call resets orderParam.cd to 2 and would wipe out the 1
    // set there for a waiting row.
    SetOrderParam(data, finished, record->claimed);
    SetActive(countDownText, false);
    SetActive(uiCountDown, false);
    if (IsAdvertTask()) {
        if (!finished) {
            SetActive(watchADBtn, true);
            SetActive(progressRoot, false);
        } else if (record->claimed) {
            SetTaskState(BingoTaskState::Completed);
            RefreshCountDown();
        } else {
            SetTaskState(BingoTaskState::CanClaimed);
        }
        return;
    }
    const int target = row->Target();
    SetSliderProgress(static_cast<float>(data.score), static_cast<float>(target));
    if (data.score >= row->actCount && row->actCount > 0) SetActive(progressRoot, false);
    if (finished) {
        if (record->claimed) {
            SetTaskState(BingoTaskState::Completed);
            RefreshCountDown();
        } else {
            SetTaskState(BingoTaskState::CanClaimed);
        }
    }
    engine::Debug::Log("festival task row " + std::to_string(row->taskId) + " task " + std::to_string(record->taskId) +
                       " finished " + (finished ? "true" : "false"));
}

// Shows only the background of the given state and ties the claim button to CanClaimed. Progress
// bar, watch button and orderParam are left alone; OnTaskItemClaimed, for one, sets the sort state
// beside this call.
void TaskItem::SetTaskState(BingoTaskState state) {
    SetActive(unFinishedBg, state == BingoTaskState::UnFinished);
    SetActive(completedBg, state == BingoTaskState::Completed);
    SetActive(canClaimedBg, state == BingoTaskState::CanClaimed);
    SetActive(claimBtn, state == BingoTaskState::CanClaimed);
    SetActive(rewardRoot, state != BingoTaskState::Completed);
}

void TaskItem::SetOrderParam(const TaskData& data, bool finished, bool claimed) {
    auto row = Tasks()->GetTaskConfigByPlacementId(placementId);
    orderParam.state = finished ? (claimed ? 3 : 1) : 2;
    orderParam.cd = 2;
    orderParam.reward = row ? row->rewardCount : 0;
    // The divisor is at least 1, since 0 / 0 would be NaN and break the ordering std::stable_sort
    // relies on. Score 3 of 4 gives 0.75; a score past actCount gives more than 1.
    orderParam.percent = static_cast<float>(data.score) / static_cast<float>(std::max(1, row ? row->actCount : 1));
    orderParam.placementId = placementId;
}

// Chooses between the stage label and a count-down. A placement at its maximum shows the stage.
// One stopped by the daily limit, if CheckEndTime agrees, counts down to the next advert while the
// current stage still needs some, otherwise to the next server day. The rest show the stage.
void TaskItem::RefreshCountDown() {
    FestivalTaskManager* tasks = Tasks();
    if (tasks->CheckMaxTimesReached(placementId)) {
        ShowStage();
    } else if (tasks->CheckDailyLimitReached(placementId) && tasks->CheckEndTime()) {
        orderParam.cd = 1;
        TaskBase* task = tasks->GetTaskByPlacementId(placementId);
        const bool advertLeft = IsAdvertTask() && task && task->GetTaskData(false).score < task->CurrentStageMax();
        if (advertLeft) {
            ShowADCountDown();
        } else {
            ShowTaskCountDown();
        }
    } else {
        ShowStage();
    }
}

void TaskItem::ShowStage() {
    SetActive(countDownText, false);
    SetActive(uiCountDown, false);
    auto placement = Tasks()->GetTaskPlacementConfigByPlacementId(placementId);
    SetActive(stageText, placement && placement->stageCount != -1);
}

void TaskItem::ShowADCountDown() {
    SetActive(countDownText, true);
    SetActive(uiCountDown, true);
    SetActive(stageText, false);
    SetText(countDownText, "Next ad in:");
    const TaskPlacementInfo* record = Tasks()->GetTaskPlacementInfoByPlacementId(placementId);
    auto placement = Tasks()->GetTaskPlacementConfigByPlacementId(placementId);
    if (UICountDown* c = uiCountDown.Get(); c && record && placement) {
        // The end is fixed by the stored finish time, so reopening the page does not restart the
        // wait. With a cd of 300, a finish at 10:00:00 ends it at 10:05:00.
        c->Show(record->lastFinishTime.AddSeconds(placement->cd), [this] { OnCountDownFinish(); }, false, "");
    }
}

void TaskItem::ShowTaskCountDown() {
    SetActive(countDownText, true);
    SetActive(uiCountDown, true);
    SetActive(stageText, false);
    SetText(countDownText, "Next task in:");
    const TaskPlacementInfo* record = Tasks()->GetTaskPlacementInfoByPlacementId(placementId);
    if (UICountDown* c = uiCountDown.Get(); c && record) {
        c->Show(BingoPlan::NextServerDay(record->lastFinishTime), [this] { OnCountDownFinish(); }, false, "");
    }
}

// Only restores the row's look. A new task is started elsewhere, by RefreshTaskItem; an advert row
// gets its watch button back for the next view.
void TaskItem::OnCountDownFinish() {
    engine::Debug::Log("countDown finish");
    SetActive(countDownText, false);
    SetActive(uiCountDown, false);
    auto placement = Tasks()->GetTaskPlacementConfigByPlacementId(placementId);
    SetActive(stageText, placement && placement->stageCount != -1);
    if (IsAdvertTask()) {
        SetActive(watchADBtn, true);
        SetActive(progressRoot, false);
    }
    // Takes effect at the next sorting, which happens on opening, so the row does not jump while
    // the page is shown.
    orderParam.cd = 2;
}

void TaskItem::RefreshProgress() {
    SetActive(watchADBtn, false);
    SetActive(progressRoot, true);
    TaskBase* task = Tasks()->GetTaskByPlacementId(placementId);
    auto row = Tasks()->GetTaskConfigByPlacementId(placementId);
    const TaskPlacementInfo* record = Tasks()->GetTaskPlacementInfoByPlacementId(placementId);
    if (!task || !row || !record) return;
    const TaskData data = task->GetTaskData(true);
    SetSliderProgress(static_cast<float>(data.score), static_cast<float>(row->Target()));
    orderParam.percent = static_cast<float>(data.score) / static_cast<float>(std::max(1, row->actCount));
    if (task->IsTaskCompleted()) SetTaskState(record->claimed ? BingoTaskState::Completed : BingoTaskState::CanClaimed);
}

void TaskItem::SetSliderProgress(float current, float max) {
    SetText(progressText, engine::StringFormat::Format(Text(70532), static_cast<int>(std::ceil(current)), static_cast<int>(max)));
    // Score 7 of 5 fills the bar to 1.0 though the text still gets 7; a max of 0 gives an empty
    // bar instead of a division by zero.
    if (engine::Image* i = progressSlider.Get()) i->SetFillAmount(max > 0 ? std::min(1.0f, current / max) : 0);
}

// The row does not claim by itself. The page listens for this event, because a claim also changes
// the token count, the play button and possibly the whole row.
void TaskItem::OnClickClaimBtn() {
    EventDispatcher::TriggerEvent<EventKey::E_BingoTaskItemClaimed>(static_cast<int32_t>(placementId));
}

void TaskItem::OnClickWatchAds() {
    AdvertsApi& ads = AdvertsApi::Current();
    // The row is not updated here; that happens in OnADTaskWatched when the reward event arrives
    // with the same address.
    if (ads.IsRewardedVideoReady()) {
        ads.ShowRewardVideo(AdAddress::FestivalTaskAd);
        UPlayerPrefs::SetInt("WatchRewardAdFrom", 1);
    } else if (Toast* toast = Toast::Instance()) {
        toast->ShowMessage(Text(70590), 2.5f);
    }
}

engine::GameObject* TaskItem::MovePanel() const {
    engine::GameObject* panel = movePanel.Get();
    return panel ? panel : gameObject();
}

namespace {

// SlideToNextTask waits kSlideSeconds as well, so the row is refilled when the outward slide is
// due to end.
constexpr float kSlideDistance = 1080;
constexpr float kSlideSeconds = 0.5f;
constexpr float kTokenFlightSeconds = 0.6f;

// The panel's horizontal place: its anchored x under a layout rectangle, else its local x.
engine::Tween SlideX(engine::GameObject* panel, float to) {
    if (auto* rect = panel->GetComponent<engine::RectTransform>()) {
        // The tween reads and writes through a handle, because the row can be destroyed in
        // mid-slide, for instance by ClearRows.
        engine::Handle<engine::RectTransform> h(rect);
        return engine::Tweens::To([h] { return h ? h->AnchoredPosition().x : 0.0f; },
                                  [h](float x) {
                                      if (h) h->SetAnchoredPosition({x, h->AnchoredPosition().y});
                                  },
                                  to, kSlideSeconds)
            .SetTarget(panel);
    }
    return engine::Tweens::LocalMoveX(panel, to, kSlideSeconds);
}

// Must set the same coordinate that SlideX animates, anchored x or local x, or the slide would
// start from the wrong place.
void PlaceX(engine::GameObject* panel, float x) {
    if (auto* rect = panel->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        return;
    }
    engine::Vec3 p = panel->LocalPosition();
    p.x = x;
    panel->SetLocalPosition(p);
}

}  // namespace

engine::Tween TaskItem::TaskItemMoveOut() {
    AudioManager::Instance()->PlaySound(AudioName::Festival_AutumnFarm_SwiftSwoosh_sfx);
    return SlideX(MovePanel(), -kSlideDistance).SetEase(engine::Ease::InBack);
}

engine::Tween TaskItem::TaskItemMoveIn() {
    // Jumps to x 1080 before the tween begins, so the row that left to the left comes back from
    // the right. OutBack then runs a little past 0 and settles.
    PlaceX(MovePanel(), kSlideDistance);
    return SlideX(MovePanel(), 0).SetEase(engine::Ease::OutBack);
}

engine::Vec3 TaskItem::GetFlyStartPos() const {
    if (engine::Text* t = rewardText.Get()) return t->gameObject()->Position();
    return gameObject()->Position();
}

// --- Page ----------------------------------------------------------------------------------------

void UIBingoTask::ClearRows() {
    for (auto& h : taskItems) {
        if (TaskItem* item = h.Get()) engine::Destroy(item->gameObject());
    }
    taskItems.clear();
}

void UIBingoTask::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    if (engine::Button* b = backBtn.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, [this] { OnClickBackBtn(); });
    }
    if (engine::Button* b = playBtn.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, [this] { OnClickPlayBtn(); });
    }
    if (UICountDown* c = countDown.Get()) c->Show(FestivalOpenManager::Instance()->EndTime(), {}, true, "00:00:00");
    RefreshTokenCount();
    // A page object shown again drops the rows of its previous opening.
    ClearRows();
    for (int p = 1; p <= Tasks()->GetTotalPlaceCount(); ++p) {
        TaskItem* item = CreateTaskItemByPlacementId(p);
        // Added even when null: skipping a failed row would shift the ones after it and break the
        // taskItems[placementId - 1] lookups.
        taskItems.emplace_back(item);
    }
    SortTaskItem();
    SetPlayBtnState();
    if (midnight_) StopRoutine(midnight_);
    const double seconds = BingoPlan::SecondsPastNextMidnight(TimeUtils::ServerTime());
    // Page and wait are parameters, not captures: parameters are copied into the coroutine frame,
    // while captures would die with the temporary lambda. The raw page pointer relies on
    // OnBeginClose stopping the routine.
    midnight_ = StartRoutine([](UIBingoTask* page, double wait) -> engine::Routine {
        co_await engine::WaitSeconds(static_cast<float>(wait));
        page->Refresh();
    }(this, seconds));
}

void UIBingoTask::OnBeginClose() {
    if (midnight_) StopRoutine(midnight_);
    midnight_ = {};
    PageBase::OnBeginClose();
}

void UIBingoTask::RegisterEvents() {
    PageBase::RegisterEvents();
    EventDispatcher::AddEventListener(EventKey::E_ADVideoGetReward, this, &UIBingoTask::OnADTaskWatched);
    EventDispatcher::AddEventListener(EventKey::E_BingoTaskItemClaimed, this, &UIBingoTask::OnTaskItemClaimed);
}

void UIBingoTask::UnregisterEvents() {
    EventDispatcher::RemoveEventListener(EventKey::E_ADVideoGetReward, this, &UIBingoTask::OnADTaskWatched);
    EventDispatcher::RemoveEventListener(EventKey::E_BingoTaskItemClaimed, this, &UIBingoTask::OnTaskItemClaimed);
    PageBase::UnregisterEvents();
}

TaskItem* UIBingoTask::CreateTaskItemByPlacementId(int placementId) {
    TaskItem* templ = taskItemTemplete.Get();
    if (!templ) return nullptr;
    TaskItem* item = engine::Instantiate(templ, templ->gameObject()->Parent());
    if (!item) return nullptr;
    item->gameObject()->SetName("TaskItem" + std::to_string(placementId));
    item->gameObject()->SetActive(true);
    item->Init(placementId);
    return item;
}

void UIBingoTask::SortTaskItem() {
    std::vector<OrderParam> params;
    std::vector<TaskItem*> items;
    for (auto& h : taskItems) {
        if (TaskItem* item = h.Get()) {
            params.push_back(item->orderParam);
            items.push_back(item);
        }
    }
    const std::vector<size_t> order = SortTaskOrder(params);
    for (size_t i = 0; i < order.size(); ++i) {
        engine::GameObject* go = items[order[i]]->gameObject();
        if (auto* rect = go->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({0, kFirstRowY - kRowHeight * static_cast<float>(i)});
        }
    }
}

bool UIBingoTask::CheckCanShowBtn() {
    for (int p = 1; p <= Tasks()->GetTotalPlaceCount(); ++p) {
        if (Tasks()->IsFinishedUnclaimed(p)) return false;
    }
    return true;
}

bool UIBingoTask::CheckCanShowBackBtn() {
    FestivalGameManager* game = FestivalGameManager::Instance();
    // The comparison is strict: with TokenConsume at 10, holding 10 gives the label Play and
    // holding 11 gives Back.
    return BingoConfigManager::Instance()->TokenConsume() < BingoGameDataManager::Instance()->GetTokenHold(game->EventTokenId());
}

void UIBingoTask::SetPlayBtnState() {
    const bool shown = CheckCanShowBtn();
    SetActive(playBtn, shown);
    if (shown) SetText(playBtnText, CheckCanShowBackBtn() ? "Back" : "Play");
}

void UIBingoTask::RefreshTokenCount() { SetText(tokenCount, std::to_string(FestivalGameManager::Instance()->GetEventTokenHold())); }

void UIBingoTask::OnClickBackBtn() {
    AudioManager::Instance()->PlaySound(AudioName::btn_click);
    Close();
}

void UIBingoTask::OnClickPlayBtn() {
    AudioManager::Instance()->PlaySound(AudioName::btn_click);
    if (CheckCanShowBackBtn()) {
        Close();
    } else {
        WordGameApi::Current().PlayCurrentLevel(true, false);
    }
}

void UIBingoTask::OnTaskItemClaimed(int placementId) {
    // A result of 0 or less ends the handling here, so a claim that yields nothing leaves the page
    // and its listeners alone.
    if (Tasks()->ClaimTask(placementId) <= 0) return;
    RefreshTokenCount();
    // Must run before RefreshTaskItem, which may slide the row away: the token starts from the
    // place of the reward text.
    CreateFlyToken(placementId);
    if (placementId >= 1 && placementId <= static_cast<int>(taskItems.size())) {
        if (TaskItem* item = taskItems[placementId - 1].Get()) {
            // Marked as claimed first, since RefreshTaskItem may leave the row as it is, for
            // instance when dailyMax is -1 and no new task can start.
            item->SetTaskState(BingoTaskState::Completed);
            item->orderParam.state = 3;
        }
    }
    RefreshTaskItem(placementId);
    SetPlayBtnState();
    EventDispatcher::TriggerEvent<EventKey::E_AfterBingoTaskItemClaimed>();
}

void UIBingoTask::RefreshTaskItem(int placementId) {
    if (placementId < 1 || placementId > static_cast<int>(taskItems.size())) return;
    FestivalTaskManager* tasks = Tasks();
    TaskPlacementInfo* record = tasks->GetTaskPlacementInfoByPlacementId(placementId);
    auto placement = tasks->GetTaskPlacementConfigByPlacementId(placementId);
    TaskItem* old = taskItems[placementId - 1].Get();
    if (!record || !placement || !old) return;
    if (tasks->CheckCanStartTask(placementId)) {
        // The finished task's id is saved first, because the calls below may change the record it
        // is read from.
        const int finished = record->configTaskId;
        TaskManager::Instance()->RemoveTask(record->taskId);
        tasks->InitPlacementTask(true);
        tasks->StartNewTask(placementId, finished);
        StartRoutine(SlideToNextTask(engine::Handle<TaskItem>(old), placementId));
    } else if (placement->dailyMax != -1) {
        old->RefreshCountDown();
    }
}

engine::Routine UIBingoTask::SlideToNextTask(engine::Handle<TaskItem> row, int placementId) {
    if (!row) co_return;
    row->TaskItemMoveOut();
    // The refill waits until the old content is out of sight. The page may drop its rows during
    // the wait, hence the second check of the handle.
    co_await engine::WaitSeconds(kSlideSeconds);
    if (!row) co_return;
    row->Init(placementId);
    row->TaskItemMoveIn();
}

void UIBingoTask::CreateFlyToken(int placementId) {
    AudioManager::Instance()->PlaySound(AudioName::Festival_AutumnFarm_AcornAdded_sfx);
    engine::GameObject* templ = flyIcon.Get();
    if (!templ || placementId < 1 || placementId > static_cast<int>(taskItems.size())) return;
    TaskItem* row = taskItems[placementId - 1].Get();
    if (!row) return;
    engine::GameObject* token = engine::Instantiate(templ, templ->Parent());
    if (!token) return;
    token->SetName("FlyToken");
    token->SetPosition(row->GetFlyStartPos());
    token->SetActive(true);
    engine::Text* count = tokenCount.Get();
    const engine::Vec3 to = count ? count->gameObject()->Position() : token->Position();
    engine::Handle<engine::GameObject> h(token);
    engine::Tweens::Move(token, to, kTokenFlightSeconds).SetEase(engine::Ease::InQuad).OnComplete([h] {
        if (engine::GameObject* t = h.Get()) engine::Destroy(t);
    });
}

void UIBingoTask::OnADTaskWatched(AdAddress address) {
    if (address != AdAddress::FestivalTaskAd) return;
    engine::Debug::Log("OnADTaskWatched");
    FestivalTaskManager* tasks = Tasks();
    tasks->SaveActiveTasks();
    // The advert task is expected on placement 5, so at index 4; with fewer rows the update is
    // skipped.
    constexpr int kAdvertPlacement = 5;
    if (kAdvertPlacement <= static_cast<int>(taskItems.size())) {
        if (TaskItem* item = taskItems[kAdvertPlacement - 1].Get()) {
            item->RefreshProgress();
            // A finished row must keep the look RefreshProgress gave it; only an unfinished one
            // may have to wait for its next advert.
            if (!tasks->IsFinished(kAdvertPlacement)) item->RefreshCountDown();
        }
    }
    SetPlayBtnState();
    EventDispatcher::TriggerEvent<EventKey::E_AfterBingoTaskItemClaimed>();
}

void UIBingoTask::Refresh() {
    FestivalTaskManager* tasks = Tasks();
    const engine::DateTime assigned = CommonMethod::TryParseShortDateTime(UPlayerPrefs::GetString(FestivalTaskManager::kAssignDateKey));
    // Both dates pass through the short form so the difference is in whole calendar days: assigned
    // on the 3rd and refreshed just after midnight on the 5th gives 2.
    const engine::DateTime today = CommonMethod::TryParseShortDateTime(CommonMethod::DateTimeToShortString(TimeUtils::ServerTime()));
    const int days = (today - assigned).Days();
    for (int p = 1; p <= static_cast<int>(taskItems.size()); ++p) {
        TaskPlacementInfo* record = tasks->GetTaskPlacementInfoByPlacementId(p);
        // Only claimed rows move on; a finished but unclaimed reward stays on offer past midnight.
        if (!record || !record->claimed || !tasks->IsFinished(p)) continue;
        // Has to come before RefreshTaskItem, so that its checks run against the new day's count.
        if (days != 0) record->dayCount = 0;
        RefreshTaskItem(p);
    }
}

}  // namespace lexora
