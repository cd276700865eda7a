// Report rows for the cloud data endpoint: one writer per table, the common fields the tables share, and
// the post of a row as the form field "row" to "<ReportHostUrl>bqdata-bquploadEnglish". A row that is
// not delivered goes to the relay (TransitCustomEvent), which keeps it in the data folder and posts it
// again; the newest rows of the run are also kept in memory for inspection.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/AnalyticsApi.h"
#include "analytics/ReportRow.h"
#include "app/core/ReportSink.h"
#include "engine/DateTime.h"

namespace lexora {

class BQGetRewardReportData;
class BingoGameData;
class BingoGameTempData;
struct ButterflyReportValues;
class PlayerPropTaskData;

class BQAnalyReport {
public:
    // The setting with the endpoint's host ("https://host/"): https, or http to this machine; without a
    // usable host no row is sent.
    static constexpr const char* HostSetting = "ReportHostUrl";
    static constexpr const char* UrlPath = "bqdata-bquploadEnglish";
    // The setting with the seconds a post may take (a request that hangs would hold the relay forever).
    static constexpr const char* TimeoutSetting = "ReportTimeoutSeconds";
    static constexpr int DefaultTimeoutSeconds = 30;
    // The settings of the exception rows: how many of one exception, and how many in all, a run sends.
    static constexpr const char* ExceptionRepeatSetting = "ExceptionReportRepeatLimit";
    static constexpr const char* ExceptionRunSetting = "ExceptionReportRunLimit";
    static constexpr int DefaultExceptionRepeatLimit = 3;
    static constexpr int DefaultExceptionRunLimit = 50;

    static constexpr const char* KEY_TABLE = "table";
    static constexpr const char* KEY_USER_ID = "userid";
    static constexpr const char* KEY_USER_ID_GROUP = "userIDGroup";
    static constexpr const char* KEY_APP_VERSION = "version";
    static constexpr const char* KEY_USER_TAG = "userType";
    static constexpr const char* KEY_LOADING_STAGE = "type";

    // How a post ended.
    enum class PostResult {
        Delivered,  // a status below 400
        Retry,      // a network error, 404, 408, 429 or a server error: worth posting again later
        Refused,    // any other 4xx: the endpoint will never take this row
        NotSent,    // no usable endpoint is set
    };
    // Called once, with true and the row, when the row has been delivered.
    using DeliveryCallback = std::function<void(bool, const ReportRow&)>;

    // A row as texts: its table and its values (also how a written row is kept for inspection).
    struct Row {
        std::string table;
        std::map<std::string, std::string> fields;
    };

    // --- Transport ---
    // The endpoint's address; "" when the host setting is missing or not https (or loopback http).
    static std::string Url();
    // Posts the row; callback after a delivery, pCallback once the attempt ends (delivered or not). A row
    // that may still be taken later goes to the relay with its callback; a refused row is dropped.
    static void Put(ReportRow row, DeliveryCallback callback = {}, std::function<void()> pCallback = {});
    // A row given as texts, in the order of their keys.
    static void Put(Row row);
    // One post of a row's wire text; done runs on the main thread (at once when nothing is sent).
    static void Post(const std::string& rowJson, std::function<void(PostResult)> done);
    static PostResult Classify(bool transferred, long status);
    // A GET of the address as it is; done(true) on status 200, done(false) on anything else.
    static void Get(const std::string& url, std::function<void(bool)> done);

    // --- Identity, read once when the application object is created ---
    static void LoadData();
    static inline std::string VALUE_USER_ID;
    static inline std::string VALUE_USER_ID_GROUP;
    static inline std::string VALUE_DEVICE_MODEL;
    static inline std::string VALUE_DEVICE_SYSTEM_LANGUAGE;
    static inline std::string VALUE_USER_COUNTRY;
    // The advertising id, once start-up has attached the identifiers with the player's consent; "" before.
    static std::string VALUE_AD_ID();
    // "User_A" for group 1, "User_B" otherwise.
    static std::string GroupText(int group);

    // --- Common fields, read when a row is written ---
    static std::optional<std::string> VALUE_INSTALL_TIME();
    // The install time ("yyyy-MM-dd HH:mm:ss"); 1970-01-01 when absent or unreadable.
    static engine::DateTime INSTALL_TIME();
    // Whole days from the install to the server time, plus 1.
    static int VALUE_INSTALL_DAYS_COUNT();
    static std::string VALUE_TIME();
    static std::string VALUE_APP_VERSION();
    static std::string VALUE_APP_ID();
    static std::string VALUE_DEVICE_SYSTEM_VERSION();
    static std::string VALUE_IDFA();
    static std::string VALUE_IDFV();
    static std::string VALUE_FIREBASE_ID();
    static std::string VALUE_GAME_USER_ID();
    static std::string VALUE_USER_TAG();
    static std::string VALUE_USER_INITIAL_TYPE();
    static int VALUE_IS_FB_LOGIN();
    static int VALUE_MAX_NORMAL_LEVEL_ID();
    static int VALUE_MASTER_LEVEL_INDEX();
    static int VALUE_CURRENT_PLAY_LEVEL();
    static int VALUE_CURRENT_PLAY_MASTER_LEVEL_ID();
    static std::string VALUE_SCENE_NAME();
    static int VALUE_CURRENT_COIN();
    static int VALUE_CURRENT_HINT1_COUNT();
    static int VALUE_CURRENT_HINT2_COUNT();
    static int VALUE_CURRENT_SHUFFLE_COUNT();
    static int VALUE_CURRENT_BEE_COUNT();
    static int VALUE_CURRENT_BLUECOIN_COUNT();
    static int VALUE_LEFT_TIME_LIMIT_HINT1();
    static std::string VALUE_LEVEL_LANGUAGE();
    static std::string VALUE_FOUND_WORDS();
    static int VALUE_ANSWER_COUNT();
    static int VALUE_ANSWER_FOUND_COUNT();
    static int VALUE_CURRENT_FREE_ANSWER_COUNT();
    static int VALUE_CURRENT_FREE_REVERSE_ANSWER_COUNT();
    static int VALUE_CURRENT_FREE_POSITIVE_ANSWER_COUNT();
    // Every answer the board can still be swiped for, as "(x,y) ->Right<-WORD", each followed by "_".
    static std::string VALUE_CURRENT_FREE_ANSWERS();
    // "Free" or "Line"; none without level data.
    static std::optional<std::string> VALUE_LEVEL_STAGE();
    static int VALUE_CONTINUOUS_SWIP_WRONG_TIMES();
    static int VALUE_OPEN_DICTIONARY_POSITION();
    static int VALUE_FIND_BONUS_COUNT_IN_LEVEL();
    static std::string VALUE_DAILY_DATE();
    static int VALUE_PASS_LEVEL_COST_TIME();
    static int VALUE_FIND_ANSWER_COUNT_THIS_TIME();
    static int VALUE_AUTO_SHUFFLE_TIMES();
    static int VALUE_SWIPE_TIMES_SINCE_ENTER_LEVEL();
    static int VALUE_SHOP_BUTTON_CLICK_TIMES();
    static int VALUE_SHOP_AUTO_OPEN_TIMES();
    static int VALUE_COMBO();
    static std::string VALUE_COMBO_INFO();
    static int VALUE_MAX_COMBO();
    static int VALUE_LOGIN_DAYS();
    static std::string VALUE_FB_ID();
    static std::string VALUE_APPSFLYER_ID();
    static int VALUE_THEME_MAIN_COUNT();
    static int VALUE_THEME_DAILY_COUNT();
    // The display names of the held daily themes, each followed by "_".
    static std::string VALUE_THEME_DAILY_NAMES();
    static int VALUE_CURRENT_BADGE_COUNT();
    static int VALUE_MISSION_LOGIN_DAYS();
    static int VALUE_CURRENT_BADGE_POINT_COUNT();
    static int VALUE_AD_VIDEO_WATCHED_COUNT_TODAY();
    static int VALUE_AD_INTER_WATCHED_COUNT_TODAY();
    static int VALUE_AD_INTER_NEW_WATCHED_COUNT_TODAY();
    static std::string VALUE_BUTTERFLY_ACTIVITY_ID();
    static std::string VALUE_BUTTERFLY_SCENE_ID();
    static int VALUE_TILE_GAME_LAST_CHECK_POINT();
    static int VALUE_TILE_GAME_MAX_LEVEL();
    static std::string VALUE_TILE_GAME_CHESSBOARD_ID();
    static int VALUE_TILE_GAME_CONTINUOUSNUM();
    // The tile activity's count of one of its props (19001 lives ... 19038 screw toolbox).
    static int TileGamePropCount(int itemId);
    static int VALUE_FESTIVAL_EVENT_ID();
    static int VALUE_FESTIVAL_COIN_ID();
    static int VALUE_FESTIVAL_COIN_LEFT();
    static int VALUE_TILE_GAME_EVENT_ID();
    static int VALUE_TILE_GAME_LEVEL_INDEX();
    static int VALUE_TILE_GAME_LEVEL_ID();
    static std::string LEVEL_TYPE();
    static std::string VALUE_MINING_REWARDCLAIMSTAUS();
    static int VALUE_MINING_CLAIMEDREWARDNUM();
    static int VALUE_MINING_MAXCLAIMEDREWARDSTAGE();

    // The texts behind the fields above, from their sources.
    // The scene name of a scene code; tile = (event id, level id), the other ids by code.
    static std::string SceneName(int sceneCode, int tileEventId, int tileLevelId, int festivalId, int miningActivityId,
                                 int collectionActivityId);
    static std::string FoundWordsText(const std::vector<std::string>& found);
    static std::string LevelTypeName(int playMode);
    // Over (unlocked, claimed) pairs: "1" or "0" per claimed flag joined with ","; the claimed count; the
    // 1-based place of the last claimed entry (0 when none).
    static std::string MiningClaimStatus(const std::vector<std::pair<bool, bool>>& claims);
    static int MiningClaimedCount(const std::vector<std::pair<bool, bool>>& claims);
    static int MiningMaxClaimedStage(const std::vector<std::pair<bool, bool>>& claims);
    static int InstallDays(engine::DateTime serverTime, engine::DateTime installTime);

    // --- Writers ---
    // "Loading": a stage of the app's start.
    static void PutLoading(const std::string& stage);
    // "vantor_log": an exception that reached the log (posted at once, never relayed); a message without
    // "Exception" sends nothing, and repeats of one exception stop at the configured limits.
    static void ReportException(const std::string& errortype, const std::string& errorlog);
    // A new run: the exception rows' counts start again, and a missing endpoint is logged again.
    static void ResetRunLimits();
    // "OverwriteData": which archive the player kept when the cloud copy and the device copy disagreed.
    using CloudUserBase = CloudUserSummary;
    static void PutOverwriteUseData(bool pUseLocal, const CloudUserBase& pUserBaseData);
    static void PutFeedback(int Step1, const std::string& Step2, int Step3);
    static void PutEmptyTable(const std::string& pTableName);
    // "id id " texts of the archive-choice row.
    static std::string IdListText(const std::vector<int>& ids);
    static std::vector<int> GetDailyCompleteLevels(const std::map<std::string, std::string>& dates);
    // The daily themes of the list, in its order; the held daily themes in ascending order.
    static std::vector<int> DailyThemes(const std::vector<int>& themes);
    static std::vector<int> GetLocalOwnedDailyThemeIDs();

    // --- Player, account and page rows ---
    // "UserActiveNEW": a start of the game, with the deep link that opened it.
    static void PutUserActiveNew(const std::string& deepLinkValue);
    // "BaseData": the install-attribution data stored in "AppsflyerCallBack"; nothing when it does not read.
    static void PutBaseData();
    // "InitialValue": the starting balances.
    static void PutInitialValue();
    // "FbBaseData": the social profile. Only whether each personal field is known is sent ("1" or "0"),
    // never its value.
    static void PutFbBaseData();
    static void PutUserTagChange();
    static void PutThemeSwitch(bool pIsSwitchByUser, const std::string& switchFrom, const std::string& switchTo);
    static void PutAppleAccountDelete(const std::string& gameId, const std::string& appleId, const std::string& server,
                                      const std::string& client);
    // The names of the downloaded static configuration and code patch in use ("" when none).
    static std::string StaticDbInUse();
    static std::string CodeHotfixInUse();

    // --- Rows of the word level in play (written by the board, the play page and the features that
    // spend coins; the callers decide whether the level counts) ---
    // "LevelEntry": a counted level entered, with the static data and code fixes in use.
    static void PutLevelEnter();
    // "LevelPass": a counted level won, with the counters of the level and its three slowest answers.
    static void PutLevelPass();
    // "Combo": a new main or endless level won, after the board has recorded its combos.
    static void PutGameSucceed();
    // "LevelError": the board could not be laid out again.
    static void PutLevelError();
    // "WordSwipe": the found answers and the answers still swipeable when the player leaves the level.
    static void PutWordSwipe();
    // "HintConsumeNew": a prop used, or a prop-like item spent, named by itemType ("hint11", "shuffle12",
    // "beehint", "bluecoin", ...), with the coins paid (0 for a free use).
    static void PutPropConsume(const std::string& itemType, int spendCoin);
    // "BlackSpot": the words looked up in the dictionary, joined with ",".
    static void PutBlackSpot(const std::string& blackSpotWord);
    // "TestData": the board's counters since the app started, written once per installation.
    static void PutTestData(int pSwipeTimesSinceLogin, int pFindAnswerOrBonusCountSinceLogin, int pClickShopButtonTimesSinceLogin,
                            int pContinuousPassNewLevelCount);
    // The seconds from the install to now as the real number of "TestData" ("12.5").
    static std::string SessionTimeText(engine::TimeSpan sinceInstall);
    // "CoinConsumeNew": coins spent on consumeItem, in the scene named (the current one when empty).
    static void PutCoinConsumeNew(const std::string& consumeItem, int spendCoin, const std::string& sceneName = "");
    // The same row for a given level number, in the current scene.
    static void PutCoinConsumeNew(const std::string& consumeItem, int spendCoin, int pLevel);
    // The answer of the running level at an index ("" outside the list).
    static std::string AnswerAt(int index);

    // --- Rewards and purchases ---
    // Posts one "getreward_new" row when the record is due (its counters, the player's balances, the
    // level and the scene); a record that is not due writes nothing.
    static void PutGetreward_new(const BQGetRewardReportData& data);
    // "UserBuyNew": a completed purchase, with the balances before (current - added) and after the grant;
    // responseCallback is the post's delivery callback.
    static void PutUserBuyNew(const std::string& productId, const std::string& price, int addGoldNum, int addHintNum,
                              int addShuffleNum, int addLeftHint2Num, engine::DateTime beforeBuyLastTime,
                              const std::string& payType, const std::string& orderId, engine::DateTime orderCreateTime,
                              const std::string& buyFrom, int currentGold, int currentHint1, int currentHint2, int currentShuffle,
                              int orderType, DeliveryCallback responseCallback, const std::string& sceneName);
    // "UserBuyError": a purchase that could not start or failed in the store (the store's failure reason,
    // or the shop's own error type).
    static void PutBuyError(const std::string& productID, int errorType);
    // Whole days from the previous payment to the last one (or to the server time when none is stored).
    static int PayDays(engine::DateTime beforeBuyLastTime, std::optional<engine::DateTime> lastPayTime, engine::DateTime now);

    // --- The tile activity's rows ---
    // "Tile_GetReward": items gained (scene, source, item type, id, count, coins spent).
    // The festival's rows (see AnalyticsApi); the scene name "festival-" + the id in at least 3 digits.
    static void PutBingoBoard(int eventTokenId, const BingoGameData& gameData, const BingoGameTempData& tempData,
                              const std::string& bingoBoardReward, int boardEventType, int tokenGet, int tokenSpend, int boardSize,
                              const std::string& thisSpinTimes);
    static void PutBingoGetReward(const std::string& rewardType, int rewardId, int rewardCount, const BingoGameData* gameData,
                                  const BingoGameTempData* tempData, int tokenId);
    static void PutFestivalTask(int pEventType, int pPlaceId, int pTaskId, int pProgressCount, int pTotalProgress, int tokenCount);
    static std::string FestivalSceneName(int festivalId);
    // The butterfly collection's rows (see AnalyticsApi).
    static void PutLevelCocoonOutput(int totalCocoonNum, int levelCfgCocoonCount, int isGuide, int leftCocoon);
    static void PutButterflyHatch(const ButterflyReportValues& scene, int butterflyId, int hatchCount, int consumeCocoon, int leftCocoon);
    static void PutButterflyMerge(const ButterflyReportValues& scene, int butterflyId, int fromLevel, int toLevel);
    static void PutButterflySceneUpgrade(const ButterflyReportValues& scene, int fromLevel, int toLevel);
    static void PutTileGetReward(const std::string& sceneName, const std::string& source, int RewardTypeId, int RewardId,
                                 int RewardCount, int spendCoin);
    // The same row for an advert's prop, written before the grant: the prop block counts it already.
    static void PutTileGetRewardForWatchAds(const std::string& sceneName, const std::string& source, int RewardTypeId,
                                            int RewardId, int RewardCount, int spendCoin);
    // "Tile_LevelEntry": a tile level started.
    static void PutTileLevelEntry(int isReplay);
    // "Tile_LevelPass": a tile level won; overrideLevelIndex picks a jam chain's board (-1: none, and a jam
    // row then has no board keys), overrideContinuousNum the wins in a row (-1: the activity's).
    static void PutTileLevelPass(int isReplay, int playTime, int playOnTimes, int clickNum, int overrideLevelIndex,
                                 int overrideContinuousNum);
    // "Tile_LevelLosePopup": a fail pop-up opened for the level pLevel.
    static void PutTileLevelLosePopup(int isReplay, int playTime, int pLevel, int clickNum, int leftTile);
    // "Tile_LevelChoose": the player's answer to a fail pop-up.
    static void PutTileLevelChoose(int isChooseReplay, int isReplay, int spendCoin, int pLevel);
    // "Tile_HintConsume": a tile prop used.
    static void PutTileHintConsume(int hintID);

    // --- The mining event's rows: a shared head, the table's own keys, a shared tail of the board's
    // counters and the reward boxes' state ---
    static void PutMiningLollipopOutput(int getType, int outputCount);
    // "miningStage" is the dug stage, or the next one (at most 5) when the dig finished it.
    static void PutMiningDigMine(int digMiningStage, int thisDigMineNum, int isValidMine, int isClaimCandy, int finishedStage);
    static void PutMiningClaimReward(int claimType, const std::string& rewardStage);
    // The portrait rows; an entry type other than 0 (the word game's event) leaves the entry keys out
    // (the tile activity's copy is not part of the game).
    static void PutPortraitBasicOutput(int pAcornNum, int pTotalPortraitNum, int porEnterType);
    static void PutPortraitPieceOutput(int pPickType, int pPortraitPieceID, int pIsNewPiece, int pIsNewPortrait, int pRepeatPieceNum,
                                       int pTotalPieceNum, int pTotalPortraitNum, int porEnterType);
    static void PutPortraitUse(int pPortraitID, int pChangeScene, bool isBuy, int porEnterType);

    // --- Achievements and badges, seasons and championships, the chest, the prop-consume task ---
    // "BadgeMissionEntry": the achievement list opened ("main" from its entry, "small" from the level).
    static void PutBadgeMissionEntry(const std::string& accessOption);
    // "BadgeFavorite": a favourite badge picked (newlyClaimed 1 when the pop-up opened by itself, 2 by the player).
    static void PutBadgeFavorite(int newlyClaimed, int switchFromId, const std::string& switchFromName, int switchToId,
                                 const std::string& switchToName);
    // "BadgeRewardClaim": a stage's reward claimed, or a medal added by a grant (-1 for the task fields).
    static void PutBadgeRewardClaim(int achievementID, const std::string& missionTitle, const std::string& accessName, int badgePointNum,
                                    const std::string& task, int curStage, int totalStage, int badgeId, int badgeCount, int progress,
                                    const std::string& source);
    // "BadgeProcessInGame": a task opened (percent 0) or first advanced (percent 1).
    static void PutBadgeProcessInGame(int achievementID, const std::string& missionTitle, int missionPercent, const std::string& task,
                                      int curStage, int totalStage, int progress);
    // "SeasonCrown": a crown season completed or crown points rewarded.
    static void PutSeasonCrown(int seasonId, int rankId, int winPoint, int leftWinPoint, int crown, int peakPoint, int leftPeakPoint);
    // "TournamentEnd": a championship's reward settled (type its championship type) or the weekly contest's
    // collected ("weeklycontest").
    static void PutTournamentEnd(int champId, int roomId, int rank, int score, const std::string& type);
    // "TournamentEnter": the weekly contest's join, successful (1) or not (0), with the reward place (1 to 3,
    // or 0) of the week left.
    static void PutTournamentEnter(int champId, int roomId, int isJoinSuccessful, int isReward, const std::string& type);
    // "SoloReward": the treasure chest's progress.
    static void PutSoloReward(int eventId, int stage, int processFull, int processDone);
    // "PropConsumeTask": the prop-consume task started, advanced or moved on; propNum and the item type of
    // its current configuration's prop.
    static void PutPropConsumeTask(const PlayerPropTaskData& task, int propNum, int propItemType);
    // "ButterflyName": a butterfly named on the rename pop-up (written whether or not a season runs).
    static void PutButterflyName(int butterflyId, const std::string& butterflyName, int lv3Num, int lv3NameNum);
    // The name of an item type ("Hint1", "BeeHint"); the number for one without a name.
    static std::string ItemTypeName(int itemType);
    static void PutCollectionEvent_GetCard(int themeId, int cardId, int totalCardNum, int isChange, int starsNum);

    // --- Pages ---
    // "Pageshow": a page or pop-up shown (action 1) or used (2 main action, 3 closed, 4 reward claimed);
    // an empty scene name stands for the current scene.
    static void PutPageshow(int pageaction, const std::string& page, const std::string& appRecommend = "",
                            const std::string& sceneName = "");

    // --- Mini pass ---
    // "MiniBpBasicOutput": tokens credited (claim type 0) or a stage claimed (1), with the pass's counters.
    static void PutMiniBpBasicOutput(const MiniBpReportValues& values);

    // --- Inspection ---
    // The newest 200 rows written in this run.
    static const std::deque<Row>& Rows();
    // The wire texts of those rows, in the same order.
    static const std::deque<std::string>& WireTexts();
    static std::vector<std::string> LoadingStages();
    static void Clear();
};

}  // namespace lexora
