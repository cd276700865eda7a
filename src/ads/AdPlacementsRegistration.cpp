/*
 * Makes the advert pages and the TV icon known to the component registry by name, and refreshes
 * that icon on a given node. RegisterAdPlacements is the entry point and has to run before these
 * components or their methods can be looked up by name.
 */
#include "ads/AdPlacementsRegistration.h"

#include "ads/ui/UIAdFlyIconPanel.h"
#include "ads/ui/UIAdFreeProp.h"
#include "ads/ui/UIAdTVFreeGift.h"
#include "ads/ui/UIAppAdTrace.h"
#include "ads/ui/UIBeeAd.h"
#include "engine/GameObject.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace lexora {

namespace {

void RegisterPages() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // The strings are lookup keys for the class and its click handlers. Renaming a C++ method
    // leaves its string as it was, so a name must change together with whatever refers to it.
    registry.Register<UIAdFlyIconPanel>("UIAdFlyIconPanel")
        .Base<PageBase>()
        .Method("OnClickUseButton", &UIAdFlyIconPanel::OnClickUseButton)
        .Method("OnClickCloseButton", &UIAdFlyIconPanel::OnClickCloseButton);
    registry.Register<UIAdFreeProp>("UIAdFreeProp")
        .Base<PageBase>()
        .Method("OnClickFreeButton", &UIAdFreeProp::OnClickFreeButton)
        .Method("OnClickBuyButton", &UIAdFreeProp::OnClickBuyButton)
        .Method("OnClickCloseButton", &UIAdFreeProp::OnClickCloseButton);
    registry.Register<UIAdTVFreeGift>("UIAdTVFreeGift")
        .Base<PageBase>()
        .Method("OnClickWatchButton", &UIAdTVFreeGift::OnClickWatchButton)
        .Method("ShowCloseButton", &UIAdTVFreeGift::ShowCloseButton)
        .Method("OnClickCloseButton", &UIAdTVFreeGift::OnClickCloseButton);
    registry.Register<AdTVIcon>("AdTVIcon");
    registry.Register<UIBeeAd>("UIBeeAd").Base<PageBase>();
    registry.Register<UIAppAdTrace>("UIAppAdTrace").Base<PageBase>();
    registry.Register<UIAppAdTrace3>("UIAppAdTrace3")
        .Base<PageBase>()
        .Method("OnClickClose", &UIAppAdTrace3::OnClickClose)
        .Method("OnAgreeClick", &UIAppAdTrace3::OnAgreeClick);
}

}  // namespace

// A null node is ignored. The first call on a node adds the AdTVIcon, later calls find it again,
// and each of them ends in one Refresh, so repeated calls don't stack components.
void RefreshTVIcon(engine::GameObject* icon) {
    if (!icon) return;
    AdTVIcon* tv = icon->GetComponent<AdTVIcon>();
    if (!tv) tv = icon->AddComponent<AdTVIcon>();
    tv->Refresh();
}

void RegisterAdPlacements() { RegisterPages(); }

}  // namespace lexora
