// Spins on fixture boards: a golden cell pays its tokens once with its rows, the last step of a
// festival's third board pays the goal line's reward and moves to the next board, a magnified press
// runs over into a new board with its spin numbers, a press is paid only when the hold covers it and
// mirrors each field to the cloud once, and the report rows' board layout ids.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsService.h"
#include "analytics/BQAnalyReport.h"
#include "events/festival/FestivalFixture.h"

namespace lexora::testing {
namespace {

class BingoSpinTest : public FestivalTest {
protected:
    BingoSpinTest() {
        Open(Row(7));
        game = Bingo().GameData();
    }

    // A 5x5 board on the diagonal (goal 11), the golden cell at (1,1), the winner level 11.
    void InsertDiagonalBoard(int id, int currentStep = 0) {
        BingoGameTempData board;
        board.Id = id;
        board.sizeType = 5;
        board.layout = "[[0,0,0,0,0,0],[0,0,0,0,0,0],[0,0,0,0,0,0],[0,0,0,0,0,0],[0,0,0,0,0,0],[0,0,0,0,0,0]]";
        board.stepLayoutId = 9;
        board.steps = "[[0,0],[1,1],[2,2],[3,3],[4,4]]";
        board.currentStep = currentStep;
        board.bingoType = static_cast<int>(BingoType::Cross);
        board.bingoParam = 0;
        board.rewardList = "[[1,0],[2,0],[3,0],[4,0],[5,0],[6,0],[7,0],[8,0],[9,0],[10,0],[11,0]]";
        board.specialPos = "[1,1]";
        board.cellType = 2;
        board.rewardLevel = 11;
        ASSERT_TRUE(Db().UpdateOrInsert(board));
    }

    int Coins() { return Player().GetBalance(); }

    std::shared_ptr<BingoGameData> game;
};

TEST_F(BingoSpinTest, AGoldenCellOnAFiveByFiveBoardPaysItsTokensOnceWithItsRows) {
    InsertDiagonalBoard(70001);
    Bingo().GainToken(kToken, 100);
    const int goldPay = BingoConfigManager::Instance()->GetBingoConstantInt(BingoConstantId::tokenReward_size5);
    ASSERT_GT(goldPay, 0);
    auto first = Bingo().SpinPress(1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FALSE(first[0].isSpecial);
    rows->rewards.clear();
    rows->boardTypes.clear();
    auto second = Bingo().SpinPress(1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(second[0].isSpecial);
    EXPECT_EQ(second[0].cell.row, 1);
    ASSERT_EQ(second[0].specialRewards.size(), 1u);
    EXPECT_EQ(second[0].specialRewards[0].Count, goldPay);
    EXPECT_EQ(Bingo().GetTokenHold(kToken), 100 - 20 + goldPay);
    EXPECT_EQ(rows->rewards, (std::vector<std::string>{"BingoGoldTile 80001 " + std::to_string(goldPay)}));
    EXPECT_EQ(rows->boardTypes, (std::vector<int>{2, 3}));
    EXPECT_NE(rows->boards.back().find("3 got " + std::to_string(goldPay) + " spent 0 size 5"), std::string::npos) << rows->boards.back();
    auto saved = Db().SelectTbyId<BingoGameTempData>(Value(70001));
    EXPECT_EQ(saved->currentStep, 2);
    EXPECT_EQ(saved->layout, "[[1,0,0,0,0,0],[0,2,0,0,0,0],[0,0,0,0,0,0],[0,0,0,0,0,0],[0,0,0,0,0,0],[0,0,0,0,0,0]]");
    // The golden cell is passed: the rest of the board pays no more tokens from it.
    for (int i = 0; i < 3; ++i) Bingo().SpinPress(1);
    size_t golden = 0;
    for (const auto& r : rows->rewards) golden += r.rfind("BingoGoldTile", 0) == 0;
    EXPECT_EQ(golden, 1u);
}

TEST_F(BingoSpinTest, TheLastStepOfTheThirdBoardPaysTheGoalLineAndMovesToTheNextBoard) {
    game->tempDataId = 70003;
    game->boardFinishRecord = 2;
    InsertDiagonalBoard(70003, 4);
    Bingo().GainToken(kToken, 10);
    const int coins = Coins();
    auto spins = Bingo().SpinPress(1);
    ASSERT_EQ(spins.size(), 1u);
    EXPECT_TRUE(spins[0].isFinal);
    ASSERT_FALSE(spins[0].finalRewards.empty());
    // Level 11 of size 5 in the packaged ladder: 800 coins and more.
    EXPECT_EQ(spins[0].finalRewards[0].Id, 10010);
    EXPECT_EQ(Coins(), coins + spins[0].finalRewards[0].Count);
    EXPECT_EQ(rows->rewards.front(), "BingoReward-2 10010 " + std::to_string(spins[0].finalRewards[0].Count));
    EXPECT_EQ(rows->boardTypes, (std::vector<int>{2, 4}));
    EXPECT_EQ(game->tempDataId, 70004);
    EXPECT_EQ(game->boardFinishRecord, 3);
    EXPECT_EQ(game->specialRewardRecord, 1) << "level 11 is the 5x5 special prize";
    EXPECT_EQ(Db().SelectTbyId<BingoGameData>(Value(7))->tempDataId, 70004);
}

TEST_F(BingoSpinTest, AMagnifiedPressRunsOverIntoANewBoard) {
    InsertDiagonalBoard(70001, 3);
    Bingo().GainToken(kToken, 30);
    auto spins = Bingo().SpinPress(3);
    ASSERT_EQ(spins.size(), 3u);
    EXPECT_TRUE(spins[1].isFinal);
    EXPECT_FALSE(spins[2].isFinal);
    std::vector<std::string> times;
    for (const auto& b : rows->boards) {
        const auto at = b.find(" times ");
        const std::string t = b.substr(at + 7, b.find(" board ") - at - 7);
        if (b[0] == '2') times.push_back(t);
    }
    EXPECT_EQ(times, (std::vector<std::string>{"1/3", "2/3", "3/3"}));
    // Board 2 of the packaged order (3, 3, 4, 4, 5) is built for the third spin and reported as made.
    EXPECT_NE(std::find(rows->boardTypes.begin(), rows->boardTypes.end(), 1), rows->boardTypes.end());
    auto next = Db().SelectTbyId<BingoGameTempData>(Value(70002));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->sizeType, 3);
    EXPECT_EQ(next->currentStep, 1);
    int golden = 0;  // the new board's golden cell may be its first step
    for (const auto& spin : spins) {
        for (const auto& item : spin.specialRewards) golden += item.Count;
    }
    EXPECT_EQ(Bingo().GetTokenHold(kToken), golden);
    EXPECT_EQ(Bingo().GetTotalSpinCount(), 3);
}

TEST_F(BingoSpinTest, APressIsPaidOnlyInFullAndMirrorsEachFieldOnceAfterItsCommit) {
    InsertDiagonalBoard(70001);
    Bingo().GainToken(kToken, 25);
    cloud.clear();
    EXPECT_TRUE(Bingo().SpinPress(3).empty()) << "30 tokens for three spins, 25 held";
    EXPECT_EQ(Bingo().GetTokenHold(kToken), 25);
    EXPECT_TRUE(cloud.empty());
    auto spins = Bingo().SpinPress(2);
    ASSERT_EQ(spins.size(), 2u);
    EXPECT_EQ(CloudCount("BingoGameTempDatas/70001/currentStep"), 1u);
    EXPECT_EQ(CloudCount("BingoGameTempDatas/70001/layout"), 1u);
    EXPECT_EQ(CloudCount("FestivalId_7/totalSpinCount"), 1u);
    EXPECT_EQ(CloudCount("FestivalId_7/tokenHold"), 1u);
    for (const auto& u : cloud) {
        if (u.path.find("currentStep") != std::string::npos) { EXPECT_EQ(u.value, 2) << "the press's last value"; }
    }
}

TEST_F(BingoSpinTest, TheBoardRowCarriesALayoutIdOneAboveTheRewardRow) {
    AnalyticsApi::Install(std::make_shared<AnalyticsService>());
    BQAnalyReport::Clear();
    InsertDiagonalBoard(70001, 1);
    Bingo().GainToken(kToken, 10);
    ASSERT_EQ(Bingo().SpinPress(1).size(), 1u);
    int boardLayout = -1, rewardLayout = -1;
    for (const std::string& wire : BQAnalyReport::WireTexts()) {
        const auto row = nlohmann::json::parse(wire, nullptr, false);
        if (!row.is_object()) continue;
        if (row.value("table", "") == "BingoBoard" && row.value("boardEventType", 0) == 2) {
            boardLayout = row.value("boardLayoutId", -1);
            EXPECT_EQ(row.value("sceneName", ""), "festival-007");
            EXPECT_EQ(row.value("thisSpinTimes", ""), "1/1");
            EXPECT_EQ(row.value("leftFestivalCoin", -1), 20) << "the golden tokens already held";
        }
        if (row.value("table", "") == "Bingo_GetReward") rewardLayout = row.value("boardLayoutId", -1);
    }
    EXPECT_EQ(boardLayout, 10);
    EXPECT_EQ(rewardLayout, 9);
    BQAnalyReport::Clear();
}

}  // namespace
}  // namespace lexora::testing
