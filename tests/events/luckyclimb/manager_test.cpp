// The lucky climb's manager over the packaged tables: the deal of a climb (25 levels, golden every fifth,
// no stone on a stage's fifth level, no prop dealt twice at a level, the redraw bound), the stone plans,
// the climb record (a damaged one dropped), the free climb per server day, the payments, the split of a
// finished climb's rewards into claimable, convertible and surplus, the claims (each once), a second
// climb keeping what the first left, the surplus draw, the album and a malformed table refused whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/items/ItemIds.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Random.h"
#include "events/luckyclimb/MtLuckGrammar.h"
#include "events/luckyclimb/LuckyClimbFixture.h"
#include "support/EngineFixture.h"
#include "support/EngineOnlyFixture.h"
#include "support/KillSweep.h"

namespace lexora::testing {
namespace {

using luckyclimb::MtLuckEventGameState;
using luckyclimb::PayType;
using luckyclimb::RewardMap;

// Entries go in through Set in the order listed. The tests compare `entries` as an ordered vector,
// so the order written in a call is part of what the expectation checks.
RewardMap Map(std::initializer_list<std::pair<int, int>> entries) {
    RewardMap m;
    for (const auto& [id, count] : entries) m.Set(id, count);
    return m;
}

// The seed is fixed, so a failing deal comes back on the next run. The redraw statistics are read
// once after the loop and so stand for the whole series of deals, not for the last one.
TEST_F(LuckyClimbTest, TenThousandDealsClimbTwentyFiveLevelsWithoutRepeatsOrAHang) {
    ASSERT_TRUE(Manager().HasPools());
    engine::Random::InitState(2026);
    std::set<int> chips;
    // Passing false keeps the special portrait in the list, so its chip counts as a chip too. The
    // set is used below to tell chips from props.
    for (const PortraitItemData& p : Manager().GetItemDatasByCaseID(30, false)) chips.insert(p.ChipID);
    int stones = 0;
    for (int deal = 0; deal < 10000; ++deal) {
        const MtLuckEventGameState s = Manager().CreateMtLuckEventGameState();
        ASSERT_EQ(s.lotteryResults.size(), 25u);
        ASSERT_EQ(s.rewardIndexToExhibit.size(), 3u);
        for (size_t i = 0; i < 25; ++i) {
            const luckyclimb::LotteryRewardData& d = s.lotteryResults[i];
            const int level = static_cast<int>(i) + 1;
            // The index counts from 0 and levels from 1: index 4 is level 5 and golden, index 5 is
            // level 6 and not.
            ASSERT_EQ(d.IsGolden, level % 5 == 0) << level;
            if (level % 5 == 0) { ASSERT_FALSE(d.IsStone) << "a stage's fifth level never holds a stone"; }
            ASSERT_EQ(d.StoneClear, !d.IsStone);
            stones += d.IsStone ? 1 : 0;
            ASSERT_EQ(d.AllRewards.size(), 4u);
            // The reward a level pays is the first of its four; the other three are only dealt
            // beside it.
            ASSERT_EQ(d.TargetReward, d.AllRewards.front());
            // Props come from the second-level pools, which never deal a value twice at one level.
            std::set<std::pair<int, int>> props;
            for (const luckyclimb::RewardData& r : d.AllRewards) {
                ASSERT_GT(r.Count, 0);
                // Chips are left out of the repeat check, so two cards of one level may carry the
                // same chip.
                if (chips.count(r.Id)) continue;
                // The key is the pair of id and count. The same prop with another count, such as
                // 10010 x50 beside 10010 x30, is a different value and passes.
                ASSERT_TRUE(props.insert({r.Id, r.Count}).second) << "level " << level << " dealt " << r.Id << "," << r.Count << " twice";
            }
        }
        ASSERT_EQ(s.level, 1);
        ASSERT_FALSE(s.isStart);
    }
    // Without this, a deal that never placed a stone would satisfy every stone check above.
    EXPECT_GT(stones, 0);
    // The comparison is strict because a card that uses up kMaxRedraws has met the bound. With the
    // packaged tables no card may come that far, which the count of capped cards confirms.
    EXPECT_LT(Manager().Stats().maxRedrawsPerCard, MtLuckEventManager::kMaxRedraws);
    EXPECT_EQ(Manager().Stats().cappedCards, 0);
}

// Two halves: the packaged plans are sampled through GetRandomFails, then every plan is
// overwritten with zeros and a whole climb is dealt from them.
TEST_F(LuckyClimbTest, StonePlansPlaceTheirStonesAndAPlanOfZerosNone) {
    // The first stage always draws from the first-stage rows (stones at its level 2, 3 or 4).
    engine::Random::InitState(11);
    // The plans are random, so the rules are checked over 200 draws. The range begin to begin + 5
    // covers indexes 0 to 4, which are levels 1 to 5, the first stage.
    for (int i = 0; i < 200; ++i) {
        const std::vector<bool> fails = Manager().GetRandomFails();
        ASSERT_EQ(fails.size(), 25u);
        EXPECT_FALSE(fails[0]) << "no first-stage row puts a stone on level 1";
        EXPECT_LE(std::count(fails.begin(), fails.begin() + 5, true), 1) << "the first stage has one stone or none";
    }
    // The statement has no WHERE, so every plan row becomes zeros and it does not matter which one
    // is drawn. RefreshDatas has to follow, since the manager deals from the pools of its last
    // refresh and not from the table directly.
    ChangeConfig("UPDATE MtLuckFailRarityConfig SET StageFailTimes = '0,0,0,0,0'");
    Manager().RefreshDatas();
    const MtLuckEventGameState s = Manager().CreateMtLuckEventGameState();
    ASSERT_EQ(s.lotteryResults.size(), 25u);
    for (const auto& d : s.lotteryResults) EXPECT_FALSE(d.IsStone);
}

// The tables are cut down until only one value can be drawn. The first card takes {10002,1}; each
// of the other three finds nothing new, redraws up to the bound and then keeps the repeat. That
// gives four equal rewards, 3 capped cards and a maximum equal to kMaxRedraws.
TEST_F(LuckyClimbTest, PoolsThatCannotGiveFourValuesRedrawAtMostTheBoundAndLogIt) {
    LogCapture log;
    ChangeConfig("UPDATE MtLuckRewardPoolConfig SET RewardIdNums = '{10002,1}', RewardRality = '1' WHERE ID = 1");
    ChangeConfig("UPDATE MtLuckMapRewardConfig SET RewardIdNum = 'G1', RewardRate = '1' WHERE Id = 1");
    Manager().RefreshDatas();
    // The card deal is called directly below instead of through CreateMtLuckEventGameState, so the
    // test prepares the portrait pool itself first.
    Manager().InitPortraitRateRandomPool();
    const luckyclimb::LotteryRewardData d = Manager().GetLotteryRewardData(0, false);
    ASSERT_EQ(d.AllRewards.size(), 4u);
    for (const auto& r : d.AllRewards) EXPECT_EQ(r, (luckyclimb::RewardData{10002, 1}));
    EXPECT_EQ(Manager().Stats().maxRedrawsPerCard, MtLuckEventManager::kMaxRedraws);
    EXPECT_EQ(Manager().Stats().cappedCards, 3);
    EXPECT_TRUE(log.Contains("redraws gave no new value"));
}

TEST_F(LuckyClimbTest, LevelsStagesPricesAndTheRunAnswerAsTheirTablesSay) {
    // The three answers fit 5 - level % 5: level 4 gives 1, level 7 gives 3, and level 5, itself
    // the end of a stage, gives 5 and not 0 because it counts to the next one.
    EXPECT_EQ(MtLuckEventManager::DistanceToJackPoint(4), 1);
    EXPECT_EQ(MtLuckEventManager::DistanceToJackPoint(5), 5);
    EXPECT_EQ(MtLuckEventManager::DistanceToJackPoint(7), 3);
    // Stages count from 0 and the fifth level still belongs to its own stage, as in (level - 1) /
    // 5: level 5 gives 0, level 6 gives 1, level 25 gives 4.
    EXPECT_EQ(MtLuckEventManager::GetCurStage(5), 0);
    EXPECT_EQ(MtLuckEventManager::GetCurStage(6), 1);
    EXPECT_EQ(MtLuckEventManager::GetCurStage(25), 4);
    EXPECT_TRUE(MtLuckEventManager::IsStage(10));
    EXPECT_FALSE(MtLuckEventManager::IsStage(11));
    EXPECT_EQ(Manager().GetPlayNeedCoin(), 100);
    // The price rises with the fail count and then stays at its last value: two fails and five
    // fails both cost 400, so a count beyond the listed prices still has an answer.
    const std::vector<std::pair<int, int>> prices = {{0, 100}, {1, 200}, {2, 400}, {5, 400}};
    for (const auto& [times, price] : prices) EXPECT_EQ(Manager().ContinueCostCoin(times), price) << times;
    EXPECT_EQ(Manager().ExtraChipCapacity(), 10);
    EXPECT_EQ(Manager().CurCaseId(), 30);
    EXPECT_EQ(Manager().ThemeName(), "Lucky Climb");
    EXPECT_TRUE(Manager().IsOpening());
    Player().CurrentLevel = 40035;
    EXPECT_FALSE(Manager().IsOpening()) << "below the unlock level of function 34";
    // The level goes back up before the clock moves, so the second refusal comes from the ended
    // window and not from the level.
    Player().CurrentLevel = 40040;
    SetServerTime(Utc(2026, 1, 19, 0, 0, 1));
    EXPECT_FALSE(Manager().IsOpening()) << "the run's window ended";
    // After the close both ids answer -1, the value for no run.
    Manager().OnCloseActivity(1);
    EXPECT_EQ(Manager().CurCaseId(), -1);
    EXPECT_EQ(Manager().ActivityID(), -1);
}

// What counts is the server's date, not the hours since the last climb. After a climb at 10:00,
// 23:59:59 of the same day still gives none, while two seconds later, only about 14 hours after
// the climb, the next one is due.
TEST_F(LuckyClimbTest, OneFreeClimbIsDuePerServerDay) {
    EXPECT_EQ(Manager().GetFreePlayCount(), 1) << "a fresh install last played in 1970";
    Manager().RecordDrawCard();
    // The moment is stored as text holding Unix seconds, taken from the server clock, which stands
    // at 10:00 here.
    EXPECT_EQ(Archive().GetString(MtLuckEventManager::kLastPlayTime, ""), std::to_string(Utc(2026, 1, 12, 10).ToUnixSeconds()));
    EXPECT_EQ(Manager().GetFreePlayCount(), 0);
    SetServerTime(Utc(2026, 1, 12, 23, 59, 59));
    EXPECT_EQ(Manager().GetFreePlayCount(), 0);
    SetServerTime(Utc(2026, 1, 13, 0, 0, 1));
    EXPECT_EQ(Manager().GetFreePlayCount(), 1) << "the server date changed";
}

TEST_F(LuckyClimbTest, AStoredClimbRoundTripsAndADamagedOrFinishedOneIsDropped) {
    EXPECT_FALSE(Manager().CheckHasGameStateCache());
    MtLuckEventGameState s = Manager().CreateMtLuckEventGameState();
    s.rewardDatas = Map({{10010, 50}, {403001, 2}});
    Manager().SaveGameState(s);
    ASSERT_TRUE(Manager().CheckHasGameStateCache());
    const MtLuckEventGameState back = Manager().LoadGameStateCache();
    // Comparing the JSON of both states covers every stored field at once, so a field that is
    // written but not read back shows up here.
    EXPECT_EQ(back.ToJson(), s.ToJson());
    EXPECT_EQ(back.rewardDatas.entries, (std::vector<std::pair<int, int>>{{10010, 50}, {403001, 2}})) << "insertion order kept";
    EXPECT_EQ(back.ActivityId, 1);

    LogCapture log;
    // Four ways to be unreadable: text that does not parse, JSON that is not an object, a field of
    // the wrong type, and a well-formed record whose level 30 lies beyond the 25 levels and which
    // has no results.
    const std::vector<std::string> damaged = {"{not json", "[1,2]", R"({"level":"one"})", R"({"level":30,"lotteryResults":[]})"};
    for (const std::string& text : damaged) {
        Archive().SetString(MtLuckEventManager::kGameState, text);
        EXPECT_FALSE(Manager().CheckHasGameStateCache()) << text;
        // The fallback "x" tells an emptied key from an absent one: "" means the key exists and
        // was cleared. The damaged text itself is kept under the same key with the suffix
        // _Damaged.
        EXPECT_EQ(Archive().GetString(MtLuckEventManager::kGameState, "x"), "") << text;
        EXPECT_EQ(Archive().GetString(std::string(MtLuckEventManager::kGameState) + "_Damaged", ""), text);
    }
    EXPECT_TRUE(log.Contains("the stored climb does not read"));
    // This record reads without error; being finished is enough for the check to refuse it and
    // empty the key.
    s.isFinished = true;
    Manager().SaveGameState(s);
    EXPECT_FALSE(Manager().CheckHasGameStateCache());
    EXPECT_EQ(Archive().GetString(MtLuckEventManager::kGameState, "x"), "");
}

// A climb is paid by coins, by the daily free chance or by the ad chance. Each way must use up its
// own resource and leave the other two as they were.
TEST_F(LuckyClimbTest, EachWayOfPayingTakesItsPriceOnceAndStartsTheClimb) {
    struct Case {
        PayType pay;
        int price;
        bool freeAfter, adAfter, watchAdSet;
    };
    // Columns after the price: the free chance left, the ad chance left, and whether the watch-ad
    // key was written. Only the free climb writes that key.
    const std::vector<Case> cases = {{PayType::coin, 100, true, true, false},
                                     {PayType::freeChance, 0, false, true, true},
                                     {PayType::adFreeChance, 0, true, false, false}};
    Player().AddProp(kCoinItemId, 500);
    for (const Case& c : cases) {
        const int coins = Player().GetBalance();
        // Both chances and the watch-ad key are set anew for each case, because the case before
        // has used some of them up.
        Archive().SetBool(MtLuckEventManager::kHasFreeChance, true);
        Archive().SetBool(MtLuckEventManager::kHasAdFreeChance, true);
        Archive().SetString(MtLuckEventManager::kCanWatchAd, "");
        MtLuckEventGameState s = Manager().CreateMtLuckEventGameState();
        ASSERT_TRUE(Manager().PayAndStart(s, c.pay));
        // On a started climb the call still returns true but charges nothing. The balance is
        // checked after both calls, so a second charge would show as 200 coins instead of 100.
        ASSERT_TRUE(Manager().PayAndStart(s, c.pay)) << "a started climb is not paid again";
        EXPECT_TRUE(s.isStart);
        EXPECT_TRUE(Manager().LoadGameStateCache().isStart) << "stored started";
        EXPECT_EQ(Player().GetBalance(), coins - c.price) << static_cast<int>(c.pay);
        EXPECT_EQ(Archive().GetBool(MtLuckEventManager::kHasFreeChance, false), c.freeAfter);
        EXPECT_EQ(Archive().GetBool(MtLuckEventManager::kHasAdFreeChance, false), c.adAfter);
        EXPECT_EQ(!Archive().GetString(MtLuckEventManager::kCanWatchAd, "").empty(), c.watchAdSet);
    }
}

TEST_F(LuckyClimbTest, AFinishedClimbSplitsItsChipsIntoClaimableConvertibleAndOverflow) {
    // 403001 has 8 of 10 and wins 5: 2 are claimable and 3 convertible. 403003 is already
    // complete, so its 4 are all convertible. 403005 starts empty and can take all 3.
    Portrait(403001).existChip = 8;   // needs 10
    Portrait(403003).existChip = 12;  // needs 12: complete
    Manager().CreateUnclaimedRewards(Map({{10010, 50}, {403001, 5}, {403003, 4}, {403005, 3}}));
    const luckyclimb::PortraitUnclaimRewardData r = Manager().GetUnclaimedRewards();
    EXPECT_EQ(r.AllRewards.entries, (std::vector<std::pair<int, int>>{{10010, 50}, {403001, 5}, {403003, 4}, {403005, 3}}));
    EXPECT_EQ(r.PropRewards.entries, (std::vector<std::pair<int, int>>{{10010, 50}}));
    EXPECT_EQ(r.PortraitChipsRewards.size(), 3u);
    EXPECT_EQ(r.ClaimableRewards.entries, (std::vector<std::pair<int, int>>{{403001, 2}, {403005, 3}}));
    EXPECT_EQ(r.ConvertibleRewards.entries, (std::vector<std::pair<int, int>>{{403001, 3}, {403003, 4}}));
    // The overflow and the convertible chips are different sums. Only the 3 chips beyond 403001's
    // need count as overflow, while the meter later receives 3 + 4 = 7.
    EXPECT_EQ(r.ExtraChipsCount, 3) << "a complete portrait's chips add nothing to the overflow";
    EXPECT_TRUE(r.HasPortraitChip);
    EXPECT_FALSE(r.HasExtraReward) << "3 + 0 does not exceed 10";
    EXPECT_TRUE(Manager().HasUnclaimedPropRewards());
    EXPECT_TRUE(Manager().HasUnclaimedChipsRewards());

    // The chips: claimable to the portraits, convertible to the meter, once.
    Manager().ClaimChipsRewards();
    // The repeated call must change nothing; a second payment would lift 403005 to 6 and the meter
    // to 14.
    Manager().ClaimChipsRewards();
    EXPECT_EQ(Portrait(403001).existChip, 10);
    EXPECT_EQ(Portrait(403005).existChip, 3);
    EXPECT_EQ(Manager().GetCurExtraChipsCount(), 7);
    EXPECT_FALSE(Manager().HasUnclaimedChipsRewards());
    // The props, once.
    const int coins = Player().GetBalance();
    Manager().ClaimPropRewards();
    Manager().ClaimPropRewards();
    EXPECT_EQ(Player().GetBalance(), coins + 50);
    EXPECT_FALSE(Manager().HasUnclaimedRewards());
    // Stored: a restart reads the same album.
    RestartGame();
    // The restarted game is brought up again in order, level first, then Init and Open, before the
    // stored album is read.
    Player().CurrentLevel = 40040;
    Manager().Init();
    Open();
    EXPECT_EQ(Portrait(403001).existChip, 10);
    EXPECT_EQ(Manager().GetCurExtraChipsCount(), 7);
    EXPECT_FALSE(Manager().HasUnclaimedRewards());
}

// 403001 has 9 of 10 and wins 4, so the overflow is 3. With the meter at 8 the sum is 11, past the
// size of 10, and two chips are drawn. With 7 it is exactly 10, which is not past it, and none
// are.
TEST_F(LuckyClimbTest, TheSurplusMeterPaysTwoChipsOnlyWhenTheOverflowTakesItPastItsSize) {
    struct Case {
        int meter;
        bool extra;
    };
    for (const Case c : {Case{8, true}, Case{7, false}}) {
        // What is still unclaimed is merged into the next climb's rewards, so the key is emptied
        // to keep the first case out of the second.
        Archive().SetString(MtLuckEventManager::kUnclaimed, "");
        for (PortraitItemData& p : Manager().Album().PortraitList) p.existChip = 0;
        Manager().Album().ExcessChip = c.meter;
        Portrait(403001).existChip = 9;
        Manager().CreateUnclaimedRewards(Map({{403001, 4}}));  // overflow 3
        const luckyclimb::PortraitUnclaimRewardData r = Manager().GetUnclaimedRewards();
        EXPECT_EQ(r.HasExtraReward, c.extra) << c.meter;
        int drawn = 0;
        for (const auto& [chip, n] : r.ExtraRewards) {
            drawn += n;
            EXPECT_NE(chip, 403001) << "a portrait the climb completes gets no surplus chip";
            EXPECT_NE(chip, 403013) << "the special portrait is never drawn";
        }
        EXPECT_EQ(drawn, c.extra ? 2 : 0);
        if (c.extra) {
            Manager().ClaimChipsRewards();
            Manager().ClaimExtraRewards();
            Manager().ClaimExtraRewards();
            // For a meter at 8 this is 8 + 3 - 10 = 1. The second ClaimExtraRewards must not take
            // the size off again.
            EXPECT_EQ(Manager().GetCurExtraChipsCount(), c.meter + 3 - 10) << "the meter grows by the convertible chips and pays its size";
            int owned = 0;
            for (const PortraitItemData& p : Manager().GetItemDatasByCaseID(30, true)) owned += p.existChip;
            // All counts started at 0 except 403001, which was filled from 9 to 10; the 2 are the
            // surplus chips. The special portrait is left out of the sum.
            EXPECT_EQ(owned, 10 + 2);
        }
    }
}

// Random albums are compared with a count worked out independently in the test. The cases that
// matter are nearly complete albums, where fewer than two chips may still be needed.
TEST_F(LuckyClimbTest, TheSurplusDrawNeverGivesAPortraitMoreThanItStillNeeds) {
    engine::Random::InitState(5);
    for (int album = 0; album < 2000; ++album) {
        RewardMap rewards;
        for (PortraitItemData& p : Manager().Album().PortraitList) {
            if (p.IsSpecial()) continue;
            // The special portrait is skipped above because its count is not filled by chips. The
            // others range from empty to complete, so complete portraits occur among the samples.
            p.existChip = engine::Random::Range(0, p.chipSynthetiseNum + 1);
            if (engine::Random::Range(0, 3) == 0) rewards.Set(p.ChipID, engine::Random::Range(1, 4));
        }
        // What each portrait still needs after the climb's own chips; the draw takes min(sum, 2).
        int sum = 0;
        std::map<int, int> left;
        for (const PortraitItemData& p : Manager().GetItemDatasByCaseID(30, true)) {
            // The value turns negative when the climb brings more than is missing: needs 10, has
            // 9, wins 3 gives -2. It enters the sum as it is, which is why the expected total is
            // clamped at 0 below.
            left[p.ChipID] = p.chipSynthetiseNum - p.existChip - rewards.Get(p.ChipID);
            sum += left[p.ChipID];
        }
        // Cleared for each album, since rewards left over from the last one would be merged in and
        // `left` would no longer match.
        Archive().SetString(MtLuckEventManager::kUnclaimed, "");
        // At 100 against a size of 10, even a climb without overflow takes the surplus draw, so
        // each album tests it.
        Manager().Album().ExcessChip = 100;  // the meter is full
        Manager().CreateUnclaimedRewards(rewards);
        const luckyclimb::PortraitUnclaimRewardData r = Manager().GetUnclaimedRewards();
        ASSERT_TRUE(r.HasExtraReward);
        int total = 0;
        for (const auto& [chip, n] : r.ExtraRewards) {
            // Indexing a chip that is not in the map yields 0, so drawing the special portrait's
            // chip or an unknown one fails here as well.
            ASSERT_GT(left[chip], 0) << "album " << album;
            ASSERT_LE(n, left[chip]) << "album " << album;
            total += n;
        }
        ASSERT_EQ(total, std::max(0, std::min(2, sum))) << "album " << album;
    }
    // Bounded by construction: every chip in the pool still needs one, so each draw takes a chip.
    EXPECT_LE(Manager().Stats().maxSurplusDraws, 2);
}

// Rewards merge by id: 10010 becomes 50 + 30 = 80 in its old place and 10002 is appended after it.
// The chips of the first climb stay although the second brings none.
TEST_F(LuckyClimbTest, ASecondFinishedClimbKeepsWhatTheFirstLeftUnclaimed) {
    Manager().CreateUnclaimedRewards(Map({{10010, 50}, {403002, 2}}));
    Manager().CreateUnclaimedRewards(Map({{10010, 30}, {10002, 1}}));
    luckyclimb::PortraitUnclaimRewardData r = Manager().GetUnclaimedRewards();
    EXPECT_EQ(r.PropRewards.entries, (std::vector<std::pair<int, int>>{{10010, 80}, {10002, 1}}));
    EXPECT_EQ(r.PortraitChipsRewards.entries, (std::vector<std::pair<int, int>>{{403002, 2}}));
    EXPECT_EQ(r.ClaimableRewards.entries, (std::vector<std::pair<int, int>>{{403002, 2}}));
    // Claimed parts are not paid again by a later climb.
    const int coins = Player().GetBalance();
    Manager().ClaimPropRewards();
    EXPECT_EQ(Player().GetBalance(), coins + 80);
    // The props are claimed but the 2 chips are not, so this climb adds 1 chip to them, giving 3,
    // and must not bring the 80 coins back.
    Manager().CreateUnclaimedRewards(Map({{403002, 1}}));
    r = Manager().GetUnclaimedRewards();
    EXPECT_TRUE(r.PropRewards.empty());
    EXPECT_FALSE(Manager().HasUnclaimedPropRewards());
    EXPECT_EQ(r.ClaimableRewards.entries, (std::vector<std::pair<int, int>>{{403002, 3}}));
    Manager().ClaimChipsRewards();
    EXPECT_EQ(Portrait(403002).existChip, 3);
}

TEST_F(LuckyClimbTest, TheAlbumFollowsTheCatalogueAndItsSpecialPortraitCompletesWithTheCase) {
    // The second argument leaves out the special portrait when true: 13 entries with it, 12
    // without.
    const std::vector<PortraitItemData> all = Manager().GetItemDatasByCaseID(30, false);
    ASSERT_EQ(all.size(), 13u);
    EXPECT_EQ(all.front().PortraitID, 103001);
    EXPECT_EQ(all.front().chipSynthetiseNum, 10);
    EXPECT_EQ(all.back().PortraitID, 103013);
    EXPECT_TRUE(all.back().IsSpecial());
    EXPECT_EQ(Manager().GetItemDatasByCaseID(30, true).size(), 12u);
    EXPECT_FALSE(Manager().CheckCurCaseIsCompleted());
    // Only the ordinary portraits are filled, yet the case counts as complete. The special one
    // needs no chips of its own and afterwards holds -1, a marker and not a number of chips.
    for (PortraitItemData& p : Manager().Album().PortraitList) {
        if (!p.IsSpecial()) p.existChip = p.chipSynthetiseNum;
    }
    EXPECT_TRUE(Manager().CheckCurCaseIsCompleted());
    EXPECT_EQ(Portrait(403013).existChip, -1) << "the special portrait takes its count";
    // A stored album missing a portrait of the catalogue gets it appended; a damaged one is rebuilt.
    luckyclimb::MtLuckPortraitArchive stored;
    // The stored album holds only the catalogue's second portrait. After loading it stays first
    // with its 4 chips and the other 12 follow, so list positions are not catalogue positions and
    // portraits have to be found by id.
    stored.PortraitList = {all[1]};
    stored.PortraitList[0].existChip = 4;
    stored.ExcessChip = 6;
    Archive().SetString(MtLuckEventManager::kAlbum, stored.ToJson());
    Manager().InitPortraitData();
    ASSERT_EQ(Manager().Album().PortraitList.size(), 13u);
    EXPECT_EQ(Manager().Album().PortraitList[0].PortraitID, 103002);
    EXPECT_EQ(Manager().Album().PortraitList[0].existChip, 4);
    EXPECT_EQ(Manager().GetCurExtraChipsCount(), 6);
    // The JSON parses, but PortraitList is a number instead of a list. Nothing is salvaged: the
    // album is rebuilt with all 13 portraits and the meter falls back to 0.
    Archive().SetString(MtLuckEventManager::kAlbum, "{\"PortraitList\":3}");
    Manager().InitPortraitData();
    EXPECT_EQ(Manager().Album().PortraitList.size(), 13u);
    EXPECT_EQ(Manager().GetCurExtraChipsCount(), 0);
    // Wearing one.
    Manager().ApplyPortrait(103004, 0);
    // Exactly one portrait is in use after the call: the flag is checked on every entry, not just
    // on the one put on.
    for (const PortraitItemData& p : Manager().Album().PortraitList) EXPECT_EQ(p.inUse, p.PortraitID == 103004);
}

TEST_F(LuckyClimbTest, AMalformedTableFailsTheRefreshWithItsErrorAndKeepsThePools) {
    // The deletion of constant 4 has to stay last: the check after the loop refreshes once more
    // and relies on that change still being in force.
    const std::vector<std::string> changes = {
        "UPDATE MtLuckMapRewardConfig SET RewardRate = '0.7' WHERE Id = 1",
        "UPDATE MtLuckStageFailRarityConfig SET StageFailRarity = '{1-(2/0.5;3/0.5)}|0.6' WHERE ID = 5",
        "UPDATE MtLuckRewardPoolConfig SET RewardRality = '0.2;x;0.2;0.2;0.2' WHERE ID = 2",
        "INSERT INTO MtLuckMapRewardConfig VALUES (3, '1', 'G1', '1')",
        "DELETE FROM MtLuckConstantConfig WHERE ConstantId = 4",
    };
    for (const std::string& change : changes) {
        // Each change is tried on a restarted game whose pools have loaded well, so the exception
        // belongs to this change and there are good pools to fall back on.
        RestartGame();
        Player().CurrentLevel = 40040;
        Manager().Init();
        Open();
        ASSERT_TRUE(Manager().HasPools());
        ChangeConfig(change);
        EXPECT_ANY_THROW(Manager().RefreshDatas()) << change;
        // The refresh threw, yet a full climb can still be dealt. A refresh that replaced pools
        // while still reading would leave a half-loaded set here.
        EXPECT_EQ(Manager().CreateMtLuckEventGameState().lotteryResults.size(), 25u) << "the pools of the last good refresh deal on";
    }
    // A missing constant names its error.
    try {
        Manager().RefreshDatas();
        ADD_FAILURE() << "refresh without constant 4";
    } catch (const std::exception& e) {
        // The text is compared character for character, so any rewording of the message has to be
        // made here too.
        EXPECT_STREQ(e.what(), "Error : incorrected constantDataKey!");
    }
}

// The summit's rewards stored and claimed, killed at every kind of moment: what a climb stored is
// claimed once (the next start shows what is left and its claim pays it), and nothing is paid unstored.
class LuckyClimbKillTest : public KillSweepTest<LuckyClimbTest> {
protected:
    // Used for the first run and again after a kill. Level and clock are set before Init and Open
    // so that both runs see the same open event.
    void Start() {
        Player().CurrentLevel = 40040;
        SetServerTime(Utc(2026, 1, 12, 10));
        Manager().Init();
        Open();
    }
};

TEST_F(LuckyClimbKillTest, TheSummitsCoinsAndChipsArePaidOnceWhereverTheGameIsKilled) {
    // Taken before the sweep and captured by reference in the tally, which reports gains and not
    // absolute amounts.
    const int coins = Player().GetBalance();
    const int chips = Portrait(403001).existChip;
    Sweep({"luckyclimb-summit", [this] { Start(); },
           [] {
               {
                   // As the page ends a climb: its rewards to collect and its end stored together.
                   SQLite3Batch batch(DataManager::Instance()->LocalSQLite3Operate.get());
                   // The inner braces end the batch before the claims begin. If the two writes
                   // were stored apart, a kill between them could leave the rewards stored and the
                   // climb still there to be won again.
                   Manager().CreateUnclaimedRewards(Map({{10010, 50}, {403001, 2}}));
                   Manager().DeleteGameStateCache();
               }
               Manager().ClaimPropRewards();
               Manager().ClaimChipsRewards();
           },
           [this] {
               Start();
               // Each part is claimed only if it is still open. A kill between the two claims
               // leaves the chips alone, and the coins must not be paid a second time.
               if (Manager().HasUnclaimedPropRewards()) Manager().ClaimPropRewards();
               if (Manager().HasUnclaimedChipsRewards()) Manager().ClaimChipsRewards();
           },
           [&] {
               // AllRewards is read after the claims, as the trace that the climb was stored at
               // all. Stored means 50 coins + 2 chips = 52 owed, and the second number is what was
               // really gained. A kill before the batch was stored must give 0 and 0, a later one
               // 52 and 52.
               const bool stored = !Manager().GetUnclaimedRewards().AllRewards.entries.empty();
               return KillTally{stored ? 52 : 0, (Player().GetBalance() - coins) + (Portrait(403001).existChip - chips)};
           }});
}

}  // namespace
}  // namespace lexora::testing
