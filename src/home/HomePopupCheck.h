// The home page's pop-up checks, each named by its place: one pass of the checks runs them in this
// order every time the page refreshes; the opening checks run after them each time the page has opened.
// A check asks its feature (its interface) and hands the feature's page to the pop-up queue of the home
// page; the check of a feature that is not part of the game is skipped. The order of the checks does not
// decide the order on screen: the queue opens its pages by priority.
#pragma once

#include <array>
#include <string_view>

namespace lexora {

enum class HomePopupCheck {
    CrownAndExchange,   // opens "UIExchange" or "UIFlyCrown" at once
    Wheel,              // "UIWheelBegin" / "UIWheelBuy"
    BattlePass,         // "UIBattlePassBegin"
    TreasureChest,      // the chest view queues its own window
    DailySignInGift,    // "DailyReward"
    PropConsumeTask,    // "UIPropConsumeTask"
    SignInPrompt,       // "ProgressSync_Connect"
    Butterflies,        // "Butterfly_Popup_Event"
    PortraitPack,       // the pack entrance hides itself
    TileActivity,       // tutorial, gift-clear or new-start page of the play mode
    EntranceButtons,    // tracking-permission button, championship entrance
    Festival,           // "UIBingoPopup", "UIFestivalGuideEntrance"
    ButterflyTutorial,  // "UIGuideButterflyStart"
    MiniBattlePass,     // "UIMiniBP", "UIMiniBP_GuideActivityOpen"
    Mining,             // "UIMiningStartGuide" / "UIMiningStart"
    CardCollection,     // "UICollectionEventGuideActivityOpen"
    LuckyClimb,         // "UIMtLuckEventInterrupt", "UIMtLuckEventClaimRewards", "UIMtLuckEventGetPortraits"
};

inline constexpr std::array kHomePopupChecks = {
    HomePopupCheck::CrownAndExchange, HomePopupCheck::Wheel,           HomePopupCheck::BattlePass,
    HomePopupCheck::TreasureChest,    HomePopupCheck::DailySignInGift, HomePopupCheck::PropConsumeTask,
    HomePopupCheck::SignInPrompt,     HomePopupCheck::Butterflies,     HomePopupCheck::PortraitPack,
    HomePopupCheck::TileActivity,     HomePopupCheck::EntranceButtons, HomePopupCheck::Festival,
    HomePopupCheck::ButterflyTutorial, HomePopupCheck::MiniBattlePass, HomePopupCheck::Mining,
    HomePopupCheck::CardCollection,   HomePopupCheck::LuckyClimb,
};

enum class HomeOpeningCheck {
    ReturnReward,            // "UIRewardBox"
    PortraitEvents,          // raises E_GuidePortraitHomeOne and E_PortraitPopups
    ChampionshipReward,      // opens "UIChampionshipRank" at once
    Medals,                  // opens "UIMedalNewList" at once, or queues "UIMedalNewBegin"
    Compensation,            // "UICompensateGift"
    TrackingPermissionGift,  // "UICommonGiftBox"
    TourStartAndMasterMedal, // E_GUIDE_TOUR_START and the master-level medal reward
};

inline constexpr std::array kHomeOpeningChecks = {
    HomeOpeningCheck::ReturnReward, HomeOpeningCheck::PortraitEvents,       HomeOpeningCheck::ChampionshipReward,
    HomeOpeningCheck::Medals,       HomeOpeningCheck::Compensation,         HomeOpeningCheck::TrackingPermissionGift,
    HomeOpeningCheck::TourStartAndMasterMedal,
};

}  // namespace lexora
