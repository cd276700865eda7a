// The daily level's win and the calendar's milestone it reaches, killed at every kind of moment
// (KillSweep): the win completes the fifth day of March (the milestone of 5 days pays 50 coins), the
// calendar then pays the milestone. After each kill and the next start the player holds the milestone's
// coins exactly when the fifth day is completed.
#include <gtest/gtest.h>

#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "meta/daily/DailyFixture.h"
#include "support/KillSweep.h"

namespace lexora::testing {
namespace {

class DailyKillTest : public KillSweepTest<DailyTest> {
protected:
    // What a start does for the daily levels (the start-up task pays what a win left owed).
    void StartDaily() {
        SetClocks(Utc(2026, 3, 10));
        RegisterProfile();
        Player().CurrentLevel = 40013;
        ThemeManager::Instance()->Init();
        Daily().Init();
    }
};

TEST_F(DailyKillTest, TheWinThatReachesAMilestoneAndTheCalendarsGrantPayItOnce) {
    Player().AddProp(kCoinItemId, 1000);
    for (int d = 1; d <= 4; ++d) Win(Day(2026, 3, d));
    ASSERT_TRUE(Daily().PayDueMilestones(2026, 3).empty());
    const int coins = Player().GetBalance();
    Sweep({"daily-win-milestone", [this] { StartDaily(); },
           [this] {
               // Today's level (free), won as the play page's win does, then the calendar's finish grant.
               ASSERT_TRUE(Daily().Play(Day(2026, 3, 10)));
               {
                   SQLite3Batch win(DataManager::Instance()->LocalSQLite3Operate.get());
                   Daily().FinishDailyLevel();
               }
               EXPECT_EQ(Daily().PayDueMilestones(2026, 3).size(), 1u);
           },
           [this] { StartDaily(); },
           [&] { return KillTally{Daily().CompletedInMonth(2026, 3) >= 5 ? 50 : 0, Player().GetBalance() - coins}; }});
}

}  // namespace
}  // namespace lexora::testing
