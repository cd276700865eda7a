/*
 * Offers a bee for a rewarded video and announces the player's choice as an event, watched or
 * refused, before closing. The page does not listen for the video's reward itself.
 */
#include "ads/ui/UIBeeAd.h"

#include "ads/ADManager.h"
#include "ads/AdPlacement.h"
#include "ads/VideoRuleSupport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "app/helpers/LocalLanguage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace lexora {

void UIBeeAd::OnAwake() {
    PageBase::OnAwake();
    // Connected once, so a page opened again does not act twice per tap.
    engine::Handle<UIBeeAd> self(this);
    if (adBtn) adBtn->onClick.AddListener(this, [self] {
            if (self) self->PlayAd();
        });
    if (closeBtn) closeBtn->onClick.AddListener(this, [self] {
            if (self) self->CloseUI();
        });
}

void UIBeeAd::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    if (engine::Text* text = message.Get()) text->SetText(LocalLanguage::Instance()->Item(kMessageText));
    ReportSink::Current().PutPageshow(1, "beginbee", "", "");
}

void UIBeeAd::PlayAd() {
    ADManager* adverts = ADManager::Instance();
    // With no video ready the page stays open and neither event is sent, so the player can try
    // again or refuse.
    if (!adverts->IsRewardedVideoReady()) {
        videorules::ShowNoVideoToast();
        return;
    }
    adverts->ShowRewardVideo(adplacement::beginbee);
    // Sent as soon as the video is requested, so listeners must not take it as proof that the
    // video was watched to its end.
    EventDispatcher::TriggerEvent<EventKey::E_WatchBeeAd>();
    Close();
}

void UIBeeAd::CloseUI() {
    EventDispatcher::TriggerEvent<EventKey::E_RefuseBeeAd>();
    Close();
}

}  // namespace lexora
