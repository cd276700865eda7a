#include "ui/framework/pages/PageComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "home/UiMain.h"
#include "meta/profile/ThemeText.h"
#include "ui/framework/messages/ToastType2.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

void RegisterPageComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<PageBase>("PageBase").Method("Close", &PageBase::Close);
    registry.Register<PageManager>("PageManager")
        .Field("pageRoot", &PageManager::pageRoot)
        .Field("hiddenPageRoot", &PageManager::hiddenPageRoot);
    registry.Register<InputLockManager>("InputLockManager").Field("mLockPanel", &InputLockManager::mLockPanel);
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
    // The top bar's second toast panel and its themed texts.
    registry.Register<ThemeText>("ThemeText")
        .Field("describeId", &ThemeText::describeId)
        .Field("needFillText", &ThemeText::needFillText);
    registry.Register<ToastType2>("ToastType2")
        .Field("title", &ToastType2::title)
        .Field("content", &ToastType2::content)
        .Field("iconRoot", &ToastType2::iconRoot);
}

}  // namespace lexora
