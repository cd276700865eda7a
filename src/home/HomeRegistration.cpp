#include "home/HomeRegistration.h"

#include "app/startup/StartupHooks.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "home/UIHomePage.h"
#include "home/UIHomePageParams.h"
#include "home/UiMain.h"
#include "ui/framework/messages/ToastType2.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

void RegisterHome() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UiMain>("UiMain")
        .Field("settingButton", &UiMain::settingButton)
        .Field("backButton", &UiMain::backButton)
        .Field("shopButton", &UiMain::shopButton)
        .Field("mapButton", &UiMain::mapButton)
        .Field("infoButton", &UiMain::infoButton)
        .Field("cupButton", &UiMain::cupButton)
        .Field("medalButton", &UiMain::medalButton)
        .Field("cupGoldIcon", &UiMain::cupGoldIcon)
        .Field("giftTip", &UiMain::giftTip)
        .Field("shopCoinIcon", &UiMain::shopCoinIcon)
        .Field("infoIcon", &UiMain::infoIcon)
        .Field("shopEffect", &UiMain::shopEffect)
        .Field("windZone", &UiMain::windZone)
        .Field("goldBg", &UiMain::goldBg)
        .Field("goldButtonImage", &UiMain::goldButtonImage)
        .Field("goldPlus", &UiMain::goldPlus)
        .Field("cupScoreText", &UiMain::cupScoreText)
        .Field("toastText", &UiMain::toastText)
        .Field("toastType2", &UiMain::toastType2)
        .Method("OnBackClick", &UiMain::OnBackClick);

    PageManager::homeGuidePositions = [](const std::string& uiname) {
        UIHomePage* home = engine::FindObjectOfType<UIHomePage>();
        return home ? home->GetGuidePos(uiname) : engine::Vec3();
    };
    StartupHooks::Current().openHome = [](const std::string& deepLink) {
        PageManager::Instance()->OpenUI("UIHomePage", UIHomePageParams(deepLink));
    };
}

}  // namespace lexora
