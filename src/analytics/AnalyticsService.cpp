/*
 * Answers the other folders' analytics calls by turning them into report rows and events. Advert
 * rows arrive as lists of fields; the common ones are resolved by name through two static tables
 * before the finished row goes to BQAnalyReport. Most other rows are handed straight to
 * BQAnalyReport, while events go through StatisticsUtils. A purchase is the long path: it builds a
 * reward record, queues a purchase row, posts it, and then logs a series of events. The one value
 * kept between calls in the code here is found_, which backs the pointer that FindEvent returns.
 */
#include "analytics/AnalyticsService.h"

#include <functional>
#include <map>

#include "analytics/AppsflyerManager.h"
#include "analytics/BQAnalyReport.h"
#include "analytics/BQGetRewardReportData.h"
#include "analytics/PurchaseBQReportManager.h"
#include "analytics/ReportRow.h"
#include "analytics/StatisticsUtils.h"
#include "analytics/TransitCustomEvent.h"
#include "app/core/Log.h"
#include "app/helpers/GameTools.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/GameObject.h"
#include "platform/AnalyticsSink.h"

namespace lexora {

namespace {

using CommonValue = AnalyticsService::CommonValue;
using Getter = std::function<CommonValue()>;
using B = BQAnalyReport;

// Wraps a static reader so that it runs when the getter is called, not when the table is built.
// The first member of the result tells ToReportRow to use the number; the text stays nullopt.
Getter Int(int (*read)()) {
    return [read] { return CommonValue{true, read(), std::nullopt}; };
}
// The counterpart of Int for text readers: the flag is false, so the number 0 is a filler that
// ToReportRow does not read.
Getter Text(std::string (*read)()) {
    return [read] { return CommonValue{false, 0, read()}; };
}
// Binds the item id into the getter, because TileGamePropCount takes an argument and so does not
// fit the plain function pointer that Int expects.
Getter TileProp(int itemId) {
    return [itemId] { return CommonValue{true, B::TileGamePropCount(itemId), std::nullopt}; };
}

// The common field properties the advert rows name, by name.
const std::map<std::string, Getter>& Properties() {
    // Built once, on the first call, and then only read. It stores getters and not values, so a
    // row built later sees the current coins or level, and the user id as LoadData has set it by
    // then. The first two entries are lambdas because those properties are static fields, not
    // functions.
    static const std::map<std::string, Getter> table = {
        {"VALUE_USER_ID", [] { return CommonValue{false, 0, B::VALUE_USER_ID}; }},
        {"VALUE_USER_ID_GROUP", [] { return CommonValue{false, 0, B::VALUE_USER_ID_GROUP}; }},
        {"VALUE_APP_VERSION", Text(&B::VALUE_APP_VERSION)},
        {"VALUE_USER_TAG", Text(&B::VALUE_USER_TAG)},
        {"VALUE_INSTALL_DAYS_COUNT", Int(&B::VALUE_INSTALL_DAYS_COUNT)},
        {"VALUE_LOGIN_DAYS", Int(&B::VALUE_LOGIN_DAYS)},
        {"VALUE_TIME", Text(&B::VALUE_TIME)},
        {"VALUE_SCENE_NAME", Text(&B::VALUE_SCENE_NAME)},
        {"VALUE_CURRENT_PLAY_LEVEL", Int(&B::VALUE_CURRENT_PLAY_LEVEL)},
        {"VALUE_CURRENT_COIN", Int(&B::VALUE_CURRENT_COIN)},
        {"VALUE_CURRENT_HINT1_COUNT", Int(&B::VALUE_CURRENT_HINT1_COUNT)},
        {"VALUE_CURRENT_HINT2_COUNT", Int(&B::VALUE_CURRENT_HINT2_COUNT)},
        {"VALUE_CURRENT_SHUFFLE_COUNT", Int(&B::VALUE_CURRENT_SHUFFLE_COUNT)},
        {"VALUE_AD_VIDEO_WATCHED_COUNT_TODAY", Int(&B::VALUE_AD_VIDEO_WATCHED_COUNT_TODAY)},
        {"VALUE_AD_INTER_WATCHED_COUNT_TODAY", Int(&B::VALUE_AD_INTER_WATCHED_COUNT_TODAY)},
        {"VALUE_AD_INTER_NEW_WATCHED_COUNT_TODAY", Int(&B::VALUE_AD_INTER_NEW_WATCHED_COUNT_TODAY)},
        {"VALUE_TILE_GAME_LEFT_LIFE", TileProp(19001)},
    };
    return table;
}

// The property a row key carries when the row names none.
const std::map<std::string, std::string>& UsualProperties() {
    // Keys match exactly, including case: "leftCoin" is found but "LeftCoin" is not. Each name on
    // the right must also be in Properties, or the lookup in Common fails at its second step. The
    // two VALUE_AD_INTER counts have no usual key, so a row that wants one must name the property
    // itself.
    static const std::map<std::string, std::string> table = {
        {"userid", "VALUE_USER_ID"},
        {"userIDGroup", "VALUE_USER_ID_GROUP"},
        {"version", "VALUE_APP_VERSION"},
        {"userType", "VALUE_USER_TAG"},
        {"installDays", "VALUE_INSTALL_DAYS_COUNT"},
        {"onlinedays", "VALUE_LOGIN_DAYS"},
        {"reportTime", "VALUE_TIME"},
        {"sceneName", "VALUE_SCENE_NAME"},
        {"levelNum", "VALUE_CURRENT_PLAY_LEVEL"},
        {"leftCoin", "VALUE_CURRENT_COIN"},
        {"leftHint1", "VALUE_CURRENT_HINT1_COUNT"},
        {"leftHint2", "VALUE_CURRENT_HINT2_COUNT"},
        {"leftShuffle", "VALUE_CURRENT_SHUFFLE_COUNT"},
        {"adcount", "VALUE_AD_VIDEO_WATCHED_COUNT_TODAY"},
        {"LeftLife", "VALUE_TILE_GAME_LEFT_LIFE"},
    };
    return table;
}

// Copies the routing entry into the plain value the callers get, so they need not know
// EventOutputAttribute. The values are bound by position and must follow the order that EcpmEvent
// expects.
EcpmEvent ToEcpmEvent(const EventOutputAttribute& a) {
    return EcpmEvent{a.EventName(), a.TargetValue(), a.LimitTime(), a.logPlatform, a.LoopTrack};
}

StatisticsUtils& Router() { return *StatisticsUtils::Instance(); }

}  // namespace

// Finds the value for a row field in two steps: key to property name, then name to getter. With
// key "leftCoin" and an empty property, the name becomes VALUE_CURRENT_COIN and the result is a
// number holding the current coins. An unknown key and an unknown property both give nullopt, so
// the caller cannot tell them apart.
std::optional<CommonValue> AnalyticsService::Common(const std::string& key, const std::string& property) {
    std::string name = property;
    // A property named by the row wins over the usual one. Key "adcount" alone gives the video
    // count, but with VALUE_AD_INTER_WATCHED_COUNT_TODAY as the property it gives that count under
    // the same key.
    if (name.empty()) {
        auto usual = UsualProperties().find(key);
        if (usual == UsualProperties().end()) return std::nullopt;
        name = usual->second;
    }
    auto getter = Properties().find(name);
    if (getter == Properties().end()) return std::nullopt;
    return getter->second();
}

// Converts the fields in the order the advert code listed them. Common values are read during this
// call, so the row is a snapshot of the player's state at the moment it is built.
ReportRow AnalyticsService::ToReportRow(const AdReportRow& row) {
    ReportRow out(row.table);
    for (const AdReportField& f : row.fields) {
        // The table name has already gone into the constructor, so a field that repeats it is
        // dropped and not written as a column.
        if (f.key == BQAnalyReport::KEY_TABLE) continue;
        // There is no default branch: a new Kind without a case here would leave its field out of
        // the row without any log line.
        switch (f.kind) {
            case AdReportField::Kind::Text:
                // A null text and an empty text are different values in the row, so the flag is
                // checked before the text is used.
                if (f.nullText) {
                    out.SetNull(f.key);
                } else {
                    out.Set(f.key, f.text);
                }
                break;
            case AdReportField::Kind::Int: out.Set(f.key, f.number); break;
            // Here f.text holds the property name, not a value, and f.number is an amount to add.
            // With 120 coins and a number of 30 the row gets 150; a number of 0 reports the plain
            // count. The sum is formed in 64 bits and then narrowed to int32_t. For a text
            // property the number is ignored.
            case AdReportField::Kind::Common: {
                const std::optional<CommonValue> value = Common(f.key, f.text);
                // An unresolved field costs only itself: the key stays in the row as null, the
                // error names the table, key and property, and the rest of the row is still sent.
                if (!value) {
                    Log::Error("Advert row " + row.table + ": no common field for " + f.key + " " + f.text);
                    out.SetNull(f.key);
                } else if (value->isInt) {
                    // The advert rows add to a count (the coins or life the advert pays).
                    out.Set(f.key, static_cast<int32_t>(static_cast<int64_t>(value->number) + f.number));
                } else {
                    out.Set(f.key, value->text);
                }
                break;
            }
        }
    }
    return out;
}

void AnalyticsService::PutAdRow(const AdReportRow& row) { BQAnalyReport::Put(ToReportRow(row)); }

bool AnalyticsService::IsInhour(int hours) { return Router().IsInhour(hours); }

// Returns copies grouped by the router's keys, in the order its container yields them. The caller
// owns the result, so later changes to ecpmOutputEvents do not reach it. A key with an empty list
// still yields a group, with no events in it.
std::vector<std::pair<std::string, std::vector<EcpmEvent>>> AnalyticsService::EcpmEventGroups() {
    std::vector<std::pair<std::string, std::vector<EcpmEvent>>> groups;
    for (const auto& [key, list] : Router().ecpmOutputEvents) {
        std::vector<EcpmEvent> events;
        for (const EventOutputAttribute& a : list) events.push_back(ToEcpmEvent(a));
        groups.emplace_back(key, std::move(events));
    }
    return groups;
}

// Returns null when the name has no routing entry. Otherwise the pointer refers to found_, which
// belongs to this service and is overwritten by the next successful lookup; a caller that needs
// two events at once must copy the first before asking for the second.
const EcpmEvent* AnalyticsService::FindEvent(const std::string& name) {
    const auto& routing = Router().eventOutPutConfigFromDb;
    auto it = routing.find(name);
    if (it == routing.end()) return nullptr;
    found_ = ToEcpmEvent(it->second);
    return &found_;
}

// The parameters come as ready JSON text here, while AttributionEvent takes a map; neither method
// converts between the two forms.
void AnalyticsService::FirebaseEvent(const std::string& name, const std::string& jsonParams) {
    Router().LogEventToFirebase(name, jsonParams);
}

void AnalyticsService::AttributionEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    Router().LogEventToAppsflyer(name, params, 1);
}

// The amount is narrowed from double to float because the router takes a float, so digits beyond
// about seven significant ones are lost. No extra parameters are sent.
void AnalyticsService::FacebookEvent(const std::string& name, double valueToSum) {
    Router().LogCustomEventToFB(name, static_cast<float>(valueToSum), {});
}

// Goes directly to the platform's current sink and not through the router as the neighbouring
// events do, so whatever StatisticsUtils does to its events does not apply to advert revenue.
void AnalyticsService::AttributionAdRevenue(const std::string& monetizationNetwork, double revenue, const std::string& currency,
                                            const std::map<std::string, std::string>& params) {
    platform::AnalyticsSink::Current().AttributionAdRevenue(monetizationNetwork, revenue, currency, params);
}

void AnalyticsService::LogCustomEventForNewUser(const std::string& name, const std::map<std::string, std::string>& firebase,
                                                const std::map<std::string, std::string>& attribution) {
    Router().LogCustomEventForNewUser(name, firebase, attribution);
}

void AnalyticsService::FinishedWatchRewardVideo() { Router().FinishedWatchRewardVideo(); }
void AnalyticsService::FinishedWatchInterVideo() { Router().FinishedWatchInterVideo(); }

// Accepts first-time events by name. A name that belongs to a FirstReport value goes through that
// enum's own reporting, which keeps it on the same path as FirstReportPoint; any other name goes
// to the router as a free-form first event.
void AnalyticsService::LogOnce(const std::string& name) {
    // Walks the enum by number, so FirstReport has to run without gaps from 0 up to
    // gh_payItem_first. A value added after gh_payItem_first would not be matched here and its
    // name would fall through to LogFirstEvent.
    for (int i = 0; i <= static_cast<int>(FirstReport::gh_payItem_first); ++i) {
        if (name == FirstReportUtility::Name(static_cast<FirstReport>(i))) {
            FirstReportUtility::FirstReportPoint(static_cast<FirstReport>(i));
            return;
        }
    }
    Router().LogFirstEvent(name, {});
}

// --- Application and attribution -------------------------------------------------------------------------

void AnalyticsService::OnApplicationCreated() {
    // The identity of the rows, read once the native bridge has stored the device's.
    BQAnalyReport::LoadData();
    // The attribution object lives for the whole run on its own scene object.
    engine::GameObject* go = engine::GameObject::Create("AppsflyerManager");
    // The deep link gate set up in RegisterAnalytics finds the component by type on each query, so
    // the object has to survive scene changes. It is marked before the component is added.
    engine::DontDestroyOnLoad(go);
    go->AddComponent<AppsflyerManager>();
}

void AnalyticsService::StartAttribution() { AppsflyerManager::StartAf(); }

// The attribution stand-in of this platform gives no device id.
std::string AnalyticsService::AttributionId() { return ""; }

// --- The word game's rows ----------------------------------------------------------------------------------

void AnalyticsService::PutLevelEnter() { BQAnalyReport::PutLevelEnter(); }
// The level rows pass no arguments, so their contents are taken from the state that BQAnalyReport
// reads. Call them while that state still describes the level being reported.
void AnalyticsService::PutLevelPass() { BQAnalyReport::PutLevelPass(); }
void AnalyticsService::PutLevelError() { BQAnalyReport::PutLevelError(); }
void AnalyticsService::PutGameSucceed() { BQAnalyReport::PutGameSucceed(); }
void AnalyticsService::PutWordSwipe() { BQAnalyReport::PutWordSwipe(); }

void AnalyticsService::PutTestData(int swipeTimesSinceLogin, int findAnswerOrBonusCountSinceLogin,
                                   int clickShopButtonTimesSinceLogin, int continuousPassNewLevelCount) {
    BQAnalyReport::PutTestData(swipeTimesSinceLogin, findAnswerOrBonusCountSinceLogin, clickShopButtonTimesSinceLogin,
                               continuousPassNewLevelCount);
}

void AnalyticsService::PutPropConsume(const std::string& itemType, int spendCoin) { BQAnalyReport::PutPropConsume(itemType, spendCoin); }

void AnalyticsService::PutCoinConsumeNew(const std::string& consumeItem, int spendCoin) {
    BQAnalyReport::PutCoinConsumeNew(consumeItem, spendCoin);
}

void AnalyticsService::OnBuyDaily(const std::string& buyDate) { StatisticsUtils::Instance()->OnBuyDaily(buyDate); }

// Both bingo data objects are taken by reference and must exist here, whereas PutBingoGetReward
// takes them as pointers.
void AnalyticsService::PutBingoBoard(int eventTokenId, const BingoGameData& gameData, const BingoGameTempData& tempData,
                                     const std::string& bingoBoardReward, int boardEventType, int tokenGet, int tokenSpend,
                                     int boardSize, const std::string& thisSpinTimes) {
    BQAnalyReport::PutBingoBoard(eventTokenId, gameData, tempData, bingoBoardReward, boardEventType, tokenGet, tokenSpend, boardSize,
                                 thisSpinTimes);
}

// The two pointers are handed on unchecked, so a null given by the caller arrives in BQAnalyReport
// as null.
void AnalyticsService::PutBingoGetReward(const std::string& rewardType, int rewardId, int rewardCount, const BingoGameData* gameData,
                                         const BingoGameTempData* tempData, int tokenId) {
    BQAnalyReport::PutBingoGetReward(rewardType, rewardId, rewardCount, gameData, tempData, tokenId);
}

void AnalyticsService::PutLevelCocoonOutput(int totalCocoonNum, int levelCfgCocoonCount, int isGuide, int leftCocoon) {
    BQAnalyReport::PutLevelCocoonOutput(totalCocoonNum, levelCfgCocoonCount, isGuide, leftCocoon);
}
void AnalyticsService::PutButterflyHatch(const ButterflyReportValues& scene, int butterflyId, int hatchCount, int consumeCocoon,
                                         int leftCocoon) {
    BQAnalyReport::PutButterflyHatch(scene, butterflyId, hatchCount, consumeCocoon, leftCocoon);
}
void AnalyticsService::PutButterflyMerge(const ButterflyReportValues& scene, int butterflyId, int fromLevel, int toLevel) {
    BQAnalyReport::PutButterflyMerge(scene, butterflyId, fromLevel, toLevel);
}
void AnalyticsService::PutButterflySceneUpgrade(const ButterflyReportValues& scene, int fromLevel, int toLevel) {
    BQAnalyReport::PutButterflySceneUpgrade(scene, fromLevel, toLevel);
}

void AnalyticsService::PutFestivalTask(int eventType, int placeId, int taskId, int progressCount, int totalProgress, int tokenCount) {
    BQAnalyReport::PutFestivalTask(eventType, placeId, taskId, progressCount, totalProgress, tokenCount);
}

void AnalyticsService::PutTileGetReward(const std::string& sceneName, const std::string& source, int rewardTypeId, int rewardId,
                                        int rewardCount, int spendCoin) {
    BQAnalyReport::PutTileGetReward(sceneName, source, rewardTypeId, rewardId, rewardCount, spendCoin);
}

void AnalyticsService::PutTileGetRewardForWatchAds(const std::string& sceneName, const std::string& source, int rewardTypeId,
                                                   int rewardId, int rewardCount, int spendCoin) {
    BQAnalyReport::PutTileGetRewardForWatchAds(sceneName, source, rewardTypeId, rewardId, rewardCount, spendCoin);
}

void AnalyticsService::PutTileLevelEntry(int isReplay) { BQAnalyReport::PutTileLevelEntry(isReplay); }

void AnalyticsService::PutTileLevelPass(int isReplay, int playTime, int playOnTimes, int clickNum, int overrideLevelIndex,
                                        int overrideContinuousNum) {
    BQAnalyReport::PutTileLevelPass(isReplay, playTime, playOnTimes, clickNum, overrideLevelIndex, overrideContinuousNum);
}

void AnalyticsService::PutTileLevelLosePopup(int isReplay, int playTime, int pLevel, int clickNum, int leftTile) {
    BQAnalyReport::PutTileLevelLosePopup(isReplay, playTime, pLevel, clickNum, leftTile);
}

void AnalyticsService::PutTileLevelChoose(int isChooseReplay, int isReplay, int spendCoin, int pLevel) {
    BQAnalyReport::PutTileLevelChoose(isChooseReplay, isReplay, spendCoin, pLevel);
}

void AnalyticsService::PutTileHintConsume(int hintID) { BQAnalyReport::PutTileHintConsume(hintID); }

void AnalyticsService::PutBlackSpot(const std::string& blackSpotWord) { BQAnalyReport::PutBlackSpot(blackSpotWord); }

// Builds a record holding a single item and sends it at once. A grant of several items that should
// share one row needs one BQGetRewardReportData with an AddProp for each, as PutPurchase does.
void AnalyticsService::PutGetReward(PropFrom from, int itemId, int count) {
    BQGetRewardReportData report(from);
    report.AddProp(itemId, count);
    BQAnalyReport::PutGetreward_new(report);
}

void AnalyticsService::PutMiningLollipopOutput(int getType, int outputCount) {
    BQAnalyReport::PutMiningLollipopOutput(getType, outputCount);
}

void AnalyticsService::PutMiningDigMine(int digMiningStage, int thisDigMineNum, int isValidMine, int isClaimCandy, int finishedStage) {
    BQAnalyReport::PutMiningDigMine(digMiningStage, thisDigMineNum, isValidMine, isClaimCandy, finishedStage);
}

void AnalyticsService::PutCollectionEventGetCard(int themeId, int cardId, int totalCardNum, int isChange, int starsNum) {
    BQAnalyReport::PutCollectionEvent_GetCard(themeId, cardId, totalCardNum, isChange, starsNum);
}

void AnalyticsService::PutMiningClaimReward(int claimType, const std::string& rewardStage) {
    BQAnalyReport::PutMiningClaimReward(claimType, rewardStage);
}

void AnalyticsService::PutBadgeMissionEntry(const std::string& accessOption) { BQAnalyReport::PutBadgeMissionEntry(accessOption); }
void AnalyticsService::PutThemeSwitch(bool switchByUser, const std::string& switchFrom, const std::string& switchTo) {
    BQAnalyReport::PutThemeSwitch(switchByUser, switchFrom, switchTo);
}
void AnalyticsService::PutBadgeFavorite(int newlyClaimed, int switchFromId, const std::string& switchFromName, int switchToId,
                                        const std::string& switchToName) {
    BQAnalyReport::PutBadgeFavorite(newlyClaimed, switchFromId, switchFromName, switchToId, switchToName);
}
void AnalyticsService::PutBadgeRewardClaim(int achievementID, const std::string& missionTitle, const std::string& accessName,
                                           int badgePointNum, const std::string& task, int curStage, int totalStage, int badgeId,
                                           int badgeCount, int progress, const std::string& source) {
    BQAnalyReport::PutBadgeRewardClaim(achievementID, missionTitle, accessName, badgePointNum, task, curStage, totalStage, badgeId,
                                       badgeCount, progress, source);
}
void AnalyticsService::PutBadgeProcessInGame(int achievementID, const std::string& missionTitle, int missionPercent,
                                             const std::string& task, int curStage, int totalStage, int progress) {
    BQAnalyReport::PutBadgeProcessInGame(achievementID, missionTitle, missionPercent, task, curStage, totalStage, progress);
}
void AnalyticsService::PutSeasonCrown(int seasonId, int rankId, int winPoint, int leftWinPoint, int crown, int peakPoint,
                                      int leftPeakPoint) {
    BQAnalyReport::PutSeasonCrown(seasonId, rankId, winPoint, leftWinPoint, crown, peakPoint, leftPeakPoint);
}
void AnalyticsService::PutTournamentEnd(int champId, int roomId, int rank, int score, const std::string& type) {
    BQAnalyReport::PutTournamentEnd(champId, roomId, rank, score, type);
}
void AnalyticsService::PutTournamentEnter(int champId, int roomId, int isJoinSuccessful, int isReward, const std::string& type) {
    BQAnalyReport::PutTournamentEnter(champId, roomId, isJoinSuccessful, isReward, type);
}
void AnalyticsService::PutSoloReward(int eventId, int stage, int processFull, int processDone) {
    BQAnalyReport::PutSoloReward(eventId, stage, processFull, processDone);
}
void AnalyticsService::PutPropConsumeTask(const PlayerPropTaskData& task, int propNum, int propItemType) {
    BQAnalyReport::PutPropConsumeTask(task, propNum, propItemType);
}
void AnalyticsService::PutButterflyName(int butterflyId, const std::string& butterflyName, int lv3Num, int lv3NameNum) {
    BQAnalyReport::PutButterflyName(butterflyId, butterflyName, lv3Num, lv3NameNum);
}

void AnalyticsService::PutPortraitBasicOutput(int acornNum, int totalPortraitNum, int enterType) {
    BQAnalyReport::PutPortraitBasicOutput(acornNum, totalPortraitNum, enterType);
}

void AnalyticsService::PutPortraitPieceOutput(int pickType, int portraitId, int isNewPiece, int isNewPortrait, int repeatPieceNum,
                                              int totalPieceNum, int totalPortraitNum, int enterType) {
    BQAnalyReport::PutPortraitPieceOutput(pickType, portraitId, isNewPiece, isNewPortrait, repeatPieceNum, totalPieceNum, totalPortraitNum,
                                          enterType);
}

void AnalyticsService::PutPortraitUse(int portraitId, int changeScene, bool isBuy, int enterType) {
    BQAnalyReport::PutPortraitUse(portraitId, changeScene, isBuy, enterType);
}

void AnalyticsService::OnFinishedLevel(int level, int wrongTimes, int consumePropCount) {
    StatisticsUtils::Instance()->OnFinshedLevel(level, wrongTimes, consumePropCount);
}

// --- The shop's rows ---------------------------------------------------------------------------------------

void AnalyticsService::PutPurchase(const PurchaseReport& p) {
    // The reward record comes first because the purchase row below reuses its totals. It is sent
    // as a row of its own, apart from the purchase row.
    BQGetRewardReportData reward(PropFrom::Shop, p.rewardSource, p.rewardSceneName);
    // The festival's counters as they stood before the grant.
    reward.bingoTokenId = p.festivalTokenId;
    reward.bingoTokenLeft = p.festivalTokensLeft;
    reward.buyItem = p.productId;
    reward.payType = std::to_string(p.payType);
    reward.money = p.money;
    // Besides listing the items, this must run before the cell is built: the cell reads getCoin,
    // getHint1, getShuffle and getHInt2 from the record, and they have to include the whole
    // purchase.
    for (const auto& [id, count] : p.items) reward.AddProp(id, count);
    BQAnalyReport::PutGetreward_new(reward);

    const std::string payType = std::to_string(p.payType);
    // Taken once and used three times: in the cell, in the queued entry and in the callback. The
    // queue entry is consumed by order id together with this time, so reading the clock again for
    // the callback could give a value that does not match.
    const engine::DateTime created = GameManager::ServerTime();
    // These counts are read live, unlike the festival counters above, which come with the report.
    // Whether they include the bought items depends on whether the caller granted them before this
    // call.
    const int gold = BQAnalyReport::VALUE_CURRENT_COIN();
    const int hint = BQAnalyReport::VALUE_CURRENT_HINT1_COUNT();
    const int hint2 = BQAnalyReport::VALUE_CURRENT_HINT2_COUNT();
    const int shuffle = BQAnalyReport::VALUE_CURRENT_SHUFFLE_COUNT();
    // The members are bound by position and the order is uneven: among the added amounts shuffle
    // comes before the second hint, among the current counts the second hint comes before shuffle.
    // The current counts are all ints, so swapping two of them would still compile.
    const PurchaseInfoCell cell{p.productId, p.money, reward.getCoin, reward.getHint1, reward.getShuffle, reward.getHInt2,
                                p.beforeBuyLastTime, payType, p.orderId, created, p.buyFrom, gold, hint, hint2, shuffle,
                                p.orderType, p.sceneName, PurchaseBQState::E_NotReport};
    // Queued (and saved) before anything is posted; out of the queue once the endpoint has the row.
    PurchaseBQReportManager::Instance()->AddData(cell.productId, cell.price, cell.addGoldNum, cell.addHintNum, cell.addShuffleNum,
                                                 cell.addLeftHint2Num, cell.beforeBuyLastTime, cell.payType, cell.orderId,
                                                 cell.orderCreateTime, cell.buyFrom, cell.currentGold, cell.currentHint1,
                                                 cell.currentHint2, cell.currentShuffle, cell.orderType, cell.purchaseBQState,
                                                 cell.sceneName);
    // The order id is copied into the callback because the report p is only a reference and may be
    // gone when the answer arrives.
    PurchaseBQReportManager::PutUserBuyNew(cell, [orderId = p.orderId, created](bool, const ReportRow& row) {
        // The callback ignores its bool and looks at the row: only a row with an "order" field
        // takes the purchase out of the queue. Otherwise the entry stays there.
        if (row.Has("order")) PurchaseBQReportManager::Instance()->ConsumePurchaseReport(orderId, created);
    });

    StatisticsUtils* events = StatisticsUtils::Instance();
    // One parameter map serves two events. The level falls back to 0 when no player data is
    // loaded, so the purchase is still reported.
    AnalyticsParams params{{"version", GameTools::Version()},
                           {"userType", p.userType},
                           {"normalLevel", std::to_string(DataManager::Player ? DataManager::Player->CurrentLevel : 0)},
                           {"buyItem", p.productId},
                           {"leftCoin", std::to_string(gold)},
                           {"payTimes", std::to_string(p.payTimes)},
                           {"money", p.money}};
    events->LogCustomEvent("buyiap", params);
    // The first_pay event differs from buyiap in one field: payTimes is removed and installday put
    // in its place. That is why buyiap has to be logged before this line.
    params.erase("payTimes");
    params["installday"] = std::to_string(BQAnalyReport::VALUE_INSTALL_DAYS_COUNT());
    events->LogFirstEvent("first_pay", params);
    events->LogEventToWordServer("pay", {{"sku", p.productId}, {"amount", p.money}});
    // Carries the order id and three flags, which the LogPurchaseForAF call at the end does not
    // take; the store, product, price and currency are the same in both.
    events->LogPurchase("google", p.productId, p.productTitle, p.price, p.localPriceCents, p.currency, p.orderId, false, false,
                        false);
    // The new-player purchase milestones (the payment is already counted among the product's).
    events->OnBuy(p.isGift, p.removesAds, p.isLimited, p.price, p.payType, p.productId);
    events->LogPurchaseForAF("google", p.productId, p.productTitle, p.price, p.localPriceCents, p.currency);
}

void AnalyticsService::PutBuyError(const std::string& productId, int errorType) {
    BQAnalyReport::PutBuyError(productId, errorType);
}

void AnalyticsService::PutUserTagChange() { BQAnalyReport::PutUserTagChange(); }

// --- Events of the online services -------------------------------------------------------------------------

void AnalyticsService::LogCustomEvent(const std::string& eventName, const std::map<std::string, std::string>& params) {
    StatisticsUtils::Instance()->LogCustomEvent(eventName, params);
}

void AnalyticsService::LogAppEvent(const std::string& eventName) { StatisticsUtils::Instance()->LogAppEvent(eventName); }

void AnalyticsService::OnCompleteRegistration() { StatisticsUtils::Instance()->OnCompleteRegistration(); }

// The direct way in for callers that hold the enum value; LogOnce reaches the same function after
// matching a name.
void AnalyticsService::FirstReportPoint(FirstReport point) { FirstReportUtility::FirstReportPoint(point); }

void AnalyticsService::PutFbBaseData() { BQAnalyReport::PutFbBaseData(); }

void AnalyticsService::PutOverwriteUseData(bool useLocal, const CloudUserSummary& cloud) {
    BQAnalyReport::PutOverwriteUseData(useLocal, cloud);
}

void AnalyticsService::PutAppleAccountDelete(const std::string& gameId, const std::string& appleId, const std::string& server,
                                             const std::string& client) {
    BQAnalyReport::PutAppleAccountDelete(gameId, appleId, server, client);
}

// Takes the whole URL and hands it to TransitCustomEvent, so any parameters must already be part
// of it.
void AnalyticsService::RelayFailedGet(const std::string& url) { TransitCustomEvent::Instance()->AddCustomEvent(url); }

}  // namespace lexora
