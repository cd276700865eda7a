/*
 * Trades the star balance for a level's rewards. ExchangeStars does the archive work without
 * touching the page and reports an outcome; Exchange turns that outcome into a toast, the reward
 * page or nothing. Preview reads the same reward string but only fills the pop-up. Levels count
 * from 1, and the per level widget lists go through a checked lookup, so a template with a shorter
 * list just lacks those widgets.
 */
#include "events/cards/UICollectionEventExchange.h"

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/cards/CardCollectionManager.h"
#include "events/cards/CollectionEventManager.h"
#include "ui/framework/messages/Popup.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"

namespace lexora {

namespace {

CollectionEventManager& Event() { return *CollectionEventManager::Instance(); }

// Turns a level, counted from 1, into a list index. With three entries, level 3 gives index 2,
// while levels 0 and 4 give null, so callers test the result before using it.
template <class T>
T* At(const std::vector<engine::Handle<T>>& list, int level) {
    return level >= 1 && static_cast<size_t>(level) <= list.size() ? list[static_cast<size_t>(level - 1)].Get() : nullptr;
}

std::vector<PropLocalData> LevelRewards(int level) { return CommonMethod::ParsePropListString(Event().ExchangeReward(level), ',', '&'); }

}  // namespace

StarExchangeResult ExchangeStars(int level) {
    StarExchangeResult result;
    const int32_t cost = Event().ExchangeCost(level);
    const std::string rewardText = Event().ExchangeReward(level);
    // Tested before the balance, so that a level without a row is reported as NoLevel whatever the
    // balance is, and not as too few stars.
    if (!Event().HasExchangeLevel(level)) {
        Log::Error("Star exchange: level " + std::to_string(level) + " has no configuration row; nothing taken or granted");
        result.outcome = StarExchangeResult::Outcome::NoLevel;
        return result;
    }
    // The result still holds its default outcome, Refused. A balance equal to the cost is enough:
    // with a cost of 50, 50 stars pass and 49 are refused.
    if (Event().StarCount() < cost) return result;
    result.rewards = CommonMethod::ParsePropListString(rewardText, ',', '&');
    result.gainId = CardCollectionManager::Instance()->GenerateGainId(true);
    {
        // The stars go only once the grant went through, in the same transaction.
        SQLite3Batch batch(DataManager::Instance()->LocalSQLite3Operate.get());
        CommonMethod::AddItems(result.rewards, PropFrom::CollectionEvent, true, false, true, "CardStars_" + std::to_string(cost), "", true,
                               result.gainId, true);
        // The balance was checked above, but the grant has run since. Throwing skips the Granted
        // outcome, and Exchange then logs the error and opens no reward page.
        if (!Event().ConsumeStar(cost)) throw std::logic_error("Star exchange: the balance fell below the cost during the grant");
    }
    result.outcome = StarExchangeResult::Outcome::Granted;
    return result;
}

void UICollectionEventExchange::OnBeginOpen(bool) { initUI(); }

void UICollectionEventExchange::initUI() {
    // One reading serves the text and the looks. With a balance of 120 and costs of 50, 100 and
    // 200, the first two levels lose the grey material and the third keeps it.
    const int32_t balance = Event().StarCount();
    if (engine::Text* t = currentStarCountText.Get()) {
        t->SetText(CommonMethod::GetText(LocalLanguage::Instance()->Item(kStarText), balance));
    }
    for (int level = 1; level <= kLevels; ++level) {
        const int32_t cost = Event().ExchangeCost(level);
        if (engine::Text* t = At(levelStarCostCountTexts, level)) t->SetText(std::to_string(cost));
        // The grey look goes from the levels the balance reaches.
        if (engine::Image* image = At(exchangeLevelButtonImages, level); image && balance >= cost) image->SetMaterial(nullptr);
    }
    if (Popup* p = popup.Get()) p->Hide(false);
    if (engine::Button* b = popupCloseButton.Get()) b->gameObject()->SetActive(false);
}

void UICollectionEventExchange::RegisterEvents() {
    // A second call would add each listener again, and one tap would then run Exchange twice and
    // could pay the cost twice.
    if (bound_) return;
    bound_ = true;
    if (engine::Button* b = closeButton.Get()) b->onClick.AddListener(this, [this] { Close(); });
    if (engine::Button* b = popupCloseButton.Get()) b->onClick.AddListener(this, [this] { HidePopup(); });
    for (int level = 1; level <= kLevels; ++level) {
        if (engine::Button* b = At(exchangeLevelButtons, level)) b->onClick.AddListener(this, [this, level] { Exchange(level); });
        if (engine::Button* b = At(exchangeLevelGiftButtons, level)) b->onClick.AddListener(this, [this, level] { Preview(level); });
    }
}

void UICollectionEventExchange::HidePopup() {
    if (Popup* p = popup.Get()) p->Hide(false);
    if (engine::Button* b = popupCloseButton.Get()) b->gameObject()->SetActive(false);
}

void UICollectionEventExchange::Exchange(int level) {
    StarExchangeResult result;
    try {
        result = ExchangeStars(level);
    } catch (const std::exception& e) {
        Log::Exception(e);
        return;
    }
    if (result.outcome == StarExchangeResult::Outcome::Refused) {
        Toast::Instance()->ShowMessage(LocalLanguage::Instance()->Item(kShortToast), 2.5f);
        return;
    }
    // NoLevel ends here without a message to the player; ExchangeStars has already logged it.
    if (result.outcome != StarExchangeResult::Outcome::Granted) return;
    GameRewardParam param(result.rewards, PropFrom::CollectionEvent, result.gainId);
    // ExchangeStars has already added the rewards under this gain id, so the page must not add
    // them again.
    param.needAddProp = false;
    param.ForceGetCard = true;
    PageManager::Instance()->OpenUI("GameReward", param);
}

void UICollectionEventExchange::Preview(int level) {
    Popup* p = popup.Get();
    if (!p) return;
    engine::Button* close = popupCloseButton.Get();
    // When the pop-up already carries this level's id, its contents and place are kept and the tap
    // only toggles it, together with its close button.
    if (p->RewardId() == level) {
        if (p->IsShowing()) {
            p->Hide(false);
            if (close) close->gameObject()->SetActive(false);
        } else {
            p->Show(false);
            if (close) close->gameObject()->SetActive(true);
        }
        return;
    }
    engine::Button* gift = At(exchangeLevelGiftButtons, level);
    // The parent is moved, not the pop-up itself, so the pop-up keeps its own offset from the gift
    // button.
    if (gift && p->gameObject()->Parent()) p->gameObject()->Parent()->SetPosition(gift->gameObject()->Position());
    p->SetReward(level, LevelRewards(level), gift ? gift->gameObject() : nullptr);
    p->Show(false);
    if (close) close->gameObject()->SetActive(true);
}

}  // namespace lexora
