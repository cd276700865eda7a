/*
 * Turns tutorial and advert moments into event names with text parameters. The advert methods
 * build a fresh list from PlayerParameters and add pairs for the placement, the scene or the
 * advert counts; nothing is kept between calls, so the figures are read anew each time. The prop
 * tutorial methods pick a fixed event name by prop id, and the rating one attaches its result as a
 * single parameter.
 */
#include "analytics/FBReporter.h"

#include "analytics/BQAnalyReport.h"
#include "ads/AdvertsApi.h"
#include "app/helpers/CommonMethod.h"
#include "engine/Debug.h"

namespace lexora {

namespace {

std::string CurrentAdAddress() { return FBReporter::AdAddressName(AdvertsApi::Current().RewardVideoPlacement()); }

}  // namespace

std::string FBReporter::AdAddressName(int placement) {
    // The position in this table is the placement number, so the entries must keep their order: 0
    // gives "game_video" and 5 gives "level_pass". A new entry also needs the bound 6 below
    // raised, or its placement would still come out as "Unknow", as -1 and 6 do now.
    static const char* const names[] = {"game_video", "hint_video", "spyglass_video", "shuffle_video", "coin_video",
                                        "level_pass"};
    return placement >= 0 && placement < 6 ? names[placement] : "Unknow";
}

std::string FBReporter::GuideRateResultName(GuideRateResult result) {
    switch (result) {
        case GuideRateResult::close: return "close";
        case GuideRateResult::ok: return "ok";
        case GuideRateResult::submit: return "submit";
    }
    // Reached only by a number outside the three named results, which an enum class can hold
    // through a cast: 7 gives "7".
    return std::to_string(static_cast<int>(result));
}

std::string FBReporter::SceneName() { return CommonMethod::IsPlayDailyLevel() ? "DailyGameScene" : "PlayScene"; }

FBReporter::Parameters FBReporter::PlayerParameters() {
    return {{CURRENT_LEVEL, std::to_string(BQAnalyReport::VALUE_CURRENT_PLAY_LEVEL())},
            {REMAIN_COINS, std::to_string(BQAnalyReport::VALUE_CURRENT_COIN())},
            {REMAIN_HINTS, std::to_string(BQAnalyReport::VALUE_CURRENT_HINT1_COUNT())},
            {REMAIN_SHUFFLES, std::to_string(BQAnalyReport::VALUE_CURRENT_SHUFFLE_COUNT())},
            {INSTALL_DAYS, "0"},
            {ONLINE_DAYS, "0"},
            {USER_TYPE, BQAnalyReport::VALUE_USER_TAG()}};
}

void FBReporter::ShowADVideoPopupByShop() {
    Parameters p = PlayerParameters();
    p.emplace_back(AD_ADDRESS, CurrentAdAddress());
    p.emplace_back(SCENE, SceneName());
    LogAppEvent("ad_addgem_popup", p);
}

void FBReporter::PlayADVideoByClickAdIcon() {
    Parameters p = PlayerParameters();
    p.emplace_back(SCENE, SceneName());
    LogAppEvent("ad_gameplay_played", p);
}

// The three below assemble their parameters and send nothing, as the game has them.
void FBReporter::PlayADVideoByShopPopup() {
    Parameters p = PlayerParameters();
    p.emplace_back(AD_ADDRESS, CurrentAdAddress());
    p.emplace_back(SCENE, SceneName());
}

void FBReporter::PlayADVideo() {
    Parameters p = PlayerParameters();
    p.emplace_back(AD_ADDRESS, CurrentAdAddress());
    p.emplace_back(AD_VIDEO_COUNT, std::to_string(AdvertsApi::Current().VideosToday()));
    p.emplace_back(SCENE, SceneName());
}

void FBReporter::ADVideoPlaySuccess() { PlayADVideo(); }

void FBReporter::ShowInter() {
    // Here the address comes first and the seven player pairs follow, moved out of a temporary
    // list that lives until the loop ends. With the count, scene and category the list holds
    // eleven pairs.
    Parameters p{{AD_ADDRESS, CurrentAdAddress()}};
    for (auto& kv : PlayerParameters()) p.push_back(std::move(kv));
    p.emplace_back(AD_INTER_COUNT, std::to_string(AdvertsApi::Current().InterstitialsToday()));
    p.emplace_back(SCENE, SceneName());
    p.emplace_back(AD_INTER_CATEGORY, AdvertsApi::Current().InterstitialReason());
}

void FBReporter::GuidePropShow(int pPropID) {
    switch (pPropID) {
        case 10002: LogAppEvent("tutorial_spyglass_show"); break;
        case 10003: LogAppEvent("tutorial_shuffle_show"); break;
        case 10011: LogAppEvent("tutorial_hint_show"); break;
        // An id without a tutorial event only leaves an error line; GuidePropFinish knows the same
        // three ids, so a new prop needs a case in both.
        default: engine::Debug::LogError("PropShow: No ID: " + std::to_string(pPropID));
    }
}

void FBReporter::GuidePropFinish(int pPropID) {
    switch (pPropID) {
        case 10002: LogAppEvent("tutorial_ spyglass _finish"); break;
        case 10003: LogAppEvent("tutorial_shuffle_finish"); break;
        case 10011: LogAppEvent("tutorial_hint_finish"); break;
        default: engine::Debug::LogError("PropFinish: No ID: " + std::to_string(pPropID));
    }
}

void FBReporter::GuideRateFinish(GuideRateResult pResult) {
    LogAppEvent("tutorial_rate_finish", {{RATE_FINISH_RESULT, GuideRateResultName(pResult)}});
}

}  // namespace lexora
