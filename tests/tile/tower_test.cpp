// The tower climb: its floors from the configuration row, the climb on wins past level 4, the falls of
// the last failure, the pending rewards, and the failure count that a restart keeps.
#include <gtest/gtest.h>

#include "tile/TileFixture.h"
#include "tile/TowerTopManager.h"

namespace lexora::testing {
namespace {

// Drives tower managers of two kinds: the hub's own, which level wins reach through LevelFinish,
// and local ones that a test builds with Init from the row made here or from a mode number. The
// floor, the failure count and the collected reward floors live in stored preferences that the
// instances share. That is why a test deletes a key when it needs a fresh start, and why a second
// manager can stand in for the next start of the game.
TowerTopConfig TowerRow(int backToOrigin = 0) {
    TowerTopConfig row;
    row.Id = 0;
    row.Status = 1;
    row.Floor = 20;
    // Steps between reward floors, not floor numbers: 5, then 5 + 5 = 10, then 10 + 10 = 20, which
    // ends on Floor.
    row.RewardInterval = "5&5&10";
    // An ampersand parts the floors, in the order of the intervals, a semicolon parts the rewards
    // of one floor and a comma parts id from count. Floor 20 so pays 100 of 10010 and one 19003.
    row.Reward = "10010,50&19002,1&10010,100;19003,1";
    row.FailureNumber = 3;
    row.BackToOrigin = backToOrigin;
    return row;
}

// Progress starts at level 10, well past level 4 where the tower begins, so a test that needs an
// earlier level sets it itself.
class TowerTest : public TileHubTest {
protected:
    TowerTest() {
        OpenWeek();
        Hub().SetCurLevelIndex(10);
    }
};

TEST_F(TowerTest, TheRowGivesTheRewardFloorsAndTheirRewards) {
    ASSERT_TRUE(Hub().towerTop);
    // The packaged row of mode 0.
    TowerTopManager& tower = *Hub().towerTop;
    EXPECT_TRUE(tower.IsConfigOpen());
    EXPECT_EQ(tower.rewardFloor, (std::vector<int>{5, 10, 20}));
    EXPECT_EQ(tower.totalLevel, 20);
    EXPECT_EQ(tower.maxFailurNumber, 3);
    // The rewards are keyed by floor number, not by their place in the row.
    ASSERT_EQ(tower.rewards[20].size(), 2u);
    EXPECT_EQ(tower.rewards[20][1].Id, 19003);
    // No row for the mode: no tower, and the map keeps its checkpoint gifts.
    TowerTopManager none;
    none.Init(5);
    EXPECT_FALSE(none.IsConfigOpen());
    EXPECT_FALSE(none.IsOpen());
}

TEST_F(TowerTest, TheLastFailureDropsToTheLastRewardFloorOrToTheBottom) {
    struct Case {
        int from;
        int origin;
        int landing;
    };
    // With origin 0 the landing is the highest reward floor not above the start: 12 gives 10, 10
    // keeps 10, and 4 lies below the first one and gives 0. With origin 1 even a start on a reward
    // floor goes to 0.
    for (const Case c : {Case{12, 0, 10}, Case{7, 0, 5}, Case{4, 0, 0}, Case{10, 0, 10}, Case{12, 1, 0}, Case{7, 1, 0}, Case{10, 1, 0}}) {
        TowerTopManager tower;
        const TowerTopConfig row = TowerRow(c.origin);
        // Without the stored counts Init takes the row's allowance of 3; a count left by an
        // earlier case would move the fall to another failure.
        UPlayerPrefs::DeleteKey(TowerTopManager::kFailure);
        UPlayerPrefs::DeleteKey(TowerTopManager::kCacheFailure);
        tower.Init(&row);
        tower.SetCurrentFloor(c.from);
        tower.LevelFail();
        tower.LevelFail();
        EXPECT_EQ(tower.CurrentFloor(), c.from) << "two failures keep the floor";
        EXPECT_EQ(tower.CacheFloor(), c.from);
        tower.LevelFail();
        EXPECT_EQ(tower.CurrentFloor(), c.landing) << "from " << c.from << " origin " << c.origin;
        EXPECT_EQ(tower.failureNumber, 3) << "the fall refills the allowance";
        // The default of -1 tells a key that was not written from a landing on floor 0.
        EXPECT_EQ(UPlayerPrefs::GetInt(TowerTopManager::kEntranceNumber, -1), c.landing);
    }
}

TEST_F(TowerTest, WinsPastLevelFourClimbUpToTheTopFloor) {
    UPlayerPrefs::DeleteKey(TowerTopManager::kCurrentFloor);
    TowerTopManager& tower = *Hub().towerTop;
    // Current and playing level are set alike, so the finish counts as progress; the replay below
    // sets them apart.
    auto win = [this](int level) {
        Hub().SetCurLevelIndex(level);
        Hub().SetPlayingLevelIndex(level);
        Hub().LevelFinish();
    };
    win(3);
    EXPECT_EQ(tower.CurrentFloor(), 0) << "level 3 leaves the floor";
    // Winning level 3 moved progress on to level 4, which opens the tower although that win earned
    // no floor.
    EXPECT_TRUE(tower.IsOpen()) << "the tower runs from level 4";
    win(4);
    EXPECT_EQ(tower.CurrentFloor(), 1);
    // A replayed level does not climb.
    Hub().SetCurLevelIndex(8);
    Hub().SetPlayingLevelIndex(6);
    Hub().LevelFinish();
    EXPECT_EQ(tower.CurrentFloor(), 1);
    tower.SetCurrentFloor(20);
    EXPECT_TRUE(tower.IsFinish());
    win(9);
    EXPECT_EQ(tower.CurrentFloor(), 20) << "the top floor is final";
    const int failures = tower.failureNumber;
    tower.LevelFail();
    EXPECT_EQ(tower.failureNumber, failures) << "giving up on the top floor costs nothing";
}

TEST_F(TowerTest, PendingRewardsAreTheReachedFloorsNotYetCollected) {
    TowerTopManager& tower = *Hub().towerTop;
    // Text that is no list must read as nothing collected, just like an empty one.
    for (const char* stored : {"", "[]", "not a list"}) {
        UPlayerPrefs::SetString(TowerTopManager::kRewardsOpened, stored);
        EXPECT_TRUE(tower.RewardsOpened().empty()) << stored;
    }
    tower.SetCurrentFloor(5);
    EXPECT_TRUE(tower.NeedGetReward());
    tower.SetRewardsOpened({5});
    EXPECT_EQ(DataManager::Instance()->GetString(TowerTopManager::kRewardsOpened, ""), "[5]");
    EXPECT_FALSE(tower.NeedGetReward());
    // With the collected list emptied, a tower on floor 20 owes all of 5, 10 and 20, and the
    // lowest is handed out first.
    DataManager::Instance()->SetString(TowerTopManager::kRewardsOpened, "");
    tower.SetCurrentFloor(20);
    EXPECT_EQ(tower.GetCanRewardCount(), 3);
    EXPECT_EQ(tower.FirstPendingReward(), 5);
    EXPECT_TRUE(Hub().HasUnclaimReward());
}

TEST_F(TowerTest, AGiveUpSurvivesARestartWhileThePageStillShowsTheOldCount) {
    TowerTopManager& tower = *Hub().towerTop;
    tower.SetCurrentFloor(7);
    tower.LevelFail();
    EXPECT_EQ(tower.failureNumber, 2);
    EXPECT_EQ(tower.CacheFailureNumber(), 3) << "the page has not shown the spent failure yet";
    // The next start builds the tower again from the stored values.
    TowerTopManager again;
    again.Init(0);
    EXPECT_EQ(again.failureNumber, 2);
    // Two of the three failures are left: this one leaves 1, the next uses it up, and the floor
    // falls from 7 to reward floor 5.
    again.LevelFail();
    again.LevelFail();
    EXPECT_EQ(again.CurrentFloor(), 5) << "the third give-up across the restart is the last";
    TowerTopManager third;
    third.Init(0);
    EXPECT_EQ(third.failureNumber, 3) << "the refilled allowance is stored too";
}

}  // namespace
}  // namespace lexora::testing
