/*
 * Carries a pack purchase from the click on a row to the store's answer. A row's button calls its
 * buy action with the product id, the page passes that to TilePackPurchase::Buy, and the answer
 * releases the lock before the page's granted callback runs. Clicks and store answers can outlive
 * the objects they concern, so both go through weak pointers that are checked first.
 */
#include "tile/shop/TileShopRows.h"

#include "ads/AdvertsApi.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/LocalLanguage.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tile/TileGameManager.h"
#include "tile/shop/TileShopOffers.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

void ShowActivityCountDown(UICountDown* countDown) {
    if (!countDown) return;
    countDown->CodeSetEndTimeText("00:00:00");
    const TileGameManager* hub = TileGameManager::CurrentInstance();
    // Without a hub a default DateTime is passed as the end time.
    countDown->Show(hub ? hub->EndDateTime() : engine::DateTime(), {}, false, "00:00:00");
}

// --- The purchase -------------------------------------------------------------------------------------

void TilePackPurchase::SetLockObjects(engine::GameObject* lockPanel, engine::GameObject* loading) {
    lockPanel_ = lockPanel;
    loading_ = loading;
}

bool TilePackPurchase::InPurchasing() const { return inPurchasing_; }

// Flag and lock objects change together here; either object may be absent, and the flag alone
// still blocks a second purchase.
void TilePackPurchase::SetInPurchasing(bool value) {
    inPurchasing_ = value;
    if (engine::GameObject* lock = lockPanel_.Get()) lock->SetActive(value);
    if (engine::GameObject* loading = loading_.Get()) loading->SetActive(value);
}

void TilePackPurchase::Buy(const std::string& productId, std::function<void()> granted) {
    // The running purchase is tested first, so a repeated click returns before the network check
    // can show its tip.
    if (inPurchasing_ || !CommonMethod::CheckNetWorkAvailableAndPopTips()) return;
    if (TilePackCounts::Remaining(productId) < 1) {
        Toast::Instance()->ShowMessage(kNotAvailable, 2.5f);
        return;
    }
    SetInPurchasing(true);
    curProductId_ = productId;
    // Expires when this object is destroyed, because alive_ has its only lasting owner here. The
    // callback must test it before touching any member through this.
    std::weak_ptr<int> alive = alive_;
    ShopApi::Current().BuyProduct(productId, [this, alive, granted = std::move(granted)](bool ok) {
        if (alive.expired()) return;
        // Released before the result is looked at, so success and failure both unlock the page.
        SetInPurchasing(false);
        if (!ok) {
            Log::Error("BuyFinishCallback is null");
            return;
        }
        // Stored before granted runs, so code called from there already finds the new count.
        UPlayerPrefs::SetInt(kTimeScaleKey, ConstantData::Instance()->GetConstantDataInt(ConstantID::E_TileGameBuyPropTimeScaleCount));
        if (granted) granted();
    });
    AdvertsApi::Current().RemoveBanner();
}

// --- The row base -------------------------------------------------------------------------------------

TileShopRow::TileShopRow(engine::GameObject* pRoot, BuyAction pBuy, ShopOffer pOffer)
    : root(pRoot), buy(std::make_shared<BuyAction>(std::move(pBuy))), data(std::move(pOffer)) {
    // The id is read from data, since pOffer has been moved from by now.
    if (auto* button = UGUIUtility::FindComponent<engine::Button>(pRoot, "Panel")) {
        // The click holds the action and the id, not the row, which may be gone before its object.
        button->onClick.AddListener(button, [action = std::weak_ptr<BuyAction>(buy), id = data.productId] {
            // Two cases end quietly: the row is gone and the lock fails, or UnRegister has emptied
            // the action.
            if (auto a = action.lock(); a && *a) (*a)(id);
        });
    }
}

void TileShopRow::UnRegister() {
    // Empties the shared function rather than dropping the pointer, so the button's listener sees
    // the change too.
    if (buy) *buy = nullptr;
}

void TileShopRow::Destroy() {
    UnRegister();
    if (engine::GameObject* r = root.Get()) engine::Destroy(r);
    // With root cleared, a second Destroy finds no object and does nothing more.
    root = nullptr;
}

std::string TileShopRow::RemainingText(const std::string& productId) {
    return CommonMethod::GetText(LocalLanguage::Instance()->Item(95020), TilePackCounts::Remaining(productId));
}

void TileShopRow::SetText(engine::GameObject* pRoot, const char* path, const std::string& text) {
    if (auto* label = UGUIUtility::FindComponent<engine::Text>(pRoot, path)) label->SetText(text);
}

void TileShopRow::RebuildLayout(engine::GameObject* pRoot) {
    if (auto* rect = engine::RectTransform::Of(pRoot)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

}  // namespace lexora
