/*
 * Connects the home feature to the rest of the program at start-up and clears its class-wide state
 * at the end. RegisterHome enters the home components in the component registry under text names,
 * installs the HomeService object that answers HomeApi calls, then hands over to
 * RegisterMapAndGuides. UnregisterHome clears the crown-flight flag.
 */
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
#include "app/core/ClassState.h"

namespace lexora {

void UnregisterHome() {
    // The flag is static, so it outlives any single home page and has to be cleared here.
    UIHomePage::FlyCrownFlag = false;
}

void RegisterHome() {
    // The last argument is the same value that UnregisterHome writes back; keep the two equal.
    WatchState("UIHomePage::FlyCrownFlag", UIHomePage::FlyCrownFlag, false);
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UiMain>("UiMain");
    // Handlers are registered as text and member pointer pairs, so renaming a C++ method leaves
    // its text key unchanged.
    registry.Register<UIHomePage>("UIHomePage")
        .Base<PageBase>()
        .Method("OnPlayClick", &UIHomePage::OnPlayClick)
        .Method("OnDailyClick", &UIHomePage::OnDailyClick)
        .Method("OnThemeClick", &UIHomePage::OnThemeClick)
        .Method("OnInfoClick", &UIHomePage::OnInfoClick)
        .Method("OnAttClick", &UIHomePage::OnAttClick)
        .Method("OnSignInClick", &UIHomePage::OnSignInClick)
        .Method("OnRankListClick", &UIHomePage::OnRankListClick);
    registry.Register<FastSettleModule>("FastSettleModule");
    registry.Register<ActivityEntrance>("ActivityEntrance");

    HomeApi::Install(std::make_shared<HomeService>());

    // --- Chapter map, tutorials and the tile level replay pop-up ---
    RegisterMapAndGuides();
}

}  // namespace lexora
