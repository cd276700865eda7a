// Scoring: the line bonus by lines and streak, the board-clear bonus, streaks across rounds, and the
// base-data text of a saved game.
#include <gtest/gtest.h>

#include "BlockFixture.h"
#include "minigames/block/GameBaseData.h"

namespace lexora::block::testing {
namespace {

class ScoringTest : public BlockTest {
protected:
    ScoringTest() {
        host.board = &board;
        data.Init();
        // A filled cell, so that no placement clears the board unless a test empties it.
        board.Deserialize("1-0-0-0-0-0_63");
        EventDispatcher::AddEventListener(EventKey::E_ChangeCurrentScore, Callback<>::Make([this] { ++scoreEvents; }));
    }
    static EraseInfo Lines(int rows, int columns = 0) {
        EraseInfo info;
        info.eraseHorizontalLinesCount = rows;
        info.eraseVerticalLinesCount = columns;
        return info;
    }

    ChessboardData board;
    GameBaseData data{&host};
    int scoreEvents = 0;
};

TEST_F(ScoringTest, APlacementScoresItsCellsAndTheLineBonusOfItsStreak) {
    struct Case {
        int streakBefore;  // erasing placements of the running streak before this one
        int lines;
        int score;
    };
    const Case cases[] = {
        {0, 0, 4},   {0, 1, 14},  {0, 2, 24},   {1, 2, 44},  {2, 1, 34}, {1, 4, 484},
        {0, 6, 484},  // 480: the six-line first combo
        {0, 7, 14},   // seven or more lines as the first of a streak earn 10
        {0, 3, 64},  {0, 4, 124}, {0, 5, 244}, {3, 6, 964}, {1, 3, 124},
    };
    for (const Case& c : cases) {
        data.Reset();
        data.StreakTimes = c.streakBefore;
        data.CalculateScore(4, 2.5f, Lines(c.lines));
        EXPECT_EQ(data.CurrentScore(), c.score) << c.lines << " lines after a streak of " << c.streakBefore;
        EXPECT_EQ(data.AddScoreWhenErase, c.score - 4);
        EXPECT_EQ(data.ComboTimes, c.lines >= 2 ? c.lines : 0);
        EXPECT_EQ(data.StreakTimes, c.streakBefore + (c.lines > 0 ? 1 : 0));
    }
}

TEST_F(ScoringTest, ClearingTheBoardEarnsThreeHundredOnlyAboveTwoHundredPoints) {
    board.Reset();  // the placement left no filled cell
    for (auto [before, bonus] : {std::pair{201, 300}, {200, 0}, {0, 0}}) {
        data.Reset();
        data.SetCurrentScore(before);
        data.CalculateScore(4, 1, Lines(1));
        EXPECT_EQ(data.AddScoreWhenEraseAll, bonus) << before;
        EXPECT_EQ(data.CurrentScore(), before + 14 + bonus);
    }
}

TEST_F(ScoringTest, StreaksLiveWhileEveryRoundErasesAndCloseAtTheRoundAfterOneWithout) {
    data.StartNewRound();  // round 1: three erasing placements
    for (int i = 0; i < 3; ++i) data.CalculateScore(1, 1, Lines(1));
    EXPECT_EQ(data.StreakTimes, 3);
    EXPECT_EQ(data.LastStreakRound, 1);
    data.StartNewRound();  // round 2 erases nothing: the streak stays
    data.CalculateScore(1, 1, Lines(0));
    EXPECT_EQ(data.StreakTimes, 3);
    EXPECT_EQ(data.StreakCount, 0);
    data.StartNewRound();  // round 3 starts: the streak ends
    EXPECT_EQ(data.StreakTimes, 0);
    EXPECT_EQ(data.StreakCount, 1);
    EXPECT_EQ(data.StreakMaxTimes, 3);
    // A round start closes a streak of one as well; the end of a game only streaks of two or more.
    data.CalculateScore(1, 1, Lines(1));
    data.OnGameOver(GameModeType::Normal, false);
    EXPECT_EQ(data.StreakTimes, 1);
    data.StartNewRound();
    data.StartNewRound();
    EXPECT_EQ(data.StreakCount, 2);
    data.CalculateScore(1, 1, Lines(2));
    data.CalculateScore(1, 1, Lines(1));
    data.OnGameOver(GameModeType::Normal, true);
    EXPECT_EQ(data.StreakTimes, 0);
    EXPECT_EQ(data.StreakCount, 3);
    EXPECT_EQ(data.ComboCount, 1);
    EXPECT_EQ(data.ComboMaxTimes, 2);
}

TEST_F(ScoringTest, StartsStampNewGamesAndAlwaysDropTheStreak) {
    clock->SetUtcNow(engine::DateTime(2026, 3, 2, 9, 30, 0, 0, engine::DateTimeKind::Utc));
    data.StreakTimes = 4;
    data.OnStartGame(GameModeType::Normal, true, 1);
    EXPECT_EQ(data.LevelID, engine::Clock::LocalNow().Ticks());
    EXPECT_EQ(data.StreakTimes, 0);
    const int64_t id = data.LevelID;
    data.StreakTimes = 2;
    clock->Advance(60);
    data.OnStartGame(GameModeType::Normal, false, 1);
    EXPECT_EQ(data.LevelID, id);
    EXPECT_EQ(data.StreakTimes, 0);
    // Nothing starts a rebirth: the first deal leaves the count-down at -1.
    data.Reset();
    data.StartNewRound();
    EXPECT_EQ(data.ResidueRebirthRound, -1);
    EXPECT_FALSE(data.IsRebirthRound());
}

TEST_F(ScoringTest, TheBaseDataTextRoundTripsAndRefusesFifteenValuesWithoutTheTrailingComma) {
    data.LevelID = 638000000000000000;
    data.StartNewRound();
    data.CalculateScore(12, 1, Lines(0));
    EXPECT_EQ(data.Serialize(), "638000000000000000,12,0,0,1,0,0,0,0,0,0,0,-1,0,0,");
    data.CalculateScore(4, 1, Lines(2));
    const std::string text = data.Serialize();
    GameBaseData read(&host);
    read.RotateCount = 3;
    read.Deserialize(text);
    EXPECT_EQ(read.Serialize(), text);
    EXPECT_EQ(read.RotateCount, 0);
    EXPECT_EQ(read.CurrentScore(), 36);

    const int events = scoreEvents;
    read.Deserialize(text.substr(0, text.size() - 1));  // 15 values, 15 parts
    EXPECT_TRUE(log.Contains("GameBaseData.Deserialize: Invalid string 638000000000000000,36,"));
    EXPECT_EQ(read.CurrentScore(), 0);
    EXPECT_EQ(read.LevelID, 638000000000000000);  // kept by the reset
    read.Deserialize("x,12,zz,0,1,0,0,0,0,0,0,0,-1,0,0,");
    EXPECT_TRUE(log.Contains("SafeConverter.ToLong Failed! String: x"));
    EXPECT_TRUE(log.Contains("SafeConverter.ToInt Failed! String: zz"));
    EXPECT_EQ(read.CurrentScore(), 12);
    EXPECT_EQ(read.LevelID, 0);
    EXPECT_EQ(scoreEvents, events);  // read without the score event
}

}  // namespace
}  // namespace lexora::block::testing
