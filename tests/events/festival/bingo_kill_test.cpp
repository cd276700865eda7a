// A child process presses ten-spin presses through the data manager and is killed with SIGKILL at a
// random moment of a press; after each kill the archive must hold whole presses only: the tokens spent
// pay for exactly the spins counted, every spin stepped one board cell and marked it, the finished
// boards moved the festival on, and the golden tokens, board rewards and stage gifts held are exactly
// those of the cells and stages reached.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "events/festival/BingoBoardGenerator.h"
#include "events/festival/FestivalFixture.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

class BingoKillTest : public FestivalTest {
protected:
    // The archive as a new start finds it.
    struct Archived {
        int spins = 0, consumed = 0, held = 0, coins = 0;
        int steps = 0, marked = 0, finished = 0, fullBoards = 0, tempDataId = 0;
        int goldenTokens = 0, rewardCoins = 0;
    };

    Archived Read() {
        Archived a;
        SQLite3Operate db(Archive().LocalSQLite3Operate->Path(), SQLite3OpenFlags::ReadOnly);
        auto game = db.SelectTbyId<BingoGameData>(Value(1));
        if (!game) return a;
        BingoConfigManager& config = *BingoConfigManager::Instance();
        a.spins = game->totalSpinCount;
        a.consumed = BingoColumns::ReadMap(game->tokenConsume)[std::to_string(kToken)];
        a.held = BingoColumns::ReadMap(game->tokenHold)[std::to_string(kToken)];
        a.finished = game->boardFinishRecord;
        a.tempDataId = game->tempDataId;
        if (auto coins = db.SelectTbyId<PropLocalData>(Value(10010))) a.coins = coins->Count;
        auto stages = config.GetStageRewards(1);
        for (int reached : BingoColumns::ReadList(game->stageRewards)) {
            for (const auto& item : stages[reached]) a.rewardCoins += item.Id == 10010 ? item.Count : 0;
        }
        auto boards = db.SelectArrayT<BingoGameTempData>("Id > ? AND Id < ?", {Value(10000), Value(20000)});
        for (const auto& b : boards.value_or(std::vector<std::shared_ptr<BingoGameTempData>>{})) {
            a.steps += b->currentStep;
            const auto grid = BingoColumns::ReadGrid(b->layout);
            bool golden = false;
            for (const auto& row : grid) {
                for (int cell : row) {
                    a.marked += cell != 0;
                    golden = golden || cell == 2;
                }
            }
            if (golden) a.goldenTokens += config.TokenRewardOfSize(b->sizeType);
            const int total = static_cast<int>(BingoColumns::ReadGrid(b->steps).size());
            if (b->currentStep == total) {
                ++a.fullBoards;
                const int goal = BingoBoardGenerator::GetBingoGoal(b->sizeType, static_cast<BingoType>(b->bingoType), b->bingoParam);
                const auto pairs = BingoColumns::ReadGrid(b->rewardList);
                for (const auto& item : config.GetRewardByLevelAndIndex(b->sizeType, pairs[static_cast<size_t>(goal - 1)], 1)) {
                    a.rewardCoins += item.Id == 10010 ? item.Count : 0;
                }
            }
        }
        return a;
    }
};

TEST_F(BingoKillTest, AKilledPressLeavesTokensStepsAndGrantsInAgreement) {
    Open(Row(1));
    constexpr int kTokens = 100000;
    Bingo().GainToken(kToken, kTokens);
    const int startCoins = Player().GetBalance();
    ASSERT_GT(startCoins, 0);
    std::mt19937 rng(20260112);
    int lastSpins = 0;
    for (int trial = 0; trial < 30; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ChildWriter child = ForkWriter([this](int fd) {
            // A new start over the same data folder, then presses until killed.
            RestartGame();
            BingoConfigManager::Instance()->Init();
            Player().CurrentLevel = 40030;
            SetServerTime(Utc(2026, 1, 12, 10));
            Open(Row(1));
            BingoGameDataManager::SetCloudSink([](const BingoCloudUpdate&) {});
            for (;;) {
                if (Bingo().SpinPress(10).empty()) _exit(3);
                if (write(fd, "x", 1) != 1) _exit(4);
            }
        });
        ASSERT_GT(child.pid, 0);
        const int presses = std::uniform_int_distribution<int>(2, 6)(rng);
        char byte;
        int read_ = 0;
        auto last = std::chrono::steady_clock::now();
        double press = 0;  // seconds one press took in this child
        while (read_ < presses && read(child.readFd, &byte, 1) == 1) {
            const auto now = std::chrono::steady_clock::now();
            if (read_ > 0) press = std::chrono::duration<double>(now - last).count();
            last = now;
            ++read_;
        }
        // The kill lands at a random moment of the next press (its length as this child measured it).
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::duration<double>(std::uniform_real_distribution<double>(0, 1.2)(rng) * press);
        while (std::chrono::steady_clock::now() < until) {
        }
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        close(child.readFd);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << WEXITSTATUS(status);
        const Archived a = Read();
        EXPECT_GE(a.spins, lastSpins + 10 * read_) << "acknowledged presses are kept";
        EXPECT_EQ(a.spins % 10, 0) << "whole presses only";
        EXPECT_EQ(a.consumed, 10 * a.spins) << "every spin paid, none paid twice";
        EXPECT_EQ(a.steps, a.spins);
        EXPECT_EQ(a.marked, a.spins);
        EXPECT_EQ(a.finished, a.fullBoards);
        EXPECT_EQ(a.tempDataId, 10001 + a.finished);
        EXPECT_EQ(a.held, kTokens - a.consumed + a.goldenTokens);
        EXPECT_EQ(a.coins, startCoins + a.rewardCoins);
        lastSpins = a.spins;
    }
    EXPECT_GT(lastSpins, 100);
}

}  // namespace
}  // namespace lexora::testing
