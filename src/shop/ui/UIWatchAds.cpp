/*
 * Runs the pop-up that offers coins for a rewarded video and sells gift packs. OnAwake finds the
 * parts and binds the buttons; OnBeginOpen takes the gift list from the page parameter, has
 * UpdateItem build the rows and fills in the video rewards. Rows are clones of one hidden template
 * and are owned by items. A row's buy callback goes through BuyShopItem to the purchase lock,
 * which reports to BuyFinishCallback, and a finished purchase rebuilds the rows from the same
 * list.
 */
#include "shop/ui/UIWatchAds.h"

#include "app/helpers/CommonMethod.h"
#include "app/helpers/GameTools.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "engine/assets/Template.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shop/ShopManager.h"
#include "ads/AdvertsApi.h"
#include "meta/passes/PassesApi.h"
#include "shop/ui/ShopPropSlots.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

namespace {

bool PassAdRight() { return PassesApi::Current().HasAdDailyRight(); }

// The names cover the placements OnClickWatchAds can choose; BuyCoin is the fallback in both
// places.
const char* PlacementName(AdAddress placement) {
    switch (placement) {
        case AdAddress::BuyHint: return "BuyHint";
        case AdAddress::BuySpyglass: return "BuySpyglass";
        case AdAddress::BuyShuffle: return "BuyShuffle";
        default: return "BuyCoin";
    }
}

}  // namespace

UIWatchAds::UIGiftShopItem::UIGiftShopItem(engine::GameObject* pRoot, BuyCallback pBuyCallback,
                                           std::shared_ptr<DataShopItem> pData)
    : UIShopItem(pRoot, std::move(pBuyCallback), std::move(pData), "Group/BuyButton") {
    // The base has taken over pData by now, so the body reads the data member. For a pack that is
    // not limited limitText stays empty, and UpdateTime returns at once.
    if (IsLimited()) limitText = UGUIUtility::FindComponent<engine::Text>(pRoot, "Group/BuyButton/Time");
    if (engine::GameObject* ad = pRoot->FindChild("Group/Ad")) ad->SetActive(data->RemoveAD());
    engine::GameObject* propRoot = pRoot->FindChild("Group/PropRoot");
    // The slots are hidden before they are filled, so slots of the template that this pack does
    // not use are not left showing.
    ShopPropSlots::HideAll(propRoot, 0);
    ShopPropSlots::Fill(propRoot, data->SpecialItems(), 0);
    if (auto* price = UGUIUtility::FindComponent<engine::Text>(pRoot, "Group/BuyButton/Price")) {
        price->SetText(ShopManager::PriceText(*data));
    }
    // The template is inactive and so is its clone, so the row has to be switched on here.
    pRoot->SetActive(true);
}

void UIWatchAds::UIGiftShopItem::UpdateTime() {
    if (!limitText || !data) return;
    engine::TimeSpan left = data->EndTime() - GameManager::ServerTime();
    // A pack whose end has passed shows a zero time instead of a negative one until the rows are
    // rebuilt.
    if (left.ticks < 0) left = engine::TimeSpan();
    limitText->SetText(GameTools::FormatLeftTime(left));
}

void UIWatchAds::OnAwake() {
    engine::GameObject* page = gameObject();
    purchase.Find(page);
    giftItemObj = page->FindChild("Panel/Limit");
    if (giftItemObj) giftItemObj->SetActive(false);
    engine::Handle<UIWatchAds> self(this);
    if (auto* ad = UGUIUtility::FindComponent<engine::Button>(page, "Panel/WatchAD/AdButton")) {
        ad->onClick.AddListener(this, [self] {
            if (self) self->OnClickWatchAds();
        });
    }
    if (engine::GameObject* offer = page->FindChild("Panel/Lexoraoffer")) {
        offer->SetActive(false);
        // The offer wall's button does nothing here.
        if (auto* button = UGUIUtility::FindComponent<engine::Button>(offer, "AdButton")) button->onClick.AddListener(this, [] {});
    }
    // The layout's text is the format string. It is kept before OnBeginOpen overwrites the label,
    // as the placeholders would be gone at the second opening.
    if (watchAdDoubleTimes) doubleTimesFormat = watchAdDoubleTimes->text();
}

bool UIWatchAds::InPurchasing() const { return purchase.InPurchasing(); }

void UIWatchAds::OnBeginOpen(bool) {
    const bool passRight = PassAdRight();
    if (vipIcon) vipIcon->SetActive(passRight);
    // A lock left set by an earlier showing would otherwise still count as a purchase in progress.
    purchase.SetInPurchasing(false);
    if (auto* gifts = pageParam.As<GiftList>()) {
        giftDatas = *gifts;
        UpdateItem();
    } else {
        giftDatas.reset();
    }
    PassesApi& passes = PassesApi::Current();
    if (watchAdRoot) watchAdRoot->SetActive(true);
    if (watchAdRewardCount) watchAdRewardCount->SetText("+" + std::to_string(AdvertsApi::Current().VideoShopGoldCount()));
    if (watchAdDoubleRoot) watchAdDoubleRoot->SetActive(passRight);
    if (passRight) {
        if (watchAdRewardDoubleCount) watchAdRewardDoubleCount->SetText(std::to_string(passes.BattlePassVideoCoins()));
        const int target = passes.BattlePassAdTargetNum();
        if (watchAdDoubleTimes) {
            // The first number is what is still to be watched: with a target of 5 and 2 completed,
            // the format receives 3 and 5.
            watchAdDoubleTimes->SetText(CommonMethod::GetText(doubleTimesFormat, target - passes.AdHasCompleteNum(), target));
        }
    }
}

void UIWatchAds::UpdateItem() {
    for (auto& row : items) row->Destroy();
    items.clear();
    if (!giftDatas || !giftItemObj) return;
    ShopManager* shop = ShopManager::Instance();
    engine::Handle<UIWatchAds> self(this);
    UIShopItem::BuyCallback buy = [self](const std::string& id) {
        if (self) self->BuyShopItem(id);
    };
    for (const auto& gift : *giftDatas) {
        if (!gift) continue;
        // The store is asked for its product only once purchasing is initialised; until then the
        // item is built without one.
        auto item = std::make_shared<DataShopItem>(
            *gift, shop->PurchasingInitialized() ? shop->StoreProductOf(gift->GiftId) : std::nullopt);
        const ShopItemType type = item->Type();
        // Packs without a config or of another type are dropped before the clone is made, so no
        // stray row is left on the page.
        if (!item->Config() ||
            (type != ShopItemType::e_Limited && type != ShopItemType::e_Loop && type != ShopItemType::e_Holiday)) {
            continue;
        }
        engine::GameObject* copy = engine::Instantiate(giftItemObj.Get(), giftItemObj->Parent());
        // Taking the template's index puts the copy in front of it and moves the template back by
        // one. With the template at 0, the first copy lands at 0 and the second at 1, so the rows
        // keep the list's order.
        copy->SetSiblingIndex(giftItemObj->SiblingIndex());
        items.push_back(std::make_unique<UIGiftShopItem>(copy, buy, item));
    }
}

bool UIWatchAds::IsStillNeedBackByCloseOther() {
    return AdvertsApi::Current().CanShowShopVideo();
}

void UIWatchAds::Update() { TickRowCountdowns(items, updateCount, UPDATE_RATE); }

void UIWatchAds::OnClickWatchAds() {
    const BuyAddress from = ShopManager::Instance()->buyAddress;
    // The three addresses are cast by number, so BuyAddress and AdAddress must keep equal values
    // for them. Any other address counts as BuyCoin.
    const AdAddress placement = from == BuyAddress::BuyHint || from == BuyAddress::BuySpyglass || from == BuyAddress::BuyShuffle
                                    ? static_cast<AdAddress>(static_cast<int>(from))
                                    : AdAddress::BuyCoin;
    AdvertsApi& adverts = AdvertsApi::Current();
    // The click is reported before the video is requested, so it counts even if no video comes up.
    adverts.AdAction(PlacementName(placement), "click");
    adverts.ShowRewardVideo(placement);
    DataManager::Instance()->SetInt("WatchRewardAdFrom", 1);
}

void UIWatchAds::BuyShopItem(const std::string& productID) {
    engine::Handle<UIWatchAds> self(this);
    // The store may answer after the page is gone; the handle then drops the result.
    purchase.Buy(productID, [self](const platform::StoreProduct* product) {
        if (self) self->BuyFinishCallback(product);
    });
}

void UIWatchAds::BuyFinishCallback(const platform::StoreProduct* product) {
    if (purchase.Finish(product)) UpdateItem();
}

}  // namespace lexora
