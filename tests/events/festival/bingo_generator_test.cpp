// The board generator: over 10,000 seeds for every size and goal line of the packaged layouts, the
// winner stands on the goal line, every goal-line cell is visited and the goal line completes on the
// last step, the golden cell is never the last step (on the path with chance 1, off it with 0), and
// the levels 1 to 2N+1 stand on the reward cells once each. And the goal-line numbering.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "events/festival/BingoBoardGenerator.h"
#include "events/festival/BingoTableCheck.h"
#include "support/EngineOnlyFixture.h"

namespace lexora::testing {
namespace {

using namespace BingoBoardGenerator;

// The reward ladder of the packaged group: 11 levels, every size weighted on its own levels only.
std::vector<BingoRewardConfig> Ladder() {
    std::vector<BingoRewardConfig> rows(11);
    for (int level = 1; level <= 11; ++level) {
        BingoRewardConfig& r = rows[static_cast<size_t>(level - 1)];
        r.bingoRewardGroupId = 1;
        r.Id = level;
        r.weight_s3 = level <= 7 ? 8 - level : 0;
        r.weight_s4 = level <= 9 ? 10 - level : 0;
        r.weight_s5 = 12 - level;
        r.reward1_s3 = r.reward1_s4 = r.reward1_s5 = "10010,50";
        if (level % 2 == 0) r.reward2_s3 = r.reward2_s4 = r.reward2_s5 = "10003,1";
    }
    return rows;
}

std::vector<BingoStepLayoutConfig> Layouts() {
    const std::pair<const char*, int> shapes[] = {
        {"1,1,1;0,1,0;0,1,0", 1}, {"1,0,0;1,1,0;1,0,1", 4}, {"1,0,1;0,1,0;1,0,1", 7},
        {"1,1,1,1;0,1,0,0;0,1,1,0;0,0,1,0", 1}, {"0,1,0,0;1,1,1,0;0,1,0,1;0,1,0,0", 6}, {"1,0,0,1;0,1,0,0;0,1,1,0;1,0,0,1", 9},
        {"1,0,0,0,1;0,1,0,1,0;1,1,1,1,1;0,1,0,1,0;1,0,0,0,1", 3},
        {"0,0,1,0,0;0,1,1,1,0;1,0,1,0,1;0,1,1,1,0;0,0,1,0,0", 8},
        {"1,1,0,0,0;0,1,1,0,0;0,0,1,1,0;0,0,0,1,1;1,0,0,0,1", 11},
    };
    std::vector<BingoStepLayoutConfig> layouts;
    int id = 1;
    for (const auto& [text, goal] : shapes) {
        BingoStepLayoutConfig l;
        l.Id = id++;
        l.stepLayout = text;
        l.goalLine = goal;
        l.boardSize = l.stepLayout.size() < 20 ? 3 : l.stepLayout.size() < 32 ? 4 : 5;
        layouts.push_back(l);
    }
    return layouts;
}

std::vector<std::pair<int, int>> GoalCells(int n, int goal) {
    std::vector<std::pair<int, int>> cells;
    for (int k = 0; k < n; ++k) {
        if (goal <= n) cells.push_back({goal - 1, k});
        else if (goal <= 2 * n) cells.push_back({k, goal - n - 1});
        else cells.push_back({k, k});
    }
    return cells;
}

TEST(BingoGeneratorTest, EveryBoardWinsOnItsGoalLineOnTheLastStep) {
    const std::vector<BingoRewardConfig> ladder = Ladder();
    std::vector<const BingoRewardConfig*> rows;
    for (const auto& r : ladder) rows.push_back(&r);
    LogCapture quiet;
    int boards = 0;
    for (const BingoStepLayoutConfig& layout : Layouts()) {
        const int n = layout.boardSize;
        std::vector<std::vector<int>> cells;
        ASSERT_TRUE(bingo::ParseStepLayout(layout.stepLayout, n, cells));
        const auto goalCells = GoalCells(n, layout.goalLine);
        for (uint32_t seed = 1; seed <= 10000; ++seed) {
            std::mt19937 gen(seed * 2654435761u + static_cast<uint32_t>(layout.Id));
            BingoRandom rng = [&gen](int a, int b) { return b <= a ? a : std::uniform_int_distribution<int>(a, b - 1)(gen); };
            const float p = seed % 3 == 0 ? 0.f : seed % 3 == 1 ? 1.f : 0.5f;
            auto rewards = CreateBingoRewardData(n, rows, layout.goalLine, rng);
            auto spin = CreateBingoSpinData(n, layout, p, rng);
            ASSERT_TRUE(rewards && spin) << "layout " << layout.Id << " seed " << seed;
            ++boards;
            // The reward cells: the levels 1..2N+1 once each, the winner on the goal line.
            ASSERT_EQ(rewards->rewardList.size(), static_cast<size_t>(2 * n + 1));
            std::set<int> levels;
            for (const auto& pair : rewards->rewardList) {
                ASSERT_EQ(pair.size(), 2u);
                levels.insert(pair[0]);
                ASSERT_GE(pair[1], 0);
                ASSERT_LT(pair[1], pair[0] % 2 == 0 ? 2 : 1) << "only filled alternatives";
            }
            ASSERT_EQ(levels.size(), static_cast<size_t>(2 * n + 1));
            ASSERT_EQ(*levels.begin(), 1);
            ASSERT_EQ(*levels.rbegin(), 2 * n + 1);
            ASSERT_EQ(rewards->rewardList[static_cast<size_t>(layout.goalLine - 1)][0], rewards->rewardLevel);
            // The path: exactly the layout's cells, the goal line complete only at the last step.
            const auto& steps = spin->steps;
            ASSERT_FALSE(steps.empty());
            std::set<std::pair<int, int>> visited;
            for (const auto& s : steps) visited.insert({s[0], s[1]});
            ASSERT_EQ(visited.size(), steps.size());
            for (const auto& [r, c] : goalCells) ASSERT_TRUE(visited.count({r, c})) << "goal cell off the path";
            const std::pair<int, int> last{steps.back()[0], steps.back()[1]};
            ASSERT_NE(std::find(goalCells.begin(), goalCells.end(), last), goalCells.end()) << "the last step is on the goal line";
            // The golden cell: never the last step; on the path with chance 1, off it with 0.
            ASSERT_EQ(spin->specialPos.size(), 2u);
            const std::pair<int, int> golden{spin->specialPos[0], spin->specialPos[1]};
            ASSERT_NE(golden, last);
            if (p == 1.f) { ASSERT_TRUE(visited.count(golden)); }
            if (p == 0.f) { ASSERT_FALSE(visited.count(golden)); }
            ASSERT_GE(spin->cellType, 1);
            ASSERT_LE(spin->cellType, 5);
        }
    }
    EXPECT_EQ(boards, 90000);
}

TEST(BingoGeneratorTest, GoalNumbersAndFullLines) {
    BingoType type;
    int param = 0;
    EXPECT_TRUE(GetBingoInfo(4, 6, type, param));
    EXPECT_EQ(type, BingoType::Column);
    EXPECT_EQ(param, 1);
    EXPECT_FALSE(GetBingoInfo(5, 12, type, param));
    EXPECT_EQ(type, BingoType::None);
    EXPECT_EQ(param, -1);
    EXPECT_FALSE(GetBingoInfo(3, 0, type, param)) << "a goal of 0 is no row";
    EXPECT_EQ(GetBingoGoal(5, BingoType::Cross, 7), 11);
    EXPECT_EQ(GetBingoGoal(3, BingoType::Row, 2), 3);
    int id = 0;
    EXPECT_TRUE(getBingo(3, {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, type, id));
    EXPECT_EQ(type, BingoType::Cross);
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(getBingo(3, {{1, 0, 0}, {1, 0, 0}, {1, 1, 1}}, type, id));
    EXPECT_EQ(type, BingoType::Row);
    EXPECT_EQ(id, 2);
}

TEST(BingoGeneratorTest, ARewardGroupWithOneWeightAlwaysWinsThatLevel) {
    std::vector<BingoRewardConfig> ladder = Ladder();
    for (auto& r : ladder) r.weight_s3 = r.Id == 3 ? 1 : 0;
    std::vector<const BingoRewardConfig*> rows;
    for (const auto& r : ladder) rows.push_back(&r);
    std::mt19937 gen(7);
    BingoRandom rng = [&gen](int a, int b) { return b <= a ? a : std::uniform_int_distribution<int>(a, b - 1)(gen); };
    for (int i = 0; i < 50; ++i) EXPECT_EQ(CreateBingoRewardData(3, rows, 7, rng)->rewardLevel, 3);
    for (auto& r : ladder) r.weight_s3 = 0;
    LogCapture quiet;
    EXPECT_FALSE(CreateBingoRewardData(3, rows, 7, rng)) << "no draw: no board rather than a crash";
}

}  // namespace
}  // namespace lexora::testing
