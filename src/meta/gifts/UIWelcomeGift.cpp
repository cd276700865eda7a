/*
 * Adds a one-time coin gift to the archive when the page opens, and leaves showing the reward to
 * the close. Opening reads the amount and calls GiveOnce, which does nothing once the archive flag
 * is set. Closing after a press on claim opens the reward page with the same amount.
 */
#include "meta/gifts/UIWelcomeGift.h"

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/GameObject.h"
#include "online/AccountApi.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"

namespace lexora {

namespace {

int WelcomeCoins() { return ConstantData::Instance()->GetConstantDataInt(ConstantID::E_WelcomeGiftGoldCount); }

// Puts the number in place of the first "{0}": "x{0}" with 200 becomes "x200". A text without the
// mark comes back unchanged.
std::string Fill(std::string text, int count) {
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(count));
    return text;
}

}  // namespace

int UIWelcomeGift::GiveOnce() {
    DataManager* data = DataManager::CurrentInstance();
    if (!data || data->GetBool(kClaimedKey, false)) return 0;
    const int coins = WelcomeCoins();
    {
        // The flag and the coins are one archive transaction.
        SQLite3Batch batch(data->LocalSQLite3Operate.get());
        // The flag is set even when coins is 0 or less, so a gift without coins is not tried
        // again.
        data->SetBool(kClaimedKey, true);
        if (coins > 0) CommonMethod::AddItem({.id = kCoinItemId, .count = coins, .from = PropFrom::CoinGift});
    }
    if (coins <= 0) Log::Error("UIWelcomeGift: constant 10 names no coins; the gift is marked given with none");
    if (auto* online = AccountApi::IfInstalled()) online->UploadUserBase(kClaimedKey, "true");
    return std::max(coins, 0);
}

void UIWelcomeGift::OnAwake() {
    if (!rewardCount) {
        if (engine::GameObject* text = gameObject()->FindChild("Panel/Count")) rewardCount = text->GetComponent<engine::Text>();
    }
}

void UIWelcomeGift::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    mGoldCount = WelcomeCoins();
    if (rewardCount) rewardCount->SetText(Fill(LocalLanguage::Instance()->Item(kCountText), mGoldCount));
    // A return from another page ends here, so only a fresh opening tries the gift.
    if (pIsBack) return;
    claimPressed_ = false;
    GiveOnce();
}

void UIWelcomeGift::OnClickClaimButton() {
    if (claimPressed_) return;
    claimPressed_ = true;
    Close();
}

void UIWelcomeGift::OnBeginClose() {
    PageBase::OnBeginClose();
    if (!claimPressed_ || mGoldCount <= 0) return;
    GameRewardParam param(kCoinItemId, mGoldCount, PropFrom::CoinGift, 0);
    // GiveOnce has already added the coins, so the reward page must not add them a second time.
    param.needAddProp = false;
    PageManager::Instance()->OpenUI("GameReward", std::move(param));
}

}  // namespace lexora
