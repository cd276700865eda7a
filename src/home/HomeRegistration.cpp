#include "home/HomeRegistration.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/widgets/ActivityEntrance.h"
#include "framework/activities/ActivityManager.h"
#include "ui/framework/widgets/FastSettleModule.h"
#include "home/HomeService.h"
#include "home/MapGuideRegistration.h"
#include "home/UIHomePage.h"
#include "home/UIHomePageParams.h"
#include "home/UiMain.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/ButtonPopUpAnimation.h"
#include "ui/framework/widgets/UICountDown.h"
#include "ui/framework/widgets/UIFlyObject.h"

namespace lexora {

void RegisterHome() {
    // A new game: what the last one's home page remembered for its run is forgotten.
    UIHomePage::dailyGiftSetAsideOn.clear();
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UiMain>("UiMain");
    registry.Register<UIHomePage>("UIHomePage")
        .Base<PageBase>()
        .Field("logoRoot", &UIHomePage::logoRoot)
        .Field("timeLimitProp", &UIHomePage::timeLimitProp)
        .Field("dailyState", &UIHomePage::dailyState)
        .Field("dailyNew", &UIHomePage::dailyNew)
        .Field("dailyButton", &UIHomePage::dailyButton)
        .Field("achivimentRoot", &UIHomePage::achivimentRoot)
        .Field("crownRoot", &UIHomePage::crownRoot)
        .Field("flyObject", &UIHomePage::flyObject)
        .Field("infoButtonEffect", &UIHomePage::infoButtonEffect)
        .Field("infoEntry", &UIHomePage::infoEntry)
        .Field("infoBtnPopUpAnimation", &UIHomePage::infoBtnPopUpAnimation)
        .Field("uIPropTaskButton", &UIHomePage::uIPropTaskButton)
        .Field("personalTreasureChest", &UIHomePage::personalTreasureChest)
        .Field("beeGo", &UIHomePage::beeGo)
        .Field("themeSlider", &UIHomePage::themeSlider)
        .Field("themeButton", &UIHomePage::themeButton)
        .Field("themeBtnPopUpAnimation", &UIHomePage::themeBtnPopUpAnimation)
        .Field("adTVIcon", &UIHomePage::adTVIcon)
        .Field("levelText", &UIHomePage::levelText)
        .Field("fbButton", &UIHomePage::fbButton)
        .Field("fbButton1", &UIHomePage::fbButton1)
        .Field("moreGame", &UIHomePage::moreGame)
        .Field("attButton", &UIHomePage::attButton)
        .Field("wheelEntry", &UIHomePage::wheelEntry)
        .Field("butterFlyEntry", &UIHomePage::butterFlyEntry)
        .Field("battlePassEntry", &UIHomePage::battlePassEntry)
        .Field("uIChampionshipEntry", &UIHomePage::uIChampionshipEntry)
        .Field("portraitEntry", &UIHomePage::portraitEntry)
        .Field("portaritPackEntry", &UIHomePage::portaritPackEntry)
        .Field("tileGameEntrance", &UIHomePage::tileGameEntrance)
        .Field("festivalEntrance", &UIHomePage::festivalEntrance)
        .Field("miniBPEntry", &UIHomePage::miniBPEntry)
        .Field("miningEntry", &UIHomePage::miningEntry)
        .Field("collectionEventEntry", &UIHomePage::collectionEventEntry)
        .Field("mtLuckEventEntry", &UIHomePage::mtLuckEventEntry)
        .Field("FbShowIndex", &UIHomePage::FbShowIndex)
        .Method("OnPlayClick", &UIHomePage::OnPlayClick)
        .Method("OnDailyClick", &UIHomePage::OnDailyClick)
        .Method("OnThemeClick", &UIHomePage::OnThemeClick)
        .Method("OnInfoClick", &UIHomePage::OnInfoClick)
        .Method("OnAttClick", &UIHomePage::OnAttClick)
        .Method("OnSignInClick", &UIHomePage::OnSignInClick)
        .Method("OnRankListClick", &UIHomePage::OnRankListClick);
    registry.Register<FastSettleModule>("FastSettleModule")
        .Field("animator", &FastSettleModule::animator)
        .Field("collectItemImage", &FastSettleModule::collectItemImage)
        .Field("collectNumText", &FastSettleModule::collectNumText)
        .Field("collectNumOriginalAnchoredPos", &FastSettleModule::collectNumOriginalAnchoredPos)
        .Field("multipleNumText", &FastSettleModule::multipleNumText)
        .Field("multipleNumOriginalAnchoredPos", &FastSettleModule::multipleNumOriginalAnchoredPos)
        .Field("multipleNumImage", &FastSettleModule::multipleNumImage)
        .Field("useMultipleImage", &FastSettleModule::useMultipleImage);
    registry.Register<ActivityEntrance>("ActivityEntrance").Field("fastSettleModule", &ActivityEntrance::fastSettleModule);

    HomeApi::Install(std::make_shared<HomeService>());

    // --- Chapter map, tutorials and the tile level replay pop-up ---
    RegisterMapAndGuides();
}

}  // namespace lexora
