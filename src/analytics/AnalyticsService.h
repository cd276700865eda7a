// Analytics' answers to the other folders (AnalyticsApi): the word game's, the shop's and the online
// services' rows and events, the first-time points, the report relay, the attribution start; and the analytics side of
// the adverts: advert report rows with their common fields filled from the report sources, the new-user
// tracker's install window and eCPM events, and the advert manager's events routed through
// StatisticsUtils.
#pragma once

#include <optional>
#include <string>

#include "analytics/AnalyticsApi.h"

namespace lexora {

// A forward declaration is enough here because ToReportRow only names the type as its return
// value. The full class must be known wherever that function is defined or called, so a source
// file that calls it includes the row's own header.
class ReportRow;

// Callers reach these methods through AnalyticsApi, so they depend on that interface and not on
// this class. The override on each virtual method turns a signature that drifts from the interface
// into a compile error; change a parameter in both headers together. ToReportRow and Common are
// static and can be used without an instance.
class AnalyticsService : public AnalyticsApi {
public:
    void OnApplicationCreated() override;
    void StartAttribution() override;
    // BQAnalyReport::VALUE_APPSFLYER_ID asks AnalyticsApi::Current() for this id whenever a row
    // needs it. The implementation must therefore not read that value in turn, or the two would
    // call each other without end.
    std::string AttributionId() override;
    void PutLevelEnter() override;
    void PutLevelPass() override;
    void PutLevelError() override;
    void PutGameSucceed() override;
    void PutWordSwipe() override;
    // Four neighbouring ints: the compiler accepts them in any order, so a swapped pair shows up
    // only as wrong numbers in the reports. The same care applies to the other long int lists
    // below.
    void PutTestData(int swipeTimesSinceLogin, int findAnswerOrBonusCountSinceLogin, int clickShopButtonTimesSinceLogin,
                     int continuousPassNewLevelCount) override;
    void PutPropConsume(const std::string& itemType, int spendCoin) override;
    void PutCoinConsumeNew(const std::string& consumeItem, int spendCoin) override;
    void OnBuyDaily(const std::string& buyDate) override;
    void PutBingoBoard(int eventTokenId, const BingoGameData& gameData, const BingoGameTempData& tempData,
                       const std::string& bingoBoardReward, int boardEventType, int tokenGet, int tokenSpend, int boardSize,
                       const std::string& thisSpinTimes) override;
    // Both game arguments are pointers, where PutBingoBoard takes references, so this signature
    // admits a null for either one. An implementation has to test them before reading.
    void PutBingoGetReward(const std::string& rewardType, int rewardId, int rewardCount, const BingoGameData* gameData,
                           const BingoGameTempData* tempData, int tokenId) override;
    void PutFestivalTask(int eventType, int placeId, int taskId, int progressCount, int totalProgress, int tokenCount) override;
    void PutLevelCocoonOutput(int totalCocoonNum, int levelCfgCocoonCount, int isGuide, int leftCocoon) override;
    void PutButterflyHatch(const ButterflyReportValues& scene, int butterflyId, int hatchCount, int consumeCocoon,
                           int leftCocoon) override;
    void PutButterflyMerge(const ButterflyReportValues& scene, int butterflyId, int fromLevel, int toLevel) override;
    void PutButterflySceneUpgrade(const ButterflyReportValues& scene, int fromLevel, int toLevel) override;
    void PutTileGetReward(const std::string& sceneName, const std::string& source, int rewardTypeId, int rewardId,
                          int rewardCount, int spendCoin) override;
    // The parameter list equals that of PutTileGetReward, so nothing in the arguments tells an
    // advert reward from another one. The choice of method carries that fact.
    void PutTileGetRewardForWatchAds(const std::string& sceneName, const std::string& source, int rewardTypeId, int rewardId,
                                     int rewardCount, int spendCoin) override;
    void PutTileLevelEntry(int isReplay) override;
    void PutTileLevelPass(int isReplay, int playTime, int playOnTimes, int clickNum, int overrideLevelIndex,
                          int overrideContinuousNum) override;
    void PutTileLevelLosePopup(int isReplay, int playTime, int pLevel, int clickNum, int leftTile) override;
    void PutTileLevelChoose(int isChooseReplay, int isReplay, int spendCoin, int pLevel) override;
    void PutTileHintConsume(int hintID) override;
    void PutBlackSpot(const std::string& blackSpotWord) override;
    void PutGetReward(PropFrom from, int itemId, int count) override;
    void PutMiningLollipopOutput(int getType, int outputCount) override;
    void PutMiningDigMine(int digMiningStage, int thisDigMineNum, int isValidMine, int isClaimCandy, int finishedStage) override;
    void PutMiningClaimReward(int claimType, const std::string& rewardStage) override;
    void PutBadgeMissionEntry(const std::string& accessOption) override;
    void PutThemeSwitch(bool switchByUser, const std::string& switchFrom, const std::string& switchTo) override;
    void PutBadgeFavorite(int newlyClaimed, int switchFromId, const std::string& switchFromName, int switchToId,
                          const std::string& switchToName) override;
    void PutBadgeRewardClaim(int achievementID, const std::string& missionTitle, const std::string& accessName, int badgePointNum,
                             const std::string& task, int curStage, int totalStage, int badgeId, int badgeCount, int progress,
                             const std::string& source) override;
    void PutBadgeProcessInGame(int achievementID, const std::string& missionTitle, int missionPercent, const std::string& task, int curStage,
                               int totalStage, int progress) override;
    void PutSeasonCrown(int seasonId, int rankId, int winPoint, int leftWinPoint, int crown, int peakPoint, int leftPeakPoint) override;
    void PutTournamentEnd(int champId, int roomId, int rank, int score, const std::string& type) override;
    void PutTournamentEnter(int champId, int roomId, int isJoinSuccessful, int isReward, const std::string& type) override;
    void PutSoloReward(int eventId, int stage, int processFull, int processDone) override;
    void PutPropConsumeTask(const PlayerPropTaskData& task, int propNum, int propItemType) override;
    void PutButterflyName(int butterflyId, const std::string& butterflyName, int lv3Num, int lv3NameNum) override;
    void PutPortraitBasicOutput(int acornNum, int totalPortraitNum, int enterType) override;
    void PutPortraitPieceOutput(int pickType, int portraitId, int isNewPiece, int isNewPortrait, int repeatPieceNum, int totalPieceNum,
                                int totalPortraitNum, int enterType) override;
    // isBuy is a bool between ints, and C++ converts silently both ways: a call with changeScene
    // and isBuy exchanged still compiles, and any nonzero scene number then becomes true.
    void PutPortraitUse(int portraitId, int changeScene, bool isBuy, int enterType) override;
    void PutCollectionEventGetCard(int themeId, int cardId, int totalCardNum, int isChange, int starsNum) override;
    void OnFinishedLevel(int level, int wrongTimes, int consumePropCount) override;
    void PutPurchase(const PurchaseReport& purchase) override;
    void PutBuyError(const std::string& productId, int errorType) override;
    void PutUserTagChange() override;
    void LogCustomEvent(const std::string& eventName, const std::map<std::string, std::string>& params) override;
    void LogAppEvent(const std::string& eventName) override;
    void OnCompleteRegistration() override;
    void FirstReportPoint(FirstReport point) override;
    void PutFbBaseData() override;
    // In BQAnalyReport's method of the same name a true useLocal is written as overwriteType 2 and
    // a false one as 1.
    void PutOverwriteUseData(bool useLocal, const CloudUserSummary& cloud) override;
    void PutAppleAccountDelete(const std::string& gameId, const std::string& appleId, const std::string& server,
                               const std::string& client) override;
    void RelayFailedGet(const std::string& url) override;
    // ToReportRow below gives the ReportRow form of such a row, the form BQAnalyReport::Put
    // accepts. Being a separate static function, the conversion can be checked without sending
    // anything.
    void PutAdRow(const AdReportRow& row) override;
    bool IsInhour(int hours) override;
    // Returned by value, so the caller's copy stays unchanged whatever happens to the service
    // later. A vector of pairs keeps the groups in their given order and, unlike a map, does not
    // rule out two groups with one name.
    std::vector<std::pair<std::string, std::vector<EcpmEvent>>> EcpmEventGroups() override;
    // The pointer is for reading at once: copy the event if it must be kept, since the caller gets
    // no ownership and no promise about its lifetime.
    const EcpmEvent* FindEvent(const std::string& name) override;
    // The parameters arrive as finished JSON text, where AttributionEvent takes a map. Quoting and
    // escaping the values is thus the caller's work.
    void FirebaseEvent(const std::string& name, const std::string& jsonParams) override;
    void AttributionEvent(const std::string& name, const std::map<std::string, std::string>& params) override;
    void FacebookEvent(const std::string& name, double valueToSum) override;
    void AttributionAdRevenue(const std::string& monetizationNetwork, double revenue, const std::string& currency,
                              const std::map<std::string, std::string>& params) override;
    // The two maps have the same type, firebase first and attribution second. Exchanging them
    // compiles and sends each service the other's parameters.
    void LogCustomEventForNewUser(const std::string& name, const std::map<std::string, std::string>& firebase,
                                  const std::map<std::string, std::string>& attribution) override;
    void FinishedWatchRewardVideo() override;
    void FinishedWatchInterVideo() override;
    void LogOnce(const std::string& name) override;

    // The report row of an advert row; a common field whose property is unknown is written as null.
    static ReportRow ToReportRow(const AdReportRow& row);
    // The common field of a property ("VALUE_CURRENT_COIN"), or of a row key when the property is ""
    // ("leftCoin"); none when neither names one.
    struct CommonValue {
        // Tells which of the two value members counts: number when true, text when false. The
        // other one keeps its default and says nothing.
        bool isInt = false;
        int32_t number = 0;
        // Empty means that the field is known but has no value at present, as with
        // BQAnalyReport::VALUE_INSTALL_TIME before a time is stored. That differs from Common
        // returning nothing, which means that no such field exists.
        std::optional<std::string> text;
    };
    // Check the outer optional first, then isInt, and only then the inner text.
    static std::optional<CommonValue> Common(const std::string& key, const std::string& property);

private:
    // The only data member, of the type FindEvent points to. A pointer to it would last no longer
    // than the service, and a later write would change what an earlier caller sees through it.
    EcpmEvent found_;
};

}  // namespace lexora
