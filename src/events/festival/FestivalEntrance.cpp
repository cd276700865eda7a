/*
 * Shows the festival's time left, badge and task bar on a host page and enters the festival on a
 * press. A refresh works out the badge count, then picks the task to show and draws its bar at the
 * score the player last saw, keeping the present score in target and total. AnimSlider later runs
 * the bar from there, so it needs a refresh before it. The two steps share cacheRedPointNum: the
 * refresh holds back a task that has just finished, and the animation adds it again once the bar
 * is full.
 */
#include "events/festival/FestivalEntrance.h"

#include "app/audio/AudioManager.h"
#include "app/core/ReportSink.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/BingoPlanners.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalTaskManager.h"
#include "events/festival/UICheckInReward.h"
#include "framework/tasks/TaskBase.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/EntranceHost.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

namespace {
template <class T>
engine::Handle<T> Part(engine::GameObject* view, const char* path) {
    // A missing view, node or component all end in an empty handle, so callers need only one test.
    engine::GameObject* node = view ? view->FindChild(path) : nullptr;
    return engine::Handle<T>(node ? node->GetComponent<T>() : nullptr);
}
}  // namespace

// Build runs only when the component is first added, because it adds further components to the
// nodes. A null node gives null.
FestivalEntrance* FestivalEntrance::On(engine::GameObject* node) {
    if (!node) return nullptr;
    if (auto* entrance = node->GetComponent<FestivalEntrance>()) return entrance;
    auto* entrance = node->AddComponent<FestivalEntrance>();
    entrance->Build();
    return entrance;
}

// With 2 finished tasks, a check-in waiting and 25 tokens at a spin price of 10, the count is 2 +
// 1 + 2 = 5.
int FestivalEntrance::BadgeCount(int finishedTasks, bool checkIn, int tokens, int tokenConsume) {
    return finishedTasks + (checkIn ? 1 : 0) + BingoPlan::LeftSpinCount(tokens, tokenConsume);
}

void FestivalEntrance::Build() {
    // The look comes from the entrance's template, made under the host node.
    const EntranceHostParts parts = AdoptEntranceHost(gameObject(), kTemplate, kViewName);
    engine::GameObject* view = parts.view;
    // Clears what the button carried before, so that a press leads to OnClick alone.
    parts.button->onClick.RemoveAllListeners();
    parts.button->onClick.AddListener(this, [this] { OnClick(); });
    anim = engine::Handle<engine::Animator>(view ? view->GetComponent<engine::Animator>() : nullptr);
    lightEffect = engine::Handle<engine::GameObject>(view ? view->FindChild("Light") : nullptr);
    redPointCount = Part<engine::Text>(view, "RedPoint/Count");
    // The countdown component is made only when the template has a text to write to;
    // RefreshCountdown then finds an empty handle and does nothing.
    if (engine::Text* time = Part<engine::Text>(view, "Time").Get()) {
        timeCountDown = gameObject()->AddComponent<UICountDown>();
        timeCountDown->timeText = time;
    }
    if (engine::GameObject* bar = view ? view->FindChild("TaskBar") : nullptr) {
        slider = bar->AddComponent<AnimatedSlider>();
        slider->imageSlider = Part<engine::Image>(view, "TaskBar/Fill").Get();
    }
    // Stays hidden until a refresh has worked out a count.
    ShowBadge(false);
}

void FestivalEntrance::Refresh() {
    RefreshCountdown();
    // Must run before SetSliderProgress, which may take one off the count set here. Running the
    // slider step again without this one could take it off twice.
    SetRedPointCount();
    SetSliderProgress();
}

void FestivalEntrance::RefreshCountdown() {
    if (UICountDown* c = timeCountDown.Get()) c->Show(FestivalOpenManager::Instance()->EndTime(), {}, true, "");
}

void FestivalEntrance::ShowBadge(bool shown) {
    if (engine::Text* t = redPointCount.Get()) {
        // Switches the text's parent node, so the badge's background goes together with its
        // number.
        if (engine::GameObject* badge = t->gameObject()->Parent()) badge->SetActive(shown);
    }
    if (engine::GameObject* light = lightEffect.Get()) light->SetActive(shown);
}

void FestivalEntrance::SetRedPointCount() {
    FestivalTaskManager* tasks = FestivalTaskManager::Instance();
    // While the tasks are closed they add nothing, but the check-in and the affordable spins still
    // count.
    const int finished = tasks->festivalTaskIsOpen ? tasks->GetCompleteTaskCount() : 0;
    cacheRedPointNum = BadgeCount(finished, UICheckInReward::CanGetCheckInReward(),
                                  FestivalGameManager::Instance()->GetEventTokenHold(), BingoConfigManager::Instance()->TokenConsume());
    if (engine::Text* t = redPointCount.Get()) t->SetText(BadgeText(cacheRedPointNum));
    ShowBadge(cacheRedPointNum > 0);
}

void FestivalEntrance::SetSliderProgress() {
    FestivalTaskManager* tasks = FestivalTaskManager::Instance();
    AnimatedSlider* bar = slider.Get();
    if (!tasks->festivalTaskIsOpen) {
        if (bar) bar->SetProgress(0, 1);
        return;
    }
    // Starting from 0 with a strict comparison leaves out tasks without progress, and on a tie the
    // lowest placement stays chosen.
    float best = 0;
    int shown = 0, stageMax = 1, score = 0;
    for (int p = 1; p <= tasks->GetTotalPlaceCount(); ++p) {
        TaskBase* task = tasks->GetTaskByPlacementId(p);
        const TaskPlacementInfo* r = tasks->GetTaskPlacementInfoByPlacementId(p);
        // A finished task is passed over only once it has been claimed.
        if (!task || !r || (task->IsTaskCompleted() && r->claimed)) continue;
        // Reads with false so that the last shown score stays as it is; AnimSlider passes true
        // once the bar has run.
        const TaskData data = task->GetTaskData(false);
        // Skips a task whose full bar was already shown, and the second test keeps the division
        // below from having a zero divisor.
        if (data.lastShownScore == data.currentStageMax || data.currentStageMax <= 0) continue;
        const float ratio = static_cast<float>(data.score) / static_cast<float>(data.currentStageMax);
        // A task at 3 of 5 (0.6) beats one at 1 of 2 (0.5). If its last shown score was 1, the bar
        // is drawn at 1 of 5 and target becomes 3.
        if (ratio > best) {
            best = ratio;
            stageMax = data.currentStageMax;
            shown = data.lastShownScore;
            score = data.score;
        }
    }
    if (bar) bar->SetProgress(shown, stageMax);
    if (shown != score) {
        // A task that has just finished joins the badge only after its bar has run.
        if (score == stageMax) {
            // SetRedPointCount has already included this task. A count of 3 shows as 2 until the
            // bar is full, and a count of 1 hides the badge for that time.
            cacheRedPointNum -= 1;
            ShowBadge(cacheRedPointNum > 0);
        }
        if (engine::Text* t = redPointCount.Get()) t->SetText(BadgeText(cacheRedPointNum));
    }
    // When no task was chosen these become 0 and 1, and AnimSlider then returns at once.
    target = score;
    total = stageMax;
}

engine::Routine FestivalEntrance::AnimSlider() {
    if (target == 0 || total == 0) co_return;
    AnimatedSlider* bar = slider.Get();
    if (!bar) co_return;
    // The bar already has this target, so there is no run and no change to the count, only the
    // text and a short pause.
    if (bar->CurrentTarget() == target) {
        if (engine::Text* t = redPointCount.Get()) t->SetText(BadgeText(cacheRedPointNum));
        co_await engine::WaitSeconds(0.5f);
        co_return;
    }
    if (engine::Animator* a = anim.Get()) a->Play("FestivalEntrance");
    co_await engine::WaitSeconds(1.5f);
    // The bar may have gone during the wait, so it is fetched again through the handle instead of
    // using the pointer from before; the same test follows the run below.
    bar = slider.Get();
    if (!bar) co_return;
    co_await bar->SetProgressWithAni(target, total, 0, true);
    if (!slider.Get()) co_return;
    if (target == total) {
        // Gives back the one that SetSliderProgress held off the badge.
        cacheRedPointNum += 1;
        ShowBadge(true);
    }
    FestivalTaskManager* tasks = FestivalTaskManager::Instance();
    for (int p = 1; p <= tasks->GetTotalPlaceCount(); ++p) {
        TaskBase* task = tasks->GetTaskByPlacementId(p);
        const TaskPlacementInfo* r = tasks->GetTaskPlacementInfoByPlacementId(p);
        // Marks all unclaimed tasks as shown, not just the one whose bar ran, so the next refresh
        // animates only progress made after this.
        if (task && r && !(task->IsTaskCompleted() && r->claimed)) task->GetTaskData(true);
    }
    if (engine::Text* t = redPointCount.Get()) t->SetText(BadgeText(cacheRedPointNum));
    co_await engine::WaitSeconds(0.5f);
}

void FestivalEntrance::OnClick() {
    // Reports the full count in the entry's name, so 120 is sent as 120 although the badge reads
    // "99+".
    ReportSink::Current().PutPageshow(2, "Festival_Icon_Entry_" + std::to_string(cacheRedPointNum), "",
                                      BingoGameDataManager::SceneName(FestivalGameManager::Instance()->FestivalId()));
    FestivalGameManager::Instance()->EnterGame();
    AudioManager::Instance()->PlaySound(AudioName::btn_click);
}

}  // namespace lexora
