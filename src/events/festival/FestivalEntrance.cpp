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

int FestivalEntrance::BadgeCount(int tokens, int tokenConsume) { return BingoPlan::LeftSpinCount(tokens, tokenConsume); }

void FestivalEntrance::Build() {
    engine::GameObject* node = gameObject();
    if (auto* image = node->GetComponent<engine::Image>()) image->SetRaycastTarget(true);
    auto* button = node->GetOrAddComponent<engine::Button>();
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
}

void FestivalEntrance::Refresh() {
    RefreshCountdown();
    SetRedPointCount();
}

void FestivalEntrance::RefreshCountdown() {
    if (UICountDown* c = timeCountDown.Get()) c->Show(FestivalOpenManager::Instance()->EndTime(), {}, true, "");
}

void FestivalEntrance::SetRedPointCount() {
    cacheRedPointNum = BadgeCount(FestivalGameManager::Instance()->GetEventTokenHold(), BingoConfigManager::Instance()->TokenConsume());
    if (engine::Text* t = redPointCount.Get()) {
        t->SetText(BingoPlan::RedPointText(cacheRedPointNum));
        if (engine::GameObject* badge = t->gameObject()->Parent()) badge->SetActive(cacheRedPointNum > 0);
    }
}

void FestivalEntrance::OnClick() {
    ReportSink::Current().PutPageshow(2, "Festival_Icon_Entry_" + std::to_string(cacheRedPointNum), "",
                                      BingoGameDataManager::SceneName(FestivalGameManager::Instance()->FestivalId()));
    FestivalGameManager::Instance()->EnterGame();
    AudioManager::Instance()->PlaySound(AudioName::btn_click);
}

}  // namespace lexora
