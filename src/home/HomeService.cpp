/*
 * Forwards each HomeApi call to the object that holds the answer: the page manager, the live home
 * page, the guide manager or the activity manager. It keeps no state of its own; the crown-flight
 * calls all read or write one static flag of UIHomePage.
 */
#include "home/HomeService.h"

#include "engine/GameObject.h"
#include "framework/activities/ActivityManager.h"
#include "home/GuideManager.h"
#include "home/UIHomePage.h"
#include "home/UIHomePageParams.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

void HomeService::OpenHome(const std::string& deepLink) { PageManager::Instance()->OpenUI("UIHomePage", UIHomePageParams(deepLink)); }

engine::Vec3 HomeService::HomeGuidePosition(const std::string& uiname) {
    UIHomePage* home = engine::FindObjectOfType<UIHomePage>();
    // With no home page in the scene the result is a default Vec3, which a caller cannot tell from
    // a real position of that value.
    return home ? home->GetGuidePos(uiname) : engine::Vec3();
}

bool HomeService::CrownFlightPending() { return UIHomePage::FlyCrownFlag; }

void HomeService::ClearCrownFlight() { UIHomePage::FlyCrownFlag = false; }

void HomeService::SetCrownFlight(bool due) { UIHomePage::FlyCrownFlag = due; }

void HomeService::CheckLevelGuideActive() { GuideManager::Instance()->CheckLevelGuidActive(); }

bool HomeService::TryShowBeeGuide() { return GuideManager::Instance()->TryShowBeeGuide(); }

std::optional<int> HomeService::ActivityRowId(ActivityName kind) {
    std::optional<int32_t> id = ActivityManager::Instance()->ActivityRowId(kind);
    return id ? std::optional<int>(*id) : std::nullopt;
}

}  // namespace lexora
