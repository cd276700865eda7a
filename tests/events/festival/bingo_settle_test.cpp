// The leftover settlement of an ended festival: the play-out's spins, boards and stages from the saved
// records, the archive untouched until confirmation, one transaction that pays once however often the
// button is pressed or wherever a kill lands, a festival with one spin's tokens settled without latching,
// and the choice of the later of two ended festivals.
#include <gtest/gtest.h>

#include <random>

#include "events/festival/FestivalFixture.h"
#include "events/festival/FestivalSettleManager.h"
#include "support/KillSweep.h"

namespace lexora::testing {
namespace {

class BingoSettleTest : public FestivalTest {
protected:
    static constexpr int kStageCoins = 300;

    BingoSettleTest() { Prepare(); }

    // Progress group 2 of festival 1: stages 10 (50 coins) and 20 (300 coins and 5 tokens, which the
    // settlement drops); the festival has ended by the time the test settles.
    void Prepare() {
        ChangeConfig("INSERT OR REPLACE INTO FestivalEventProgressConfig VALUES (91, 10, '10010,50', 1, 2), (92, 20, '10010,300&80001,5', 2, 2)");
        ChangeConfig("UPDATE FestivalOpenConfig SET progressGroupId = 2");
        BingoConfigManager::Instance()->RefreshConfigData();
        FestivalSettleManager::Instance()->Init();
        FestivalSettleManager::Instance()->SetRandom(
            [this](int a, int b) { return b <= a ? a : std::uniform_int_distribution<int>(a, b - 1)(generator); });
    }

    // Festival `id`'s record holding the tokens after `spins` spins with stage 10 paid, on a 3x3 board
    // of nine steps without a golden cell, `taken` of them walked.
    void Record(int id, int tokens, int spins = 15, int taken = 0, const std::string& golden = "") {
        BingoGameData g;
        g.festivalId = id;
        g.tempDataId = id * 10000 + 1;
        g.tokenHold = "{\"80001\":" + std::to_string(tokens) + "}";
        g.stageRewards = spins >= 10 ? "[10]" : "[]";
        g.totalSpinCount = spins;
        ASSERT_TRUE(Db().UpdateOrInsert(g));
        BingoGameTempData b;
        b.Id = g.tempDataId;
        b.sizeType = 3;
        b.layout = "[[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]";
        b.stepLayoutId = 0;
        b.steps = "[[0,0],[0,1],[0,2],[1,0],[1,1],[1,2],[2,0],[2,1],[2,2]]";
        b.currentStep = taken;
        b.bingoType = static_cast<int>(BingoType::Row);
        b.bingoParam = 2;
        b.rewardList = "[[1,0],[2,0],[4,0],[1,0],[2,0],[4,0],[3,0]]";
        b.specialPos = golden;
        b.cellType = 1;
        b.rewardLevel = 4;
        ASSERT_TRUE(Db().UpdateOrInsert(b));
    }

    BingoGameInfo Info(int id) {
        FestivalOpenConfig row = Row(id);
        row.progressGroupId = 2;
        return BingoGameInfo(FestivalGameInfo::FromRow(row));
    }

    std::string Saved(int id) {
        auto g = Db().SelectTbyId<BingoGameData>(Value(id));
        auto b = Db().SelectTbyId<BingoGameTempData>(Value(id * 10000 + 1));
        return (g ? g->tokenHold + g->tokenConsume + std::to_string(g->tempDataId) + std::to_string(g->boardFinishRecord) : "-") + "|" +
               (b ? std::to_string(b->currentStep) + b->layout : "-") + "|" + (BingoGlobalData::Loaded ? BingoGlobalData::Loaded->settledFestivals : "");
    }

    FestivalSettleManager& Settle() { return *FestivalSettleManager::Instance(); }
};

TEST_F(BingoSettleTest, FiftySevenTokensPayStageTwentyOnlyAndTheArchiveWaitsForTheConfirmation) {
    Record(1, 57);
    SetServerTime(Utc(2026, 1, 17));
    const std::string before = Saved(1);
    const int coins = Player().GetBalance();
    std::optional<BingoSettlement> s = Settle().PlayOut(Info(1));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->tokens, 57);
    EXPECT_EQ(s->leftSpinCount, 5);
    EXPECT_EQ(s->leftBingoCount, 0) << "five of the board's nine steps";
    EXPECT_EQ(s->leftStageCount, 1);
    EXPECT_EQ(s->totalStage, 2);
    ASSERT_EQ(s->result.size(), 1u) << "stage 20's coins; its festival tokens dropped";
    EXPECT_EQ(s->result[0].Id, 10010);
    EXPECT_EQ(s->result[0].Count, kStageCoins);
    Settle().SettleAccount();
    EXPECT_EQ(Saved(1), before) << "nothing saved before the confirmation";
    EXPECT_EQ(Player().GetBalance(), coins);

    auto shared = std::make_shared<BingoSettlement>(*s);
    Settle().Confirm(shared);
    Settle().Confirm(shared);
    EXPECT_EQ(Player().GetBalance(), coins + kStageCoins) << "a double press pays once";
    auto g = Db().SelectTbyId<BingoGameData>(Value(1));
    ASSERT_TRUE(g);
    EXPECT_EQ(BingoColumns::ReadMap(g->tokenHold)["80001"], 0) << "every token goes, the 7 too few for a spin included";
    EXPECT_EQ(BingoColumns::ReadMap(g->tokenConsume)["80001"], 57);
    EXPECT_EQ(g->tempDataId, 10002);
    EXPECT_EQ(g->boardFinishRecord, 1);
    EXPECT_EQ(Db().SelectTbyId<BingoGameTempData>(Value(10001))->currentStep, 5) << "the walked board saved at confirmation";
    EXPECT_TRUE(Bingo().IsFestivalSettled(1));
    EXPECT_EQ(BingoColumns::ReadList(BingoGlobalData::Loaded->settledFestivals), std::vector<int>{1}) << "settled once";
    EXPECT_FALSE(Settle().IsInSettle());
    const int paid = Player().GetBalance();
    Settle().SettleAccount();
    EXPECT_EQ(Player().GetBalance(), paid) << "a settled festival is not played out again";
    EXPECT_FALSE(Settle().PlayOut(Info(1))) << "no tokens left";
}

TEST_F(BingoSettleTest, OneSpinsTokensWithNothingToPaySettleSilentlyWithoutLatching) {
    Record(1, 10, 1);  // one spin, no stage reached, the board left open
    Record(2, 25, 1);
    SetServerTime(Utc(2026, 1, 31));
    std::optional<BingoSettlement> one = Settle().PlayOut(Info(1));
    ASSERT_TRUE(one) << "exactly one spin's tokens settle (>= in both tests)";
    EXPECT_EQ(one->leftSpinCount, 1);
    EXPECT_TRUE(one->result.empty());
    // Both festivals ended; the later row is settled first, then the other on the next check.
    Settle().SettleAccount();
    EXPECT_TRUE(Bingo().IsFestivalSettled(2));
    EXPECT_FALSE(Bingo().IsFestivalSettled(1));
    EXPECT_FALSE(Settle().IsInSettle()) << "nothing to pay: no page, no latch";
    Settle().SettleAccount();
    EXPECT_TRUE(Bingo().IsFestivalSettled(1));
    auto g = Db().SelectTbyId<BingoGameData>(Value(1));
    EXPECT_EQ(BingoColumns::ReadMap(g->tokenHold)["80001"], 0);
    Record(3, 9, 1);
    EXPECT_FALSE(Settle().PlayOut(Info(3))) << "below one spin";
}

TEST_F(BingoSettleTest, ThePlayOutWalksTheBoardInPlayThenBoardsDrawnInMemory) {
    struct Case {
        const char* what;
        int tokens, spins, taken;
        std::string golden;
        int leftSpins, boards;
        bool stage20;
    };
    const Case cases[] = {
        {"k x c tokens: k spins", 40, 15, 0, "", 4, 0, false},
        {"ending exactly on the board's last step", 40, 1, 5, "", 4, 1, false},
        {"one step short", 30, 1, 5, "", 3, 0, false},
        {"a golden cell's tokens add a spin", 45, 1, 0, "[0,2]", 5, 0, false},
        {"stage 10 already paid is skipped, stage 20 reached", 50, 15, 0, "", 5, 0, true},
    };
    const int size3 = BingoConfigManager::Instance()->TokenRewardOfSize(3);
    ASSERT_EQ(size3, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record(1, c.tokens, c.spins, c.taken, c.golden);
        std::optional<BingoSettlement> s = Settle().PlayOut(Info(1));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->leftSpinCount, c.leftSpins);
        EXPECT_GE(s->leftBingoCount, c.boards);
        if (c.boards == 0) {
            EXPECT_EQ(s->leftBingoCount, 0);
        }
        bool paid20 = false;
        for (const auto& p : s->result) paid20 = paid20 || (p.Id == 10010 && p.Count >= kStageCoins);
        EXPECT_EQ(paid20, c.stage20);
    }
    // Thousands of spins run on boards drawn in memory; none of them is saved.
    Record(1, 20000, 0);
    const size_t boardsBefore = Db().SelectArrayT<BingoGameTempData>("Id > ?", {Value(0)})->size();
    std::optional<BingoSettlement> big = Settle().PlayOut(Info(1));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->leftStageCount, 2);
    EXPECT_GT(big->leftBingoCount, 100);
    EXPECT_GE(big->leftSpinCount, 2000);
    EXPECT_EQ(Db().SelectArrayT<BingoGameTempData>("Id > ?", {Value(0)})->size(), boardsBefore);
}

TEST_F(BingoSettleTest, AKillDuringTheConfirmationPaysExactlyOnceOverTheNextStarts) {
    // One ended festival per trial, each with 57 tokens; a child confirms the latest and is killed at a
    // random moment around its confirmation.
    constexpr int kTrials = 8;
    std::string rows;
    for (int i = 0; i < kTrials; ++i) {
        rows += std::string(i ? "," : "") + "(" + std::to_string(11 + i) +
                ",'2026/01/01 00:00:00','2026/01/05 00:00:00','Bingo',80001,86400,0,0,0,0,'101,102,103',2,'1','1')";
    }
    ChangeConfig("INSERT OR REPLACE INTO FestivalOpenConfig VALUES " + rows);
    Settle().RefreshConfigs();
    SetServerTime(Utc(2026, 1, 6));
    const int start = Player().GetBalance();
    std::mt19937 rng(20260106);
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const int id = 11 + trial;
        Record(id, 57);
        KillDuring([this, id](int fd) {
            // A new start restores the packaged configuration: the test's stages go in again.
            RestartGame();
            BingoConfigManager::Instance()->Init();
            Prepare();
            SetServerTime(Utc(2026, 1, 6));
            BingoGameDataManager::SetCloudSink([](const BingoCloudUpdate&) {});
            auto s = FestivalSettleManager::Instance()->PlayOut(Info(id));
            if (!s) _exit(3);
            if (write(fd, "r", 1) != 1) _exit(4);
            FestivalSettleManager::Instance()->Confirm(std::make_shared<BingoSettlement>(*s));
            if (write(fd, "d", 1) != 1) _exit(4);
            for (;;) pause();
        }, rng, 3000);
        // Whole or nothing: settled with every token taken, or unsettled with every token held.
        SQLite3Operate db(Archive().LocalSQLite3Operate->Path(), SQLite3OpenFlags::ReadOnly);
        auto g = db.SelectTbyId<BingoGameData>(Value(id));
        ASSERT_TRUE(g);
        const int held = BingoColumns::ReadMap(g->tokenHold)["80001"];
        EXPECT_TRUE((held == 0 && g->tempDataId == id * 10000 + 2) || (held == 57 && g->tempDataId == id * 10000 + 1)) << held;
    }
    // The next start settles whatever the kills left, and every festival has paid exactly once.
    RestartGame();
    BingoConfigManager::Instance()->Init();
    Prepare();
    SetServerTime(Utc(2026, 1, 6));
    for (int round = 0; round < kTrials + 1; ++round) {
        for (int id = 11 + kTrials - 1; id >= 11; --id) {
            if (Bingo().IsFestivalSettled(id)) continue;
            if (auto s = Settle().PlayOut(Info(id))) Settle().Confirm(std::make_shared<BingoSettlement>(*s));
        }
    }
    for (int id = 11; id < 11 + kTrials; ++id) EXPECT_TRUE(Bingo().IsFestivalSettled(id)) << id;
    EXPECT_EQ(Player().GetBalance(), start + kTrials * kStageCoins);
    EXPECT_EQ(BingoColumns::ReadList(BingoGlobalData::Loaded->settledFestivals).size(), static_cast<size_t>(kTrials));
}

// The confirmed settlement killed at every kind of moment: the tokens go and their rewards are paid
// together, once.
class BingoSettleKillTest : public KillSweepTest<BingoSettleTest> {
protected:
    void Start() {
        BingoConfigManager::Instance()->Init();
        Prepare();
        Player().CurrentLevel = 40030;
        SetServerTime(Utc(2026, 1, 17));
    }
};

TEST_F(BingoSettleKillTest, AConfirmedSettlementTakesTheTokensAndPaysOnceWhereverItIsKilled) {
    Record(1, 57);
    SetServerTime(Utc(2026, 1, 17));
    const int coins = Player().GetBalance();
    Sweep({"bingo-settlement", [this] { Start(); },
           [this] {
               std::optional<BingoSettlement> s = Settle().PlayOut(Info(1));
               ASSERT_TRUE(s);
               Settle().Confirm(std::make_shared<BingoSettlement>(*s));
           },
           [this] { Start(); },
           [&] {
               const bool settled = Bingo().IsFestivalSettled(1);
               auto g = Db().SelectTbyId<BingoGameData>(Value(1));
               EXPECT_TRUE(g && BingoColumns::ReadMap(g->tokenHold)["80001"] == (settled ? 0 : 57)) << "the tokens go with the pay";
               return KillTally{settled ? kStageCoins : 0, Player().GetBalance() - coins};
           }});
}

}  // namespace
}  // namespace lexora::testing
