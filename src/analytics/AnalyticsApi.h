// What other folders may ask of analytics: the report rows and events of the word game, the shop, the
// online services and the adverts, the first-time points, the relay of a report address whose request
// failed, the attribution start and id, and what analytics does when the application is created. The
// core's own reports go through ReportSink. Analytics installs it from its Register function.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/AdReportRow.h"
#include "app/core/Port.h"
#include "app/items/PropFrom.h"
#include "engine/DateTime.h"
#include "framework/sync/CloudUserSummary.h"

namespace lexora {

class BingoGameData;
struct ButterflyReportValues;
class PlayerPropTaskData;
class BingoGameTempData;

// The once-per-install analytics points.
enum class FirstReport {
    gh_level2 = 0,
    gh_first_interstitial,
    gh_offer_first,
    gh_offer_first_win,
    gh_hint1_use1,
    gh_shuffle_use1,
    gh_hint1_use2,
    gh_second_shuffle,
    gh_hint1_coin,
    gh_shuffle_coin,
    gh_fb_first,
    gh_nocoin_first,
    gh_payItem_first,
};

// A completed purchase as the shop hands it over: the product and what it granted, where it was bought,
// and the shop's own counters the purchase events carry.
struct PurchaseReport {
    std::string productId;
    int payType = 0;    // the catalogue row's type
    float price = 0;    // US dollars
    std::string money;  // the price as the rows show it ("4.99")
    // The granted items (id, count), in the order granted.
    std::vector<std::pair<int, int>> items;
    // The reward row's source ("" for the shop's own) and scene ("" for the current one).
    std::string rewardSource;
    std::string rewardSceneName;
    // The festival's token and the tokens held before the grant (0 while the festival is closed).
    int festivalTokenId = 0;
    int festivalTokensLeft = 0;
    std::string orderId;
    engine::DateTime beforeBuyLastTime;  // the payment before this one
    int orderType = 0;
    std::string buyFrom;
    std::string sceneName;  // the purchase row's ("" for the current one)
    std::string userType;   // the player's segment
    int payTimes = 0;       // the payments so far, this one counted
    // The store's localised title, price in cents and currency.
    std::string productTitle;
    int localPriceCents = 0;
    std::string currency;
    bool isGift = false;
    bool removesAds = false;
    bool isLimited = false;
};

class AnalyticsApi : public Port<AnalyticsApi> {
public:
    // --- Application and attribution ---
    // The application object was created (after the native bridge and the analytics service): the rows'
    // identity is read and the attribution object made; the consent allowed install attribution; the
    // attribution service's device id ("" when it gives none).
    virtual void OnApplicationCreated() = 0;
    virtual void StartAttribution() = 0;
    virtual std::string AttributionId() = 0;

    // --- The word game's rows ---
    virtual void PutLevelEnter() = 0;
    virtual void PutLevelPass() = 0;
    virtual void PutLevelError() = 0;
    virtual void PutGameSucceed() = 0;
    virtual void PutWordSwipe() = 0;
    virtual void PutTestData(int swipeTimesSinceLogin, int findAnswerOrBonusCountSinceLogin, int clickShopButtonTimesSinceLogin,
                             int continuousPassNewLevelCount) = 0;
    // A prop used or spent ("beehint_bonus"), with the coins paid; coins spent on an item.
    virtual void PutPropConsume(const std::string& itemType, int spendCoin) = 0;
    virtual void PutCoinConsumeNew(const std::string& consumeItem, int spendCoin) = 0;
    // A past daily day was bought (its date "MM/dd/yyyy"): the first one is recorded.
    virtual void OnBuyDaily(const std::string& buyDate) = 0;
    // The festival's rows: "BingoBoard" (board event 1 made, 2 a spin, 3 a golden cell paid, 4 the board
    // finished), "Bingo_GetReward" (one rewarded item; gameData and tempData may be absent, then the
    // festival's current values stand in) and "Festival_Task" (task event 0 placed, 1 progress, 2
    // claimed, 3 removed at the festival's close).
    virtual void PutBingoBoard(int eventTokenId, const BingoGameData& gameData, const BingoGameTempData& tempData,
                               const std::string& bingoBoardReward, int boardEventType, int tokenGet, int tokenSpend,
                               int boardSize, const std::string& thisSpinTimes) = 0;
    virtual void PutBingoGetReward(const std::string& rewardType, int rewardId, int rewardCount, const BingoGameData* gameData,
                                   const BingoGameTempData* tempData, int tokenId) = 0;
    virtual void PutFestivalTask(int eventType, int placeId, int taskId, int progressCount, int totalProgress, int tokenCount) = 0;
    // The butterfly collection's rows, written by it only while a season runs: "ButterflyCocoonOutput"
    // (a won level's cocoons), "ButterflyHatch", "ButterflyMerge" and "ButterflySceneUpdate", with the
    // scene counters as they stood at the step.
    virtual void PutLevelCocoonOutput(int totalCocoonNum, int levelCfgCocoonCount, int isGuide, int leftCocoon) = 0;
    virtual void PutButterflyHatch(const ButterflyReportValues& scene, int butterflyId, int hatchCount, int consumeCocoon,
                                   int leftCocoon) = 0;
    virtual void PutButterflyMerge(const ButterflyReportValues& scene, int butterflyId, int fromLevel, int toLevel) = 0;
    virtual void PutButterflySceneUpgrade(const ButterflyReportValues& scene, int fromLevel, int toLevel) = 0;
    // The tile activity's rows: "Tile_GetReward" (items gained; the advert form is written before the
    // grant, so its prop block counts the prop already), "Tile_LevelEntry", "Tile_LevelPass" (a jam
    // chain's board by overrideLevelIndex, -1 none; the wins in a row by overrideContinuousNum, -1 the
    // activity's), "Tile_LevelLosePopup", "Tile_LevelChoose" and "Tile_HintConsume".
    virtual void PutTileGetReward(const std::string& sceneName, const std::string& source, int rewardTypeId, int rewardId,
                                  int rewardCount, int spendCoin) = 0;
    virtual void PutTileGetRewardForWatchAds(const std::string& sceneName, const std::string& source, int rewardTypeId,
                                             int rewardId, int rewardCount, int spendCoin) = 0;
    virtual void PutTileLevelEntry(int isReplay) = 0;
    virtual void PutTileLevelPass(int isReplay, int playTime, int playOnTimes, int clickNum, int overrideLevelIndex,
                                  int overrideContinuousNum) = 0;
    virtual void PutTileLevelLosePopup(int isReplay, int playTime, int pLevel, int clickNum, int leftTile) = 0;
    virtual void PutTileLevelChoose(int isChooseReplay, int isReplay, int spendCoin, int pLevel) = 0;
    virtual void PutTileHintConsume(int hintID) = 0;
    // The words the dictionary page showed, as the "BlackSpot" row.
    virtual void PutBlackSpot(const std::string& blackSpotWord) = 0;
    // A "get reward" row of one item received from the source.
    virtual void PutGetReward(PropFrom from, int itemId, int count) = 0;
    // The mining event's rows: "Mining_LollipopOutput" (getType 1 a won level, 2 a new event, 3 the start
    // gift), "Mining_DigMine" (one dug cell; the flags 0 or 1) and "Mining_ClaimReward" (claimType 1 one
    // box, 2 every box left after the last stage, their stages joined with ",").
    virtual void PutMiningLollipopOutput(int getType, int outputCount) = 0;
    virtual void PutMiningDigMine(int digMiningStage, int thisDigMineNum, int isValidMine, int isClaimCandy, int finishedStage) = 0;
    virtual void PutMiningClaimReward(int claimType, const std::string& rewardStage) = 0;
    // The badge, season, championship, chest, prop-consume task and butterfly-name rows (see BQAnalyReport).
    virtual void PutBadgeMissionEntry(const std::string& accessOption) = 0;
    // A theme switch: by the player or by the game, each theme as its name's text id and name.
    virtual void PutThemeSwitch(bool switchByUser, const std::string& switchFrom, const std::string& switchTo) = 0;
    virtual void PutBadgeFavorite(int newlyClaimed, int switchFromId, const std::string& switchFromName, int switchToId,
                                  const std::string& switchToName) = 0;
    virtual void PutBadgeRewardClaim(int achievementID, const std::string& missionTitle, const std::string& accessName, int badgePointNum,
                                     const std::string& task, int curStage, int totalStage, int badgeId, int badgeCount, int progress,
                                     const std::string& source) = 0;
    virtual void PutBadgeProcessInGame(int achievementID, const std::string& missionTitle, int missionPercent, const std::string& task,
                                       int curStage, int totalStage, int progress) = 0;
    virtual void PutSeasonCrown(int seasonId, int rankId, int winPoint, int leftWinPoint, int crown, int peakPoint, int leftPeakPoint) = 0;
    virtual void PutTournamentEnd(int champId, int roomId, int rank, int score, const std::string& type) = 0;
    virtual void PutTournamentEnter(int champId, int roomId, int isJoinSuccessful, int isReward, const std::string& type) = 0;
    virtual void PutSoloReward(int eventId, int stage, int processFull, int processDone) = 0;
    virtual void PutPropConsumeTask(const PlayerPropTaskData& task, int propNum, int propItemType) = 0;
    virtual void PutButterflyName(int butterflyId, const std::string& butterflyName, int lv3Num, int lv3NameNum) = 0;
    // The portrait collections (entry type 0 the word game's event, 1 the tile activity's copy):
    // "PortraitBasicOutput" (acorns gained, the case's complete portraits), "PortraitPieceOutput" (one
    // drawn chip: pick type 1 acorn box, 2 excess box; new chip and new portrait 1/0; excess chips; the
    // case's chips and complete portraits) and "PortraitUse" (a portrait worn from a page: its scene
    // code, bought 1/0).
    virtual void PutPortraitBasicOutput(int acornNum, int totalPortraitNum, int enterType) = 0;
    virtual void PutPortraitPieceOutput(int pickType, int portraitId, int isNewPiece, int isNewPortrait, int repeatPieceNum,
                                        int totalPieceNum, int totalPortraitNum, int enterType) = 0;
    virtual void PutPortraitUse(int portraitId, int changeScene, bool isBuy, int enterType) = 0;
    // The card event's row "CollectionEvent_GetCard": one drawn card (isChange 1: a repeat, worth starsNum).
    virtual void PutCollectionEventGetCard(int themeId, int cardId, int totalCardNum, int isChange, int starsNum) = 0;
    // A level was won, with its wrong swipes and the props used.
    virtual void OnFinishedLevel(int level, int wrongTimes, int consumePropCount) = 0;

    // --- The shop's rows ---
    // A completed purchase: its "getreward_new" row, its "UserBuyNew" row (queued and saved until the
    // report endpoint has it), the purchase events (the first purchase's once) and the revenue.
    virtual void PutPurchase(const PurchaseReport& purchase) = 0;
    // "UserBuyError": a purchase that could not start or failed in the store (the store's failure
    // reason, or the shop's own error type).
    virtual void PutBuyError(const std::string& productId, int errorType) = 0;
    // "UserTagChange": the player's segment changed (the row reads the segment and the level itself).
    virtual void PutUserTagChange() = 0;

    // --- Events of the online services ---
    virtual void LogCustomEvent(const std::string& eventName, const std::map<std::string, std::string>& params) = 0;
    virtual void LogAppEvent(const std::string& eventName) = 0;
    virtual void OnCompleteRegistration() = 0;
    // Sends the point's event if it was not sent yet.
    virtual void FirstReportPoint(FirstReport point) = 0;
    // The social profile's row.
    virtual void PutFbBaseData() = 0;
    // The archive choice of a cloud sync (the local archive kept or the cloud's taken).
    virtual void PutOverwriteUseData(bool useLocal, const CloudUserSummary& cloud) = 0;
    // The account deletion's row: the game id kept before it, the server's answer and the local result.
    virtual void PutAppleAccountDelete(const std::string& gameId, const std::string& appleId, const std::string& server,
                                       const std::string& client) = 0;
    // A report address whose request failed goes to the report relay, which sends it again.
    virtual void RelayFailedGet(const std::string& url) = 0;

    // --- The adverts ---
    virtual void PutAdRow(const AdReportRow& row) = 0;
    // Fewer than hours have passed since install.
    virtual bool IsInhour(int hours) = 0;
    // The eCPM events grouped under their running-sum keys, in the router's order; the configured event
    // of the name (null without one).
    virtual std::vector<std::pair<std::string, std::vector<EcpmEvent>>> EcpmEventGroups() = 0;
    virtual const EcpmEvent* FindEvent(const std::string& name) = 0;
    virtual void FirebaseEvent(const std::string& name, const std::string& jsonParams) = 0;
    virtual void AttributionEvent(const std::string& name, const std::map<std::string, std::string>& params) = 0;
    virtual void FacebookEvent(const std::string& name, double valueToSum) = 0;
    virtual void AttributionAdRevenue(const std::string& monetizationNetwork, double revenue, const std::string& currency,
                                      const std::map<std::string, std::string>& params) = 0;
    virtual void LogCustomEventForNewUser(const std::string& name, const std::map<std::string, std::string>& firebase,
                                          const std::map<std::string, std::string>& attribution) = 0;
    virtual void FinishedWatchRewardVideo() = 0;
    virtual void FinishedWatchInterVideo() = 0;
    // A once-per-install analytics point of the name.
    virtual void LogOnce(const std::string& name) = 0;

    class Absent;
};

class AnalyticsApi::Absent : public AnalyticsApi {
public:
    void OnApplicationCreated() override {}
    void StartAttribution() override {}
    std::string AttributionId() override { return ""; }
    void PutLevelEnter() override {}
    void PutLevelPass() override {}
    void PutLevelError() override {}
    void PutGameSucceed() override {}
    void PutWordSwipe() override {}
    void PutTestData(int, int, int, int) override {}
    void PutPropConsume(const std::string&, int) override {}
    void PutCoinConsumeNew(const std::string&, int) override {}
    void OnBuyDaily(const std::string&) override {}
    void PutBingoBoard(int, const BingoGameData&, const BingoGameTempData&, const std::string&, int, int, int, int,
                       const std::string&) override {}
    void PutBingoGetReward(const std::string&, int, int, const BingoGameData*, const BingoGameTempData*, int) override {}
    void PutFestivalTask(int, int, int, int, int, int) override {}
    void PutLevelCocoonOutput(int, int, int, int) override {}
    void PutButterflyHatch(const ButterflyReportValues&, int, int, int, int) override {}
    void PutButterflyMerge(const ButterflyReportValues&, int, int, int) override {}
    void PutButterflySceneUpgrade(const ButterflyReportValues&, int, int) override {}
    void PutTileGetReward(const std::string&, const std::string&, int, int, int, int) override {}
    void PutTileGetRewardForWatchAds(const std::string&, const std::string&, int, int, int, int) override {}
    void PutTileLevelEntry(int) override {}
    void PutTileLevelPass(int, int, int, int, int, int) override {}
    void PutTileLevelLosePopup(int, int, int, int, int) override {}
    void PutTileLevelChoose(int, int, int, int) override {}
    void PutTileHintConsume(int) override {}
    void PutBlackSpot(const std::string&) override {}
    void PutGetReward(PropFrom, int, int) override {}
    void PutMiningLollipopOutput(int, int) override {}
    void PutMiningDigMine(int, int, int, int, int) override {}
    void PutMiningClaimReward(int, const std::string&) override {}
    void PutBadgeMissionEntry(const std::string&) override {}
    void PutThemeSwitch(bool, const std::string&, const std::string&) override {}
    void PutBadgeFavorite(int, int, const std::string&, int, const std::string&) override {}
    void PutBadgeRewardClaim(int, const std::string&, const std::string&, int, const std::string&, int, int, int, int, int,
                             const std::string&) override {}
    void PutBadgeProcessInGame(int, const std::string&, int, const std::string&, int, int, int) override {}
    void PutSeasonCrown(int, int, int, int, int, int, int) override {}
    void PutTournamentEnd(int, int, int, int, const std::string&) override {}
    void PutTournamentEnter(int, int, int, int, const std::string&) override {}
    void PutSoloReward(int, int, int, int) override {}
    void PutPropConsumeTask(const PlayerPropTaskData&, int, int) override {}
    void PutButterflyName(int, const std::string&, int, int) override {}
    void PutPortraitBasicOutput(int, int, int) override {}
    void PutPortraitPieceOutput(int, int, int, int, int, int, int, int) override {}
    void PutPortraitUse(int, int, bool, int) override {}
    void PutCollectionEventGetCard(int, int, int, int, int) override {}
    void OnFinishedLevel(int, int, int) override {}
    void PutPurchase(const PurchaseReport&) override {}
    void PutBuyError(const std::string&, int) override {}
    void PutUserTagChange() override {}
    void LogCustomEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    void LogAppEvent(const std::string&) override {}
    void OnCompleteRegistration() override {}
    void FirstReportPoint(FirstReport) override {}
    void PutFbBaseData() override {}
    void PutOverwriteUseData(bool, const CloudUserSummary&) override {}
    void PutAppleAccountDelete(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void RelayFailedGet(const std::string&) override {}
    void PutAdRow(const AdReportRow&) override {}
    bool IsInhour(int) override { return false; }
    std::vector<std::pair<std::string, std::vector<EcpmEvent>>> EcpmEventGroups() override { return {}; }
    const EcpmEvent* FindEvent(const std::string&) override { return nullptr; }
    void FirebaseEvent(const std::string&, const std::string&) override {}
    void AttributionEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    void FacebookEvent(const std::string&, double) override {}
    void AttributionAdRevenue(const std::string&, double, const std::string&, const std::map<std::string, std::string>&) override {}
    void LogCustomEventForNewUser(const std::string&, const std::map<std::string, std::string>&,
                                  const std::map<std::string, std::string>&) override {}
    void FinishedWatchRewardVideo() override {}
    void FinishedWatchInterVideo() override {}
    void LogOnce(const std::string&) override {}
};

}  // namespace lexora
