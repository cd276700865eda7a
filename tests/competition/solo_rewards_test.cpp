// The solo-reward track's manager over the packaged boxes at 3, 6 and 10: the box due at a score, the
// boxes still ahead, the end of the track, and an empty table.
#include <gtest/gtest.h>

#include "CompetitionFixture.h"
#include "meta/competition/TournamentSoloRewardsManager.h"

using namespace lexora;
using lexora::testing::CompetitionTest;

namespace {

TEST_F(CompetitionTest, SoloRewardsAnswerTheBoxDueAndTheBoxesAheadAndGrantNothing) {
    TournamentSoloRewardsManager& solo = *TournamentSoloRewardsManager::Instance();
    solo.Init();
    EXPECT_EQ(solo.MaxScore(), 10);
    const int coins = Player().GetPropCount(10010);
    struct Case {
        int score;
        int due;  // 0: none
        size_t ahead;
        bool all;
    };
    solo.Reset();
    for (const Case& c : {Case{0, 0, 3, false}, Case{3, 1, 2, false}, Case{4, 0, 2, false}, Case{10, 3, 0, true}}) {
        SCOPED_TRACE(c.score);
        while (solo.CurrentScore() < c.score) solo.AddScore();
        auto due = solo.GetCurrentGift();
        EXPECT_EQ(due ? due->Id : 0, c.due);
        EXPECT_EQ(solo.GetTheRestGifts().size(), c.ahead);
        EXPECT_EQ(solo.ClaimedAllRewards(), c.all);
    }
    EXPECT_EQ(Player().GetPropCount(10010), coins);
    solo.Reset();
    EXPECT_EQ(solo.CurrentScore(), 0);
    ChangeConfig("DELETE FROM TournamentSoloRewardsConfig");
    solo.OnLoadedOnlineDb();
    EXPECT_EQ(solo.MaxScore(), 1);
}

}  // namespace
