/*
 * Runs the part of a reward page that does not depend on its look: it takes the parameter, lays
 * out and fills item views, and follows a claim to the closing of the page. TakeParam starts an
 * opening by resetting the claim and video flags; FilterCardPacks, LayoutItems and FillItems then
 * work on the parameter in that order. A doubling video runs from RequestVideo through the reward
 * event to the close event, which picks DoubleReward or Claim of the derived page. CloseAfterClaim
 * reads the filled views to find the card packs to draw.
 */
#include "word/ui/RewardPageBase.h"

#include <algorithm>

#include "ads/AdvertsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FeatureGates.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "engine/assets/Template.h"
#include "events/cards/CardCollectionApi.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/framework/messages/Toast.h"
#include "word/ui/UIProp.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

bool CardEventCollecting() { return FeatureGates::Ask(FeatureGate::CardEventCollecting); }

bool IsCardPack(int id) { return CommonMethod::GetItemType(id) == ItemType::CollectionEvent_CardPack; }

}  // namespace

void RewardPageBase::OnAwake() {
    // The template sits among the views in the content, so it is hidden to keep it from showing as
    // an extra reward.
    if (UIProp* item = rewardTemplate.Get()) item->gameObject()->SetActive(false);
}

void RewardPageBase::RegisterEvents() {
    EventDispatcher::AddEventListener(EventKey::E_ADVideoGetReward, this, &RewardPageBase::OnVideoReward);
    EventDispatcher::AddEventListener(EventKey::E_AD_Video_Closed, this, &RewardPageBase::OnVideoClosed);
}

void RewardPageBase::UnregisterEvents() {
    EventDispatcher::RemoveEventListener(EventKey::E_ADVideoGetReward, this, &RewardPageBase::OnVideoReward);
    EventDispatcher::RemoveEventListener(EventKey::E_AD_Video_Closed, this, &RewardPageBase::OnVideoClosed);
}

bool RewardPageBase::TakeParam() {
    mParam = pageParam.Share<GameRewardParam>();
    // The flags belong to one opening. A claim flag left over from the last one would make
    // BeginClaim refuse the first press.
    mClaimed = false;
    mVideoRequested = false;
    if (!mParam) Log::Error(kParamWrong);
    return mParam != nullptr;
}

bool RewardPageBase::BeginClaim() {
    if (!mParam) {
        Close();
        return false;
    }
    if (mClaimed) return false;
    mClaimed = true;
    return true;
}

// Has to run before LayoutItems: ShownCount counts what is left here, and a pack removed later
// would leave a view too many.
void RewardPageBase::FilterCardPacks(bool force) {
    if (!mParam || force || CardEventCollecting()) return;
    std::erase_if(mParam->rewards, [](const PropLocalData& item) { return IsCardPack(item.Id); });
}

int RewardPageBase::ShownCount() const {
    if (!mParam) return 0;
    return static_cast<int>(mParam->rewards.size() + mParam->themeRewards.size() + mParam->badgeInfos.size());
}

std::vector<PropLocalData> RewardPageBase::MedalItems() const {
    std::vector<PropLocalData> medals;
    // Medals already granted give an empty list, so the caller's grant cannot add them twice.
    if (mParam && !mParam->medalsGranted) {
        for (const MedalOwned& medal : mParam->badgeInfos) medals.emplace_back(medal.Id, medal.Count);
    }
    return medals;
}

engine::GameObject* RewardPageBase::ScrollView() const { return scrollRect ? scrollRect->gameObject() : nullptr; }

// Leaves the item views hidden, so FillItems has to follow before a reward can be seen.
void RewardPageBase::LayoutItems() {
    const int n = ShownCount();
    engine::GameObject* content = gameObject()->FindChild(kContentPath);
    if (content) {
        const float scale = n == 1 ? 1.0f : 0.8f;
        content->SetLocalScale({scale, scale, 1});
    }
    SetShown(ScrollView(), true);
    if (title) title->gameObject()->SetActive(true);
    if (claimButton) claimButton->gameObject()->SetActive(true);
    SetShown(drawCardPanel.Get(), false);
    UIProp* item = rewardTemplate.Get();
    // Views are kept and reused: after a page of 5 items, one of 3 makes none and one of 7 makes
    // two more.
    while (content && item && static_cast<int>(mUIPropItems.size()) < n) {
        mUIPropItems.emplace_back(engine::Instantiate(item, content));
    }
    for (auto& view : mUIPropItems) {
        if (UIProp* v = view.Get()) v->Hide();
    }
    auto* rect = content ? content->GetComponent<engine::RectTransform>() : nullptr;
    if (engine::ScrollRect* scroll = scrollRect.Get(); scroll && rect) {
        const bool scrolls = n >= kScrollFrom;
        scroll->vertical = scrolls;
        if (scrolls) {
            // From 10 items the content hangs from its top edge and starts at the first row. With
            // 9 or fewer it is held by its middle and moved down half the viewport, so a viewport
            // 600 high gives y = -300.
            rect->SetPivot({0.5f, 1});
            rect->SetAnchoredPosition({0, 0});
        } else {
            const engine::RectTransform* viewport = scroll->viewport.Get();
            rect->SetPivot({0.5f, 0.5f});
            rect->SetAnchoredPosition({0, viewport ? -viewport->Height() / 2 : 0});
        }
    }
}

void RewardPageBase::FillItems() {
    if (!mParam) return;
    size_t view = 0;
    // Hands out the views in order across the three loops. It gives null when they run out, and
    // the item is then passed over.
    auto next = [&]() -> UIProp* { return view < mUIPropItems.size() ? mUIPropItems[view++].Get() : nullptr; };
    for (const PropLocalData& item : mParam->rewards) {
        if (UIProp* v = next()) v->ShowProp(item);
    }
    for (const ThemeInfo& theme : mParam->themeRewards) {
        if (UIProp* v = next()) v->ShowTheme(theme);
    }
    for (const MedalOwned& medal : mParam->badgeInfos) {
        if (UIProp* v = next()) v->ShowBadge(medal);
    }
}

void RewardPageBase::ShowButtons(bool withButtons) {
    // Both buttons go first, so the early return below leaves neither on the page.
    SetShown(doubleButton.Get(), false);
    if (claimButton) claimButton->gameObject()->SetActive(false);
    if (!withButtons || !mParam) return;
    if (mParam->canDouble) {
        mDoubleRewardVideoWatched = false;
        SetShown(doubleButton.Get(), true);
    }
    if (claimButton) claimButton->gameObject()->SetActive(true);
}

void RewardPageBase::MultiplyItems(int factor) {
    if (!mParam) return;
    // Works on the current counts, so calls add up: 50 becomes 100 with factor 2, and 200 if it is
    // called again.
    for (PropLocalData& item : mParam->rewards) item.SetCount(item.Count * factor);
    FillItems();
}

bool RewardPageBase::RequestVideo(AdAddress placement) {
    AdvertsApi& adverts = AdvertsApi::Current();
    adverts.AdClicked(placement);
    if (adverts.IsRewardedVideoReady()) {
        // The flags are set before the video is shown, so an event raised during that call already
        // finds the request. The click above is reported even when no video is ready.
        mVideoRequested = true;
        mDoubleRewardVideoWatched = false;
        adverts.ShowRewardVideo(placement);
        return true;
    }
    Toast::Instance()->ShowMessage(kNoVideoToast, kNoVideoToastTime);
    return false;
}

// Only notes the reward. The claim waits for the close event, so the reward event has to come
// first to count.
void RewardPageBase::OnVideoReward(AdAddress placement) {
    if (mVideoRequested && placement == VideoPlacement()) mDoubleRewardVideoWatched = true;
}

void RewardPageBase::OnVideoClosed(AdAddress placement) {
    if (!mVideoRequested || placement != VideoPlacement()) return;
    // Cleared before the claim starts, so a repeated close event cannot claim again.
    mVideoRequested = false;
    if (mDoubleRewardVideoWatched) {
        StartRoutine(DoubleReward(2));
    } else {
        Claim();
    }
}

void RewardPageBase::CloseAfterClaim(bool forceCards) {
    std::vector<engine::GameObject*> packs;
    if (forceCards || CardEventCollecting()) {
        for (auto& view : mUIPropItems) {
            UIProp* v = view.Get();
            // FillItems fills from the front, so the first hidden view ends the rewards of this
            // opening.
            if (!v || !v->IsShow()) break;
            if (IsCardPack(v->curPropId)) packs.push_back(v->gameObject());
        }
    }
    if (packs.empty() || !CardCollectionApi::Installed()) {
        Close();
        return;
    }
    SetShown(drawCardPanel.Get(), true);
    SetShown(ScrollView(), false);
    if (engine::Button* claim = claimButton.Get()) {
        claim->onClick.RemoveAllListeners();
        claim->gameObject()->SetActive(false);
    }
    SetShown(doubleButton.Get(), false);
    // The player may take a while over the cards. The handle gives null if the page is gone by
    // then, where a captured raw pointer would dangle.
    engine::Handle<RewardPageBase> self(this);
    CardCollectionApi::Current().DrawCards(packs, mParam ? mParam->gainId : 0, [self] {
        if (RewardPageBase* page = self.Get()) page->Close();
    });
}

}  // namespace lexora
