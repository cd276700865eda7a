/*
 * Offers the item passed as the page parameter in exchange for a rewarded video, with the coin
 * shop as the alternative. A fixed table ties an item id to its text, report name and advert
 * placement, and opening, watching and closing look the item up there. The watch button only
 * starts the video; the prop is used when the reward event arrives, and the panel then closes.
 */
#include "ads/ui/UIAdFreeProp.h"

#include "ads/ADManager.h"
#include "ads/AdPlacement.h"
#include "ads/VideoRuleSupport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/LocalLanguage.h"
#include "engine/ui/Text.h"
#include "ui/framework/pages/PageManager.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

constexpr int kHint1 = 10002;

// The description text, page-show name and placement of the props the panel knows.
struct FreeProp {
    int propId;
    int textId;
    const char* pageName;
    AdAddress placement;
};
constexpr FreeProp kProps[] = {
    {10002, 70159, "Hint1", adplacement::hint1AD},
    {10003, 70161, "Shuffle", adplacement::shuffleAD},
    {10011, 70160, "Hint2", adplacement::hint2AD},
};

// Gives null for a missing config or an unlisted id, so callers must test the result. Id 10011,
// for example, yields text 70160, page name "Hint2" and placement hint2AD. The pointer refers to a
// constant table and stays valid.
const FreeProp* Find(const std::shared_ptr<ItemConfig>& config) {
    if (!config) return nullptr;
    for (const FreeProp& p : kProps)
        if (p.propId == config->Id) return &p;
    return nullptr;
}

}  // namespace

void UIAdFreeProp::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    mItemConfig = pageParam.Share<ItemConfig>();
    if (!mItemConfig) {
        Log::Error("UIAdFreeProp: Param wrong!");
        return;
    }
    // An item outside the table still gets its price shown, but with an empty description and no
    // page-show report.
    const FreeProp* prop = Find(mItemConfig);
    if (propDescriptionText) propDescriptionText->SetText(prop ? LocalLanguage::Instance()->Item(prop->textId) : "");
    if (priceText) priceText->SetText(std::to_string(mItemConfig->Price));
    if (prop) ReportSink::Current().PutPageshow(1, prop->pageName, "", "");
}

void UIAdFreeProp::RegisterEvents() {
    PageBase::RegisterEvents();
    EventDispatcher::AddEventListener(EventKey::E_ADVideoGetReward, this, &UIAdFreeProp::OnVideoReward);
}

void UIAdFreeProp::UnregisterEvents() {
    PageBase::UnregisterEvents();
    EventDispatcher::RemoveEventListener(EventKey::E_ADVideoGetReward, this, &UIAdFreeProp::OnVideoReward);
}

void UIAdFreeProp::OnClickFreeButton() {
    const FreeProp* prop = Find(mItemConfig);
    if (!prop) {
        Log::Error("PropShow: No ID: " + std::to_string(mItemConfig ? mItemConfig->Id : 0));
        return;
    }
    ADManager* adverts = ADManager::Instance();
    if (adverts->IsRewardedVideoReady()) {
        adverts->ShowRewardVideo(prop->placement);
    } else {
        videorules::ShowNoVideoToast();
    }
}

// Accepts the three prop placements whichever item is on show: the prop used comes from
// mItemConfig, not from the placement, and is hint 10002 when there is no config.
void UIAdFreeProp::OnVideoReward(AdAddress placement) {
    if (placement != adplacement::shuffleAD && placement != adplacement::hint1AD && placement != adplacement::hint2AD) return;
    WordGameApi::Current().UseProp(mItemConfig ? mItemConfig->Id : kHint1, true, false);
    Close();
}

void UIAdFreeProp::OnClickBuyButton() {
    PageManager::Instance()->OpenUI("LexoraShop");
    WordGameApi::Current().NoMoney();
}

void UIAdFreeProp::OnClickCloseButton() {
    if (const FreeProp* prop = Find(mItemConfig)) ReportSink::Current().PutPageshow(3, prop->pageName, "", "");
    Close();
}

}  // namespace lexora
