// The writers of the word level's rows and of the reward and purchase rows. Keys go in the order the
// tables' readers expect; every value is read when the row is written.
#include <algorithm>
#include <cmath>
#include <limits>

#include "analytics/BQAnalyReport.h"
#include "analytics/BQGetRewardReportData.h"
#include "events/butterfly/ButterflyApi.h"
#include "shop/ShopApi.h"
#include "word/WordGameApi.h"
#include "data/remote/NetResources.h"
#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "engine/DateTimeFormat.h"
#include "engine/Number.h"
#include "platform/NativeBridge.h"

namespace lexora {

namespace {

// Remote resources whose downloaded copy "LevelEntry" names.
constexpr int kStaticDb = 10;
// Cast to ResourceID in LocalResourceName, so the number has to stay equal to that enum's value
// for the resource.
constexpr int kCodeFix = 17;
// Takes the place of kStaticDb for users of group 2; see StaticDbInUse.
constexpr int kStaticDbB = 19;

// "table", then the identity in the order most tables carry it.
ReportRow Envelope(const char* table) {
    // The table name is given to the row first, then the two identity keys. Writers whose tables
    // order the identity differently, or leave out the group, build their ReportRow directly.
    ReportRow row(table);
    row.Set(BQAnalyReport::KEY_USER_ID, BQAnalyReport::VALUE_USER_ID)
        .Set(BQAnalyReport::KEY_USER_ID_GROUP, BQAnalyReport::VALUE_USER_ID_GROUP);
    return row;
}

// The name of the downloaded copy in use of a remote resource ("" while the packaged one is).
std::string LocalResourceName(int resource) { return NetResources::GetLocalResourceName(static_cast<ResourceID>(resource)); }

// A balance before a grant, kept within the row's 32 bits.
int32_t Difference(int a, int b) {
    // The subtraction is done in 64 bits because the 32-bit one could overflow, which is undefined
    // for signed integers. For example 500 - 200 gives 300, while 2147483647 - (-1) gives
    // 2147483648 and is then cut to 2147483647.
    const int64_t d = static_cast<int64_t>(a) - b;
    return static_cast<int32_t>(std::clamp<int64_t>(d, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Lets a caller name the scene itself, for instance a page that isn't the current scene; an empty
// name means the scene in force when the row is written.
std::string SceneOr(const std::string& sceneName) { return sceneName.empty() ? BQAnalyReport::VALUE_SCENE_NAME() : sceneName; }

}  // namespace

// Gives the text of one of the level's answers by its zero-based index, for the slowest-answer
// fields of PutLevelPass.
std::string BQAnalyReport::AnswerAt(int index) {
    const std::vector<std::string> answers = WordGameApi::Current().LevelAnswers();
    // An index out of range, or a level without answers, gives "", so the caller can still write
    // its key. The negative case is tested before the cast, which would turn -1 into a huge
    // unsigned number.
    if (index < 0 || static_cast<size_t>(index) >= answers.size()) return "";
    return answers[static_cast<size_t>(index)];
}

// Reports the level that is current at the call, together with the downloaded data and code in
// use, so that a level's later rows can be set against the resources it was started with.
void BQAnalyReport::PutLevelEnter() {
    ReportRow row = Envelope("LevelEntry");
    row.Set(KEY_APP_VERSION, VALUE_APP_VERSION())
        .Set("sceneName", VALUE_SCENE_NAME())
        .Set("levelNum", VALUE_CURRENT_PLAY_LEVEL())
        .Set(KEY_USER_TAG, VALUE_USER_TAG())
        .Set("levelVersion", VALUE_LEVEL_LANGUAGE())
        .Set("DailyDate", VALUE_DAILY_DATE())
        .Set("masterid", VALUE_CURRENT_PLAY_MASTER_LEVEL_ID())
        .Set("staticDb", StaticDbInUse())
        .Set("codeHotfix", CodeHotfixInUse());
    Put(std::move(row));
}

std::string BQAnalyReport::StaticDbInUse() {
    // The group decides which of the two databases is asked for. A user of group 2 who has a
    // downloaded copy of the other database still gets the name for kStaticDbB.
    return LocalResourceName(platform::NativeBridge::GetUserIDGroup() == 2 ? kStaticDbB : kStaticDb);
}

// Shared by the level entry row and the active user row, so both report the code resource in the
// same way.
std::string BQAnalyReport::CodeHotfixInUse() { return LocalResourceName(kCodeFix); }

// Takes no arguments: level, counters and balances are all read here. It therefore has to run
// while the passed level is still the current one and before its counters are reset.
void BQAnalyReport::PutLevelPass() {
    ReportRow row = Envelope("LevelPass");
    row.Set("sceneName", VALUE_SCENE_NAME())
        .Set("levelNum", VALUE_CURRENT_PLAY_LEVEL())
        .Set(KEY_USER_TAG, VALUE_USER_TAG())
        .Set("leftCoin", VALUE_CURRENT_COIN())
        .Set("leftHint1", VALUE_CURRENT_HINT1_COUNT())
        .Set("leftShuffle", VALUE_CURRENT_SHUFFLE_COUNT())
        .Set("leftHint2", VALUE_CURRENT_HINT2_COUNT())
        .Set(KEY_APP_VERSION, VALUE_APP_VERSION())
        .Set("DailyDate", VALUE_DAILY_DATE())
        .Set("playTimes", VALUE_PASS_LEVEL_COST_TIME())
        .Set("bonusWord", VALUE_FIND_BONUS_COUNT_IN_LEVEL())
        .Set("answerRight", VALUE_ANSWER_COUNT())
        .Set("shuffleAuto", VALUE_AUTO_SHUFFLE_TIMES())
        .Set("conjunction", VALUE_SWIPE_TIMES_SINCE_ENTER_LEVEL())
        .Set("shopClick", VALUE_SHOP_BUTTON_CLICK_TIMES());
    // The three slowest answers; places without a recorded time name answer 0 with time 0.
    auto [indexes, seconds] = WordGameApi::Current().Top3AnswerCostTime();
    // The word and time keys are paired by position with each other and with the two results
    // above, so the arrays must keep the same length and order.
    const char* words[] = {"WordMax1", "WordMax2", "WprdMax3"};
    const char* times[] = {"TimeMax1", "TimeMax2", "TimeMax3"};
    // Writes word, time, word, time, in that order. With indexes 4, 1, 0 and times 12, 7, 0 the
    // third word is answer 0's text with time 0; the zero time tells an unfilled place from a real
    // third. Both results must hold at least three entries.
    for (size_t i = 0; i < 3; ++i) row.Set(words[i], AnswerAt(indexes[i])).Set(times[i], seconds[i]);
    row.Set("AnswerThisTime", VALUE_FIND_ANSWER_COUNT_THIS_TIME())
        .Set("shopPop", VALUE_SHOP_AUTO_OPEN_TIMES())
        .Set("levelVersion", VALUE_LEVEL_LANGUAGE())
        .Set("masterid", VALUE_CURRENT_PLAY_MASTER_LEVEL_ID())
        .Set("leftBeehint", VALUE_CURRENT_BEE_COUNT())
        .Set("leftLimitItem", VALUE_LEFT_TIME_LIMIT_HINT1());
    Put(std::move(row));
}

void BQAnalyReport::PutGameSucceed() {
    // The table is called "Combo", unlike the method, and takes the group before the user id, so
    // Envelope doesn't fit here.
    ReportRow row("Combo");
    row.Set(KEY_USER_ID_GROUP, VALUE_USER_ID_GROUP)
        .Set(KEY_USER_ID, VALUE_USER_ID)
        .Set(KEY_APP_VERSION, VALUE_APP_VERSION())
        .Set("sceneName", VALUE_SCENE_NAME())
        .Set("levelNum", VALUE_CURRENT_PLAY_LEVEL())
        .Set(KEY_USER_TAG, VALUE_USER_TAG())
        .Set("maxCombo", VALUE_MAX_COMBO())
        .Set("comboInfo", VALUE_COMBO_INFO());
    Put(std::move(row));
}

// Both error fields are the constant text "1" in each row; what differs between rows is the level,
// the scene and the words found so far.
void BQAnalyReport::PutLevelError() {
    ReportRow row = Envelope("LevelError");
    row.Set(KEY_APP_VERSION, VALUE_APP_VERSION())
        .Set("levelNum", VALUE_CURRENT_PLAY_LEVEL())
        .Set("sceneName", VALUE_SCENE_NAME())
        .Set(KEY_USER_TAG, VALUE_USER_TAG())
        .Set("FoundWords", VALUE_FOUND_WORDS())
        .Set("ShuffleError", "1")
        .Set("InitialError", "1")
        .Set("levelVersion", VALUE_LEVEL_LANGUAGE())
        .Set("masterid", VALUE_CURRENT_PLAY_MASTER_LEVEL_ID());
    Put(std::move(row));
}

// The swiped word isn't a parameter. The found words are read at the call, so whether the row
// includes the swiped word depends on the call coming before or after it is recorded.
void BQAnalyReport::PutWordSwipe() {
    ReportRow row = Envelope("WordSwipe");
    row.Set(KEY_APP_VERSION, VALUE_APP_VERSION())
        .Set("sceneName", VALUE_SCENE_NAME())
        .Set("levelNum", VALUE_CURRENT_PLAY_LEVEL())
        .Set(KEY_USER_TAG, VALUE_USER_TAG())
        .Set("FoundAnswerBefore", VALUE_FOUND_WORDS())
        .Set("UnfoundAvailable", VALUE_CURRENT_FREE_ANSWERS())
        .Set("levelVersion", VALUE_LEVEL_LANGUAGE())
        .Set("masterid", VALUE_CURRENT_PLAY_MASTER_LEVEL_ID());
    Put(std::move(row));
}

// Reports a prop being used or coins being spent on one. The balances are read here, so they show
// the spending if the caller has already taken it off, and spendCoin is the caller's own figure.
void BQAnalyReport::PutPropConsume(const std::string& itemType, int spendCoin) {
    // One recount of the board serves every answer field of the row.
    WordGameApi& word = WordGameApi::Current();
    // These starting values are what the row reports when there is no board: an empty list and two
    // zeros.
    std::string unfound;
    int answerLeft = 0, answerOpposite = 0;
    // The board is asked for its answers inside this test alone, so a call made outside a level
    // still produces a row.
    if (word.HasBoard()) {
        const std::vector<std::string> answers = word.SwipeableAnswers();
        // Each answer is followed by "_", the last one too: CAT and ACT become "CAT_ACT_", and no
        // answers leave the text empty.
        for (const std::string& answer : answers) unfound += answer + "_";
        answerLeft = static_cast<int>(answers.size());
        // Counted separately from the list, since the row later splits answerLeft into this number
        // and the remainder.
        answerOpposite = word.ReverseAnswerKnowCount();
    }
    // Both hint names count as a hint; any other item type gets the real swipeable counts below.
    const bool hint = itemType == "hint11" || itemType == "hint1";
    ReportRow row = Envelope("HintConsumeNew");
    // With 5 swipeable answers of which 2 are reverse ones, a shuffle reports shuffleal 3 and
    // shuffleaos 2, and a hint reports 0 for both, while answerLeft stays 5 in either case. The
    // amount goes under spendBluecoin for "bluecoin" and otherwise under spendCoin, so a row has
    // one of these keys and not both. A level without a stage gives "" for answerstage.
    row.Set(KEY_APP_VERSION, VALUE_APP_VERSION())
        .Set("levelNum", VALUE_CURRENT_PLAY_LEVEL())
        .Set("sceneName", VALUE_SCENE_NAME())
        .Set(KEY_USER_TAG, VALUE_USER_TAG())
        .Set("hintType", itemType)
        .Set("leftCoin", VALUE_CURRENT_COIN())
        .Set("leftHint1", VALUE_CURRENT_HINT1_COUNT())
        .Set("leftShuffle", VALUE_CURRENT_SHUFFLE_COUNT())
        .Set("answerRight", VALUE_ANSWER_COUNT())
        .Set("answerFound", VALUE_ANSWER_FOUND_COUNT())
        .Set("answerLeft", answerLeft)
        .Set("answerOpposite", answerOpposite)
        .Set("endurance", VALUE_CONTINUOUS_SWIP_WRONG_TIMES())
        .Set(itemType == "bluecoin" ? "spendBluecoin" : "spendCoin", spendCoin)
        // A hint leaves the board as it is: its swipeable counts are reported as 0 whatever it holds.
        .Set("shuffleal", hint ? 0 : answerLeft - answerOpposite)
        .Set("shuffleaos", hint ? 0 : answerOpposite)
        .Set("answerstage", VALUE_LEVEL_STAGE().value_or(""))
        .Set("FoundBeforeShuffle", VALUE_FOUND_WORDS())
        .Set("UnfoundAvailable", unfound)
        .Set("leftHint2", VALUE_CURRENT_HINT2_COUNT())
        .Set("leftBeehint", VALUE_CURRENT_BEE_COUNT())
        .Set("leftBluecoin", VALUE_CURRENT_BLUECOIN_COUNT())
        .Set("leftLimitItem", VALUE_LEFT_TIME_LIMIT_HINT1());
    // The key is left out, not set to 0, when the guide answer isn't 1. The board is checked again
    // so that GuideAnswer isn't asked without one.
    if (word.HasBoard() && word.GuideAnswer() == 1) row.Set("Guideanswer", 1);
    // Both conditions are needed: the player can collect butterflies, and the level is a new main
    // level or a master level. A replayed level thus reports no butterfly event.
    const bool butterfly = ButterflyApi::Current().CollectableForPlayer() && CommonMethod::IsPlayNewMainLevelOrMasterLevel();
    // The event id key is written in both cases, with "" when butterflies don't count here. The
    // two combo numbers are sent as text, unlike maxCombo's place in the "Combo" row, which gets
    // its value directly.
    row.Set("levelVersion", VALUE_LEVEL_LANGUAGE())
        .Set("butterflyEventId1", butterfly ? VALUE_BUTTERFLY_ACTIVITY_ID() : "")
        .Set("combo1", std::to_string(VALUE_COMBO()))
        .Set("maxComboBefore1", std::to_string(VALUE_MAX_COMBO()));
    Put(std::move(row));
}

// The word comes from the caller, while the page is the position at which the dictionary was
// opened, read at the call.
void BQAnalyReport::PutBlackSpot(const std::string& blackSpotWord) {
    ReportRow row = Envelope("BlackSpot");
    row.Set(KEY_APP_VERSION, VALUE_APP_VERSION())
        .Set("sceneName", VALUE_SCENE_NAME())
        .Set("levelNum", VALUE_CURRENT_PLAY_LEVEL())
        .Set(KEY_USER_TAG, VALUE_USER_TAG())
        .Set("blackSpotPage", VALUE_OPEN_DICTIONARY_POSITION())
        .Set("blackSpotWord", blackSpotWord);
    Put(std::move(row));
}

std::string BQAnalyReport::SessionTimeText(engine::TimeSpan sinceInstall) {
    // Total seconds, not the seconds part of the span: one hour and 30 seconds gives 3630.
    return engine::Number::ToString(sinceInstall.TotalSeconds());
}

// The four counters are kept by the caller and written unchanged; this method neither reads nor
// resets them.
void BQAnalyReport::PutTestData(int pSwipeTimesSinceLogin, int pFindAnswerOrBonusCountSinceLogin, int pClickShopButtonTimesSinceLogin,
                                int pContinuousPassNewLevelCount) {
    ReportRow row = Envelope("TestData");
    // exitWay is the constant 1. sessionTime is measured from the install time to the present
    // server time, so it spans earlier sessions as well and must not be read as the length of this
    // one.
    row.Set(KEY_APP_VERSION, VALUE_APP_VERSION())
        .Set(KEY_USER_TAG, VALUE_USER_TAG())
        .Set("determineNum", pSwipeTimesSinceLogin)
        .Set("correctNum", pFindAnswerOrBonusCountSinceLogin)
        .Set("clickShopNum", pClickShopButtonTimesSinceLogin)
        .Set("exitWay", 1)
        .Set("sessionTime", SessionTimeText(GameManager::ServerTime() - INSTALL_TIME()))
        .Set("continuousLevelNum", pContinuousPassNewLevelCount);
    Put(std::move(row));
}

namespace {

// Common body of the two PutCoinConsumeNew overloads, so that both write the same keys in the same
// order. As a free function it has to name the class for its values and for Put. leftCoin is read
// here, whereas spendCoin is what the caller says was spent.
void PutCoinConsume(const std::string& consumeItem, int spendCoin, int levelNum, const std::string& sceneName) {
    ReportRow row = Envelope("CoinConsumeNew");
    row.Set(BQAnalyReport::KEY_APP_VERSION, BQAnalyReport::VALUE_APP_VERSION())
        .Set("levelNum", levelNum)
        .Set("sceneName", sceneName)
        .Set(BQAnalyReport::KEY_USER_TAG, BQAnalyReport::VALUE_USER_TAG())
        .Set("coinItem", consumeItem)
        .Set("leftCoin", BQAnalyReport::VALUE_CURRENT_COIN())
        .Set("spendCoin", spendCoin)
        .Set("masterid", BQAnalyReport::VALUE_CURRENT_PLAY_MASTER_LEVEL_ID());
    BQAnalyReport::Put(std::move(row));
}

}  // namespace

// This overload fixes the scene and takes the current level. An empty scene name falls back to the
// current scene.
void BQAnalyReport::PutCoinConsumeNew(const std::string& consumeItem, int spendCoin, const std::string& sceneName) {
    PutCoinConsume(consumeItem, spendCoin, VALUE_CURRENT_PLAY_LEVEL(), SceneOr(sceneName));
}

// This overload does the reverse: the caller's level with the current scene. The type of the third
// argument alone selects between the two, so an int there is a level.
void BQAnalyReport::PutCoinConsumeNew(const std::string& consumeItem, int spendCoin, int pLevel) {
    PutCoinConsume(consumeItem, spendCoin, pLevel, VALUE_SCENE_NAME());
}

// --- Rewards and purchases ------------------------------------------------------------------------------

void BQAnalyReport::PutGetreward_new(const BQGetRewardReportData& data) {
    // Checked before anything is built, so a grant marked as not to be reported costs no reads and
    // sends no row.
    if (!data.needReport) return;
    // The table is chosen by the data and not fixed here, so several reward tables can share this
    // set of keys.
    ReportRow row = Envelope(data.tableName.c_str());
    // The get fields are the caller's amounts; the left fields are read now and include the reward
    // if it was granted before the call. The festival coin is the exception: its remaining count
    // comes with the data, so the caller must fill in bingoTokenLeft itself.
    row.Set(KEY_APP_VERSION, VALUE_APP_VERSION())
        .Set("levelNum", VALUE_CURRENT_PLAY_LEVEL())
        .Set("sceneName", SceneOr(data.sceneName))
        .Set(KEY_USER_TAG, VALUE_USER_TAG())
        .Set("getCoin", data.getCoin)
        .Set("getHint1", data.getHint1)
        .Set("getHInt2", data.getHInt2)
        .Set("getShuffle", data.getShuffle)
        .Set("getBeehint", data.getBeehint)
        .Set("getBluecoin", data.getBluecoin)
        .Set("source", data.source)
        .Set("buyItem", data.buyItem)
        .Set("money", data.money)
        .Set("payType", data.payType)
        .Set("limitItem", data.limitItem)
        .Set("leftLimitItem", VALUE_LEFT_TIME_LIMIT_HINT1())
        .Set("leftCoin", VALUE_CURRENT_COIN())
        .Set("leftShuffle", VALUE_CURRENT_SHUFFLE_COUNT())
        .Set("leftHint1", VALUE_CURRENT_HINT1_COUNT())
        .Set("leftHint2", VALUE_CURRENT_HINT2_COUNT())
        .Set("leftBeehint", VALUE_CURRENT_BEE_COUNT())
        .Set("leftBluecoin", VALUE_CURRENT_BLUECOIN_COUNT())
        .Set("frameId", data.frameId)
        .Set("chipId", data.chipId)
        .Set("chipNum", data.chipNum)
        .Set("themeId", data.themeId)
        .Set("masterid", VALUE_CURRENT_PLAY_MASTER_LEVEL_ID())
        .Set("festivalCoinId", data.bingoTokenId)
        .Set("getFestivalCoin", data.getBingoToken)
        .Set("leftFestivalCoin", data.bingoTokenLeft)
        .Set("cardPack", data.cardPack)
        .Set("cardPackNum", data.cardPackNum);
    Put(std::move(row));
}

void BQAnalyReport::PutBuyError(const std::string& productID, int errorType) {
    // A short row with neither the group nor the level, so it doesn't start from Envelope.
    ReportRow row("UserBuyError");
    row.Set(KEY_USER_ID, VALUE_USER_ID).Set(KEY_APP_VERSION, VALUE_APP_VERSION()).Set("buyItem", productID).Set("errorType", errorType);
    Put(std::move(row));
}

// Whole days between the payment before this purchase and the last recorded payment. All times are
// passed in, so the result depends on nothing but the arguments.
int BQAnalyReport::PayDays(engine::DateTime beforeBuyLastTime, std::optional<engine::DateTime> lastPayTime, engine::DateTime now) {
    // Without a recorded payment, now takes its place and the days run up to the present.
    const double days = (lastPayTime.value_or(now) - beforeBuyLastTime).TotalDays();
    // Truncation goes toward zero: 2.9 days gives 2 and -0.5 gives 0. The clamp comes before the
    // cast because converting a double outside the int range is undefined.
    return static_cast<int>(std::clamp<double>(std::trunc(days), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The current balances are expected to include the purchase already, since the balances before it
// are worked out by subtraction. A caller passing balances from before the grant would make every
// left field too low by the amount bought.
void BQAnalyReport::PutUserBuyNew(const std::string& productId, const std::string& price, int addGoldNum, int addHintNum,
                                  int addShuffleNum, int addLeftHint2Num, engine::DateTime beforeBuyLastTime,
                                  const std::string& payType, const std::string& orderId, engine::DateTime orderCreateTime,
                                  const std::string& buyFrom, int currentGold, int currentHint1, int currentHint2, int currentShuffle,
                                  int orderType, DeliveryCallback responseCallback, const std::string& sceneName) {
    // Read once and kept as an optional, so that PayDays can tell a missing payment from a real
    // date.
    const std::optional<engine::DateTime> lastPay = ShopApi::Current().LastPayTime();
    ReportRow row = Envelope("UserBuyNew");
    // With 500 coins now and 200 bought, leftCoin is 300 and buyLeftCoin is 500; hints and
    // shuffles follow the same pattern. levelNum and buyLevel both hold the current level. The
    // order's creation time is formatted exactly as passed, with no zone added to the text.
    row.Set("levelNum", VALUE_CURRENT_PLAY_LEVEL())
        .Set("sceneName", SceneOr(sceneName))
        .Set("buyLevel", VALUE_CURRENT_PLAY_LEVEL())
        .Set("buyItem", productId)
        .Set(KEY_APP_VERSION, VALUE_APP_VERSION())
        .Set("userFirstType", VALUE_USER_INITIAL_TYPE())
        .Set(KEY_USER_TAG, VALUE_USER_TAG())
        .Set("money", price)
        .Set("leftCoin", Difference(currentGold, addGoldNum))
        .Set("leftHint1", Difference(currentHint1, addHintNum))
        .Set("leftShuffle", Difference(currentShuffle, addShuffleNum))
        .Set("buyLeftCoin", currentGold)
        .Set("buyLeftHint1", currentHint1)
        .Set("buyLeftShuffle", currentShuffle)
        .Set("installDays", VALUE_INSTALL_DAYS_COUNT())
        .Set("payDay", PayDays(beforeBuyLastTime, lastPay, GameManager::ServerTime()))
        .Set("payTimes", ShopApi::Current().PayTimes())
        .Set("payType", payType)
        .Set("order", orderId)
        .Set("orderType", orderType)
        .Set("orderCreateTime", engine::DateTimeFormat::Format(orderCreateTime, "yyyy-MM-dd HH:mm:ss"))
        .Set("leftHint2", Difference(currentHint2, addLeftHint2Num))
        .Set("buyleftHint2", currentHint2)
        .Set("buyFrom", buyFrom)
        .Set("fold", ShopApi::Current().IsShrink() ? 1 : 0)
        .Set("masterid", VALUE_CURRENT_PLAY_MASTER_LEVEL_ID());
    // The callback is handed over together with the row, and both are moved, so neither may be
    // used here afterwards.
    Put(std::move(row), std::move(responseCallback));
}

// pageaction is written as the caller's number with no check of its range. Pages outside a level
// pass their own scene name, or "" to take the current one.
void BQAnalyReport::PutPageshow(int pageaction, const std::string& page, const std::string& appRecommend,
                                const std::string& sceneName) {
    ReportRow row = Envelope("Pageshow");
    row.Set(KEY_APP_VERSION, VALUE_APP_VERSION())
        .Set("sceneName", SceneOr(sceneName))
        .Set("levelNum", VALUE_CURRENT_PLAY_LEVEL())
        .Set(KEY_USER_TAG, VALUE_USER_TAG())
        .Set("Pageaction", pageaction)
        .Set("pageName", page)
        .Set("appRecommend", appRecommend);
    Put(std::move(row));
}

void BQAnalyReport::PutMiniBpBasicOutput(const MiniBpReportValues& v) {
    // Pads to at least three characters and never shortens: 7 becomes "007", 42 becomes "042" and
    // 1234 stays "1234".
    auto padded = [](int n) {
        std::string text = std::to_string(n);
        return text.size() < 3 ? std::string(3 - text.size(), '0') + text : text;
    };
    ReportRow row("MiniBpBasicOutput");
    // The scene name is put together from the event and the stage, so event 12 at stage 3 gives
    // "miniBP-012-003". The same two numbers also go out unpadded as eventId and stageNum.
    row.Set("userid", VALUE_USER_ID)
        .Set("userIDGroup", VALUE_USER_ID_GROUP)
        .Set("version", VALUE_APP_VERSION())
        .Set("userType", VALUE_USER_TAG())
        .Set("levelVersion", VALUE_LEVEL_LANGUAGE())
        .Set("sceneName", "miniBP-" + padded(v.eventId) + "-" + padded(v.stageNum))
        .Set("levelNum", VALUE_CURRENT_PLAY_LEVEL())
        .Set("masterid", VALUE_CURRENT_PLAY_MASTER_LEVEL_ID())
        .Set("eventId", v.eventId)
        .Set("stageNum", v.stageNum)
        .Set("collectNum", v.collectNum)
        .Set("totalCollectNum", v.totalCollectNum)
        .Set("maxRewardUnlockStage", v.maxRewardUnlockStage)
        .Set("rewardClaimStage", v.rewardClaimStage)
        .Set("totalRewardClaimStage", v.totalRewardClaimStage)
        .Set("maxRewardClaimStage", v.maxRewardClaimStage)
        .Set("rewardClaimType", v.rewardClaimType);
    Put(std::move(row));
}

}  // namespace lexora
