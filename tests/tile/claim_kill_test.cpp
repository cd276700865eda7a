// The tile map's and the tower's hand-outs with the game killed in the middle: a forked child plays the
// claim and is killed at one moment (at the start of the n-th statement on the archive, at the end of
// the frame in which the grant reached the archive's file); the test then starts the game again over
// the same data folder and plays the page once more. A checkpoint gift and a tower reward are granted
// exactly once whatever the moment: the claim and its grant are kept together, and a kill before them
// leaves the gift to claim on the next opening. A give-up
// killed after its frame keeps the spent failure.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "app/items/ItemIds.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Debug.h"
#include "support/Process.h"
#include "tile/StartPageFixture.h"
#include "tile/TowerTopManager.h"
#include "tile/UITileGameSuccess.h"
#include "tile/UITileSlotFull.h"
#include "tile/UITowerTop.h"

namespace lexora::testing {
namespace {

constexpr int kCoins = kCoinItemId;

// When the child dies: never (it plays to the end), at the start of a statement, or once the grant's
// coins are in the archive's file.
enum class KillAt : int { Never, Statement, Granted };

struct Order {
    KillAt at = KillAt::Never;
    int n = 0;
};

// What a child that was not killed reports: the archive statements its play took.
struct Done {
    int32_t statements = 0;
};

class ClaimKillTest : public StartPageTest {
protected:
    // The coins in the archive's file, through a connection of its own (what a kill leaves).
    int32_t CoinsOnDisk() const {
        SQLite3Operate disk(archivePath_, SQLite3OpenFlags::ReadOnly);
        auto row = disk.SelectTbyId<PropLocalData>(Value(kCoins));
        return row ? row->Count : 0;
    }

    // Forks a child that runs play (which steps frames through step) and is killed as ordered; whether
    // it was killed, and the statements it counted when it was not.
    bool RunChild(Order order, const std::function<void(const std::function<void()>& step)>& play, Done* done) {
        archivePath_ = Archive().LocalSQLite3Operate->Path();
        // Everything so far reaches the files before the fork.
        Frames(2);
        UPlayerPrefs::Save();
        order_ = order;
        statements_ = 0;
        ChildWriter child = ForkWriter([&](int fd) {
            engine::Debug::SetConsoleEnabled(false);
            sqlite3_trace_v2(Archive().LocalSQLite3Operate->Handle(), SQLITE_TRACE_STMT, &ClaimKillTest::OnStatement, this);
            const int32_t before = CoinsOnDisk();
            play([&] {
                Frames(1);
                if (order_.at == KillAt::Granted && CoinsOnDisk() != before) raise(SIGKILL);
            });
            const Done d{statements_};
            if (write(fd, &d, sizeof d) != static_cast<ssize_t>(sizeof d)) _exit(5);
            _exit(0);
        });
        EXPECT_GT(child.pid, 0);
        Done got;
        const bool reported = read(child.readFd, &got, sizeof got) == static_cast<ssize_t>(sizeof got);
        close(child.readFd);
        int status = 0;
        waitpid(child.pid, &status, 0);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_TRUE(killed || (reported && WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
        if (done) *done = got;
        return killed;
    }

    // The next start over the same data folder with the same wiring: the managers and pages new, the
    // week open again.
    void StartAgain(int levels, bool tower) {
        stubs.reset();
        Registrations::ResetPlayState();
        RestartGame();
        SetUpPages();
        Player().CurrentLevel = 40031;
        SetServerTime(Monday());
        Week(levels, tower);
    }

    // The play once to its end to count its statements, then killed at each order of Orders: before
    // each, waiting(false) sets the claim up again on a new start; after each, check(order, coins) sees
    // the game started again, given the coins held before the play.
    using Play = std::function<void(const std::function<void()>& step)>;
    void EveryKill(const std::function<void(bool first)>& waiting, const Play& play,
                   const std::function<void(const Order&, int coins)>& check);

private:
    static int OnStatement(unsigned, void* self, void*, void*) {
        auto* test = static_cast<ClaimKillTest*>(self);
        ++test->statements_;
        if (test->order_.at == KillAt::Statement && test->statements_ == test->order_.n) raise(SIGKILL);
        return 0;
    }

    std::string archivePath_;
    Order order_;
    int32_t statements_ = 0;
};

// The kill orders of a play of that many statements: each of them (or 40 spread over them), the frame
// after the grant, and none.
std::vector<Order> Orders(int statements) {
    std::vector<Order> orders;
    const int step = std::max(1, statements / 40);
    for (int n = 1; n <= statements; n += step) orders.push_back({KillAt::Statement, n});
    orders.push_back({KillAt::Granted, 0});
    orders.push_back({KillAt::Never, 0});
    return orders;
}

void ClaimKillTest::EveryKill(const std::function<void(bool first)>& waiting, const Play& play,
                              const std::function<void(const Order&, int coins)>& check) {
    waiting(true);
    Done whole;
    ASSERT_FALSE(RunChild({KillAt::Never, 0}, play, &whole));
    ASSERT_GT(whole.statements, 0);
    for (const Order& order : Orders(whole.statements)) {
        SCOPED_TRACE(::testing::Message() << "kill " << static_cast<int>(order.at) << " at " << order.n);
        waiting(false);
        const int coins = Player().GetBalance();
        const bool killed = RunChild(order, play, nullptr);
        // A later play may take fewer statements than the first (one-time work): a late order finds none.
        if (order.at != KillAt::Statement) { EXPECT_EQ(killed, order.at == KillAt::Granted); }
        check(order, coins);
    }
}

// Level 6 in play with the gift of level 5 waiting: the map scrolls to it and claims it on opening.
TEST_F(ClaimKillTest, AGiftClaimKilledAnywhereIsPaidOnceWithItsClaimRecorded) {
    int undo = 0;
    auto waiting = [this, &undo](bool first) {
        if (first) {
            Week(23);
        } else {
            StartAgain(23, false);
        }
        ChangeConfig("UPDATE Tile_LevelConfig SET CheckpointReward = '19002,1;10010,50'");
        OpenWeek();
        Progress(6, 6, "[]");
        UITileGameStart::showingLevelId = UITileGameStart::showingMaxLevelId = 6;
        undo = TilePropManager::Instance()->GetPropCount(19002);
    };
    auto play = [this](const std::function<void()>& step) {
        Open();
        for (int i = 0; i < 5 * 60; ++i) step();
    };
    EveryKill(waiting, play, [&](const Order& order, int coins) {
        StartAgain(23, false);
        ChangeConfig("UPDATE Tile_LevelConfig SET CheckpointReward = '19002,1;10010,50'");
        OpenWeek();
        const bool opened = Hub().OpenedGifts() == std::vector<int>{5};
        const int paid = Player().GetBalance() - coins;
        EXPECT_TRUE(paid == 0 || paid == 50) << paid;
        EXPECT_EQ(opened, paid == 50) << "the claim and its grant reach the archive together";
        EXPECT_EQ(TilePropManager::Instance()->GetPropCount(19002) - undo, paid / 50);
        if (order.at != KillAt::Statement) {
            EXPECT_TRUE(opened);
            EXPECT_EQ(paid, 50);
        }
        // The next opening of the map claims a gift not recorded yet, and nothing recorded again.
        UITileGameStart::showingLevelId = UITileGameStart::showingMaxLevelId = 6;
        Open();
        Seconds(5);
        EXPECT_EQ(Player().GetBalance() - coins, opened ? paid : 50) << "never twice";
        EXPECT_EQ(Hub().OpenedGifts(), (std::vector<int>{5}));
        EXPECT_EQ(Locks(), 0);
    });
}

// Floor 5 reached on the tower: its page hands the reward out on opening (50 coins).
TEST_F(ClaimKillTest, ATowerRewardKilledAnywhereOnItsPageIsGrantedOnce) {
    auto waiting = [this](bool first) {
        if (first) {
            Week(23, true);
        } else {
            StartAgain(23, true);
        }
        Progress(9, 9);
        UPlayerPrefs::SetBool(TowerTopManager::kFirst, false);
        Hub().towerTop->SetCurrentFloor(5);
        Hub().towerTop->SetCacheFloor(5);
        Hub().towerTop->SetRewardsOpened({});
    };
    auto play = [this](const std::function<void()>& step) {
        manager->OpenUI(UITowerTop::kPageName);
        for (int i = 0; i < 4 * 60; ++i) step();
    };
    EveryKill(waiting, play, [&](const Order& order, int coins) {
        StartAgain(23, true);
        const bool collected = Hub().towerTop->RewardsOpened() == std::vector<int>{5};
        const int paid = Player().GetBalance() - coins;
        EXPECT_TRUE(paid == 0 || paid == 50) << paid;
        EXPECT_EQ(collected, paid == 50) << "the floor's collection and its grant reach the archive together";
        if (order.at != KillAt::Statement) {
            EXPECT_TRUE(collected);
            EXPECT_EQ(paid, 50);
        }
        // The next visit hands out a floor not collected yet, and nothing collected again.
        manager->OpenUI(UITowerTop::kPageName);
        Seconds(4);
        EXPECT_EQ(Player().GetBalance() - coins, collected ? paid : 50) << "granted once";
        EXPECT_EQ(Hub().towerTop->RewardsOpened(), (std::vector<int>{5}));
        EXPECT_EQ(Locks(), 0);
    });
}

// Level 6 lost with its heart owed: the give-up tapped on the continue page and the game killed at any
// moment up to the lost page. With the next start's settling of an owed heart, one heart is spent in all.
TEST_F(ClaimKillTest, AGiveUpKilledAnywhereBeforeTheLostPageSpendsExactlyOneHeart) {
    int before = 0;
    auto waiting = [this, &before](bool first) {
        if (first) {
            Week(23);
        } else {
            StartAgain(23, false);
        }
        Progress(6, 6);
        Hub().SetPlayingLevelIndex(6);
        TilePropManager::Instance()->AddProp(19001, 5);
        before = TilePropManager::Instance()->GetPropCount(19001);
        UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 1);
    };
    auto play = [this](const std::function<void()>& step) {
        UITileSlotFullParam param;
        param.mode = static_cast<int>(SlotFullPageMode::NormalFailed);
        auto* host = dynamic_cast<UITileSlotFull*>(manager->OpenUI(UITileSlotFull::kPageName, param));
        for (int i = 0; i < 30; ++i) step();
        if (host) host->ClickLeft();
        for (int i = 0; i < 60; ++i) step();
    };
    waiting(true);
    Done whole;
    ASSERT_FALSE(RunChild({KillAt::Never, 0}, play, &whole));
    ASSERT_GT(whole.statements, 0);
    std::vector<Order> orders;
    for (int n = 1; n <= whole.statements; ++n) orders.push_back({KillAt::Statement, n});
    orders.push_back({KillAt::Never, 0});
    for (const Order& order : orders) {
        SCOPED_TRACE(::testing::Message() << "kill at statement " << order.n);
        waiting(false);
        RunChild(order, play, nullptr);
        StartAgain(23, false);
        EXPECT_EQ(TilePropManager::Instance()->GetPropCount(19001), before - 1) << "one heart in all";
        EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 1), 0);
    }
}

// A level given up on the tower, the game killed once the give-up's frame has ended: the next start
// keeps the spent failure (and the page still animates it from the count it last showed).
TEST_F(ClaimKillTest, AGiveUpKilledAfterItsFrameKeepsTheSpentFailure) {
    Week(23, true);
    Progress(9, 9);
    Hub().towerTop->SetCurrentFloor(5);
    ASSERT_EQ(Hub().towerTop->failureNumber, 3);
    // Each give-up spends one of the three failures; the third drops the climber to floor 5 (a reward
    // floor, where it stays) and refills the allowance.
    struct Case {
        int frames;
        int failures;
    };
    for (const Case& c : {Case{1, 2}, Case{2, 1}, Case{30, 3}}) {
        SCOPED_TRACE(::testing::Message() << "killed after " << c.frames << " frames");
        Hub().SetCurLevelIndex(9);
        Hub().towerTop->SetCurrentFloor(7);
        RunChild({KillAt::Never, 0},
                 [&](const std::function<void()>& step) {
                     Hub().SetPlayingLevelIndex(Hub().CurLevelIndex());
                     Hub().LevelFail();
                     for (int i = 0; i < c.frames; ++i) step();
                     raise(SIGKILL);
                 },
                 nullptr);
        StartAgain(23, true);
        EXPECT_EQ(Hub().towerTop->failureNumber, c.failures);
        EXPECT_EQ(Hub().towerTop->CurrentFloor(), c.failures == 3 ? 5 : 7);
        EXPECT_EQ(Hub().towerTop->CacheFailureNumber(), 3) << "the count the page showed last";
    }
}

// Level 3 won (20 coins): the win, its record of the rewards owed and the won page's grant, killed at
// any moment. The next start pays the rewards once when the win was kept, and nothing when it was not
// (the level plays again); the week never holds the win without its rewards.
TEST_F(ClaimKillTest, ALevelWinKilledAnywhereBeforeItsPageGrantsPaysItsRewardsOnce) {
    auto waiting = [this](bool first) {
        if (first) {
            Week(23);
        } else {
            StartAgain(23, false);
        }
        Progress(3, 3);
        Hub().SetPlayingLevelIndex(3);
    };
    auto play = [this](const std::function<void()>& step) {
        Hub().SettleLevelWin();
        step();
        manager->OpenUI(UITileGameSuccess::kPageName, nlohmann::json{{"level", 3}, {"firstClear", true}});
        for (int i = 0; i < 60; ++i) step();
    };
    EveryKill(waiting, play, [&](const Order& order, int coins) {
        StartAgain(23, false);
        const bool won = Hub().MaxReachLevelIndex() > 3;
        EXPECT_EQ(Player().GetBalance() - coins, won ? 20 : 0) << "the win's rewards, once";
        if (order.at != KillAt::Statement) { EXPECT_TRUE(won); }
        EXPECT_EQ(DataManager::Instance()->GetInt(TileGameManager::kOwedLevel, 0), 0) << "nothing left owed";
        // A second start pays nothing more.
        StartAgain(23, false);
        EXPECT_EQ(Player().GetBalance() - coins, won ? 20 : 0);
    });
}

}  // namespace
}  // namespace lexora::testing
