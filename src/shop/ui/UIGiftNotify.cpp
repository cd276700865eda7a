/*
 * Fills a gift pop-up from a private copy of the shop item passed as page parameter and sells that
 * item. OnAwake looks up the widgets once, and each opening then rewrites them from the item.
 * Update refreshes the time left every 30 frames, while the inPurchasing flag spans the time from
 * BuyGift to BuyFinishCallback. When the parameter is no usable item, giftData stays null and
 * filling, countdown and buying are all skipped.
 */
#include "shop/ui/UIGiftNotify.h"

#include <map>

#include "analytics/AnalyticsApi.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/GameTools.h"
#include "app/helpers/LocalLanguage.h"
#include "app/startup/GameManager.h"
#include "app/time/TimeUtility.h"
#include "data/archive/DataManager.h"
#include "engine/Debug.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shop/ShopManager.h"
#include "shop/UserTypeManager.h"
#include "shop/ui/ShopPropSlots.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

namespace {

constexpr const char* kSplit = " F2 ";

// Cuts the text at each separator and drops the separator itself. For "Sale F2 Big pack" the match
// is at 4 and the next part starts at 8, which gives "Sale" and "Big pack". Text without a
// separator comes back as one part, so the result has at least one element and callers may read
// parts[0] unchecked.
std::vector<std::string> SplitDescription(const std::string& text) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = text.find(kSplit, from)) != std::string::npos; from = at + std::char_traits<char>::length(kSplit)) {
        parts.push_back(text.substr(from, at - from));
    }
    parts.push_back(text.substr(from));
    return parts;
}

// Both offer events send these same parameters, so the pop-up and the later purchase can be
// compared by version and user type.
std::map<std::string, std::string> OfferParams() {
    return {{"version", GameTools::Version()}, {"userType", PlayerTagName(UserTypeManager::Instance().GetUserTag())}};
}

void Rebuild(engine::GameObject* go) {
    if (auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

}  // namespace

void UIGiftNotify::OnAwake() {
    engine::GameObject* root = gameObject();
    titleText = UGUIUtility::FindComponent<engine::Text>(root, "Panel/Title/Text");
    priceText = UGUIUtility::FindComponent<engine::Text>(root, "Panel/BuyButton/Price");
    limitText = UGUIUtility::FindComponent<engine::Text>(root, "Panel/LimitText");
    adRoot = root->FindChild("Panel/Root/ADRoot");
    prop0 = root->FindChild("Panel/Root/Prop0");
    propRoot = root->FindChild("Panel/Root/PropRoot");
    originText = root->FindChild("Panel/Tip/Text1");
    // A text field that is already set is kept; the child path is only the fallback.
    if (!text_title) text_title = UGUIUtility::FindComponent<engine::Text>(root, "Panel/Desc/Title");
    if (!text_des) text_des = UGUIUtility::FindComponent<engine::Text>(root, "Panel/Desc/Body");
    // The listeners hold a handle and test it on each click instead of relying on a raw pointer to
    // the page.
    engine::Handle<UIGiftNotify> self(this);
    if (auto* close = UGUIUtility::FindComponent<engine::Button>(root, "Panel/Close")) {
        close->onClick.AddListener(this, [self] {
            if (self) self->AddGiftToShop();
        });
    }
    if (auto* buy = UGUIUtility::FindComponent<engine::Button>(root, "Panel/BuyButton")) {
        buy->onClick.AddListener(this, [self] {
            if (self) self->BuyGift();
        });
    }
}

void UIGiftNotify::OnBeginOpen(bool) {
    inPurchasing = false;
    auto* param = pageParam.As<DataShopItem>();
    // The item is copied, so the page owns its data for as long as it is open. An item without a
    // config counts as no gift, which is why later code may dereference Config() once giftData is
    // set.
    giftData = param && param->Config() ? std::make_shared<DataShopItem>(*param) : nullptr;
    if (giftData) {
        const ShopConfig& config = *giftData->Config();
        ReportSink::Current().PutPageshow(1, "Sale_" + config.ProductID, "", "");
        // All slots are hidden before filling, so counts from a gift shown earlier on the same
        // page cannot remain visible.
        if (prop0) prop0->SetActive(false);
        ShopPropSlots::HideAll(propRoot.Get(), 1);
        if (adRoot) adRoot->SetActive(giftData->RemoveAD());
        const auto& counts = giftData->SpecialItems();
        // Count 0 has its own slot outside the prop root; counts 1 to 4 go to the children "Prop1"
        // to "Prop4".
        ShopPropSlots::FillOne(prop0.Get(), "Count", counts[0]);
        ShopPropSlots::Fill(propRoot.Get(), counts, 1);
        ShopPropSlots::SetGiftPicture(gameObject()->FindChild("Panel/GiftIcon"), config.GiftIcon, this);
        const ShopItemType type = giftData->Type();
        // Only these three types bring their own background; for other types the image is left as
        // it is.
        if (type == ShopItemType::e_Limited || type == ShopItemType::e_Loop || type == ShopItemType::e_Holiday) {
            ShopPropSlots::SetGiftPicture(gameObject()->FindChild("Panel/ImageBg"), config.GiftBg, this);
        }
        if (priceText) {
            priceText->SetText(CommonMethod::GetText(DataManager::Instance()->SelectDescribeById(kPriceFormat),
                                                     ShopManager::PriceText(*giftData)));
        }
        // The tip is switched through the parent of its text, so the whole badge disappears when
        // the price field is 0. The field is shown here as a percentage, with "%" added after the
        // number.
        if (engine::GameObject* tipRoot = originText ? originText->Parent() : nullptr) {
            tipRoot->SetActive(config.OriginalPrice > 0);
            if (auto* tip = originText->GetComponent<engine::Text>(); tip && config.OriginalPrice > 0) {
                tip->SetText(ShopManager::NumberText(config.OriginalPrice) + "%");
            }
        }
        AnalyticsApi::Current().LogCustomEvent("specialoffer_popup", OfferParams());
        LocalLanguage* texts = LocalLanguage::Instance();
        if (titleText) titleText->SetText(texts->Item(config.GiftName));
        const std::string description = config.GiftDesc ? texts->Item(config.GiftDesc) : std::string();
        // Either the plain title or the headline with its body is visible, never both. Each branch
        // sets the active flags again because the previous opening may have used the other one.
        if (description.empty()) {
            if (text_title) text_title->gameObject()->SetActive(false);
            if (text_des) text_des->gameObject()->SetActive(false);
            if (titleText) titleText->gameObject()->SetActive(true);
        } else {
            const std::vector<std::string> parts = SplitDescription(description);
            if (titleText) titleText->gameObject()->SetActive(false);
            if (text_title) {
                text_title->gameObject()->SetActive(true);
                text_title->SetText(parts[0]);
            }
            if (text_des) {
                // A description with a single part shows only the headline; parts after the second
                // are not displayed.
                text_des->gameObject()->SetActive(parts.size() >= 2);
                if (parts.size() >= 2) text_des->SetText(parts[1]);
            }
        }
    }
    // The inner prop row is laid out first, since the root around it takes its size into account.
    Rebuild(propRoot.Get());
    Rebuild(gameObject()->FindChild("Panel/Root"));
}

void UIGiftNotify::Update() {
    // The counter starts at 30, so the first frame only raises it to 31 and the second writes the
    // time. It then leaves that frame at 1 and reaches 31 again 30 frames later.
    if (giftData && updateCount > 30) {
        if (limitText) limitText->SetText(TimeUtility::GetLimitTimeDesc(giftData->EndTime() - GameManager::ServerTime()));
        updateCount = 0;
    }
    ++updateCount;
}

void UIGiftNotify::OnClosed() {
    PageBase::OnClosed();
    // Back to the starting value, so the next opening shows its time on the second frame instead
    // of up to 30 frames later.
    updateCount = 30;
}

void UIGiftNotify::BuyGift() {
    if (inPurchasing || !giftData) return;
    // The flag is raised before the shop is called, so a second tap cannot start another purchase
    // while the first is pending.
    inPurchasing = true;
    ShopManager* shop = ShopManager::Instance();
    // The place of purchase is set on the shared shop manager, so it has to be written before
    // BuyProduct starts.
    shop->buyAddress = BuyAddress::BuyIceBreak;
    curProductId = giftData->Config()->ProductID;
    engine::Handle<UIGiftNotify> self(this);
    shop->BuyProduct(curProductId, [self](const platform::StoreProduct* product) {
        if (self) self->BuyFinishCallback(product);
    });
}

void UIGiftNotify::BuyFinishCallback(const platform::StoreProduct* product) {
    // The flag is cleared for every outcome. Without a product the pop-up stays open and the
    // player can tap Buy again; with one it closes.
    inPurchasing = false;
    if (!product) {
        engine::Debug::LogError("BuyFinishCallback is null");
        return;
    }
    AnalyticsApi::Current().LogCustomEvent("specialoffer_btn_click", OfferParams());
    Close();
}

void UIGiftNotify::AddGiftToShop() {
    // Closes the pop-up first and then opens the tips window. The shop's item list is not touched
    // here.
    Close();
    WindowTipsRequest request;
    request.titleTextId = 70071;
    request.contentTextId = 70076;
    request.buttonTextId = 70067;
    request.icon = "HD_Texture_Tips_Sale";
    request.tipsFrom = "breakIce";
    PageManager::Instance()->OpenUI("UIWindowTips", request);
}

}  // namespace lexora
