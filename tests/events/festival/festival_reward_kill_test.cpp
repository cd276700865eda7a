// The festival's reward paths killed at every kind of moment (KillSweep): the token shop's coin exchange,
// the seven-day check-in, a ten-spin bingo press with the golden cells, board rewards and progress gifts
// it reaches. After each kill and the next start the player holds
// exactly what the archive says was earned.
#include <gtest/gtest.h>

#include "app/items/ItemIds.h"
#include "events/festival/BingoBoardGenerator.h"
#include "events/festival/FestivalFixture.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/UIBingoShop.h"
#include "events/festival/UICheckInReward.h"
#include "support/KillSweep.h"

namespace lexora::testing {
namespace {

constexpr int kRewardKillCoins = kCoinItemId;

class FestivalRewardKillTest : public KillSweepTest<FestivalTest> {
protected:
    // What the fixture's constructor sets up, again after a start over the same folder.
    void StartFestival(const FestivalOpenConfig& row) {
        BingoConfigManager::Instance()->Init();
        Player().CurrentLevel = 40030;
        SetServerTime(Utc(2026, 1, 12, 10));
        BingoGameDataManager::SetCloudSink([](const BingoCloudUpdate&) {});
        Open(row);
    }
    int Coins() { return Player().GetBalance(); }
};

TEST_F(FestivalRewardKillTest, TheCoinExchangeKeepsThePriceAndTheTokensTogether) {
    FestivalOpenConfig row = Row(1);
    row.isCoinExchangeToken = 1;
    row.dailyMaxTimes = 3;
    row.exchangeCoin = 300;
    row.exchangeToken = 5;
    Open(row);
    FestivalGameManager::Instance()->JoinGame();
    Player().AddProp(kRewardKillCoins, 5000);
    const int coins = Coins();
    const int tokens = Bingo().GetTokenHold(kToken);
    Sweep({"bingo-token-shop", [&] { StartFestival(row); },
           [] {
               EXPECT_EQ(CoinExchangeToken(), CoinExchangeResult::Exchanged);
               EXPECT_EQ(CoinExchangeToken(), CoinExchangeResult::Exchanged);
           },
           [&] { StartFestival(row); },
           [&] {
               // What the coins taken bought, and the tokens held for it; the day's count agrees.
               const int bought = (coins - Coins()) / 300;
               EXPECT_EQ(Coins(), coins - 300 * bought) << "only whole prices are taken";
               EXPECT_EQ(Bingo().GetExchangeCount(kToken), bought);
               return KillTally{bought * 5, Bingo().GetTokenHold(kToken) - tokens};
           }});
}

TEST_F(FestivalRewardKillTest, TheCheckInDayAndItsRewardAreKeptTogether) {
    Open(Row(1));
    const auto& rows = BingoConfigManager::Instance()->GetCheckInRewardConfig();
    ASSERT_FALSE(rows.empty());
    int dayOne = 0;
    for (const PropLocalData& item : CheckInItem::GetRewards(rows[0]->reward)) {
        ASSERT_EQ(item.Id, kToken) << "day 1 pays tokens";
        dayOne += item.Count;
    }
    const int tokens = Bingo().GetTokenHold(kToken);
    Sweep({"bingo-check-in", [&] { StartFestival(Row(1)); }, [] { EXPECT_FALSE(UICheckInReward::Collect().empty()); },
           [&] { StartFestival(Row(1)); },
           [&] {
               const bool taken = !UICheckInReward::CanGetCheckInReward();
               return KillTally{taken ? dayOne : 0, Bingo().GetTokenHold(kToken) - tokens};
           }});
    // The day is taken once: a last kill before its commit left it to take, and then it cannot be
    // taken again.
    if (UICheckInReward::CanGetCheckInReward()) {
        EXPECT_FALSE(UICheckInReward::Collect().empty());
    }
    EXPECT_TRUE(UICheckInReward::Collect().empty());
}

TEST_F(FestivalRewardKillTest, AnOlderVersionsCheckInDateInThePreferencesStillCounts) {
    Open(Row(1));
    UPlayerPrefs::SetString(UICheckInReward::kLastGetTimeKey, "01/12/2026");
    UPlayerPrefs::SetInt(UICheckInReward::kTotalRegisterKey, 1);
    EXPECT_FALSE(UICheckInReward::CanGetCheckInReward());
    EXPECT_TRUE(UICheckInReward::Collect().empty());
    SetServerTime(Utc(2026, 1, 13, 10));
    EXPECT_FALSE(UICheckInReward::Collect().empty());
    EXPECT_EQ(Archive().GetIntOrPrefs(UICheckInReward::kTotalRegisterKey, 0), 2) << "day 2 followed the older day 1";
}

// The coins a press's reached boards and stages pay, and the golden tokens of its golden cells, as the
// archive's boards and stages say; the tokens a press spends are its spins' price.
struct PressRecord {
    int spins = 0, consumed = 0, golden = 0, coins = 0;
};

PressRecord ReadPresses(SQLite3Operate& db) {
    PressRecord r;
    auto game = db.SelectTbyId<BingoGameData>(Value(1));
    if (!game) return r;
    BingoConfigManager& config = *BingoConfigManager::Instance();
    r.spins = game->totalSpinCount;
    r.consumed = BingoColumns::ReadMap(game->tokenConsume)[std::to_string(FestivalTest::kToken)];
    auto stages = config.GetStageRewards(1);
    for (int reached : BingoColumns::ReadList(game->stageRewards)) {
        for (const auto& item : stages[reached]) r.coins += item.Id == kRewardKillCoins ? item.Count : 0;
    }
    for (const auto& b : db.SelectArrayT<BingoGameTempData>("Id > ? AND Id < ?", {Value(10000), Value(20000)})
                             .value_or(std::vector<std::shared_ptr<BingoGameTempData>>{})) {
        bool golden = false;
        for (const auto& line : BingoColumns::ReadGrid(b->layout)) {
            for (int cell : line) golden = golden || cell == 2;
        }
        if (golden) r.golden += config.TokenRewardOfSize(b->sizeType);
        if (b->currentStep == static_cast<int>(BingoColumns::ReadGrid(b->steps).size())) {
            const int goal = BingoBoardGenerator::GetBingoGoal(b->sizeType, static_cast<BingoType>(b->bingoType), b->bingoParam);
            const auto pairs = BingoColumns::ReadGrid(b->rewardList);
            for (const auto& item : config.GetRewardByLevelAndIndex(b->sizeType, pairs[static_cast<size_t>(goal - 1)], 1)) {
                r.coins += item.Id == kRewardKillCoins ? item.Count : 0;
            }
        }
    }
    return r;
}

TEST_F(FestivalRewardKillTest, ASpinPressPaysItsGoldenCellsBoardsAndStagesOnce) {
    Open(Row(1));
    constexpr int kTokens = 100000;
    Bingo().GainToken(kToken, kTokens);
    // Presses up to the edge of a board and a stage, so that the killed press finishes them.
    for (int i = 0; i < 2; ++i) ASSERT_FALSE(Bingo().SpinPress(10).empty());
    const PressRecord start = ReadPresses(Db());
    const int coins = Coins();
    Sweep({"bingo-spins", [&] { StartFestival(Row(1)); },
           [] {
               for (int i = 0; i < 3; ++i) EXPECT_FALSE(BingoGameDataManager::Instance()->SpinPress(10).empty());
           },
           [&] { StartFestival(Row(1)); },
           [&] {
               const PressRecord now = ReadPresses(Db());
               EXPECT_EQ(now.consumed - start.consumed, 10 * (now.spins - start.spins)) << "every spin paid for once";
               const int held = Bingo().GetTokenHold(kToken) - (kTokens - now.consumed);
               return KillTally{(now.coins - start.coins) + now.golden, (Coins() - coins) + held};
           }});
}

}  // namespace
}  // namespace lexora::testing
