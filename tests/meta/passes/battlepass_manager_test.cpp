// The battle pass manager over the packaged tables and edited copies of them: which season runs, the
// join, the level count and the slots it unlocks, the tracks chosen by level and tag, owned cosmetics
// replaced in unclaimed slots, the paid player's daily extras, the claims and the purchases.
#include <gtest/gtest.h>

#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "meta/passes/BattlePassFixture.h"

namespace lexora::testing {
namespace {

// January ends at the very instant February starts. January has five slots that take 15 wins in
// total, February six that take 20, so the length of the flag lists tells which season a record
// was made for.
const char* kJan = "1, '2026/1/1 00:00:00', '2026/2/1 00:00:00', 40005, 0, '2&2&3&3&5'";
const char* kFeb = "2, '2026/2/1 00:00:00', '2026/3/1 00:00:00', 40005, 0, '2&2&3&3&5&5'";

TEST_F(BattlePassTest, TheSeasonRunsStrictlyInsideItsWindowTheLowestIdWinsAndUnreadableDatesAreKept) {
    // Rows 1 and 2 overlap from 15 January to 1 February to show which id wins. The gap at id 3
    // must not end the search, since row 6 still has to be found in April.
    Seasons({"1, '2026/1/1 00:00:00', '2026/2/1 00:00:00', 40005, 0, '2&2'",
             "2, '2026/1/15 00:00:00', '2026/3/1 00:00:00', 40005, 0, '2&2'",
             // id 3 missing
             "4, '2026/3/1 00:00:00', '2026/13/1 00:00:00', 40005, 0, '2&2'",  // unreadable end: never runs
             "5, 'soon', '2025/12/1 00:00:00', 40005, 0, '2&2'",                 // unreadable start: runs until its end
             "6, '2026/4/1 00:00:00', '2026/4/30 00:00:00', 40005, 0, '2&2'"});
    struct Case {
        engine::DateTime at;
        int chapter;
    };
    // Both ends are exclusive: midnight of 1 January gives no season, one second later gives 1. On
    // 20 January rows 1 and 2 both hold and 1 wins; on 1 February row 1 is over and row 2 is
    // already running. On 1 March row 2 has just ended, and on 2 March row 4 could run but for its
    // month 13.
    const Case cases[] = {
        {Utc(2025, 11, 1), 5},
        {Utc(2026, 1, 1), 0},
        {Utc(2026, 1, 1, 0, 0, 1), 1},
        {Utc(2026, 1, 20), 1},
        {Utc(2026, 2, 1), 2},
        {Utc(2026, 3, 1), 0},
        {Utc(2026, 3, 2), 0},
        {Utc(2026, 4, 10), 6},
    };
    for (const Case& c : cases) {
        SetServerTime(c.at);
        EXPECT_EQ(Manager().NowChapterId(), c.chapter) << CommonMethod::DateTimeToString(c.at, "yyyy-MM-dd HH:mm:ss");
        EXPECT_EQ(Manager().BattleState(), c.chapter ? BattlePassBattleState::E_Gaming : BattlePassBattleState::E_NotGaming);
    }
    // With no season rows the state is unknown, which differs from the "not gaming" of a date
    // between seasons. The free list is then an empty optional, so callers have to test it before
    // reading it.
    Seasons({});
    EXPECT_EQ(Manager().BattleState(), BattlePassBattleState::E_UnKnown);
    EXPECT_FALSE(Manager().IsShowIcon());
    EXPECT_FALSE(Manager().FreeItemsList());
}

TEST_F(BattlePassTest, APlayerJoinsPastTheEntryLevelAndQualifyingLevelsUnlockSlotsCumulatively) {
    Seasons({kJan, kFeb});
    Player().CurrentLevel = 40005;
    EXPECT_FALSE(Manager().IsShowBeginPage());
    Manager().Check();
    EXPECT_NE(Manager().JoinState(), BattlePassJoinState::E_Joined) << "the entry level itself is not enough";
    // One level past the bound of 40005 is enough. The icon, the begin page and the animation are
    // asked before Check, because joining ends the offer of the begin page.
    Player().CurrentLevel = 40006;
    EXPECT_TRUE(Manager().IsShowIcon());
    EXPECT_TRUE(Manager().IsShowBeginPage());
    EXPECT_TRUE(Manager().IsNeedPlayAnimation());
    Manager().Check();
    EXPECT_EQ(Manager().JoinState(), BattlePassJoinState::E_Joined);
    EXPECT_EQ(Manager().JoinedChapterId(), 1);
    EXPECT_EQ(Manager().JoinedLevelNum(), 40006);
    EXPECT_EQ(Manager().GetCompleteLevelTotalCount(), 0);
    EXPECT_EQ(Manager().BuyState(), BattlePassBuyState::E_NotBuy);
    // Joining creates one flag per slot of the season's counts, five for "2&2&3&3&5", all still
    // locked.
    EXPECT_EQ(Manager().FreeItemIsUnlockStateList(), std::vector<bool>(5, false));
    EXPECT_FALSE(Manager().IsShowBeginPage()) << "once per season";

    // What counts: the newest main level and endless levels; replays and daily levels do not.
    struct Win {
        int playLevel;
        int adds;
    };
    // CurrentLevel stays at 40006 throughout, so PlayLevel alone decides whether a win counts. The
    // four wins add 1, 0, 0 and 1, which leaves the count at 2.
    for (const Win& w : {Win{40006, 1}, Win{40001, 0}, Win{100002, 0}, Win{9000001, 1}}) {
        const int before = Manager().GetCompleteLevelTotalCount();
        Player().PlayLevel = w.playLevel;
        Manager().OnLevelSuccess(FinishLevelParam());
        EXPECT_EQ(Manager().GetCompleteLevelTotalCount(), before + w.adds) << w.playLevel;
    }
    // Back to a level that counts: the loop below runs until the count reaches each total and
    // would not end if its wins added nothing. The count is already 2 here, so the first step
    // needs no further win.
    Player().PlayLevel = Player().CurrentLevel;

    // "2&2&3&3&5": slots open at 2, 4, 7, 10 and 15 levels, on both tracks.
    const std::vector<std::pair<int, std::vector<bool>>> steps = {
        {2, {true, false, false, false, false}}, {3, {true, false, false, false, false}}, {4, {true, true, false, false, false}},
        {6, {true, true, false, false, false}},   {7, {true, true, true, false, false}},    {15, {true, true, true, true, true}}};
    for (const auto& [total, unlocked] : steps) {
        while (Manager().GetCompleteLevelTotalCount() < total) Manager().OnLevelSuccess(FinishLevelParam());
        // The flags are read after CheckLevelPass, which turns the count into unlocked slots. At 6
        // wins slot 2 is still shut because it needs 2 + 2 + 3 = 7.
        Manager().CheckLevelPass();
        EXPECT_EQ(Manager().FreeItemIsUnlockStateList(), unlocked) << total;
        EXPECT_EQ(Manager().PayItemIsUnlockStateList(), unlocked) << total;
    }

    // The next season: everything starts again, with its own number of slots.
    Buy();
    // The clock moves before Check runs, so for a moment the record is still January's and still
    // bought while February is the running season. The daily right has to compare the two, not
    // just look at the buy state.
    SetServerTime(Utc(2026, 2, 10));
    EXPECT_FALSE(Manager().HasShopDailyRight()) << "the paid track of the last season pays nothing in this one";
    // Check moves the player into the running season. The purchase, the count and the flags of
    // January must not carry over, and the lists grow from five to six.
    Manager().Check();
    EXPECT_EQ(Manager().JoinedChapterId(), 2);
    EXPECT_EQ(Manager().BuyState(), BattlePassBuyState::E_NotBuy);
    EXPECT_EQ(Manager().GetCompleteLevelTotalCount(), 0);
    EXPECT_EQ(Manager().FreeItemIsUnlockStateList(), std::vector<bool>(6, false));
    EXPECT_EQ(Manager().PayItemHasClaimStateList(), std::vector<bool>(6, false));
}

TEST_F(BattlePassTest, ASeasonLengthenedAfterJoiningUnlocksOnlyTheSlotsStored) {
    Seasons({kJan});
    JoinAndWin(3);
    // Under the old counts three wins opened just slot 0; with eight slots of one level each they
    // open slots 0, 1 and 2. The stored lists keep the five flags made at joining, so the unlock
    // step must stay within their length although the table now has eight entries.
    ChangeConfig("UPDATE BattlePassConfig SET levelCountToReward = '1&1&1&1&1&1&1&1' WHERE Id = 1");
    Manager().InitData();
    Manager().CheckLevelPass();
    EXPECT_EQ(Manager().FreeItemIsUnlockStateList(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(Manager().PayItemIsUnlockStateList().size(), 5u);
}

TEST_F(BattlePassTest, TracksAreChosenByTheJoinedLevelAndByTheWholeTagNumber) {
    // A free row's two bounds count levels past 40000, both ends included. Row 5 lists tag 1001
    // too but has type 3, and the product for that tag must still come from row 4, which has type
    // 2.
    auto tables = [this] {
        Seasons({"1, '2026/1/1 00:00:00', '2026/2/1 00:00:00', 39000, 0, '2&2'"});
        Tracks({"1, '', '0,99', '-1', '-1', '-1', '10010,1_10010,2', '', '', '', 1",
                "2, '', '100,199', '-1', '-1', '-1', '10010,3_10010,4', '', '', '', 1",
                "3, 'p.11002', '11002', '-1', '-1', '-1', '10010,5_10010,6', '', '', '', 2",
                "4, 'p.pair', '1001,1002', '-1', '-1', '-1', '10010,7_10010,8', '', '', '', 2",
                "5, 'p.other', '1001', '-1', '-1', '-1', '10010,9_10010,9', '', '', '', 3"});
    };
    struct Case {
        int joinedAt;
        int tag;
        std::string firstFree;
        std::string product;  // "" none
    };
    // 40099 is 99 past 40000 and takes row 1, 40100 takes row 2, and 40200 is past both. Tag 1002
    // must not match "11002", nor tag 100 match "1001", as a search for the text inside the
    // condition would.
    const Case cases[] = {
        {40000, 1001, "10010,1", "p.pair"}, {40099, 1002, "10010,1", "p.pair"}, {40100, 1002, "10010,3", "p.pair"},
        {40199, 1003, "10010,3", ""},       {40200, 11002, "", "p.11002"},      {40050, 100, "10010,1", ""},
    };
    for (const Case& c : cases) {
        // A new player each time.
        UPlayerPrefs::DeleteKey(BattlePassArchiveCache::kKey);
        // The record is deleted before the restart so that the start finds none; otherwise the
        // joined level of the previous case would remain. The tables, the tag and the level are
        // set after the restart, which puts back the old level, and before Check, which joins with
        // them.
        RestartPass();
        tables();
        n->userTag = c.tag;
        Player().CurrentLevel = c.joinedAt;
        Manager().Check();
        ASSERT_EQ(Manager().JoinedLevelNum(), c.joinedAt);
        // No matching free row gives an empty optional, and the test turns that into "" to compare
        // it with the table.
        auto free = Manager().FreeItemsList();
        EXPECT_EQ(free ? free->front() : std::string(), c.firstFree) << c.joinedAt << " " << c.tag;
        EXPECT_EQ(Manager().GetProductId().value_or(""), c.product) << c.joinedAt << " " << c.tag;
    }
}

TEST_F(BattlePassTest, AnOwnedThemeIsReplacedOnlyInUnclaimedSlotsAndOnlyAsAWholeItem) {
    Seasons({"1, '2026/1/1 00:00:00', '2026/2/1 00:00:00', 40005, 0, '1&1&1'"});
    // The paid row names theme 7 in its theme column and "10010,200" as what replaces it. Its
    // slots, split at "_", are "10010,100&7,1", "7,1&17,1" and "7,10". Replacing "7,1" as bare
    // text would also damage "17,1" and "7,10", which is what the last two slots are there to
    // catch.
    Tracks({"1, '', '0,99999', '-1', '-1', '-1', '10010,1_10010,2_10010,3', '', '', '', 1",
            "2, 'p', '1001', '-1', '-1', '7', '10010,100&7,1_7,1&17,1_7,10', '-1', '-1', '10010,200', 2"});
    // Both themes are known but none is owned yet, so the first reading of the list must show the
    // rows unchanged.
    n->themes = {7, 17};
    JoinAndWin(3);
    Buy();
    EXPECT_EQ(*Manager().PayItemsList(), (std::vector<std::string>{"10010,100&7,1", "7,1&17,1", "7,10"})) << "not owned yet";
    ASSERT_TRUE(Manager().Claim(0, BattlePassSide::Paid));
    // Theme 7 becomes owned after slot 0 was claimed. A claimed slot goes on showing what it gave,
    // while slot 1 now offers coins in place of the theme.
    n->owned = {7};
    EXPECT_EQ(*Manager().PayItemsList(), (std::vector<std::string>{"10010,100&7,1", "10010,200&17,1", "7,10"}))
        << "slot 0 is claimed and keeps the theme; only the piece \"7,1\" is replaced";
    // Theme 7 counts as claimed because it stands in claimed slot 0. Theme 17 stands in slot 1,
    // which is unlocked but not yet claimed.
    EXPECT_TRUE(Manager().IsBattlePassRewardClaimed(7));
    EXPECT_FALSE(Manager().IsBattlePassRewardClaimed(17));
    const int coins = Player().GetBalance();
    auto granted = Manager().Claim(1, BattlePassSide::Paid);
    ASSERT_TRUE(granted);
    // Two items are granted, the 200 coins and theme 17. The claim must use the replaced list, so
    // that what is shown and what is paid agree.
    EXPECT_EQ(granted->size(), 2u);
    EXPECT_EQ(Player().GetBalance(), coins + 200) << "the replacement coins are what is granted";
}

TEST_F(BattlePassTest, AClaimGrantsOnceAndOnlyAnUnlockedSlotOfAnOpenSide) {
    JoinAndWin(4);  // packaged season: slots 0 and 1 open
    const int coins = Player().GetBalance();
    // A refused claim returns an empty result and leaves the balance as it was. Slot 2 needs 7
    // wins and there are 4; slot 7 and slot -1 lie outside the five flags and must be turned down
    // before any list is indexed.
    EXPECT_FALSE(Manager().Claim(2, BattlePassSide::Free)) << "locked";
    EXPECT_FALSE(Manager().Claim(7, BattlePassSide::Free)) << "beyond the stored flags";
    EXPECT_FALSE(Manager().Claim(-1, BattlePassSide::Free));
    EXPECT_FALSE(Manager().Claim(0, BattlePassSide::Paid)) << "not bought";
    auto first = Manager().Claim(0, BattlePassSide::Free);
    ASSERT_TRUE(first);
    EXPECT_EQ(Player().GetBalance(), coins + 50);
    EXPECT_FALSE(Manager().Claim(0, BattlePassSide::Free)) << "a second press does nothing";
    EXPECT_EQ(Player().GetBalance(), coins + 50);
    EXPECT_TRUE(Manager().HasRedPoint()) << "slot 1 is still to claim";
    ASSERT_TRUE(Manager().Claim(1, BattlePassSide::Free));
    EXPECT_FALSE(Manager().HasRedPoint()) << "the paid side only counts once bought";
    // The purchase opens paid slots 0 and 1 at once, as their unlock flags follow the same wins,
    // so the red point comes back with no further level won.
    Buy();
    EXPECT_TRUE(Manager().HasRedPoint());
    ASSERT_TRUE(Manager().Claim(0, BattlePassSide::Paid));
    // Free slot 0 gave 50 and paid slot 0 gives 100. Free slot 1 was claimed as well but holds no
    // coins, so it adds nothing to the sum.
    EXPECT_EQ(Player().GetBalance(), coins + 50 + 100);
    EXPECT_EQ(Manager().PayItemHasClaimStateList(), (std::vector<bool>{true, false, false, false, false}));
    // The record holds the flags.
    auto stored = BattlePassManager::GetBattlePassArchiveCacheData();
    // This reads the record back from the preferences, not from the manager's memory, to show that
    // the claims and the purchase were written.
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored->freeItemHasClaimStateList, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(stored->buyState, BattlePassBuyState::E_Buyed);
}

TEST_F(BattlePassTest, AGrantCutAfterTheClaimWasSavedFinishesAtTheNextStartExactlyOnce) {
    JoinAndWin(2);
    const int coins = Player().GetBalance();
    // A claim has two halves: MarkClaim stores the claimed flag together with a pending grant, and
    // GrantMarkedClaim pays it. Calling just the first half imitates a game that ends between
    // them.
    ASSERT_TRUE(Manager().MarkClaim(0, BattlePassSide::Free));
    UPlayerPrefs::Save();
    // The game ends here: the flag is stored, the coins are not.
    RestartPass();
    // The restart's Init finds the pending grant, pays its 50 coins and removes the key. The flag
    // was already set, so without the pending entry these coins would be lost for good.
    EXPECT_EQ(Player().GetBalance(), coins + 50);
    EXPECT_EQ(Manager().FreeItemHasClaimStateList()[0], true);
    EXPECT_FALSE(UPlayerPrefs::HasKey(BattlePassManager::kPendingClaimKey));
    // A second restart has nothing pending left to pay, so the balance must not move.
    RestartPass();
    EXPECT_EQ(Player().GetBalance(), coins + 50) << "granted once";
    EXPECT_FALSE(Manager().Claim(0, BattlePassSide::Free));
}

TEST_F(BattlePassTest, APendingGrantThatReachedTheArchiveIsNotGrantedAgain) {
    JoinAndWin(2);
    const int coins = Player().GetBalance();
    ASSERT_TRUE(Manager().MarkClaim(0, BattlePassSide::Free));
    // The pending text is copied before the grant, because the grant clears the key. Writing the
    // copy back afterwards recreates the state in which the coins are stored and the pending entry
    // is still there.
    const std::string pending = UPlayerPrefs::GetString(BattlePassManager::kPendingClaimKey, "");
    ASSERT_FALSE(pending.empty());
    Manager().GrantMarkedClaim();
    EXPECT_EQ(Player().GetBalance(), coins + 50);
    // The game ended after the grant, before the pending grant's end was saved.
    UPlayerPrefs::SetString(BattlePassManager::kPendingClaimKey, pending);
    UPlayerPrefs::Save();
    // The start sees a pending entry whose coins are already in the archive. It must recognise the
    // grant as done and just clear the key; paying on the key alone would make it 100.
    RestartPass();
    EXPECT_EQ(Player().GetBalance(), coins + 50);
    EXPECT_FALSE(UPlayerPrefs::HasKey(BattlePassManager::kPendingClaimKey));
    // A pending grant of another season is dropped.
    UPlayerPrefs::SetString(BattlePassManager::kPendingClaimKey, R"({"id":"12:free:1","chapter":12,"side":"free","slot":1,"items":"10010,50"})");
    // This entry names chapter 12, which is not the season the player joined. Its 50 coins are not
    // paid, and the key goes too, so that later starts do not meet it again.
    RestartPass();
    EXPECT_EQ(Player().GetBalance(), coins + 50);
    EXPECT_FALSE(UPlayerPrefs::HasKey(BattlePassManager::kPendingClaimKey));
}

TEST_F(BattlePassTest, ThePaidTrackIsBoughtOnlyForTheSeasonThePurchaseWasFor) {
    Seasons({kJan, kFeb});
    JoinAndWin(0);
    // The chapter is taken when the purchase begins and handed back when it completes. That lets a
    // late answer for January be told apart from one for February.
    const int chapter = Manager().PurchaseChapter();
    ASSERT_EQ(chapter, 1);
    // The purchase takes its time; meanwhile the next season starts and the player joins it.
    SetServerTime(Utc(2026, 2, 10));
    Manager().Check();
    // Chapter 1 no longer matches the joined season 2, so the call is refused and February stays
    // unbought. Asking PurchaseChapter afresh gives the current season, and that purchase goes
    // through.
    EXPECT_FALSE(Manager().CompletePurchase(chapter));
    EXPECT_EQ(Manager().BuyState(), BattlePassBuyState::E_NotBuy);
    EXPECT_TRUE(Manager().CompletePurchase(Manager().PurchaseChapter()));
    EXPECT_EQ(Manager().PurchaseChapter(), 0) << "bought: nothing more to buy";
}

TEST_F(BattlePassTest, APurchaseDeliveredWithoutAPageMarksThePassOfTheProductOnly) {
    JoinAndWin(0);
    // The result tells whether the product belongs to the pass, not whether the state changed: a
    // coin pack gives false, and a repeated delivery of the pass still gives true.
    EXPECT_FALSE(Manager().TakePurchase("com.lexora.coins_200"));
    EXPECT_EQ(Manager().BuyState(), BattlePassBuyState::E_NotBuy);
    EXPECT_TRUE(Manager().TakePurchase("com.lexora.battle_pass"));
    EXPECT_EQ(Manager().BuyState(), BattlePassBuyState::E_Buyed);
    EXPECT_TRUE(Manager().TakePurchase("com.lexora.battle_pass")) << "again: already taken, nothing changes";
}

TEST_F(BattlePassTest, ALostBoughtStateComesBackFromThePaymentOfTheSeasonsProduct) {
    JoinAndWin(0);
    // Each payment misses one condition: "g-old" has the right product but was paid on 20
    // December, before the season, and "g-coin" was paid within it for another product. Both
    // conditions must hold for a payment to restore the pass.
    n->payments = {{"g-old", std::make_shared<PlayerPayData>("g-old", "com.lexora.battle_pass", 499, "", 0, Utc(2025, 12, 20))},
                   {"g-coin", std::make_shared<PlayerPayData>("g-coin", "com.lexora.coins_200", 99, "", 0, Utc(2026, 1, 5))}};
    RestartPass();
    EXPECT_EQ(Manager().BuyState(), BattlePassBuyState::E_NotBuy) << "a pass of an earlier season and a coin pack restore nothing";
    n->payments.emplace_back("g-pass", std::make_shared<PlayerPayData>("g-pass", "com.lexora.battle_pass", 499, "", 0, Utc(2026, 1, 6)));
    // The payments are looked at during the start, so the new one, dated 6 January, takes effect
    // after a restart.
    RestartPass();
    EXPECT_EQ(Manager().BuyState(), BattlePassBuyState::E_Buyed);
}

TEST_F(BattlePassTest, ThePaidPlayersDailyExtrasHoldOncePerServerDayInTheSeasonJoined) {
    JoinAndWin(0);
    EXPECT_FALSE(Manager().HasShopDailyRight()) << "not bought";
    EXPECT_FALSE(Manager().HasAdDailyRight());
    Buy();
    EXPECT_TRUE(Manager().HasShopDailyRight());
    // The shop extra and the video extra are used up separately: after this the shop right is
    // gone, yet the video right still holds for three views.
    Manager().ConsumeDailyRight(BattlePassConsume::E_Shop);
    EXPECT_FALSE(Manager().HasShopDailyRight());
    // The fixture's packaged season allows three boosted videos a day at 50 coins. The right is
    // asked before each view and the count read after it, so the third view is still paid and the
    // fourth is not.
    for (int video = 1; video <= 3; ++video) {
        EXPECT_TRUE(Manager().HasAdDailyRight()) << video;
        EXPECT_EQ(Manager().BattlePassVideoCoins(), 50);
        Manager().ConsumeAdDailyRight();
        EXPECT_EQ(Manager().GetAdHasCompleteNum(), video);
    }
    EXPECT_FALSE(Manager().HasAdDailyRight()) << "the fourth video pays the normal amount";
    // One second past midnight is a new day, so both rights return and the video count reads 0
    // although three were watched the day before.
    SetServerTime(Utc(2026, 1, 13, 0, 0, 1));
    EXPECT_TRUE(Manager().HasShopDailyRight()) << "a new server day";
    EXPECT_TRUE(Manager().HasAdDailyRight());
    EXPECT_EQ(Manager().GetAdHasCompleteNum(), 0);
    // This is a new day as well, so the rights would have come back if the day were the sole
    // condition. They stay away because January's season is over.
    SetServerTime(Utc(2026, 2, 1, 0, 0, 1));
    EXPECT_FALSE(Manager().HasShopDailyRight()) << "the season has ended";
    EXPECT_FALSE(Manager().HasAdDailyRight());
    EXPECT_EQ(Manager().GetAdHasCompleteNum(), 0);
    // February's season runs, but the player is still recorded in January's.
    EXPECT_EQ(Manager().BuyState(), BattlePassBuyState::E_Buyed);
    EXPECT_FALSE(Manager().HasShopDailyRight());
}

TEST_F(BattlePassTest, TheRecordRoundTripsInItsStoredFormAndAnOlderRecordGetsItsCount) {
    BattlePassArchiveCache r;
    r.joinState = BattlePassJoinState::E_Joined;
    r.joinedChapterId = 3;
    r.joinedLevelNum = 40123;
    r.joinedTagId = "1001";
    r.buyState = BattlePassBuyState::E_NotBuy;
    r.buyDateList = std::vector<std::string>{"2024-05-01"};
    r.watchDateAndCounDic = std::vector<std::pair<std::string, int32_t>>{{"2024-05-01", 2}};
    r.freeItemIsUnlockStateList = std::vector<bool>{true, false, false};
    r.freeItemHasClaimStateList = std::vector<bool>{false, false, false};
    r.payItemIsUnlockStateList = std::vector<bool>{true, false, false};
    r.completeNewLevelNumAfterEnterBattlepass = "7";
    const std::string json = r.ToJson();
    // The stored text is compared whole, since saved records depend on the field names and forms.
    // The states are written as numbers (joined is 1, not bought is 2), the win count as text, the
    // watched days as an object keyed by date, and a list that was not set as null.
    EXPECT_EQ(json,
              R"({"joinState":1,"joinedChapterId":3,"joinedLevelNum":40123,"joinedTagId":"1001","buyState":2,"buyDateList":["2024-05-01"],)"
              R"("watchDateAndCounDic":{"2024-05-01":2},"freeItemIsUnlockStateList":[true,false,false],"freeItemHasClaimStateList":[false,false,false],)"
              R"("payItemIsUnlockStateList":[true,false,false],"payItemHasClaimStateList":null,"completeNewLevelNumAfterEnterBattlepass":"7"})");
    auto back = BattlePassArchiveCache::FromJson(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), json);

    // An older record: no count. It is the levels since joining, saved at once.
    Player().CurrentLevel = 40020;
    UPlayerPrefs::SetString(BattlePassArchiveCache::kKey,
                            R"({"joinState":1,"joinedChapterId":13,"joinedLevelNum":40012,"joinedTagId":"1001","buyState":2,"buyDateList":null,)"
                            R"("watchDateAndCounDic":null,"freeItemIsUnlockStateList":[false,false,false,false,false],)"
                            R"("freeItemHasClaimStateList":[false,false,false,false,false],"payItemIsUnlockStateList":[false,false,false,false,false],)"
                            R"("payItemHasClaimStateList":[false,false,false,false,false]})");
    // InitData reads the planted record without a restart. The count it works out is written back
    // at once, so later starts find it stored and need not derive it from a level that has moved
    // on.
    Manager().InitData();
    EXPECT_EQ(Manager().GetCompleteLevelTotalCount(), 8);
    auto saved = BattlePassManager::GetBattlePassArchiveCacheData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->completeNewLevelNumAfterEnterBattlepass.value_or(""), "8");
    Manager().CheckLevelPass();
    // Eight wins pass the cumulative 7 of slot 2 but not the 10 of slot 3, so three slots open
    // even though the old record had them all locked.
    EXPECT_EQ(Manager().FreeItemIsUnlockStateList(), (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(BattlePassTest, ADamagedRecordIsKeptAsideReadAsNoneAndTheStartGoesOn) {
    // Four kinds of damage: text cut off in the middle, valid JSON that is not an object, a field
    // of the wrong type, and a number that is no join state. None of them may stop the start.
    for (const std::string bad : {"{\"joinState\":1,", "[1,2]", "{\"joinState\":\"yes\"}", "{\"joinState\":9}"}) {
        UPlayerPrefs::SetString(BattlePassArchiveCache::kKey, bad);
        RestartPass();
        EXPECT_TRUE(Manager().IsInitSucess()) << bad;
        // The damaged text moves to the backup key and leaves the main one. This is checked before
        // Check runs, because Check joins the player again and begins a new record.
        EXPECT_EQ(UPlayerPrefs::GetString(BattlePassManager::kBackupKey, ""), bad);
        EXPECT_FALSE(UPlayerPrefs::HasKey(BattlePassArchiveCache::kKey)) << bad;
        Manager().Check();
        EXPECT_EQ(Manager().JoinState(), BattlePassJoinState::E_Joined) << "a new record: " << bad;
        EXPECT_EQ(Manager().GetCompleteLevelTotalCount(), 0);
    }
}

}  // namespace
}  // namespace lexora::testing
