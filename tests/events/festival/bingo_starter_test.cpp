// The festival's starter tokens: granted once per festival however often the page or the tutorial
// asks, and granted together with their "given" mark, so a kill between the two cannot grant twice.
#include <gtest/gtest.h>

#include <random>

#include "events/festival/FestivalFixture.h"
#include "events/festival/UIBingoMain.h"

namespace lexora::testing {
namespace {

class BingoStarterTest : public FestivalTest {};

TEST_F(BingoStarterTest, TheStarterTokensAreGrantedOncePerFestival) {
    Open(Row(1));
    EXPECT_TRUE(UIBingoMain::GrantStarterTokens());
    EXPECT_FALSE(UIBingoMain::GrantStarterTokens());
    EXPECT_EQ(Bingo().GetTokenHold(kToken), 30);
    EXPECT_TRUE(Bingo().IsGetGuideCoin());
    EXPECT_EQ(rows->rewards, std::vector<std::string>{"StarterCoin 80001 30"});
    // A later festival gives its own.
    Open(Row(2, "2026/01/10 00:00:00", "2026/01/20 00:00:00"));
    EXPECT_TRUE(UIBingoMain::GrantStarterTokens());
    EXPECT_EQ(Bingo().GetTokenHold(kToken), 30);
}

TEST_F(BingoStarterTest, AKillDuringTheGrantLeavesTokensAndMarkTogether) {
    std::mt19937 rng(20260112);
    for (int trial = 0; trial < 10; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const int id = 30 + trial;
        KillDuring([this, id](int fd) {
            RestartGame();
            BingoConfigManager::Instance()->Init();
            Player().CurrentLevel = 40030;
            SetServerTime(Utc(2026, 1, 12, 10));
            BingoGameDataManager::SetCloudSink([](const BingoCloudUpdate&) {});
            Open(Row(id));
            if (write(fd, "r", 1) != 1) _exit(4);
            UIBingoMain::GrantStarterTokens();
            if (write(fd, "d", 1) != 1) _exit(4);
            for (;;) pause();
        }, rng, 2000);
        SQLite3Operate db(Archive().LocalSQLite3Operate->Path(), SQLite3OpenFlags::ReadOnly);
        auto g = db.SelectTbyId<BingoGameData>(Value(id));
        ASSERT_TRUE(g) << "the festival's record is made at its opening";
        const int held = BingoColumns::ReadMap(g->tokenHold)["80001"];
        EXPECT_TRUE((held == 30 && g->isGetGuideCoin) || (held == 0 && !g->isGetGuideCoin)) << held << " " << g->isGetGuideCoin;
    }
}

}  // namespace
}  // namespace lexora::testing
