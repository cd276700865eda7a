// The solo-reward track's manager over the packaged boxes at 3, 6 and 10: the box due at a score, the
// boxes still ahead, the end of the track, and an empty table; its hidden view on the level-complete
// view: boxes cloned up to a row's number and placed along the bar, and the tips held inside.
#include <gtest/gtest.h>

#include "CompetitionFixture.h"
#include "app/items/ItemIds.h"
#include "meta/competition/TournamentSoloRewardsManager.h"
#include "meta/competition/UITournamentSoloRewards.h"
#include "engine/ui/RectTransform.h"

using namespace lexora;
using lexora::testing::CompetitionTest;

namespace {

TEST_F(CompetitionTest, SoloRewardsAnswerTheBoxDueAndTheBoxesAheadAndGrantNothing) {
    TournamentSoloRewardsManager& solo = *TournamentSoloRewardsManager::Instance();
    solo.Init();
    EXPECT_EQ(solo.MaxScore(), 10);
    const int coins = Player().GetPropCount(kCoinItemId);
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
    EXPECT_EQ(Player().GetPropCount(kCoinItemId), coins);
    solo.Reset();
    EXPECT_EQ(solo.CurrentScore(), 0);
    ChangeConfig("DELETE FROM TournamentSoloRewardsConfig");
    solo.OnLoadedOnlineDb();
    EXPECT_EQ(solo.MaxScore(), 1);
}

TEST(SoloRewardsTips, AreHeldInsideTheirParent) {
    struct Case {
        float x, expected;
    };
    // A 100-wide panel in a parent from -200 to 200.
    for (const Case& c : {Case{0, 0}, Case{-180, -150}, Case{190, 150}, Case{150, 150}, Case{-150, -150}}) {
        SCOPED_TRACE(c.x);
        EXPECT_FLOAT_EQ(UITournamentSoloRewards::HoldInside(c.x, 100, -200, 200), c.expected);
    }
}

TEST_F(CompetitionTest, TheSoloTrackClonesBoxesUpToARowsNumberAndHidesThePassedOnes) {
    TournamentSoloRewardsManager& solo = *TournamentSoloRewardsManager::Instance();
    solo.Init();
    solo.Reset();
    engine::GameObject* go = InstantiatePart("UI/Game/UIGameSucceed.prefab.json", {"Panel", "SoloRewards"});
    ASSERT_TRUE(go);
    go->SetActive(true);
    UITournamentSoloRewards* track = go->GetComponent<UITournamentSoloRewards>();
    ASSERT_TRUE(track);
    track->Refresh();
    ASSERT_EQ(track->Boxes().size(), 3u);
    const float width = track->boxesRoot->GetComponent<engine::RectTransform>()->Width();
    const float at[] = {width * 3 / 10, width * 6 / 10, width};
    for (size_t i = 0; i < 3; ++i) {
        UITournamentSoloRewardsBox* box = track->Boxes()[i].Get();
        EXPECT_TRUE(box->gameObject()->ActiveSelf()) << i;
        EXPECT_FLOAT_EQ(box->gameObject()->GetComponent<engine::RectTransform>()->AnchoredPosition().x, at[i]) << i;
    }
    EXPECT_FALSE(track->Tips()->ActiveSelf());

    // Past the first box: it stays hidden; the tips of the last box name the steps left and its rewards.
    for (int i = 0; i < 4; ++i) solo.AddScore();
    track->Refresh();
    EXPECT_FALSE(track->Boxes()[0]->gameObject()->ActiveSelf());
    EXPECT_TRUE(track->Boxes()[1]->gameObject()->ActiveSelf());
    UITournamentSoloRewardsBox* last = track->Boxes()[2].Get();
    EXPECT_EQ(last->NeedScore, 10);
    ASSERT_EQ(last->Rewards.size(), 2u);
    track->ShowRewardsTips(last);
    EXPECT_TRUE(track->Tips()->ActiveSelf());
    EXPECT_EQ(track->tipsTitle->text(), "6 more spins to open");
    EXPECT_EQ(track->RewardViewCount(), 2u);
    // The last box stands at the bar's right end: the tips are pulled back inside the track.
    auto* tips = track->Tips()->GetComponent<engine::RectTransform>();
    const float half = go->GetComponent<engine::RectTransform>()->Width() / 2;
    EXPECT_LE(tips->AnchoredPosition().x + tips->Width() / 2, half + 0.01f);
    track->HideRewardTips();
    EXPECT_FALSE(track->Tips()->ActiveSelf());
    engine::Destroy(go->Parent()->Parent());
}

}  // namespace
