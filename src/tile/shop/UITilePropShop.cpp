/*
 * Fills the shop page with one row per offer of the current play mode and sends a tapped row's
 * product to the purchase helper. Opening sets the shop scene, renews the purchase counts,
 * rebuilds the rows from the hidden template row and then decides about scrolling, in that order,
 * since each later step reads what the earlier ones set. A row looks up its widgets by path and
 * fills them once, in its constructor. After a purchase the rows are not patched but destroyed and
 * built anew.
 */
#include "tile/shop/UITilePropShop.h"

#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tile/TileGameManager.h"
#include "tile/shop/TileShopOffers.h"
#include "tile/shop/UITilePropPack.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

// --- The row ------------------------------------------------------------------------------------------

UITilePropShop::UITileShopItem::UITileShopItem(engine::GameObject* pRoot, BuyAction pBuy, ShopOffer pOffer, int pValue)
    : TileShopRow(pRoot, std::move(pBuy), std::move(pOffer)) {
    // The lookups must come first: InitData writes through the handles they fill and skips a
    // widget whose handle is empty.
    InitUI();
    InitData(pValue);
}

void UITilePropShop::UITileShopItem::InitUI() {
    engine::GameObject* r = root.Get();
    priceText = UGUIUtility::FindComponent<engine::Text>(r, "Panel/BuyBtn/Price");
    propRoot = r ? r->FindChild("Panel/PropRoot") : nullptr;
    remaing = UGUIUtility::FindComponent<engine::Text>(r, "Panel/RemindText");
    value = UGUIUtility::FindComponent<engine::Text>(r, "Panel/Discount/Vigour2");
}

void UITilePropShop::UITileShopItem::InitData(int discount) {
    if (engine::Text* price = priceText.Get()) price->SetText(data.priceText);
    engine::GameObject* props = propRoot.Get();
    if (props && !data.listProps.empty()) {
        // Three props keep the template's own arrangement; other counts are laid out by the grid.
        if (data.listProps.size() != 3) {
            if (auto* grid = props->GetComponent<engine::GridLayoutGroup>()) grid->SetEnabled(true);
        }
        // Props beyond the fourth are not shown: with six props the first four fill the slots,
        // with two props slots 3 and 4 are switched off.
        const int shown = std::min(static_cast<int>(data.listProps.size()), kMaxProps);
        for (int k = 1; k <= kMaxProps; ++k) {
            engine::GameObject* slot = props->FindChild("Prop" + std::to_string(k));
            if (!slot) continue;
            slot->SetActive(k <= shown);
            // Leaves before the list is read. With two props, k = 3 would otherwise index element
            // 2, past the end.
            if (k > shown) continue;
            const PropLocalData& item = data.listProps[static_cast<size_t>(k - 1)];
            TilePropIcon::Show(UGUIUtility::FindComponent<engine::Image>(slot, "Prop"), item.Id);
            SetText(slot, "CountBg/Count", std::to_string(item.Count));
        }
    }
    RefreshRemaing();
    if (engine::Text* badge = value.Get()) {
        // The badge's parent is what gets hidden, so its whole frame goes with a discount of 0;
        // the text is still set, to "0%".
        if (engine::GameObject* parent = badge->gameObject()->Parent()) parent->SetActive(discount != 0);
        badge->SetText(std::to_string(discount) + "%");
    }
    // Comes last because the texts and the visible slots set above can change the sizes the layout
    // works with.
    RebuildLayout(root.Get());
}

void UITilePropShop::UITileShopItem::RefreshRemaing() {
    if (engine::Text* text = remaing.Get()) text->SetText(RemainingText(data.productId));
}

// --- The page -----------------------------------------------------------------------------------------

void UITilePropShop::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = closeBtn.Get()) b->onClick.AddListener(this, [this] { ClickCloseBtn(); });
    // The template row stays hidden; UpdateShopItem copies it and activates the copies.
    if (engine::GameObject* row = packItemObj.Get()) row->SetActive(false);
    purchase.SetLockObjects(lockPanel.Get(), m_loadingObj.Get());
}

void UITilePropShop::OnDestroy() {
    DestroyItems();
    PageBase::OnDestroy();
}

void UITilePropShop::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    ShopApi::Current().SetScene(UITilePropPack::kTileScene);
    RefreshPackNum();
    SetInPurchasing(false);
    SetCountDownTime();
    UpdateShopItem();
    SetScrollCanDrag();
}

void UITilePropShop::RefreshPackNum() {
    const TileGameManager* hub = TileGameManager::CurrentInstance();
    // Without a hub the activity id passed on is -1. This has to run before UpdateShopItem, whose
    // rows print the remaining purchases when they are built.
    TilePackCounts::ResetForActivity(hub ? hub->EventId() : -1);
}

void UITilePropShop::SetCountDownTime() { ShowActivityCountDown(countDown.Get()); }

void UITilePropShop::DestroyItems() {
    for (auto& item : items) item->Destroy();
    items.clear();
}

void UITilePropShop::UpdateShopItem() {
    // Old rows go first, even when the template is missing, so a rebuild never adds to an earlier
    // list and the numbering below starts at 1 again.
    DestroyItems();
    engine::GameObject* templ = packItemObj.Get();
    if (!templ) return;
    const TileGameManager* hub = TileGameManager::CurrentInstance();
    engine::Handle<UITilePropShop> self(this);
    for (ShopOffer& offer : TileShopOffers::ShopOffersOf(hub ? hub->PlayMode() : -1)) {
        engine::GameObject* parent = templ->Parent();
        if (parent) parent->SetActive(true);
        engine::GameObject* copy = engine::Instantiate(templ, parent);
        if (!copy) continue;
        // Numbered by the rows already kept, so a copy that failed leaves no gap in the names.
        copy->SetName("Item" + std::to_string(items.size() + 1));
        copy->SetActive(true);
        // Must be read before the offer is moved into the row below.
        const int discount = TileShopOffers::DiscountOf(offer);
        // The row keeps a handle to the page, not a bare pointer, and a tap does nothing once the
        // page is gone.
        items.push_back(std::make_unique<UITileShopItem>(copy, [self](const std::string& id) {
            if (self) self->BuyProduct(id);
        }, std::move(offer), discount));
        UGUIUtility::SetCusParent(copy, parent, false, false, false);
    }
}

void UITilePropShop::SetScrollCanDrag() {
    engine::ScrollRect* s = scroll.Get();
    if (!s) return;
    s->horizontal = false;
    // Three rows stay fixed, a fourth turns vertical dragging on. It counts the built rows, so it
    // has to follow UpdateShopItem.
    s->vertical = static_cast<int>(items.size()) > kScrollRows;
}

void UITilePropShop::BuyProduct(const std::string& productID) {
    engine::Handle<UITilePropShop> self(this);
    // The rebuild makes the rows read their remaining purchases again. The handle covers a page
    // destroyed before the callback runs.
    purchase.Buy(productID, [self] {
        if (self) self->UpdateShopItem();
    });
}

}  // namespace lexora
