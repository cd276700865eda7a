// Names of the social app's events for tutorials and advert moments, with their parameters read from
// the player's state. Its sends do nothing: the router's LogCustomEventToFB is the working path to the
// social app, and the swipe tutorial's sent event goes through the router.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/core/Singleton.h"

namespace lexora {

enum class GuideRateResult { close = 0, ok = 1, submit = 2 };

class FBReporter : public Singleton<FBReporter> {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* CURRENT_LEVEL = "abslevel";
    static constexpr const char* REMAIN_COINS = "remaincoins";
    static constexpr const char* REMAIN_HINTS = "remainhint";
    static constexpr const char* REMAIN_SHUFFLES = "remainshuffle";
    static constexpr const char* INSTALL_DAYS = "installdays";
    static constexpr const char* ONLINE_DAYS = "onlinedays";
    static constexpr const char* USER_TYPE = "usertype";
    static constexpr const char* SCENE = "scene";
    static constexpr const char* AD_ADDRESS = "adaddress";
    static constexpr const char* AD_VIDEO_COUNT = "adcount";
    static constexpr const char* AD_INTER_COUNT = "adcount";
    static constexpr const char* AD_INTER_CATEGORY = "category";
    static constexpr const char* RATE_FINISH_RESULT = "rateFinishResult";

    void ShowADVideoPopupByShop();
    void PlayADVideoByClickAdIcon();
    void PlayADVideoByShopPopup();
    void PlayADVideo();
    void ADVideoPlaySuccess();
    void ShowInter();
    void GuideSwipeShow() { LogAppEvent("tutorial_swipe_show"); }
    void GuideSwipeFinish() { LogAppEvent("tutorial_swipe_finish"); }
    void GuidePropShow(int pPropID);
    void GuidePropFinish(int pPropID);
    void GuideThemeShow() { LogAppEvent("tutorial_themes_show"); }
    void GuideThemeFinish() { LogAppEvent("tutorial_themes_finish"); }
    void GuideShopShow() { LogAppEvent("tutorial_shop_show"); }
    void GuideShopFinish() { LogAppEvent("tutorial_shop_finish"); }
    void GuideExtraWordShow() { LogAppEvent("tutorial_bonus_show"); }
    void GuideExtraWordFinish() { LogAppEvent("tutorial_bonus_finish"); }
    void GuideRateShow() { LogAppEvent("tutorial_rate_show"); }
    void GuideRateFinish(GuideRateResult pResult);

    // Both sends do nothing.
    void LogAppEvent(const std::string& pEventName) {}
    void LogAppEvent(const std::string& pEventName, const Parameters& pParameters) {}

    // The parameter texts.
    static std::string AdAddressName(int placement);
    static std::string GuideRateResultName(GuideRateResult result);
    // abslevel, remaincoins, remainhint, remainshuffle, installdays, onlinedays, usertype.
    static Parameters PlayerParameters();
    static std::string SceneName();
};

}  // namespace lexora
