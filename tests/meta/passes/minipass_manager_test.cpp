// The mini pass's tables and manager: token output by column and row, stages built from the reward row
// (and a misaligned row refused in place), the paid track's segment condition, the stage queries for
// thresholds 10/25/45, token crediting on won levels (doubled when paid, uncapped, only while opening),
// claims that pay a stage once whatever taps arrive, claim records of an older pass dropped, the purchase
// bound to the pass it was started for, and the parsed records served from the cache until a write.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "meta/passes/MiniPassFixture.h"
#include "support/EngineOnlyFixture.h"

namespace lexora::testing {
namespace {

using M = MiniBPManager;

TEST_F(MiniPassTest, TheOutputTableIsReadByAnswerColumnAndByLevelRange) {
    ChangeConfig(
        "DELETE FROM MiniBPOutputConfig;"
        "INSERT INTO MiniBPOutputConfig VALUES(1, 1, 100, 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16);"
        "INSERT INTO MiniBPOutputConfig VALUES(2, 100, 200, 21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36);");
    Manager().refreshData();
    struct Case {
        int level, answers, tokens;
        bool logged;
    };
    for (const Case& c : {Case{1, 5, 1, false}, Case{99, 7, 3, false}, Case{50, 20, 16, false}, Case{100, 5, 21, false},
                          Case{199, 12, 28, false}, Case{50, 4, 0, true}, Case{50, 21, 0, true}, Case{200, 7, 0, true}, Case{0, 7, 0, true}}) {
        LogCapture log;
        EXPECT_EQ(Manager().GetOutputCount(c.level, c.answers), c.tokens) << c.level << " " << c.answers;
        EXPECT_EQ(log.Contains("[MiniBPManager] GetOutputCount error"), c.logged) << c.level << " " << c.answers;
    }
}

TEST_F(MiniPassTest, StagesTakeTheKthThresholdFreeAndPaidItemAndABadItemKeepsTheLaterStagesInPlace) {
    MiniBPRewardConfig row;
    row.ID = 3;
    row.tokenNeed = "10,25,45";
    row.basicReward = "10010,50;10002,1;10003,2";
    row.payReward = "10010,100;10002;10003,4";
    LogCapture log;
    std::vector<MiniBPStageReward> stages = BuildStages(row);
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages[0].StageId, 1);
    EXPECT_EQ(stages[1].TokenNeed, 25);
    EXPECT_EQ(stages[0].BasicReward.Id, 10010);
    EXPECT_EQ(stages[0].BasicReward.Count, 50);
    EXPECT_EQ(stages[1].BasicReward.Id, 10002);
    EXPECT_EQ(stages[1].PayReward.Id, 0) << "the unreadable paid item of stage 2 pays nothing";
    EXPECT_EQ(stages[2].PayReward.Id, 10003) << "stage 3 keeps its own paid item";
    EXPECT_EQ(stages[2].PayReward.Count, 4);
    EXPECT_TRUE(log.Contains("stage 2 does not read"));

    row.payReward = "10010,100";
    LogCapture shortList;
    EXPECT_EQ(BuildStages(row).size(), 1u);
    EXPECT_TRUE(shortList.Contains("only the first 1 stages are built"));
    row.tokenNeed = "";
    EXPECT_TRUE(BuildStages(row).empty());
}

TEST_F(MiniPassTest, ThePaidTrackIsOfferedByTheSegmentCondition) {
    for (const char* everyone : {"", "-1"}) EXPECT_TRUE(PayShowConditionHolds(everyone, 1004));
    EXPECT_TRUE(PayShowConditionHolds("1001&1003", 1001));
    EXPECT_TRUE(PayShowConditionHolds("1001&1003", 1003));
    EXPECT_FALSE(PayShowConditionHolds("1001&1003", 1004));
    n->userTag = 1004;
    Open(Row(7, 1, "1001&1003"));
    EXPECT_FALSE(Manager().IsPayRewardActive());
    Open(Row(7, 1, "-1", 0));
    EXPECT_FALSE(Manager().IsPayRewardActive()) << "isPayShow 0";
    Open(Row(7));
    EXPECT_TRUE(Manager().IsPayRewardActive());
}

TEST_F(MiniPassTest, StageQueriesForThresholds10_25_45) {
    Open(Row(7));
    Thresholds({10, 25, 45});
    EXPECT_EQ(Manager().MaxTokenCount(), 45);
    struct Case {
        int tokens, stage, start, end;
    };
    for (const Case& c : {Case{0, 0, 0, 10}, Case{9, 0, 0, 10}, Case{10, 1, 10, 25}, Case{25, 2, 25, 45}, Case{30, 2, 25, 45},
                          Case{45, 3, 45, 46}, Case{60, 3, 45, 46}}) {
        Manager().SetTokenCount(c.tokens);
        int start = -1, end = -1;
        Manager().GetStageRewardRange(c.tokens, start, end);
        EXPECT_EQ(Manager().GetStageNum(), c.stage) << c.tokens;
        EXPECT_EQ(Manager().GetMaxRewardUnlockStage(), c.stage) << c.tokens;
        EXPECT_EQ(start, c.start) << c.tokens;
        EXPECT_EQ(end, c.end) << c.tokens;
    }
}

TEST_F(MiniPassTest, AWonLevelCreditsItsShellsTwiceForAPayerUncappedAndOnlyWhileOpening) {
    Open(Row(7));
    Thresholds({10, 25, 45});
    WinLevelWithShells(3);
    EXPECT_EQ(Manager().TokenCount(), 3);
    ASSERT_EQ(n->rows.size(), 1u);
    EXPECT_EQ(n->rows[0].collectNum, 3);
    EXPECT_EQ(n->rows[0].rewardClaimType, 0);
    Buy();
    WinLevelWithShells(3);
    EXPECT_EQ(Manager().TokenCount(), 9);
    EXPECT_EQ(n->rows.back().collectNum, 6);
    // At 44 of 45 the next level still carries shells and lifts the total past the maximum; then none.
    Manager().SetTokenCount(44);
    EXPECT_TRUE(Manager().IsInCollecting(0));
    WinLevelWithShells(3);
    EXPECT_EQ(Manager().TokenCount(), 50);
    EXPECT_FALSE(Manager().IsInCollecting(0));
    // Another collect kind, a daily level (flag false) and a settling pass credit nothing.
    n->output = WordGameApi::CollectOutput{static_cast<int>(CellCollectType::Acron), 2, 2};
    EventDispatcher::TriggerEvent<EventKey::E_GameSuccessAndClearArchive>(true);
    WinLevelWithShells(0);
    n->output = WordGameApi::CollectOutput{static_cast<int>(CellCollectType::Shell), 2, 2};
    EventDispatcher::TriggerEvent<EventKey::E_GameSuccessAndClearArchive>(false);
    Open(Row(7), ActiveType::Settle);
    WinLevelWithShells(2);
    EXPECT_EQ(Manager().TokenCount(), 50);
    // Below the unlock level the pass is not open at all.
    Open(Row(7));
    Player().CurrentLevel = 40010;
    EXPECT_FALSE(Manager().IsOpening());
    WinLevelWithShells(2);
    EXPECT_EQ(Manager().TokenCount(), 50);
}

TEST_F(MiniPassTest, AClaimPaysItsStageOnceWhateverTapsArriveAndTheOpenCountFollows) {
    Open(Row(12));
    Thresholds({10, 25, 45});
    Manager().SetTokenCount(30);
    EXPECT_EQ(Manager().CheckUncollectedRewardCount(30), 2);
    const int coins = Coins();
    MiniBPClaimResult first = Manager().ClaimStage(2, true, true);
    EXPECT_TRUE(first.basic);
    EXPECT_FALSE(first.pay) << "not bought";
    EXPECT_EQ(Coins(), coins + 20);
    EXPECT_FALSE(Manager().ClaimStage(2, true, true).Any()) << "a double tap or the final row drawn apart";
    EXPECT_FALSE(Manager().ClaimStage(3, true, true).Any()) << "stage 3 is not reached";
    EXPECT_EQ(Coins(), coins + 20);
    EXPECT_EQ(Archive().GetString(M::kBasicRecordKey, ""), "[120002]");
    EXPECT_EQ(Manager().GetRewardClaimStage(), "2");
    EXPECT_EQ(Manager().CheckUncollectedRewardCount(30), 1);
    // Bought afterwards: stage 2's paid reward alone is open, stage 1's two rewards count one tap.
    Buy();
    EXPECT_EQ(Manager().CheckUncollectedRewardCount(30), 2);
    const int hints = Player().GetPropCount(10002);
    EXPECT_TRUE(Manager().ClaimStage(2, false, true).pay);
    EXPECT_EQ(Player().GetPropCount(10002), hints + 2);
    MiniBPClaimResult both = Manager().ClaimStage(1, true, true);
    EXPECT_TRUE(both.basic && both.pay);
    EXPECT_EQ(Manager().CheckUncollectedRewardCount(30), 0);
    EXPECT_EQ(Player().GetPropCount(10002), hints + 3);
    EXPECT_EQ(Archive().GetString(M::kPayRecordKey, ""), "[120002,120001]");
    EXPECT_EQ(Manager().GetTotalRewardClaimStage(), 2);
    EXPECT_EQ(Manager().GetMaxRewardClaimStage(), 2);
    EXPECT_EQ(n->rows.back().rewardClaimType, 1);
}

TEST_F(MiniPassTest, AClaimInANewPassDropsTheOlderPassEntriesButKeepsItsTokens) {
    Open(Row(7));
    Thresholds({10, 25, 45});
    Manager().SetTokenCount(12);
    ASSERT_TRUE(Manager().ClaimStage(1, true, true).basic);
    Open(Row(8));
    Thresholds({10, 25, 45});
    EXPECT_EQ(Manager().TokenCount(), 0);
    EXPECT_FALSE(Manager().CheckIsBasicCollected(1));
    Manager().SetTokenCount(10);
    ASSERT_TRUE(Manager().ClaimStage(1, true, true).basic);
    EXPECT_EQ(Archive().GetString(M::kBasicRecordKey, ""), "[80001]");
    EXPECT_EQ(nlohmann::json::parse(Archive().GetString(M::kTokenCountKey, "")), (nlohmann::json{{"7", 12}, {"8", 10}}));
}

TEST_F(MiniPassTest, APurchaseIsRecordedForThePassItWasStartedForAlsoWhenItArrivesLate) {
    Open(Row(7));
    Manager().BeginPurchase();
    Open(Row(8));
    EXPECT_EQ(Manager().PurchaseProductId(), "com.lexora.minipass");
    ASSERT_TRUE(Manager().PayForReward("com.lexora.minipass"));
    EXPECT_EQ(nlohmann::json::parse(Archive().GetString(M::kPayedRecordKey, "")), (nlohmann::json{{"7", "com.lexora.minipass"}}));
    EXPECT_FALSE(Manager().IsPayedForReward()) << "pass 8 was not bought";
    // Without a pending purchase a delivery belongs to the current pass; a product no pass sells to nobody.
    ASSERT_TRUE(Manager().PayForReward("com.lexora.minipass"));
    EXPECT_TRUE(Manager().IsPayedForReward());
    LogCapture log;
    EXPECT_FALSE(Manager().PayForReward("com.other"));
    EXPECT_TRUE(log.Contains("that no pass takes"));
}

TEST_F(MiniPassTest, QueriesReadTheStoredTextsOnceUntilAWrite) {
    Open(Row(7));
    Thresholds({10, 25, 45});
    Manager().SetTokenCount(30);
    const int reads = Manager().RecordReads();
    for (int i = 0; i < 50; ++i) {
        (void)Manager().TokenCount();
        (void)Manager().CheckUncollectedRewardCount(30);
        (void)Manager().IsPayedForReward();
    }
    EXPECT_EQ(Manager().RecordReads(), reads + 1);
    // A text written behind the manager's back (the cloud restore) is read after the cache is dropped.
    Archive().SetString(M::kTokenCountKey, R"({"7":44})");
    Manager().DropCache();
    EXPECT_EQ(Manager().TokenCount(), 44);
}

}  // namespace
}  // namespace lexora::testing
