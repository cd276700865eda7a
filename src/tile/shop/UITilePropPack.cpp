/*
 * Sells the single-prop pack that belongs to ShopApi's current purchase address. Opening the page
 * releases the lock, starts the countdown and builds one row from a hidden template; a granted
 * purchase throws that row away and builds a new one. The chosen offer stays in itemData after the
 * row has its own copy, because closing uses it to decide between the advert page and the event
 * E_TileGameContinue.
 */
#include "tile/shop/UITilePropPack.h"

#include "ads/AdvertsApi.h"
#include "app/core/EventDispatcher.h"
#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tile/TileGameManager.h"
#include "tile/TilePropManager.h"
#include "tile/shop/TileShopOffers.h"
#include "tile/shop/UITileWatchAds.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

// --- The row ------------------------------------------------------------------------------------------

UITilePropPack::UITilePropItem::UITilePropItem(engine::GameObject* pRoot, BuyAction pBuy, ShopOffer pOffer)
    : TileShopRow(pRoot, std::move(pBuy), std::move(pOffer)) {
    // InitUI must come first: InitData writes through the handles it finds, and skips any that are
    // empty.
    InitUI();
    InitData();
}

void UITilePropPack::UITilePropItem::InitUI() {
    engine::GameObject* r = root.Get();
    priceText = UGUIUtility::FindComponent<engine::Text>(r, "Panel/BuyBtn/Price");
    prop = UGUIUtility::FindComponent<engine::Image>(r, "Panel/PropRoot/PropPanel/Prop");
    propCount = UGUIUtility::FindComponent<engine::Text>(r, "Panel/PropRoot/PropPanel/CountBg/Count");
    remaingText = UGUIUtility::FindComponent<engine::Text>(r, "Panel/RemindText");
}

void UITilePropPack::UITilePropItem::InitData() {
    if (engine::Text* price = priceText.Get()) price->SetText(data.priceText);
    if (!data.listProps.empty()) {
        if (engine::Text* count = propCount.Get()) count->SetText(std::to_string(data.listProps.front().Count));
    }
    // An offer without props passes 0, which has no icon, so the image is hidden.
    TilePropIcon::Show(prop.Get(), data.listProps.empty() ? 0 : data.listProps.front().Id);
    RefreshRemaing();
    // Comes after the texts are set, so the layout is computed from their final content.
    RebuildLayout(root.Get());
}

void UITilePropPack::UITilePropItem::RefreshRemaing() {
    if (engine::Text* text = remaingText.Get()) text->SetText(RemainingText(data.productId));
}

// --- The page -----------------------------------------------------------------------------------------

void UITilePropPack::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = closeBtn.Get()) b->onClick.AddListener(this, [this] { ClickCloseBtn(); });
    purchase.SetLockObjects(lockPanel.Get(), mLoading.Get());
    // The template stays hidden and serves only for copying; InitPropPack activates each copy.
    if (engine::GameObject* row = giftRootObj.Get()) row->SetActive(false);
}

void UITilePropPack::OnDestroy() {
    if (uiItem) uiItem->UnRegister();
    uiItem.reset();
    PageBase::OnDestroy();
}

void UITilePropPack::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    ShopApi::Current().SetScene(kTileScene);
    // Clears a lock left from an earlier opening, since Buy ignores clicks while the flag is set.
    SetInPurchasing(false);
    SetCountDownTime();
    UpdateShopItem();
}

void UITilePropPack::SetCountDownTime() { ShowActivityCountDown(countDown.Get()); }

void UITilePropPack::UpdateShopItem() {
    // Destroy removes the row's object as well; reset alone would leave the old row on screen
    // beside the new one.
    if (uiItem) uiItem->Destroy();
    uiItem.reset();
    InitPropPack();
}

void UITilePropPack::GetItemData() {
    const int address = ShopApi::Current().PurchaseAddress();
    if (!TileShopOffers::RequestOf(address)) return;
    // When the location has no matching offer this empties itemData, and InitPropPack then builds
    // no row.
    itemData = TileShopOffers::PackFor(address);
}

void UITilePropPack::InitPropPack() {
    GetItemData();
    engine::GameObject* templ = giftRootObj.Get();
    if (!itemData || !templ) return;
    engine::GameObject* copy = engine::Instantiate(templ, templ->Parent());
    if (!copy) return;
    copy->SetName("Item");
    copy->SetActive(true);
    // The action holds a handle instead of a bare this, so a click after the page has gone does
    // nothing.
    engine::Handle<UITilePropPack> self(this);
    uiItem = std::make_unique<UITilePropItem>(copy, [self](const std::string& id) {
        if (self) self->BuyProduct(id);
    }, *itemData);
    UGUIUtility::SetCusParent(copy, templ->Parent(), false, false, false);
}

void UITilePropPack::BuyProduct(const std::string& productID) {
    engine::Handle<UITilePropPack> self(this);
    // Rebuilding the row reads the remaining count again: a pack that showed 99 shows 98 after its
    // first purchase.
    purchase.Buy(productID, [self] {
        if (self) self->UpdateShopItem();
    });
}

void UITilePropPack::OnClosed() {
    PageBase::OnClosed();
    // The same prop for an advert, once a day per prop, never over the reward page.
    if (itemData && !itemData->listProps.empty() && AdvertsApi::Current().CanShowShopVideo() &&
        PageManager::Instance()->GetCurrentUIName() != "GameReward" &&
        TilePropManager::Instance()->TileWatchData().GetCurrentPropWatchTime(itemData->listProps.front().Id) == 0) {
        PageManager::Instance()->OpenUI(UITileWatchAds::kPageName, *itemData);
        // Leaves before the event, so one closing either opens the advert page or sends
        // E_TileGameContinue, never both.
        return;
    }
    EventDispatcher::TriggerEvent<EventKey::E_TileGameContinue>();
}

}  // namespace lexora
