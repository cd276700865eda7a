// A medal mission's stage claim killed at every kind of moment (KillSweep): the claim, its medal and its
// coins are paid together or the stage stays to claim, and a second claim after the next start pays
// nothing more.
#include <gtest/gtest.h>

#include "meta/achievements/AchievementFixture.h"
#include "support/KillSweep.h"

namespace lexora::testing {
namespace {

class AchievementKillTest : public KillSweepTest<AchievementTest> {
protected:
    void StartAchievements() {
        UPlayerPrefs::SetInt(AchivimentManager::kGuideKey, 2);
        SetServerTime(Utc(2026, 1, 12, 10, 0, 1));
        Manager().Init();
    }
    // The mission's medal held.
    int Medals() {
        AchivimentTaskBase* task = Manager().GetAchivimentTask(1003);
        const std::optional<MedalOwned> owned = task ? Manager().GetMedalOwned(task->GetMedalRewardId()) : std::nullopt;
        return owned ? owned->Count : 0;
    }
    int Rewarded() {
        AchivimentTaskBase* task = Manager().GetAchivimentTask(1003);
        return task ? task->Progress->RewardedNum : -1;
    }
};

TEST_F(AchievementKillTest, AStageClaimPaysItsCoinsAndMedalOnce) {
    // A timed mission of two stages from 10:00: one valid word completes the first (50 coins, a medal).
    auto row = Row(1003);
    row->startTime = "2026-01-12 10:00:00";
    row->endTime = "2026-01-19 00:00:00";
    row->duration = "23:00:00;23:00:00";
    row->PropReward = "[10010,50];[10010,60]";
    row->BadgeReward = 2;
    row->BadgeAmount = "1;2";
    row->valideWord = "1;2";
    UseRows({row});
    StartAchievements();
    Manager().Check(AchivimentConditionType::condition_valideWord, Word("CAT"));
    ASSERT_TRUE(Manager().IsHaveUnclaimReward());
    ASSERT_EQ(Rewarded(), 0);
    const int coins = Player().GetBalance(), medals = Medals();
    Sweep({"achievement-stage-claim", [this] { StartAchievements(); }, [] { EXPECT_EQ(Manager().DoReward(1003, 1), 0); },
           [this] { StartAchievements(); },
           [&] {
               // The first stage: 50 coins and one medal.
               return KillTally{Rewarded() >= 1 ? 51 : 0, (Player().GetBalance() - coins) + (Medals() - medals)};
           }});
}

}  // namespace
}  // namespace lexora::testing
