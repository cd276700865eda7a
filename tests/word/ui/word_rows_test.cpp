// The report rows a word level writes: its entry, the props used, the win, the player leaving it and the
// one-time row of the installation, each with its keys in the order the table's readers expect.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayPageFixture.h"
#include "analytics/BQAnalyReport.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/GameObject.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "word/MapData.h"

namespace lexora::testing::word_rows_test {
namespace {

constexpr int kHint = 10002;

using Keys = std::vector<std::string>;

// Keeps the rows in the order they were written; the order of the names in tables plays no part.
// Text that does not parse is dropped without a message, so a malformed row shows up in a test as
// a missing one.
std::vector<ReportRow> Written(const std::vector<std::string>& tables) {
    std::vector<ReportRow> rows;
    for (const std::string& text : BQAnalyReport::WireTexts()) {
        std::optional<ReportRow> row = ReportRow::Parse(text);
        if (row && std::find(tables.begin(), tables.end(), row->Table()) != tables.end()) rows.push_back(*row);
    }
    return rows;
}

// Reduces rows to their table names, so that one comparison checks both how many rows there are
// and their order. The tests assert on it before they index into the rows.
std::vector<std::string> TablesOf(const std::vector<ReportRow>& rows) {
    std::vector<std::string> tables;
    for (const ReportRow& row : rows) tables.push_back(row.Table());
    return tables;
}

// Compared as a vector, so a key that moves fails just like one that is missing. This is the plain
// form of the row: PropRowsRecountTheBoardOnceAndLeaveHintsAtZero edits a copy of it for the
// bluecoin and guided cases.
const Keys kHintConsumeKeys = {"table",           "userid",         "userIDGroup", "version",     "levelNum",      "sceneName",
                               "userType",        "hintType",       "leftCoin",    "leftHint1",   "leftShuffle",   "answerRight",
                               "answerFound",     "answerLeft",     "answerOpposite", "endurance", "spendCoin",    "shuffleal",
                               "shuffleaos",      "answerstage",    "FoundBeforeShuffle", "UnfoundAvailable", "leftHint2", "leftBeehint",
                               "leftBluecoin",    "leftLimitItem",  "levelVersion", "butterflyEventId1", "combo1", "maxComboBefore1"};

class WordRowsTest : public PlayPageTest {
protected:
    PlayerData& Player() { return *DataManager::Player; }
    // AddProp takes a difference, not a total, so the current count is subtracted first: with 5
    // owned and n = 2 it adds -3.
    void Own(int id, int n) { Player().AddProp(id, n - Player().GetPropCount(id)); }
    // Taps through the input path at the item's own position instead of calling a handler, so the
    // page has to be open and settled before this is used.
    void TapProp(int id) {
        const engine::Vec3 at = Page()->GetPropItem(id)->RectTrans()->Position();
        Press(engine::Vec2(at.x, at.y));
        Release();
    }
};

TEST_F(WordRowsTest, LevelEntryAHintAndTheWinWriteTheirRowsInOrder) {
    // Cleared before the board starts, because the LevelEntry row is written during the start. The
    // other tests clear later and so leave that row out.
    BQAnalyReport::Clear();
    DataManager::Instance()->SetBool("GuideLevelsActive", false);
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    // Two are owned and one is spent by the tap, which gives the leftHint1 of 1 expected in the
    // LevelPass row.
    Own(kHint, 2);
    EventDispatcher::TriggerEvent<EventKey::E_RefreshPropsActiveState>();
    TapProp(kHint);
    Frames(30);
    // The same three cells are swiped twice and both answers count, so the remaining word has to
    // be in those cells by the second swipe. The 30 frames in between give the board time for
    // that.
    Swipe(0, 0, 2, 0);
    Frames(30);
    Swipe(0, 0, 2, 0);
    FinishWin();

    const std::vector<ReportRow> rows = Written({"LevelEntry", "HintConsumeNew", "Combo", "LevelPass"});
    ASSERT_EQ(TablesOf(rows), (std::vector<std::string>{"LevelEntry", "HintConsumeNew", "Combo", "LevelPass"}));
    EXPECT_EQ(rows[0].Keys(), (Keys{"table", "userid", "userIDGroup", "version", "sceneName", "levelNum", "userType", "levelVersion",
                                    "DailyDate", "masterid", "staticDb", "codeHotfix"}));
    EXPECT_EQ(rows[0].Json().at("levelNum"), 40001);
    EXPECT_EQ(rows[1].Keys(), kHintConsumeKeys);
    EXPECT_EQ(rows[1].Text("hintType"), "hint11");
    EXPECT_EQ(rows[2].Keys(), (Keys{"table", "userIDGroup", "userid", "version", "sceneName", "levelNum", "userType", "maxCombo",
                                    "comboInfo"}));
    const ReportRow& pass = rows[3];
    EXPECT_EQ(pass.Keys(), (Keys{"table",       "userid",     "userIDGroup", "sceneName",   "levelNum",   "userType",
                                 "leftCoin",    "leftHint1",  "leftShuffle", "leftHint2",   "version",    "DailyDate",
                                 "playTimes",   "bonusWord",  "answerRight", "shuffleAuto", "conjunction", "shopClick",
                                 "WordMax1",    "TimeMax1",   "WordMax2",    "TimeMax2",    "WprdMax3",   "TimeMax3",
                                 "AnswerThisTime", "shopPop", "levelVersion", "masterid",   "leftBeehint", "leftLimitItem"}));
    EXPECT_EQ(pass.Json().at("answerRight"), 2);
    EXPECT_EQ(pass.Json().at("leftHint1"), 1);
    // Two answers were timed: the third place names the level's first answer with time 0.
    EXPECT_EQ(pass.Text("WprdMax3"), "DOG");
    EXPECT_EQ(pass.Json().at("TimeMax3"), 0);
    // The test leaves open which of the two timed answers takes the first place, so either word
    // passes under either key.
    for (const char* key : {"WordMax1", "WordMax2"}) EXPECT_TRUE(pass.Text(key) == "DOG" || pass.Text(key) == "CAT") << key;
}

TEST_F(WordRowsTest, PropRowsRecountTheBoardOnceAndLeaveHintsAtZero) {
    // CAT reads to the right, DOG only backwards.
    StartBoard({"CAT", "GOD"}, {"DOG", "CAT"});
    SettleStart();
    struct Case {
        const char* type;
        int guide;
        // Hints expect 0 in both counts, the other types 1. Two shuffle rows in succession both
        // expect 1, so the counts must not add up from row to row.
        int shuffleal, shuffleaos;
    };
    const Case cases[] = {{"hint11", 0, 0, 0}, {"hint1", 0, 0, 0}, {"shuffle12", 0, 1, 1}, {"shuffle12", 1, 1, 1}, {"bluecoin", 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.guide ? " guided" : ""));
        BQAnalyReport::Clear();
        // Set for every case, also to 0, so the guided case does not leak into the bluecoin case
        // after it. The row has a Guideanswer key only when this is not 0.
        Board()->Guideanswer = c.guide;
        BQAnalyReport::PutPropConsume(c.type, 40);
        const std::vector<ReportRow> rows = Written({"HintConsumeNew"});
        ASSERT_EQ(rows.size(), 1u);
        const ReportRow& row = rows[0];
        Keys expected = kHintConsumeKeys;
        // Renamed in place, so spendBluecoin keeps the position of spendCoin. Both edits search
        // the list by key and rely on spendCoin and levelVersion being in it.
        if (std::string(c.type) == "bluecoin") *std::find(expected.begin(), expected.end(), "spendCoin") = "spendBluecoin";
        if (c.guide) expected.insert(std::find(expected.begin(), expected.end(), "levelVersion"), "Guideanswer");
        EXPECT_EQ(row.Keys(), expected);
        // The 40 passed to PutPropConsume, under the key that fits the type. Wrapping the literal
        // in std::string makes this compare the text and not two pointers.
        EXPECT_EQ(row.Json().at(c.type == std::string("bluecoin") ? "spendBluecoin" : "spendCoin"), 40);
        // No answer has been found yet, so both are left. One of them counts as opposite: DOG,
        // which the row GOD gives only from right to left.
        EXPECT_EQ(row.Json().at("answerLeft"), 2);
        EXPECT_EQ(row.Json().at("answerOpposite"), 1);
        EXPECT_EQ(row.Json().at("shuffleal"), c.shuffleal);
        EXPECT_EQ(row.Json().at("shuffleaos"), c.shuffleaos);
        EXPECT_EQ(row.Text("UnfoundAvailable"), BQAnalyReport::VALUE_CURRENT_FREE_ANSWERS());
        EXPECT_EQ(row.Text("combo1"), "0");
        // Pins the JSON type as well: the value is the string "0", not the number 0.
        EXPECT_TRUE(row.Json().at("combo1").is_string());
        if (c.guide) {
            EXPECT_EQ(row.Json().at("Guideanswer"), 1);
        }
    }
    // Answer places outside the level's list (a save of another layout) name no answer.
    EXPECT_EQ(BQAnalyReport::AnswerAt(0), "DOG");
    EXPECT_EQ(BQAnalyReport::AnswerAt(2), "");
    EXPECT_EQ(BQAnalyReport::AnswerAt(-1), "");

    // The dictionary row names where the board says the dictionary was opened from.
    BQAnalyReport::Clear();
    Board()->SetBlackSpotPage(3);
    BQAnalyReport::PutBlackSpot("CAT,DOG");
    const std::vector<ReportRow> spots = Written({"BlackSpot"});
    ASSERT_EQ(spots.size(), 1u);
    EXPECT_EQ(spots[0].Keys(), (Keys{"table", "userid", "userIDGroup", "version", "sceneName", "levelNum", "userType", "blackSpotPage",
                                     "blackSpotWord"}));
    EXPECT_EQ(spots[0].Json().at("blackSpotPage"), 3);
    EXPECT_EQ(spots[0].Text("blackSpotWord"), "CAT,DOG");
}

TEST_F(WordRowsTest, PausesWriteTheSwipeRowEachTimeAndTheTestDataRowOncePerInstallation) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    BQAnalyReport::Clear();
    // Four calls give three rows. The first pause writes WordSwipe and then TestData, the second
    // pause only WordSwipe, and the two resumes write neither.
    for (bool paused : {true, false, true, false}) Board()->OnApplicationPause(paused);
    std::vector<ReportRow> rows = Written({"WordSwipe", "TestData"});
    ASSERT_EQ(TablesOf(rows), (std::vector<std::string>{"WordSwipe", "TestData", "WordSwipe"}));
    EXPECT_EQ(rows[0].Keys(), (Keys{"table", "userid", "userIDGroup", "version", "sceneName", "levelNum", "userType",
                                    "FoundAnswerBefore", "UnfoundAvailable", "levelVersion", "masterid"}));
    const ReportRow& test = rows[1];
    EXPECT_EQ(test.Keys(), (Keys{"table", "userid", "userIDGroup", "version", "userType", "determineNum", "correctNum", "clickShopNum",
                                 "exitWay", "sessionTime", "continuousLevelNum"}));
    EXPECT_EQ(test.Json().at("determineNum"), GameController::DetermineNum);
    EXPECT_EQ(test.Json().at("exitWay"), 1);
    EXPECT_TRUE(test.Json().at("sessionTime").is_string());
    // This stored flag marks the one-time row as written. It is kept in the preferences, so it can
    // still hold the row back after the restart below, when a flag in memory would not do.
    EXPECT_TRUE(UPlayerPrefs::GetBool("BQOnlyOne"));

    // A later run of the same installation writes none.
    RestartGame();
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    BQAnalyReport::Clear();
    Board()->OnApplicationPause(true);
    EXPECT_EQ(TablesOf(Written({"WordSwipe", "TestData"})), (std::vector<std::string>{"WordSwipe"}));
    // The time span counts ticks of 100 ns, 10,000,000 to the second, so 15,000,000 ticks are 1.5
    // seconds.
    EXPECT_EQ(BQAnalyReport::SessionTimeText(engine::TimeSpan(15'000'000)), "1.5");
}

}  // namespace
}  // namespace lexora::testing::word_rows_test
