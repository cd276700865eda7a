// The yes-or-no questions the core asks of features ("is the card event collecting?"). A feature
// registers the answer to its questions from the composition root; a question nobody answers gets the
// default given at the call, because its feature is not part of the game.
#pragma once

#include <functional>

namespace lexora {

enum class FeatureGate {
    CardEventCollecting,        // the card event collects card packs (item grant)
    AchievementLimitTimeShown,  // the achievements' limited-time phase is on show (CommonMethod.IsShowAchiviment)
    PropTaskButtonShown,        // the prop-consume task's button is on show (player record's prop use)
    TrackingPromptWanted,       // the login wants the tracking-permission prompt (start-up)
    DeepLinkReceived,           // the attribution service resolved the deep link (start-up)
    ChampionshipLoggedIn,       // the championship has logged in (start-up)
    AdvertsInitialized,         // the advert session is initialised (resume)
    InterstitialPlaying,        // an interstitial advert is on screen (resume)
    AchievementLimitTimeTaskComplete,  // the current limited-time achievement task is complete (badge tournament join)
};

class FeatureGates {
public:
    static void Register(FeatureGate gate, std::function<bool()> answer);
    // The registered answer, or whenAbsent when nobody answers.
    static bool Ask(FeatureGate gate, bool whenAbsent = false);
    static bool Answered(FeatureGate gate);
    static void Clear();
};

}  // namespace lexora
