/*
 * Offers hearts for coins or for an advert and keeps the time to the next heart up to date.
 * OnBeginOpen picks the buttons by whether a heart is left, and the recovery callback restarts the
 * countdown while the page lives. BuyHearts is static and does not touch the page, so ClickBuyBtn
 * closes it on success.
 */
#include "tile/UITileStamina.h"

#include "ads/AdvertsApi.h"
#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/Log.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/ui/Selectable.h"
#include "tile/HeartManager.h"
#include "tile/TileGameManager.h"
#include "tile/TilePropManager.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/widgets/PageParts.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

namespace {

}  // namespace

void UITileStamina::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = buyBtn.Get()) b->onClick.AddListener(this, [this] { ClickBuyBtn(); });
    if (engine::Button* b = closeBtn.Get()) b->onClick.AddListener(this, [this] { ClickCloseBtn(); });
    // Both advert buttons share one handler; OnBeginOpen shows one of them at a time.
    for (engine::Button* b : {watchADBtn.Get(), watchADBtnSmall.Get()}) {
        if (b) b->onClick.AddListener(this, [this] { OnClickWatchADBtn(); });
    }
    // The callback captures this page, so the token is kept for OnDestroy to remove it; otherwise
    // a later recovery would call into a destroyed page.
    recoverToken_ = HeartManager::Instance()->RecoverHeartAction.Add([this](int c) { RefreshTime(c); });
}

void UITileStamina::OnDestroy() {
    // The manager may already be gone when the page is destroyed, hence the null check.
    if (HeartManager* hearts = HeartManager::CurrentInstance()) hearts->RecoverHeartAction.Remove(recoverToken_);
    PageBase::OnDestroy();
}

void UITileStamina::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    AudioManager::Instance()->PlaySound(AudioName::Tile_Click, 1, false);
    HeartManager* hearts = HeartManager::Instance();
    if (UICountDown* countDown = fillTime.Get()) countDown->Show(hearts->GetRewardTime(), {}, false, "");
    const bool hasHeart = hearts->Count() >= 1;
    SetShown(buyBtn.Get(), !hasHeart);
    SetShown(watchADBtnSmall.Get(), !hasHeart);
    SetShown(watchADBtn.Get(), hasHeart);
    if (engine::GameObject* text = heartText.Get()) text->SetActive(hasHeart);
}

void UITileStamina::RefreshTime(int) {
    HeartManager* hearts = HeartManager::Instance();
    // The callback's count is ignored: the time and the full state are read from the manager
    // itself.
    if (UICountDown* countDown = fillTime.Get()) countDown->Show(hearts->GetRewardTime(), {}, false, "");
    if (hearts->HeartIsMax()) Close();
}

void UITileStamina::ClickBuyBtn() {
    // A failed purchase leaves this page open.
    if (BuyHearts()) Close();
}

bool UITileStamina::BuyHearts() {
    PlayerData* player = DataManager::Player.get();
    // A short balance opens the coin shop inside DebitBalance and spends nothing.
    if (!player || !player->DebitBalance(needCoinCount)) return false;
    // Reached only after the debit went through, so no hearts are added without payment.
    TilePropManager::Instance()->AddProp(TilePropManager::kHeart, rewardHeartCount);
    AudioManager::Instance()->PlaySound(AudioName::Tile_LifeUp, 1, false);
    AnalyticsApi& analytics = AnalyticsApi::Current();
    analytics.PutCoinConsumeNew("Tile_LifeRefill", needCoinCount);
    analytics.PutTileGetReward(TileGameManager::Instance()->TileScene, "TileCoinLife", 18, 19001, rewardHeartCount,
                               needCoinCount);
    return true;
}

void UITileStamina::OnClickWatchADBtn() {
    const AdAddress placement = HeartPlacement(TileGameManager::Instance()->PlayMode());
    AdvertsApi& adverts = AdvertsApi::Current();
    // No heart is added here: this starts the advert, or shows a message and leaves the page open
    // when none is ready.
    if (adverts.IsRewardedVideoReady()) {
        adverts.ShowRewardVideo(placement);
    } else {
        Toast::Instance()->ShowMessage("Failed to load AD, please try again later.", 2.5f);
    }
}

}  // namespace lexora
