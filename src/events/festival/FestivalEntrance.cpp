#include "events/festival/FestivalEntrance.h"

#include "app/audio/AudioManager.h"
#include "app/core/ReportSink.h"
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
#include "home/TaskBase.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

namespace {
engine::Text* MakeText(const char* name, engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* node = engine::CreateUINode(name, parent);
    node->GetComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    engine::Text* text = node->AddComponent<engine::Text>();
    text->SetFontSize(22);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor({1, 1, 1, 1});
    text->SetRaycastTarget(false);
    return text;
}
}  // namespace

FestivalEntrance* FestivalEntrance::On(engine::GameObject* node) {
    if (!node) return nullptr;
    if (auto* entrance = node->GetComponent<FestivalEntrance>()) return entrance;
    auto* entrance = node->AddComponent<FestivalEntrance>();
    entrance->Build();
    return entrance;
}

int FestivalEntrance::BadgeCount(int finishedTasks, bool checkIn, int tokens, int tokenConsume) {
    return finishedTasks + (checkIn ? 1 : 0) + BingoPlan::LeftSpinCount(tokens, tokenConsume);
}

void FestivalEntrance::Build() {
    engine::GameObject* node = gameObject();
    if (auto* image = node->GetComponent<engine::Image>()) image->SetRaycastTarget(true);
    auto* button = node->GetComponent<engine::Button>();
    if (!button) button = node->AddComponent<engine::Button>();
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, [this] { OnClick(); });
    engine::Text* time = MakeText("Time", node, {0, -72}, {150, 32});
    time->SetColor({0.23f, 0.16f, 0.06f, 1});
    timeCountDown = node->AddComponent<UICountDown>();
    timeCountDown->timeText = time;
    engine::GameObject* badge = engine::CreateUINode("RedPoint", node);
    badge->GetComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {45, 45}, {46, 46});
    auto* dot = badge->AddComponent<engine::Image>();
    dot->LoadSprite("Art/Common/Badge");
    dot->SetRaycastTarget(false);
    redPointCount = MakeText("Count", badge, {0, 0}, {46, 46});
    badge->SetActive(false);
    // The task bar under the icon.
    engine::GameObject* bar = engine::CreateUINode("TaskBar", node);
    bar->GetComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -44}, {120, 18});
    auto* back = bar->AddComponent<engine::Image>();
    back->SetColor({0.25f, 0.18f, 0.08f, 0.8f});
    back->SetRaycastTarget(false);
    engine::GameObject* fillNode = engine::CreateUINode("Fill", bar);
    fillNode->GetComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-4, -4});
    auto* fill = fillNode->AddComponent<engine::Image>();
    fill->SetColor({0.45f, 0.85f, 0.35f, 1});
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillAmount(0);
    fill->SetRaycastTarget(false);
    slider = bar->AddComponent<AnimatedSlider>();
    slider->imageSlider = fill;
}

void FestivalEntrance::Refresh() {
    RefreshCountdown();
    SetRedPointCount();
    SetSliderProgress();
}

void FestivalEntrance::RefreshCountdown() {
    if (UICountDown* c = timeCountDown.Get()) c->Show(FestivalOpenManager::Instance()->EndTime(), {}, true, "");
}

void FestivalEntrance::ShowBadge(bool shown) {
    if (engine::Text* t = redPointCount.Get()) {
        if (engine::GameObject* badge = t->gameObject()->Parent()) badge->SetActive(shown);
    }
}

void FestivalEntrance::SetRedPointCount() {
    FestivalTaskManager* tasks = FestivalTaskManager::Instance();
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
    float best = 0;
    int shown = 0, stageMax = 1, score = 0;
    for (int p = 1; p <= tasks->GetTotalPlaceCount(); ++p) {
        TaskBase* task = tasks->GetTaskByPlacementId(p);
        const TaskPlacementInfo* r = tasks->GetTaskPlacementInfoByPlacementId(p);
        if (!task || !r || (task->IsTaskCompleted() && r->claimed)) continue;
        const TaskData data = task->GetTaskData(false);
        if (data.lastShownScore == data.currentStageMax || data.currentStageMax <= 0) continue;
        const float ratio = static_cast<float>(data.score) / static_cast<float>(data.currentStageMax);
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
            cacheRedPointNum -= 1;
            ShowBadge(cacheRedPointNum > 0);
        }
        if (engine::Text* t = redPointCount.Get()) t->SetText(BadgeText(cacheRedPointNum));
    }
    target = score;
    total = stageMax;
}

engine::Routine FestivalEntrance::AnimSlider() {
    if (target == 0 || total == 0) co_return;
    AnimatedSlider* bar = slider.Get();
    if (!bar) co_return;
    if (bar->CurrentTarget() == target) {
        if (engine::Text* t = redPointCount.Get()) t->SetText(BadgeText(cacheRedPointNum));
        co_await engine::WaitSeconds(0.5f);
        co_return;
    }
    co_await engine::WaitSeconds(1.5f);
    bar = slider.Get();
    if (!bar) co_return;
    co_await bar->SetProgressWithAni(target, total, 0, true);
    if (!slider.Get()) co_return;
    if (target == total) {
        cacheRedPointNum += 1;
        ShowBadge(true);
    }
    FestivalTaskManager* tasks = FestivalTaskManager::Instance();
    for (int p = 1; p <= tasks->GetTotalPlaceCount(); ++p) {
        TaskBase* task = tasks->GetTaskByPlacementId(p);
        const TaskPlacementInfo* r = tasks->GetTaskPlacementInfoByPlacementId(p);
        if (task && r && !(task->IsTaskCompleted() && r->claimed)) task->GetTaskData(true);
    }
    if (engine::Text* t = redPointCount.Get()) t->SetText(BadgeText(cacheRedPointNum));
    co_await engine::WaitSeconds(0.5f);
}

void FestivalEntrance::OnClick() {
    ReportSink::Current().PutPageshow(2, "Festival_Icon_Entry_" + std::to_string(cacheRedPointNum), "",
                                      BingoGameDataManager::SceneName(FestivalGameManager::Instance()->FestivalId()));
    FestivalGameManager::Instance()->EnterGame();
    AudioManager::Instance()->PlaySound(AudioName::btn_click);
}

}  // namespace lexora
