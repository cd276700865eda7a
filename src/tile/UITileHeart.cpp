/*
 * Keeps two heart counters in step with HeartManager, which holds the count and the refill time.
 * UITileHeart listens for spent and recovered hearts and redraws on both; the end of its countdown
 * raises the recover action, whose listeners redraw and start the next countdown. UITileHeartGame
 * listens for recovered hearts and otherwise refreshes when it starts or is enabled.
 */
#include "tile/UITileHeart.h"

#include <string>

#include "app/helpers/LocalLanguage.h"
#include "app/time/TimeUtils.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tile/HeartManager.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

// --- UITileHeart ---

void UITileHeart::Awake() {
    for (engine::Button* b : {btn.Get(), heartBtn.Get()}) {
        if (b) b->onClick.AddListener(this, [] { ClickBtn(); });
    }
    HeartManager* hearts = HeartManager::Instance();
    // The listeners capture this, so the tokens are kept for OnDestroy to remove them.
    consumeToken_ = hearts->ConsumeHeartAction.Add([this](int) { ConsumeHeart(); });
    recoverToken_ = hearts->RecoverHeartAction.Add([this](int count) { RecoverHeart(count); });
    // This first display has no end callback, so it raises nothing; CheckCountDown later replaces
    // it with the working countdown.
    if (UICountDown* timer = countDown.Get()) timer->Show(hearts->GetRewardTime(), {}, false, kFullText);
}

void UITileHeart::OnEnable() {
    // Must come first: the two calls below read the count this may raise.
    HeartManager::Instance()->AddIncreaseCount();
    UpdateUI();
    CheckCountDown();
}

void UITileHeart::OnDestroy() {
    // CurrentInstance may give null, in which case there is nothing left to unregister from.
    if (HeartManager* hearts = HeartManager::CurrentInstance()) {
        hearts->ConsumeHeartAction.Remove(consumeToken_);
        hearts->RecoverHeartAction.Remove(recoverToken_);
    }
}

void UITileHeart::UpdateUI() {
    HeartManager* hearts = HeartManager::Instance();
    if (engine::Text* text = heartCount.Get()) text->SetText(std::to_string(hearts->Count()));
    if (engine::GameObject* add = addImage.Get()) add->SetActive(!hearts->HeartIsMax());
}

void UITileHeart::CheckCountDown() {
    HeartManager* hearts = HeartManager::Instance();
    UICountDown* timer = countDown.Get();
    if (hearts->HeartIsMax()) {
        if (!timer) return;
        // A target of the current server time leaves nothing to count. The text is set after Show,
        // so that the full mark is what stays visible.
        timer->Show(TimeUtils::ServerTime(), {}, false, "");
        timer->gameObject()->SetActive(true);
        if (engine::Text* text = timer->timeText.Get()) text->SetText(kFullText);
        return;
    }
    hearts->CheckTime();
    // Reaching the end leads through RecoverHeartOne and the action back to RecoverHeart and this
    // method, which starts the next countdown until the hearts are full.
    if (timer) timer->Show(hearts->GetRewardTime(), [this] { RecoverHeartOne(); }, false, "");
}

void UITileHeart::ConsumeHeart() {
    UpdateUI();
    CheckCountDown();
}

void UITileHeart::RecoverHeart(int) {
    UpdateUI();
    CheckCountDown();
}

void UITileHeart::RecoverHeartOne() {
    HeartManager* hearts = HeartManager::Instance();
    // Raises the shared action instead of calling RecoverHeart, so other listeners such as
    // UITileHeartGame update too. No count is changed in this method itself.
    if (!hearts->RecoverHeartAction.Empty()) hearts->RecoverHeartAction(1);
}

void UITileHeart::ClickBtn() {
    if (HeartManager::Instance()->HeartIsMax()) {
        Toast::Instance()->ShowMessage(kFullToast, kToastSeconds);
    } else {
        PageManager::Instance()->OpenUI("UITileStamina");
    }
}

// --- UITileHeartGame ---

void UITileHeartGame::Awake() {
    recoverToken_ = HeartManager::Instance()->RecoverHeartAction.Add([this](int count) { RefreshUI(count); });
    if (engine::Button* b = btn.Get()) b->onClick.AddListener(this, [] { UITileHeart::ClickBtn(); });
}

// RefreshUI ignores its argument and reads the count from the manager, so 0 does not mean zero
// hearts.
void UITileHeartGame::Start() { RefreshUI(0); }

void UITileHeartGame::OnEnable() { RefreshUI(0); }

void UITileHeartGame::OnDestroy() {
    if (HeartManager* hearts = HeartManager::CurrentInstance()) hearts->RecoverHeartAction.Remove(recoverToken_);
}

void UITileHeartGame::RefreshUI(int) {
    HeartManager* hearts = HeartManager::Instance();
    // Read first: while full the refill time follows the clock, so the countdown below ends at once.
    const bool full = hearts->HeartIsMax();
    UICountDown* timer = countDown.Get();
    if (timer) timer->Show(hearts->GetRewardTime(), {}, false, "");
    if (engine::Text* text = num.Get()) text->SetText(std::to_string(hearts->Count()));
    if (timer && full) {
        // Comes after Show, so the full text replaces whatever the countdown wrote.
        timer->gameObject()->SetActive(true);
        if (engine::Text* text = timer->timeText.Get()) text->SetText(LocalLanguage::Instance()->Item(kFullTextId));
    }
}

}  // namespace lexora
