// What the report rows read of features that register their state here: each feature sets its slots
// from its Register function. A slot nobody set gives the value of a missing source (-1 scene, 0 ids,
// empty texts), so a feature that is not part of the game reads as absent.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/DateTime.h"

namespace lexora {

struct ReportSources {
    // The shop's scene code: 0 login, 1 normal, 2 daily, 3 master, 4 tile, 5 festival, 6 mining,
    // 7 collection event.
    std::function<int()> sceneCode;
    // The name of the player's segment tag ("user_free"), or its number when it has none.
    std::function<std::string()> userTag;
    // The signed-in cloud user's id ("" when none); a throw reads as "FetchFailed".
    std::function<std::string()> firebaseUserId;
    std::function<std::string()> gameUserId;
    std::function<int()> loginDays;
    std::function<std::string()> fbId;
    std::function<std::string()> attributionId;
    std::function<int()> missionLoginDays;
    std::function<int()> medalPoints;
    // The advert manager's counts of today: rewarded videos, interstitials, interstitials of the new rules.
    std::function<int()> videosToday;
    std::function<int()> interstitialsToday;
    std::function<int()> newInterstitialsToday;
    // The open butterfly activity's configuration id and the active scene's id; "" when none.
    std::function<std::string()> butterflyActivityId;
    std::function<std::string()> butterflySceneId;
    // The date of the daily level being played ("" when none is).
    std::function<std::string()> dailyPlayDate;
    // The tile activity: its event id, the level index being played, that level's id, the play mode, the
    // last checkpoint, the furthest level, the board id, the wins in a row and its props' counts.
    std::function<int()> tileEventId;
    std::function<int()> tilePlayingLevelIndex;
    std::function<int()> tileLevelId;
    std::function<int()> tilePlayMode;
    std::function<int()> tileCheckLevelIndex;
    std::function<int()> tileMaxReachLevelIndex;
    std::function<std::string()> tileChessboardId;
    std::function<int()> tileContinuousNum;
    std::function<int(int itemId)> tilePropCount;
    // Whether the level in play is a replay, and the board a jam chain has reached.
    std::function<bool()> tileIsRepeatPlay;
    std::function<int()> tileChainPosition;
    // The open festival's id, its token item and the tokens held; 0 while it is closed.
    std::function<int()> festivalId;
    std::function<int()> festivalCoinId;
    std::function<int()> festivalCoinLeft;
    std::function<int()> miningActivityId;
    // The mining board's current stage (1..5).
    std::function<int()> miningStage;
    std::function<int()> collectionActivityId;
    // The mining board's reward boxes as (unlocked, claimed) pairs.
    std::function<std::vector<std::pair<bool, bool>>()> miningRewardClaims;
    // The British word list is in use.
    std::function<bool()> useConfigB;
    // The completed daily levels, each id followed by one space.
    std::function<std::string()> dailyCompleteLevelIds;
    // The ids of the medals the player owns, in their order.
    std::function<std::vector<int>()> ownedMedalIds;

    // The shop's purchase history: the last payment's time (none when none is stored) and the number of
    // payments; whether the shop page is shown folded.
    std::function<std::optional<engine::DateTime>()> lastPayTime;
    std::function<int()> payTimes;
    std::function<bool()> shopShrink;
    // The completed purchases of a product, and who opened the shop page last (0: the player).
    std::function<int(const std::string& productId)> productPayTimes;
    std::function<int()> shopBuyFrom;
    // The advert manager's current rewarded-video placement and the current interstitial's show reason.
    std::function<int()> rewardVideoPlacement;
    std::function<std::string()> interstitialReason;

    static ReportSources& Current();
};

}  // namespace lexora
