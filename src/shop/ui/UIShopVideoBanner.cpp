/*
 * Draws the shop's video banner from the state that ShopBannerVideoUtil holds: whether it may
 * show, what is left today and which prop is on offer. Setup resolves the parts of the layout
 * picked by ShowSingleLineLayout, and every later step works on those handles. Refresh hides the
 * banner or reloads the day's data and hands over to RefreshState, which switches the buttons and
 * calls Draw when the offer has changed. Update rewrites the countdown and calls Refresh when the
 * day turns. The watch click just starts a video; nothing here grants its reward.
 */
#include "shop/ui/UIShopVideoBanner.h"

#include <cstdio>

#include "app/helpers/CommonMethod.h"
#include "app/items/ItemIds.h"
#include "app/resources/ResourcesManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/Reachability.h"
#include "shop/ShopBannerVideoUtil.h"
#include "ads/AdvertsApi.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

namespace {

constexpr const char* kNoAdvert = "Failed to load AD, please try again later.";
constexpr float kToastSeconds = 2.5f;

engine::Button* ButtonOf(const engine::Handle<engine::GameObject>& go) {
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

void Show(const engine::Handle<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// An instance of "UI/Prop/" + id under the holder, at scale 1 and the holder's size.
void PlaceProp(engine::GameObject* holder, int id) {
    if (!holder) return;
    engine::GameObject* made = ResourcesManager::Instance()->Instantiate("UI/Prop/" + std::to_string(id), holder, true);
    if (!made) return;
    made->SetLocalScale({1, 1, 1});
    auto* rect = made->GetComponent<engine::RectTransform>();
    auto* parentRect = holder->GetComponent<engine::RectTransform>();
    if (rect && parentRect) rect->SetSizeDelta(parentRect->SizeDelta());
    made->SetActive(true);
}

}  // namespace

// Paths are relative to root, so this gives null until Setup has chosen the layout.
engine::GameObject* UIShopVideoBanner::Part(const char* path) const { return root ? root->FindChild(path) : nullptr; }

void UIShopVideoBanner::Awake() { Setup(); }

void UIShopVideoBanner::Setup() {
    // Awake and Refresh both come here, and whichever is first does the work. A second pass would
    // add the click listeners again, so one tap would run its handler twice.
    if (setUp) return;
    setUp = true;
    engine::GameObject* self = gameObject();
    self->SetActive(ShopBannerVideoUtil::Instance()->CanShowShopVideoBanner());
    auto* rect = self->GetComponent<engine::RectTransform>();
    if (ShowSingleLineLayout) {
        if (rect) rect->SetSizeDelta({1040, 240});
        Show(complexLayout, false);
        Show(singleLineLayout, true);
        // The root is the "Panel" child here but the layout object itself in the other branch, so
        // the same part has a different path in each. It must be set before the Part calls below.
        root = singleLineLayout ? singleLineLayout->FindChild("Panel") : nullptr;
        propRoot = Part("PropRoot");
        freeBtn = Part("Free");
        watchBtn = Part("WatchAds");
        allIsGot = Part("AllIsGot");
        notReachableBtn = Part("NotReachable");
        limitTimeText = UGUIUtility::FindComponent<engine::Text>(root.Get(), "LimitTime");
        propCount = UGUIUtility::FindComponent<engine::Text>(root.Get(), "PropCount");
        limitIcon = Part("LimitIcon");
    } else {
        if (rect) rect->SetSizeDelta({1040, 560});
        Show(complexLayout, true);
        Show(singleLineLayout, false);
        root = complexLayout;
        propRoot = Part("ComplexLayout/PropRoot");
        freeBtn = Part("InterActPanel/Free");
        watchBtn = Part("InterActPanel/WatchAds");
        allIsGot = Part("InterActPanel/AllIsGot");
        notReachableBtn = Part("InterActPanel/NotReachable");
        limitTimeText = UGUIUtility::FindComponent<engine::Text>(root.Get(), "ComplexLayout/LimitTime");
        propCount = UGUIUtility::FindComponent<engine::Text>(root.Get(), "TitleBg/PropCount");
        limitIcon = Part("LimitIcon");
    }
    // The listeners hold a handle and test it, so a click that arrives after the banner is gone
    // does nothing.
    engine::Handle<UIShopVideoBanner> me(this);
    if (engine::Button* b = ButtonOf(freeBtn)) b->onClick.AddListener(this, [me] { if (me) me->OnFreeBtnClick(); });
    if (engine::Button* b = ButtonOf(watchBtn)) b->onClick.AddListener(this, [me] { if (me) me->OnWatchBtnClick(); });
    if (engine::Button* b = ButtonOf(notReachableBtn)) {
        b->onClick.AddListener(this, [] { CommonMethod::CheckNetWorkAvailableAndPopTips(); });
    }
}

void UIShopVideoBanner::OnDestroy() {
    if (engine::Button* b = ButtonOf(freeBtn)) b->onClick.RemoveAllListeners();
    if (engine::Button* b = ButtonOf(watchBtn)) b->onClick.RemoveAllListeners();
}

void UIShopVideoBanner::Refresh() {
    Setup();
    ShopBannerVideoUtil* util = ShopBannerVideoUtil::Instance();
    // A hidden banner returns before the day's data is reloaded and keeps what it last drew.
    if (!util->CanShowShopVideoBanner()) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    util->RefreshTodayWatchData();
    RefreshState();
}

void UIShopVideoBanner::RefreshState() {
    ShopBannerVideoUtil* util = ShopBannerVideoUtil::Instance();
    Show(notReachableBtn, platform::Reachability::NotReachable());
    if (util->TodayHaveRemainderWatchTimes()) {
        Show(allIsGot, false);
        // The free gift comes before the videos: the watch button stays hidden until the gift has
        // been taken, so the two never show together.
        const bool free = !util->HasGotFreeReward();
        Show(freeBtn, free);
        Show(watchBtn, !free);
    } else {
        Show(allIsGot, true);
        Show(freeBtn, false);
        Show(watchBtn, false);
    }
    const std::optional<PropLocalData> offer = util->CurrentPorp();
    // Without an offer the last drawn prop stays in place, and only the buttons and marks above
    // have changed.
    if (!offer) return;
    // Drawing destroys and instantiates objects, so an unchanged offer is skipped. Both fields
    // count: the same Id going from Count 1 to 2 is drawn again.
    if (lastShowProp && lastShowProp->Id == offer->Id && lastShowProp->Count == offer->Count) return;
    lastShowProp.emplace(offer->Id, offer->Count);
    Draw(*offer);
}

void UIShopVideoBanner::Draw(const PropLocalData& prop) {
    Show(propRoot, true);
    const bool limited = CommonMethod::IsTimeLimitProp(prop.Id);
    // The count of a time-limited prop is shown as minutes: 30 gives "30 min", while any other
    // prop gives "30".
    if (propCount) propCount->SetText(limited ? std::to_string(prop.Count) + " min" : std::to_string(prop.Count));
    Show(limitIcon, limited);
    if (ShowSingleLineLayout) {
        UGUIUtility::ClearChild(propRoot.Get());
        PlaceProp(propRoot.Get(), prop.Id);
        return;
    }
    engine::GameObject* big = Part("BigPropImg");
    engine::GameObject* small = Part("TitleBg/SmallPropImg");
    // Both holders are emptied before the coin check, so a prop drawn earlier does not stay behind
    // when the offer turns to coins.
    UGUIUtility::ClearChild(big);
    UGUIUtility::ClearChild(small);
    // Coins use the piles already present in the layout, so no prefab is placed for them. For
    // other props the piles are hidden.
    const bool coins = prop.Id == kCoinItemId;
    for (const char* pile : {"jinbidui", "TitleBg/coin"}) {
        if (engine::GameObject* go = Part(pile)) go->SetActive(coins);
    }
    if (coins) return;
    PlaceProp(big, prop.Id);
    PlaceProp(small, prop.Id);
}

void UIShopVideoBanner::Update() {
    ShopBannerVideoUtil* util = ShopBannerVideoUtil::Instance();
    if (!util->CanShowShopVideoBanner()) return;
    const engine::DateTime now = ShopBannerVideoUtil::LocalNow();
    // Whole seconds to the next local midnight, rounded down and never negative. At 22:58:30 this
    // is 3690, shown as "01h 01m 30s"; at exactly 00:00:00 it is 86400, shown as "24h 00m 00s".
    const int64_t left = std::max<int64_t>(0, ((now.Date() + engine::TimeSpan::FromDays(1)) - now).ticks / engine::TimeSpan::TicksPerSecond);
    if (limitTimeText) {
        char text[32];
        std::snprintf(text, sizeof text, "%02lldh %02lldm %02llds", static_cast<long long>(left / 3600),
                      static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
        limitTimeText->SetText(text);
    }
    if (util->IsNewDay()) Refresh();
}

void UIShopVideoBanner::OnFreeBtnClick() {
    ShopBannerVideoUtil* util = ShopBannerVideoUtil::Instance();
    // The offer is read before the gift is claimed, because RefreshState then draws whatever is
    // current afterwards. The reward pop-up must name what was taken.
    const std::optional<PropLocalData> taken = util->CurrentPorp();
    util->GotFreeReward();
    RefreshState();
    // The claim above stands even when this pop-up is skipped for want of an offer or of a free
    // prop list.
    if (taken && !util->FreePropList().empty()) CommonMethod::ShowReward(taken->Id, taken->Count, PropFrom::ShopAdFreeNew);
}

void UIShopVideoBanner::OnWatchBtnClick() {
    ShopBannerVideoUtil* util = ShopBannerVideoUtil::Instance();
    // Tested again at the click, since the button shows the state of the last RefreshState.
    if (!util->TodayHaveRemainderWatchTimes()) return;
    AdvertsApi& adverts = AdvertsApi::Current();
    if (adverts.IsRewardedVideoReady()) {
        adverts.ShowRewardVideo(AdAddress::ShopFree);
    } else {
        Toast::Instance()->ShowMessage(kNoAdvert, kToastSeconds);
    }
}

}  // namespace lexora
