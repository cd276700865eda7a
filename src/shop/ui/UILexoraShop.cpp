/*
 * Builds the shop page's rows from the item lists of ShopManager and sends their taps into the
 * purchase lock. Each opening starts with the short list; the expand button switches to the full
 * one, and a finished purchase rebuilds whichever list is current. Build clones one of five hidden
 * templates per item, and the row's constructor fills the clone. Row objects and their game
 * objects have separate lifetimes, so callbacks, timers and routines hold handles or shared data
 * instead of pointers to rows. Update drives the countdowns of the limited rows.
 */
#include "shop/ui/UILexoraShop.h"

#include "analytics/AnalyticsApi.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "app/startup/GameManager.h"
#include "app/time/TimeUtility.h"
#include "app/time/TimerBase.h"
#include "app/time/TimerTrigger.h"
#include "engine/Debug.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shop/ShopManager.h"
#include "ads/AdvertsApi.h"
#include "meta/passes/PassesApi.h"
#include "shop/ui/ShopPropSlots.h"
#include "shop/ui/UIShopVideoBanner.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

constexpr const char* kContent = "Panel/Scroll View/Viewport/Content/";
constexpr int kOriginalPriceText = 70021;
constexpr float kExtraCoinDelay = 0.2f;
constexpr float kRowStagger = 0.05f;
constexpr float kScrollDelay = 0.1f;

bool DailyShopRight() {
    return PassesApi::Current().HasShopDailyRight();
}

engine::Text* TextAt(engine::GameObject* root, std::string_view path) {
    return UGUIUtility::FindComponent<engine::Text>(root, path);
}

void SetText(engine::GameObject* root, std::string_view path, const std::string& text) {
    if (engine::Text* t = TextAt(root, path)) t->SetText(text);
}

void SetActive(engine::GameObject* root, std::string_view path, bool active) {
    if (engine::GameObject* go = root ? root->FindChild(path) : nullptr) go->SetActive(active);
}

// "+extra" on the row's extra text and its animator's "Play" a moment later, while the battle pass's
// daily shop right is open; the text hidden otherwise. True when shown.
bool ShowExtraCoins(engine::GameObject* extraText, int extraCoin, PageBase* owner) {
    if (!extraText) return false;
    // Both conditions are needed: the pass right must be open and the pack must carry at least one
    // extra coin. With the right open, 50 extra coins show as "+50"; without it the text is
    // hidden.
    const bool shown = DailyShopRight() && extraCoin >= 1;
    extraText->SetActive(shown);
    if (!shown) return false;
    if (auto* text = extraText->GetComponent<engine::Text>()) text->SetText("+" + std::to_string(extraCoin));
    // A rebuild can destroy the row within the 0.2 seconds, so the timer holds a handle and checks
    // it before it triggers the animator.
    engine::Handle<engine::Animator> animator(extraText->GetComponent<engine::Animator>());
    auto timer = TimerBase::RegisterTimerTrigger(
        kExtraCoinDelay, [animator] { if (animator) animator->SetTrigger("Play"); }, 0.1f, owner);
    timer->Run();
    return true;
}

// The original-price text: text 70021 formatted with the price.
std::string OriginalPriceText(float originalPrice) {
    return CommonMethod::GetText(LocalLanguage::Instance()->Item(kOriginalPriceText), originalPrice);
}

void RebuildNow(engine::GameObject* go) {
    if (auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

}  // namespace

// --- Rows ---------------------------------------------------------------------------------------------

UIShopItem::UIShopItem(engine::GameObject* pRoot, BuyCallback pBuyCallback, std::shared_ptr<DataShopItem> pData,
                       const char* buttonPath)
    : root(pRoot), buyCallback(std::move(pBuyCallback)), data(std::move(pData)) {
    if (auto* button = UGUIUtility::FindComponent<engine::Button>(pRoot, buttonPath)) {
        // The click holds the callback and the item, not the row, which may be gone before the object.
        button->onClick.AddListener(button, [callback = buyCallback, item = data] { Buy(callback, item); });
    }
}

// Decided by the end time alone, not by the item type: zero ticks mean the item has no end.
bool UIShopItem::IsLimited() const { return data && data->EndTime().Ticks() != 0; }

// Static, so that the button's listener can call it without a living row. An empty callback or an
// item without a config makes the tap do nothing.
void UIShopItem::Buy(const BuyCallback& callback, const std::shared_ptr<DataShopItem>& item) {
    if (callback && item && item->Config()) callback(item->Config()->ProductID);
}

void UIShopItem::BuyShopItem() { Buy(buyCallback, data); }

// Removes the game object, which the destructor does not do. Clearing the handle makes a second
// call harmless.
void UIShopItem::Destroy() {
    if (root) engine::Destroy(root.Get());
    root = nullptr;
}

UIADShopItem::UIADShopItem(engine::GameObject* pRoot, BuyCallback pBuyCallback, std::shared_ptr<DataShopItem> pData)
    : UIShopItem(pRoot, std::move(pBuyCallback), std::move(pData)) {
    // Read from the member, because pData was moved into the base class and is empty by now. The
    // same holds in the other row constructors. They dereference the item and its config without a
    // test, so the caller must filter out items lacking either, as Build does.
    SetText(pRoot, "Panel/BuyButton/Price", ShopManager::PriceText(*data));
}

UIGiftShopItem::UIGiftShopItem(engine::GameObject* pRoot, BuyCallback pBuyCallback, std::shared_ptr<DataShopItem> pData,
                               PageBase* owner)
    : UIShopItem(pRoot, std::move(pBuyCallback), std::move(pData)) {
    const ShopConfig& config = *data->Config();
    SetActive(pRoot, "Panel/GiftTitle", true);
    SetActive(pRoot, "Panel/Root/ADRoot", data->RemoveAD());
    // The handle stays empty for packs without an end time, and UpdateTime then returns at once.
    if (IsLimited()) limitText = TextAt(pRoot, "Panel/LimitText");
    engine::GameObject* prop0 = pRoot->FindChild("Panel/Root/Prop0");
    engine::GameObject* propRoot = pRoot->FindChild("Panel/Root/PropRoot");
    // The slots are cleared first and then shown one by one for counts of at least 1. Slot 0 lies
    // outside the prop root and is handled separately, with its count text one level deeper than
    // in the other slots.
    if (prop0) prop0->SetActive(false);
    ShopPropSlots::HideAll(propRoot, 1);
    SetText(pRoot, "Panel/GiftTitle", LocalLanguage::Instance()->Item(config.GiftName));
    const auto& counts = data->SpecialItems();
    ShopPropSlots::FillOne(prop0, "Image/Count", counts[0]);
    ShopPropSlots::Fill(propRoot, counts, 1);
    engine::GameObject* battle = pRoot->FindChild("Panel/Battle");
    // The extra coins belong to the coin slot, so they are considered only when the pack grants
    // coins. The battle badge follows the result of that call; for a pack without coins it keeps
    // the state it has in the template.
    if (prop0 && counts[0] >= 1) {
        const bool extra = ShowExtraCoins(pRoot->FindChild("Panel/Root/Prop0/Image/ExtraCount"), config.ExtraCoin, owner);
        if (battle) battle->SetActive(extra);
    }
    SetText(pRoot, "Panel/BuyButton/Price", ShopManager::PriceText(*data));
    ShopPropSlots::SetGiftPicture(pRoot->FindChild("Panel/GiftIcon"), config.GiftIcon, owner);
    const ShopItemType type = data->Type();
    // Timed packs replace the picture of the panel itself; bundles and the remove-ads offer keep
    // the one from the template.
    if (type == ShopItemType::e_Limited || type == ShopItemType::e_Loop || type == ShopItemType::e_Holiday) {
        ShopPropSlots::SetGiftPicture(pRoot->FindChild("Panel"), config.GiftBg, owner);
    }
    engine::GameObject* tip = pRoot->FindChild("Panel/Tip/Text");
    if (engine::GameObject* tipRoot = tip ? tip->Parent() : nullptr) {
        // An original price of 0 means no discount, and the whole tip is hidden through the text's
        // parent.
        tipRoot->SetActive(config.OriginalPrice > 0);
        if (config.OriginalPrice > 0) SetText(pRoot, "Panel/Tip/Text", OriginalPriceText(config.OriginalPrice));
    }
    // The copy comes from a hidden template, so the row is switched on before its slots are laid
    // out with their final texts.
    pRoot->SetActive(true);
    RebuildNow(prop0);
    RebuildNow(propRoot);
}

void UIGiftShopItem::UpdateTime() {
    if (!limitText || !data) return;
    // The time left is measured against the server time, not the clock of the device.
    limitText->SetText(TimeUtility::GetLimitTimeDesc(data->EndTime() - GameManager::ServerTime()));
}

UINormalShopItem::UINormalShopItem(engine::GameObject* pRoot, BuyCallback pBuyCallback,
                                   std::shared_ptr<DataShopItem> pData, int index, PageBase* owner)
    : UIShopItem(pRoot, std::move(pBuyCallback), std::move(pData)) {
    const ShopConfig& config = *data->Config();
    // The end index is tested first, because 6 is even and would otherwise get the deep
    // background. Index 0 gets the upper one, 1, 3 and 5 the normal one, and 2 and 4 the deep one.
    // Only the chosen child is switched on here, so the template must have all of them off.
    const char* background = index == END_INDEX ? "Panel/ItemDownBG"
                             : index == 0       ? "Panel/ItemUpBG"
                             : index % 2 == 1   ? "Panel/ItemBG"
                                                : "Panel/ItemBGDeep";
    SetActive(pRoot, background, true);
    SetText(pRoot, "Panel/Gold/Count", std::to_string(data->Gold()));
    ShowExtraCoins(pRoot->FindChild("Panel/Gold/ExtraCount"), config.ExtraCoin, owner);
    const bool discount = config.OriginalPrice > 0;
    // Exactly one of the two price buttons is visible, and only that one gets its texts. Taps are
    // taken by the row's panel, so the purchase is the same in both cases.
    SetActive(pRoot, "Panel/OriginalBuyButton", !discount);
    SetActive(pRoot, "Panel/DiscountBuyButton", discount);
    const std::string price = ShopManager::PriceText(*data);
    if (discount) {
        SetText(pRoot, "Panel/DiscountBuyButton/Price", price);
        SetText(pRoot, "Panel/DiscountBuyButton/OriginalPriceRoot/OriginalPrice", OriginalPriceText(config.OriginalPrice));
    } else {
        SetText(pRoot, "Panel/OriginalBuyButton/Price", price);
    }
}

// --- Page ---------------------------------------------------------------------------------------------

void UILexoraShop::OnAwake() {
    engine::GameObject* page = gameObject();
    const std::string content = kContent;
    // The lock and all templates are found before the first opening, since OnBeginOpen uses them
    // right away.
    purchase.Find(page);
    ADItemObj = page->FindChild(content + "ADItem");
    giftItemObj = page->FindChild(content + "GiftItem");
    normalItemObj = page->FindChild(content + "NormalPanel/NormalItem");
    beeItemObj = page->FindChild(content + "BeeItem/BeeItem");
    commonItemObj = page->FindChild(content + "CommonItem");
    shrinkMoreBtn = page->FindChild(content + "More offrs button");
    normalPanelBattleFlag = page->FindChild(content + "NormalPanel/Title/Battle");
    videoBanner = UGUIUtility::FindComponent<UIShopVideoBanner>(page, content + "VideoPanel");
    // The templates stay in the scene only as sources for copies and as position marks. A template
    // that was not found is skipped, and Build then makes no rows from it.
    for (engine::GameObject* templ : {ADItemObj.Get(), giftItemObj.Get(), normalItemObj.Get(), beeItemObj.Get(), commonItemObj.Get()}) {
        if (templ) templ->SetActive(false);
    }
    if (auto* button = shrinkMoreBtn ? shrinkMoreBtn->GetComponent<engine::Button>() : nullptr) {
        engine::Handle<UILexoraShop> self(this);
        button->onClick.AddListener(this, [self] {
            if (self) self->OnShrinkMoreBtnClick();
        });
    }
}

bool UILexoraShop::InPurchasing() const { return purchase.InPurchasing(); }

void UILexoraShop::SetInPurchasing(bool value) { purchase.SetInPurchasing(value); }

void UILexoraShop::OnBeginOpen(bool) {
    // A lock left from an earlier visit is opened before anything else.
    SetInPurchasing(false);
    // The mode is kept twice, here for the rebuild after a purchase and in ShopManager for code
    // outside the page. Both must change together, as they also do in OnShrinkMoreBtnClick.
    isShrink = true;
    ShopManager::Instance()->IsShrink = true;
    if (shrinkMoreBtn) shrinkMoreBtn->SetActive(true);
    if (normalPanelBattleFlag) normalPanelBattleFlag->SetActive(DailyShopRight());
    if (videoBanner) videoBanner->Refresh();
    ShrinkUpdateShopItem(true);
    StartRoutine(ScrollToTop());
}

engine::Routine UILexoraShop::ScrollToTop() {
    // The short wait lets the newly built rows settle, so that the scroll position is set against
    // the final content height. A position of 1 is the top of the list.
    co_await engine::WaitSeconds(kScrollDelay);
    if (auto* scroll = UGUIUtility::FindComponent<engine::ScrollRect>(gameObject(), "Panel/Scroll View")) {
        scroll->SetVerticalNormalizedPosition(1);
    }
}

void UILexoraShop::OnOpened(bool) {
    WordGameApi::Current().CountShopPageOpened();
    AnalyticsApi::Current().LogCustomEvent("gh_shop_popup", {});
    // Action 2 when the player opened the shop, 1 when it opened for lack of coins.
    ReportSink::Current().PutPageshow(ShopManager::Instance()->BuyFrom == 0 ? 2 : 1, "Shop", "", "");
}

void UILexoraShop::OnShrinkMoreBtnClick() {
    // The page stays expanded until it is opened again; nothing else sets the flag back. It is
    // changed before the rebuild, so a purchase made from the full list returns to the full list.
    isShrink = false;
    ShopManager::Instance()->IsShrink = false;
    if (shrinkMoreBtn) shrinkMoreBtn->SetActive(false);
    UpdateShopItem(true);
}

void UILexoraShop::BuyShopItem(const std::string& productId) {
    engine::Handle<UILexoraShop> self(this);
    // The result of Buy is ignored: a refused tap changes nothing on the page. The callback tests
    // the handle, as the store may answer after the page is gone.
    purchase.Buy(productId, [self](const platform::StoreProduct* product) {
        if (self) self->BuyFinishCallback(product);
    });
}

void UILexoraShop::BuyFinishCallback(const platform::StoreProduct* product) {
    // Finish runs first because it also opens the lock. When it reports no product the rows stay
    // as they are; otherwise the list is fetched anew, since the purchase may have changed what is
    // on offer.
    if (!purchase.Finish(product)) return;
    if (isShrink) {
        ShrinkUpdateShopItem(true);
    } else {
        UpdateShopItem(true);
    }
}

void UILexoraShop::ShrinkUpdateShopItem(bool) { Build(ShopManager::Instance()->ShrinkDataShopItems()); }

void UILexoraShop::UpdateShopItem(bool) { Build(ShopManager::Instance()->DataShopItems()); }

void UILexoraShop::Build(const std::vector<std::shared_ptr<DataShopItem>>& list) {
    engine::GameObject* normalPanel = normalItemObj ? normalItemObj->Parent() : nullptr;
    engine::GameObject* beePanel = beeItemObj ? beeItemObj->Parent() : nullptr;
    // Both panels start hidden and are shown again by the first row placed in them, so a section
    // without items leaves no empty title.
    if (normalPanel) normalPanel->SetActive(false);
    if (beePanel) beePanel->SetActive(false);
    // The game objects have to be destroyed explicitly, because clearing the vector frees only the
    // row objects.
    for (auto& row : items) row->Destroy();
    items.clear();

    // Each row gets a copy of this callback, and a button's listener can outlive its row, so the
    // page is reached through a handle.
    engine::Handle<UILexoraShop> self(this);
    UIShopItem::BuyCallback buy = [self](const std::string& id) {
        if (self) self->BuyShopItem(id);
    };
    // A copy of the template placed just before it (rows keep list order) or as the panel's last child.
    auto before = [](engine::GameObject* templ) -> engine::GameObject* {
        if (!templ) return nullptr;
        engine::GameObject* copy = engine::Instantiate(templ, templ->Parent());
        // The copy takes the template's index and pushes the template one place down. With the
        // template at 3, the first copy lands at 3 and the template moves to 4, so the next copy
        // lands at 4, below the first.
        copy->SetSiblingIndex(templ->SiblingIndex());
        return copy;
    };
    auto last = [](engine::GameObject* templ, engine::GameObject* panel) -> engine::GameObject* {
        if (!templ || !panel) return nullptr;
        panel->SetActive(true);
        engine::GameObject* copy = engine::Instantiate(templ, panel);
        copy->SetAsLastSibling();
        // Position and scale are reset, so the copy does not depend on the transform values of the
        // template.
        copy->SetLocalPosition({});
        copy->SetLocalScale({1, 1, 1});
        return copy;
    };
    int animated = 0;
    for (const auto& item : list) {
        // This is the check that the row constructors rely on.
        if (!item || !item->Config()) continue;
        std::unique_ptr<UIShopItem> row;
        engine::GameObject* made = nullptr;
        switch (item->Type()) {
            case ShopItemType::e_Gold:
                if ((made = last(normalItemObj.Get(), normalPanel))) row = std::make_unique<UINormalShopItem>(made, buy, item, item->GoldIndex, this);
                break;
            case ShopItemType::e_Bee:
                if ((made = last(beeItemObj.Get(), beePanel))) row = std::make_unique<UIBeeShopItem>(made, buy, item, item->BeeIndex, this);
                break;
            case ShopItemType::e_Limited:
            case ShopItemType::e_Loop:
            case ShopItemType::e_Holiday:
                if ((made = before(giftItemObj.Get()))) row = std::make_unique<UIGiftShopItem>(made, buy, item, this);
                break;
            case ShopItemType::e_Common:
                if ((made = before(commonItemObj.Get()))) row = std::make_unique<UIGiftShopItem>(made, buy, item, this);
                break;
            case ShopItemType::e_RemoveAD:
                // The remove-ads offer uses the gift layout when it grants more than one item,
                // because the plain row has no prop slots. If the gift template is missing, the
                // offer gets no row; it does not fall back to the plain one.
                if (item->Props().size() > 1) {
                    if ((made = before(giftItemObj.Get()))) row = std::make_unique<UIGiftShopItem>(made, buy, item, this);
                } else if ((made = before(ADItemObj.Get()))) {
                    row = std::make_unique<UIADShopItem>(made, buy, item);
                }
                break;
            default:
                break;
        }
        // Unknown types and missing templates end here, so one bad item does not stop the rest of
        // the list.
        if (!row) continue;
        made->SetActive(true);
        if (auto* animator = made->GetComponent<engine::Animator>()) {
            // The animator is held back and started with a growing delay: 0 seconds for the first
            // row, 0.05 for the second, 0.1 for the third. Rows without an animator do not use up
            // a step.
            animator->SetEnabled(false);
            StartRoutine(EnableAnimator(engine::Handle<engine::Animator>(animator), animated * kRowStagger));
            ++animated;
        }
        items.push_back(std::move(row));
    }
    // The panels and the list are laid out before the first frame shows them.
    RebuildNow(normalPanel);
    RebuildNow(beePanel);
    RebuildNow(normalPanel ? normalPanel->Parent() : nullptr);
}

engine::Routine UILexoraShop::EnableAnimator(engine::Handle<engine::Animator> animator, float delay) {
    // A purchase or the expand button can rebuild the list during the wait, hence the handle test
    // afterwards.
    co_await engine::WaitSeconds(delay);
    if (animator) animator->SetEnabled(true);
}

void TickRowCountdowns(const std::vector<std::unique_ptr<UIShopItem>>& rows, int& counter, int rate) {
    // The counter belongs to the caller and keeps its value between frames. With a rate of 30 and
    // a start at 30, the first call only counts, the second updates the rows, and later updates
    // follow every 30 calls.
    if (counter > rate) {
        for (const auto& row : rows) {
            if (row->IsLimited()) row->UpdateTime();
        }
        counter = 0;
    }
    ++counter;
}

void UILexoraShop::Update() { TickRowCountdowns(items, updateCount, UPDATE_RATE); }

void UILexoraShop::OnClosed() {
    PageBase::OnClosed();
    PageManager* pages = PageManager::Instance();
    // The watch-ads page is queued only when the advert side allows it and the reward page is not
    // the current one. It receives the gift list as it stands at closing time.
    if (!AdvertsApi::Current().CanShowCloseShopRewardVideo() || pages->GetCurrentUIName() == "GameReward") return;
    pages->AddOpenTask("WatchAds", ShopManager::Instance()->GiftDatas(), "", 0);
}

}  // namespace lexora
