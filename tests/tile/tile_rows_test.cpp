// The tile activity's six report tables: their head, the jam rule for the board keys, the prop block,
// the tail, and the values of the writers' callers.
#include <gtest/gtest.h>

#include <map>

#include "analytics/BQAnalyReport.h"
#include "analytics/ReportRow.h"
#include "tile/TileApi.h"
#include "tile/TileFixture.h"

namespace lexora::testing {
namespace {

// The tile activity as the rows read it, answering what the test sets.
struct ScriptedTileState : TileApi::Absent {
    int EventId() override { return eventId; }
    int PlayingLevelIndex() override { return level; }
    int LevelId() override { return 0; }
    int PlayMode() override { return mode; }
    int CheckLevelIndex() override { return 5; }
    int MaxReachLevelIndex() override { return 8; }
    std::string ChessboardId() override { return board; }
    int ContinuousNum() override { return 2; }
    // The count check comes first because operator[] would insert a zero entry for an unknown id.
    // An id missing from the map answers 0, and the map stays as the test set it.
    int PropCount(int id) override { return props.count(id) ? props[id] : 0; }
    bool IsRepeatPlay() override { return repeat; }
    int ChainPosition() override { return chain; }

    int eventId = 160, level = 7, mode = 0, chain = 0;
    bool repeat = false;
    std::string board = "1003";
    std::map<int, int> props = {{19001, 3}, {19002, 3}, {19037, 1}};
};

class TileRowsTest : public TileHubTest {
protected:
    // Members are initialised before the constructor body runs, so state already exists here and
    // can be installed.
    TileRowsTest() { TileApi::Install(state); }

    // Parses the newest row written. A row must have been put first, since back() on an empty list
    // is undefined. A text that fails to parse records a failure and yields a placeholder row, so
    // the test carries on instead of dereferencing nothing.
    ReportRow Last() {
        auto row = ReportRow::Parse(BQAnalyReport::WireTexts().back());
        EXPECT_TRUE(row);
        return row ? *row : ReportRow("none");
    }

    std::shared_ptr<ScriptedTileState> state = std::make_shared<ScriptedTileState>();
    // These references alias the installed state, so a plain assignment such as mode = 5 changes
    // what the next row reads. They must stay declared after state, because members are
    // initialised in declaration order.
    int& eventId = state->eventId;
    int& level = state->level;
    int& mode = state->mode;
    int& chain = state->chain;
    bool& repeat = state->repeat;
    std::string& board = state->board;
    std::map<int, int>& props = state->props;
};

TEST_F(TileRowsTest, EveryRowHasTheHeadThePropBlockAndTheTail) {
    BQAnalyReport::PutTileLevelEntry(0);
    const ReportRow row = Last();
    const std::vector<std::string> expected = {
        "table", "userIDGroup", "userid", "version", "userType", "eventId", "levelType", "levelNum", "levelId", "chapter",
        "continuousNum", "isReplay", "leftCoin", "leftTileRecall", "leftTileMagnet", "leftTileShuffle", "leftTileRay",
        "leftTileFreezer", "leftTileBlitz", "leftTileRecallNew", "leftTileMagnetNew", "leftTileHint", "leftTile3dMagnet",
        "leftTile3dRecall", "leftTile3dShuffle", "leftTile3dFreezer", "leftBlockRotate", "leftBlockShuffle", "leftBlockClear",
        "leftJam3dRecall", "leftJam3dShuffle", "leftJam3dCheckroom", "leftScrewHole", "leftScrewHammer", "leftScrewToolbox",
        "LeftLife", "LastCheckPointLevel", "MaxReachLevel", "TileNew_LevelConfig_Id"};
    // Compares whole vectors, so a missing, extra or reordered key fails.
    EXPECT_EQ(row.Keys(), expected);
    EXPECT_EQ(row.Text("table"), "Tile_LevelEntry");
    EXPECT_EQ(row.Text("eventId"), "160");
    EXPECT_EQ(row.Text("levelType"), "Tile");
    EXPECT_EQ(row.Text("levelNum"), "7");
    // The id comes from the board text "1003", not from LevelId(), which answers 0 here.
    EXPECT_EQ(row.Text("levelId"), "1003");
    EXPECT_EQ(row.Text("chapter"), "1");
    EXPECT_EQ(row.Text("leftTileRecall"), "3");
    EXPECT_EQ(row.Text("leftScrewHammer"), "1");
    EXPECT_EQ(row.Text("LeftLife"), "3");
    EXPECT_EQ(row.Text("LastCheckPointLevel"), "5");
    EXPECT_EQ(row.Text("MaxReachLevel"), "8");
    EXPECT_EQ(row.Text("TileNew_LevelConfig_Id"), "0");
    // Text() gives strings for both kinds of value, so the JSON types are checked separately: the
    // level number is an integer, the level id a string.
    EXPECT_TRUE(row.Json()["levelNum"].is_number_integer());
    EXPECT_TRUE(row.Json()["levelId"].is_string());
}

TEST_F(TileRowsTest, FlipModeReadsTheReplayFromTheLevel) {
    struct Case {
        int mode;
        bool repeat;
        int passed;
        std::string written;
    };
    // In mode 1 the repeat flag decides and the passed value is ignored: true with 0 writes "1",
    // false with 1 writes "0". In modes 0 and 2 the passed value is written as it is, so 3 gives
    // "3" even with the flag set.
    for (const Case& c : {Case{1, true, 0, "1"}, Case{1, false, 1, "0"}, Case{0, true, 3, "3"}, Case{2, false, 1, "1"}}) {
        mode = c.mode;
        repeat = c.repeat;
        BQAnalyReport::PutTileLevelChoose(2, c.passed, 100, 4);
        EXPECT_EQ(Last().Text("isReplay"), c.written) << c.mode << " " << c.passed;
        // The level is the caller's 4, not the state's 7.
        EXPECT_EQ(Last().Text("levelNum"), "4");
    }
}

TEST_F(TileRowsTest, TheJamRuleNamesTheBoardOfTheChainReached) {
    mode = 5;
    // The trailing comma adds no fourth board: there are three, at positions 0 to 2.
    board = "15,12,20,";
    struct Case {
        int reached;
        std::string levelId, chapter;
    };
    // The position is clamped to the boards and the chapter is the clamped position plus one.
    // Position 1 gives "12" and chapter 2, 3 and 7 both give the last board "20" and chapter 3,
    // and -2 gives the first.
    for (const Case& c : {Case{0, "15", "1"}, Case{1, "12", "2"}, Case{3, "20", "3"}, Case{7, "20", "3"}, Case{-2, "15", "1"}}) {
        chain = c.reached;
        BQAnalyReport::PutTileHintConsume(19027);
        EXPECT_EQ(Last().Text("levelId"), c.levelId) << c.reached;
        EXPECT_EQ(Last().Text("chapter"), c.chapter) << c.reached;
    }
    // "Tile_LevelPass" of a jam level: the board the caller names, or no board keys at all.
    BQAnalyReport::PutTileLevelPass(0, 61, 2, 40, 1, -1);
    // The chain is still -2 from the loop, which would name "15", so "12" shows that the caller's
    // index 1 wins. The last argument, -1, falls back to the state's continuous number, 2.
    EXPECT_EQ(Last().Text("levelId"), "12");
    EXPECT_EQ(Last().Text("chapter"), "2");
    EXPECT_EQ(Last().Text("continuousNum"), "2");
    BQAnalyReport::PutTileLevelPass(0, 61, 2, 40, -1, 9);
    // A board index of -1 drops both keys, while the 9 replaces the state's continuous number.
    EXPECT_FALSE(Last().Has("levelId"));
    EXPECT_FALSE(Last().Has("chapter"));
    EXPECT_EQ(Last().Text("continuousNum"), "9");
    // The success page's rewards carry the whole board; an empty board gives "" and chapter 1.
    BQAnalyReport::PutTileGetReward("TileGameSuccess", "TileLevel", 1, 10010, 20, 0);
    EXPECT_EQ(Last().Text("levelId"), "15,12,20,");
    board = "";
    BQAnalyReport::PutTileGetReward("Tile_LevelMap", "TileCheckPoint_5", 19, 19002, 1, 0);
    EXPECT_EQ(Last().Text("levelId"), "");
    EXPECT_EQ(Last().Text("chapter"), "1");
}

TEST_F(TileRowsTest, AWatchedAdvertsRowCountsThePropBeforeItIsGranted) {
    BQAnalyReport::PutTileGetRewardForWatchAds("Tile_Level", "TileAdHint", 19, 19002, 1, 0);
    ReportRow row = Last();
    // The state still holds 3 of prop 19002; the row adds the 1 being granted. Props not granted
    // keep their counts, and one absent from the map reads 0.
    EXPECT_EQ(row.Text("leftTileRecall"), "4");
    EXPECT_EQ(row.Text("leftScrewHammer"), "1");
    EXPECT_EQ(row.Text("leftTileMagnet"), "0");
    EXPECT_EQ(row.Text("LeftLife"), "3");
    BQAnalyReport::PutTileGetRewardForWatchAds("Tile_Level", "TileAdHint", 18, 19001, 1, 0);
    EXPECT_EQ(Last().Text("LeftLife"), "3") << "hearts are not raised";
    // The refill page's row.
    BQAnalyReport::PutTileGetReward("Tile_LevelMap", "TileCoinLife", 18, 19001, 5, 1000);
    row = Last();
    EXPECT_EQ(row.Text("sceneName"), "Tile_LevelMap");
    EXPECT_EQ(row.Text("source"), "TileCoinLife");
    EXPECT_EQ(row.Text("RewardTypeId"), "18");
    EXPECT_EQ(row.Text("RewardCount"), "5");
    EXPECT_EQ(row.Text("spendCoin"), "1000");
    BQAnalyReport::PutTileLevelLosePopup(1, 30, 6, 12, 9);
    row = Last();
    // Here too the level is the argument, 6, while the state says 7.
    EXPECT_EQ(row.Text("levelNum"), "6");
    EXPECT_EQ(row.Text("leftTile"), "9");
    // This table's own key comes last in the row.
    EXPECT_EQ(row.Keys().back(), "leftTile");
}

}  // namespace
}  // namespace lexora::testing
