// The lucky wheel's calendar, pools and manager: ids and windows of the weekly calendar, the buy stage
// after the window, the pools' parsing and draws without replacement, the reset of a new wheel, the
// spin sequences with their pity counters and the day's free spin, the free-spin sources, paid spins
// that draw before they take the coins, and the boxes with their chip conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/items/RewardRecovery.h"
#include "meta/passes/wheel/WheelCalendar.h"
#include "meta/passes/wheel/WheelConfig.h"
#include "meta/passes/wheel/WheelPages.h"
#include "meta/passes/WheelFixture.h"

namespace lexora::testing {
namespace {

// Seconds and milliseconds stay zero, so a window limit can be hit exactly or missed by one
// minute.
engine::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0) { return engine::DateTime(y, mo, d, h, mi, 0, 0, engine::DateTimeKind::Utc); }

// The id is the whole weeks since the base date plus the start number, and it repeats every 52
// weeks. 2026-01-12 lies 742 days after 2024-01-01, which is 106 weeks; 106 + 1 = 107, and 107 -
// 104 = 3. Before the base date the division cuts toward zero: six days early is still week 0 and
// gives id 1, while seven and thirteen days early both give week -1 and id 0.
TEST(WheelCalendarTest, IdsFollowTheWeeksSinceTheBaseDateCutTowardZero) {
    const WheelCalendar all = *WheelCalendar::Parse("2024/1/1;1;0&0,6&24");
    const WheelCalendar late = *WheelCalendar::Parse("2024/1/1;52;0&0,6&24");
    struct Case {
        const WheelCalendar& calendar;
        engine::DateTime at;
        int id;
    } cases[] = {
        {all, Utc(2024, 1, 1), 1},        {all, Utc(2024, 1, 8), 2},        {all, Utc(2024, 12, 31), 1},
        {late, Utc(2024, 1, 8), 1},       {all, Utc(2023, 12, 26), 1},      {all, Utc(2023, 12, 25), 0},
        {all, Utc(2023, 12, 19), 0},      {all, Utc(2026, 1, 12, 10), 3},   {all, Utc(2027, 1, 18), 4},
    };
    for (const Case& c : cases) EXPECT_EQ(c.calendar.WheelId(c.at), c.id) << CommonMethod::DateTimeToString(c.at, "yyyy-MM-dd");
}

// A window limit reads day&hour with an optional &minute, and days count from Monday as 0.
// "2&10&30,4&20" therefore runs from Wednesday 10:30, included, to Friday 20:00, excluded.
TEST(WheelCalendarTest, WindowsOpenAtTheStartAndCloseAtTheEndNeverAcrossSunday) {
    const WheelCalendar mid = *WheelCalendar::Parse("2024/1/1;1;2&10&30,4&20");
    // 2026-01-14 is a Wednesday, 2026-01-16 a Friday.
    EXPECT_FALSE(mid.IsOpen(Utc(2026, 1, 14, 10, 29)));
    EXPECT_TRUE(mid.IsOpen(Utc(2026, 1, 14, 10, 30)));
    EXPECT_TRUE(mid.IsOpen(Utc(2026, 1, 16, 19, 59)));
    EXPECT_FALSE(mid.IsOpen(Utc(2026, 1, 16, 20, 0)));
    // The start on Saturday lies after the end on Tuesday. Such a window is not wrapped into the
    // next week, so it stays closed on each day from Monday the 12th to Sunday the 18th.
    const WheelCalendar never = *WheelCalendar::Parse("2024/1/1;1;5&0,1&0");
    for (int day = 12; day < 19; ++day) EXPECT_FALSE(never.IsOpen(Utc(2026, 1, day, 12)));
    // The end hour 24 is the midnight that ends Sunday.
    const WheelCalendar all = *WheelCalendar::Parse("2024/1/1;1;0&0,6&24");
    EXPECT_TRUE(all.IsOpen(Utc(2026, 1, 18, 23, 59)));
    // This midnight is already Monday of the next week, whose own window starts at 0&0, so an
    // all-week calendar has no closed moment between two wheels.
    EXPECT_TRUE(all.IsOpen(Utc(2026, 1, 19, 0, 0)));
    EXPECT_EQ(CommonMethod::DateTimeToString(all.WeekEnd(Utc(2026, 1, 14, 9)), "yyyy-MM-dd HH:mm"), "2026-01-19 00:00");
    // A text without the window field, or with a window that has a start but no end, gives no
    // calendar at all.
    EXPECT_FALSE(WheelCalendar::Parse("2024/1/1;1"));
    EXPECT_FALSE(WheelCalendar::Parse("2024/1/1;1;0&0"));
}

// The buy stage is measured with this count, so minutes are dropped: 23:59 is 3 hours after 20:00,
// not 4. Over the weekend the count runs on: 4 hours left of Friday, 24 of Saturday and 24 of
// Sunday make the 52 expected on Monday.
TEST(WheelCalendarTest, HoursPastTheEndCountWholeHoursAcrossTheWeekBoundary) {
    const WheelCalendar fri = *WheelCalendar::Parse("2024/1/1;1;0&0,4&20");
    EXPECT_EQ(fri.HoursPastLastEnd(Utc(2026, 1, 16, 20, 0)), 0);
    EXPECT_EQ(fri.HoursPastLastEnd(Utc(2026, 1, 16, 23, 59)), 3);
    EXPECT_EQ(fri.HoursPastLastEnd(Utc(2026, 1, 17, 0, 0)), 4);
    // Monday of the next week is 52 hours after Friday's end, not a negative count.
    EXPECT_EQ(fri.HoursPastLastEnd(Utc(2026, 1, 19, 0, 0)), 52);
    // On Monday a new week has its own id, yet the wheel that ended last is still the one of the
    // Friday before.
    EXPECT_EQ(fri.LastEndedWheelId(Utc(2026, 1, 19, 0, 0)), fri.WheelId(Utc(2026, 1, 16, 12)));
}

// The number of fields is strict, three and no other, but a field that is not a number does not
// fail the entry: the id "x" becomes 0.
TEST(WheelPoolTest, EntriesParseWithTheirPositionsAndRoundTripWithCurrentWeights) {
    std::optional<WheelPoolItem> item = WheelPoolItem::Parse("10010,50,7");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->propID, 10010);
    EXPECT_EQ(item->propCount, 50);
    EXPECT_EQ(item->weight, 7);
    EXPECT_EQ(item->index, 0);
    EXPECT_FALSE(WheelPoolItem::Parse("10010,50"));
    EXPECT_FALSE(WheelPoolItem::Parse("10010,50,7,1"));
    EXPECT_EQ(WheelPoolItem::Parse("x,50,7")->propID, 0);

    // A malformed entry is dropped without moving the others. The index has to stay the position
    // in the text.
    std::vector<WheelPoolItem> pool = ParseWheelPoolItems("10010,50,7&bad&10002,1,2");
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(pool[1].index, 2) << "the position in the list, the bad entry counted";
    // The chip replaced by the replacement entry in the chip's place.
    std::vector<WheelPoolItem> replaced = ParseWheelPoolItems("10010,50,7&500101,1,2", 500101, "10015,20,5");
    ASSERT_EQ(replaced.size(), 2u);
    EXPECT_EQ(replaced[1].propID, 10015);
    EXPECT_EQ(replaced[1].weight, 5);
    EXPECT_EQ(replaced[1].index, 1);
    std::mt19937 gen(1);
    // Writing the pool back has to keep the weight as it stands after draws, so the 7 lowered here
    // must come out as 6. The index is not part of the text.
    --pool[0].weight;
    EXPECT_EQ(WheelPoolItemsToString(pool), "10010,50,6&10002,1,2");
    EXPECT_TRUE(ParseWheelPoolItems("").empty());
}

// A weight is the number of copies left, not just a chance. The weights 1, 2 and 3 allow exactly 1
// + 2 + 3 = 6 draws, which yield each item as often as its weight whatever the random order; the
// seventh call finds a total of 0.
TEST(WheelPoolTest, DrawsTakeTheMultisetOfTheWeightsThenNothing) {
    std::mt19937 gen(3);
    for (int round = 0; round < 20; ++round) {
        std::vector<WheelPoolItem> pool = ParseWheelPoolItems("1,1,1&2,1,2&3,1,3");
        std::map<int, int> drawn;
        for (int i = 0; i < 6; ++i) {
            std::optional<WheelPoolItem> item = TakePool(pool, gen);
            ASSERT_TRUE(item);
            ++drawn[item->propID];
        }
        EXPECT_EQ(drawn, (std::map<int, int>{{1, 1}, {2, 2}, {3, 3}}));
        EXPECT_FALSE(TakePool(pool, gen)) << "an emptied pool draws nothing";
    }
    // Entries are present here but their weights add up to 0, which must count as empty too.
    std::vector<WheelPoolItem> zero = ParseWheelPoolItems("1,1,0&2,1,0");
    EXPECT_FALSE(TakePool(zero, gen));
}

// Eight slots of 45 degrees each. An angle is first brought into 0 to 360: -3605 is ten turns and
// 5 degrees back, so 355 and slot 7, and -220 is 140 and slot 3. A border such as 45 belongs to
// the higher slot.
TEST(WheelPageMathTest, SlotAnglesAndStopAngles) {
    struct Case {
        float angle;
        int slot;
    } cases[] = {{-5, 7}, {0, 0}, {44.9f, 0}, {45, 1}, {-3605, 7}, {359.9f, 7}, {-220, 3}};
    for (const Case& c : cases) EXPECT_EQ(UIWheel::GetCurrentIndex(c.angle), c.slot) << c.angle;
    // The random part is tried at both ends and in the middle. Slot 3 spans 135 to 180, and a stop
    // keeps 5 degrees from either border, which gives the 140 to 175 checked below and keeps the
    // pointer clear of a neighbouring slot.
    for (float r : {0.0f, 0.5f, 1.0f}) {
        float stop = UIWheel::StopAngle(3, r);
        EXPECT_LE(stop, -5);
        EXPECT_GE(stop, -355);
        const float normalised = stop + 360;
        EXPECT_GE(normalised, 140);
        EXPECT_LE(normalised, 175);
        EXPECT_EQ(UIWheel::GetCurrentIndex(stop), 3);
    }
}

// The stored id 2 differs from the calendar's 3, and that difference is what makes the refresh
// start a new wheel. The values left from wheel 2 are set to something other than their defaults
// first, so a key that is not reset shows up.
TEST_F(WheelTest, ANewWheelResetsItsSixteenKeysAndLoadsTheRow) {
    Archive().SetInt(WheelManager::kLastShownBeginPageID, 2);
    Archive().SetInt(WheelManager::kCurrentID, 2);
    Archive().SetInt(WheelManager::kRemainLevelFreeCount, 9);
    Archive().SetString(WheelManager::kLastDailyFreeSpinDate, "01/12/2026");
    Archive().SetString(WheelManager::kRewardBoxClaimedIndex, "0&1");
    M().RefreshWheelData();
    EXPECT_TRUE(M().IsOpenStage());
    EXPECT_EQ(Stored(WheelManager::kCurrentID), 3);
    EXPECT_EQ(Stored(WheelManager::kRemainLevelFreeCount), 0);
    for (const char* key : {WheelManager::kCurrentPassedLevelCount, WheelManager::kCurrentTakeFreePoolTimes, WheelManager::kCurrentTakeCoinPoolTimes,
                            WheelManager::kCurrentTakeAllPoolTimes, WheelManager::kTodayTakeFreePoolTimes,
                            WheelManager::kRewardBoxesCurrentProgress}) {
        EXPECT_EQ(Stored(key), 0) << key;
    }
    EXPECT_EQ(Archive().GetString(WheelManager::kRewardBoxClaimedIndex, "x"), "");
    EXPECT_EQ(Archive().GetString(WheelManager::kLastDailyFreeSpinDate, ""), "01/01/1970");
    EXPECT_EQ(Stored(WheelManager::kLastShownBeginPageID), 2) << "not reset";
    EXPECT_FALSE(Archive().GetBool(WheelManager::kChipCollected, true));
    EXPECT_EQ(M().FreeCount(), 1) << "a new wheel gives the day's spin again";
    // The last shown id was deliberately kept at 2, so it differs from the current wheel 3 and the
    // page is due. Showing it records the new id, after which the page stays away.
    EXPECT_TRUE(M().AutoShowBeginPage());
    ASSERT_EQ(M().ShowItems.size(), 8u);
    EXPECT_EQ(M().ShowItems[4].Id, 500101);
    ASSERT_EQ(M().RewardBoxes.size(), 3u);
    EXPECT_EQ(M().RewardBoxMaxCondition, 60);
    EXPECT_EQ(M().RewardBoxes[1].condition, 30);
    EXPECT_EQ(M().FreePoolItems.size(), 8u);
    M().BeginPageShown();
    EXPECT_FALSE(M().AutoShowBeginPage());
}

// A frame is given as chips held and chips needed. With 3 of 3 held the chip would be worthless,
// so the refresh puts 20 of item 10015 in its place. The index must stay 4, since it ties the pool
// entry to the slot shown on the wheel.
TEST_F(WheelTest, ACompleteFrameAtTheStartReplacesTheChipEverywhere) {
    n->frames[500001] = {3, 3};
    Archive().SetInt(WheelManager::kCurrentID, 0);
    M().RefreshWheelData();
    EXPECT_TRUE(Archive().GetBool(WheelManager::kChipCollected, false));
    EXPECT_EQ(M().ShowItems[4].Id, 10015);
    EXPECT_EQ(M().ShowItems[4].Count, 20);
    for (const auto* pool : {&M().FreePoolItems, &M().CoinPoolItems, &M().WelfarePoolItems}) {
        ASSERT_EQ(pool->size(), 8u);
        EXPECT_EQ((*pool)[4].propID, 10015);
        EXPECT_EQ((*pool)[4].index, 4);
        EXPECT_EQ((*pool)[4].weight, 5);
    }
    ASSERT_EQ(M().RewardBoxes.size(), 3u);
    EXPECT_EQ(M().RewardBoxes[2].rewards[1].Id, 10015) << "the boxes of replaceGiftItems";
}

// One entry per pool, each its own item, so a draw names its pool: free 1, coin 2, welfare 3.
class WheelSpinTest : public WheelTest {
protected:
    // The row has to be changed before the stored id is set to 0: the refresh then sees a new
    // wheel and takes its pools from the changed row. The weight of 1000 keeps a pool from running
    // out during these tests.
    WheelSpinTest() {
        ChangeRow("freePoolItems = '10002,1,1000', coinPoolItems = '10003,1,1000', welfarePoolItems = '10011,1,1000', "
                  "showItems = '10002,1&10003,1&10011,1'");
        Archive().SetInt(WheelManager::kCurrentID, 0);
        M().RefreshWheelData();
    }
    char Pool(const std::optional<WheelPoolItem>& item) {
        if (!item) return '-';
        return item->propID == 10002 ? 'F' : item->propID == 10003 ? 'C' : item->propID == 10011 ? 'W' : '?';
    }
};

// The arguments of Spin are free, re-spin and, for a re-spin, whether it draws from the welfare
// pool. The free count is the day's spin plus the earned ones, here 1 + 2 = 3, and the day's spin
// goes first.
TEST_F(WheelSpinTest, TheDaysFirstFreeSpinIsAWelfareDrawThatSpendsNoEarnedSpin) {
    M().AddLevelFreeCount(2);
    EXPECT_EQ(M().FreeCount(), 3);
    EXPECT_EQ(Pool(M().Spin(true, false, false)), 'W');
    EXPECT_EQ(M().RemainLevelFreeCount, 2);
    EXPECT_FALSE(M().TodayFirstTimeFree());
    EXPECT_EQ(Pool(M().Spin(true, false, false)), 'F');
    EXPECT_EQ(M().RemainLevelFreeCount, 1);
    EXPECT_EQ(M().RewardBoxesCurrentProgress, 2);
    EXPECT_EQ(M().CurrentTakeAllPoolTimes, 2);
    // The next day brings the day's spin back.
    SetServerTime(Utc(2026, 1, 13, 9));
    EXPECT_EQ(M().FreeCount(), 2);
}

// The day's spin is taken first because it does not count toward the free pity. The four F bring
// the counter to 4, the W resets it to 0 and the last F leaves 1. Coin draws have their own
// counter: five C, a W, then one C leaves 1.
TEST_F(WheelSpinTest, PitySpinsFollowFourFreeAndFiveCoinDraws) {
    M().Spin(true, false, false);  // the day's spin
    M().AddLevelFreeCount(10);
    std::string free;
    for (int i = 0; i < 6; ++i) free += Pool(M().Spin(true, false, false));
    EXPECT_EQ(free, "FFFFWF");
    EXPECT_EQ(M().CurrentTakeFreePoolTimes, 1);
    EXPECT_EQ(M().RemainLevelFreeCount, 10 - 6) << "the pity spin spends its earned spin";
    std::string paid;
    for (int i = 0; i < 7; ++i) paid += Pool(M().Spin(false, false, false));
    EXPECT_EQ(paid, "CCCCCWC");
    EXPECT_EQ(M().CurrentTakeCoinPoolTimes, 1);
    // A re-spin draws the same kind of pool and counts nothing.
    const int all = M().CurrentTakeAllPoolTimes, boxes = M().RewardBoxesCurrentProgress;
    EXPECT_EQ(Pool(M().Spin(false, true, true)), 'W');
    EXPECT_EQ(Pool(M().Spin(true, true, false)), 'F');
    EXPECT_EQ(M().CurrentTakeAllPoolTimes, all);
    EXPECT_EQ(M().RewardBoxesCurrentProgress, boxes);
    EXPECT_EQ(M().RemainLevelFreeCount, 4);
}

// Both reasons for a welfare draw meet here: the pity counter stands at 4 and a new day has begun.
// The day's spin must win, because the pity would spend an earned spin and none is left. The
// counter stays at 4, so the pity is still due afterwards.
TEST_F(WheelSpinTest, TheDaysSpinDueWithAFreePityLeavesThePityAndTheEarnedSpinsAlone) {
    M().Spin(true, false, false);
    M().AddLevelFreeCount(4);
    for (int i = 0; i < 4; ++i) M().Spin(true, false, false);
    ASSERT_EQ(M().CurrentTakeFreePoolTimes, 4);
    ASSERT_EQ(M().RemainLevelFreeCount, 0);
    SetServerTime(Utc(2026, 1, 13, 9));
    EXPECT_EQ(Pool(M().Spin(true, false, false)), 'W');
    EXPECT_EQ(M().CurrentTakeFreePoolTimes, 4);
    EXPECT_EQ(M().RemainLevelFreeCount, 0) << "never below 0";
    EXPECT_EQ(Stored(WheelManager::kRemainLevelFreeCount), 0);
}

// Spin does not add the prize to the player's items. It stores it as owed, and GrantPending later
// pays whatever is still recorded and clears the record, which is why a second call changes
// nothing.
TEST_F(WheelSpinTest, ASpinOwesItsPrizeFromItsOwnTransactionAndTheNextStartPaysItOnce) {
    M().Spin(true, false, false);  // the day's spin: a welfare draw
    std::vector<PropLocalData> owed = RewardRecovery::Owed(WheelManager::kOwedPrize);
    ASSERT_EQ(owed.size(), 1u);
    EXPECT_EQ(owed[0].Id, 10011);
    // A re-spin's draw takes the place of the prize it was drawn for.
    M().Spin(true, true, false);
    owed = RewardRecovery::Owed(WheelManager::kOwedPrize);
    ASSERT_EQ(owed.size(), 1u);
    EXPECT_EQ(owed[0].Id, 10002);
    // The counts are taken after both draws, so the comparison shows just what the recovery pays:
    // one of the re-spin's item and none of the first prize.
    const int held = Player().GetPropCount(10002), welfare = Player().GetPropCount(10011);
    RewardRecovery::GrantPending();
    EXPECT_EQ(Player().GetPropCount(10002), held + 1);
    EXPECT_EQ(Player().GetPropCount(10011), welfare) << "the replaced prize is not paid";
    EXPECT_FALSE(RewardRecovery::Owes(WheelManager::kOwedPrize));
    RewardRecovery::GrantPending();
    EXPECT_EQ(Player().GetPropCount(10002), held + 1) << "paid once";
}

// The callback takes the payment and its result says whether the coins were there. It runs after a
// successful draw, so a false result has to roll back the pool's weight and all the counters along
// with the prize.
TEST_F(WheelSpinTest, APaidSpinTakesItsCoinsAfterTheDrawAndUndoesEverythingWithoutThem) {
    int paidCalls = 0;
    EXPECT_EQ(Pool(M().Spin(false, false, false, [&] { return ++paidCalls, true; })), 'C');
    EXPECT_EQ(paidCalls, 1);
    // Coins short: nothing counted, the pool untouched.
    const std::string pool = Archive().GetString(WheelManager::kCoinPoolItems, "");
    EXPECT_EQ(Pool(M().Spin(false, false, false, [] { return false; })), '-');
    EXPECT_EQ(M().CurrentTakeCoinPoolTimes, 1);
    EXPECT_EQ(M().CurrentTakeAllPoolTimes, 1);
    EXPECT_EQ(M().RewardBoxesCurrentProgress, 1);
    EXPECT_EQ(Archive().GetString(WheelManager::kCoinPoolItems, ""), pool);
    // A pool with no weight draws nothing, takes nothing and counts nothing.
    ChangeRow("coinPoolItems = '10003,1,0'");
    // The weight is 0 in the row as well as in the stored pool. With a filled row the exhausted
    // pool would simply be loaded again and the draw would succeed.
    Archive().SetString(WheelManager::kCoinPoolItems, "10003,1,0");
    M().RefreshWheelData();
    paidCalls = 0;
    EXPECT_EQ(Pool(M().Spin(false, false, false, [&] { return ++paidCalls, true; })), '-');
    EXPECT_EQ(paidCalls, 0);
    EXPECT_EQ(Stored(WheelManager::kCurrentTakeCoinPoolTimes), 1);
    EXPECT_EQ(Stored(WheelManager::kRewardBoxesCurrentProgress), 1);
    // Closed: no spin at all.
    Player().CurrentLevel = 40010;
    EXPECT_FALSE(M().Spin(true, false, false));
}

// The day's spin is a welfare draw and leaves this pool alone. The three free draws then take the
// weight from 2 to 1 and to 0, reload it as 2 and lower it to 1, which is the weight stored at the
// end. Three draws also stay short of the pity.
TEST_F(WheelSpinTest, AnExhaustedPoolStartsAgainFromTheRow) {
    ChangeRow("freePoolItems = '10002,1,2'");
    Archive().SetString(WheelManager::kFreePoolItems, "10002,1,2");
    M().RefreshWheelData();
    M().Spin(true, false, false);
    M().AddLevelFreeCount(3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Pool(M().Spin(true, false, false)), 'F') << i;
    EXPECT_EQ(Archive().GetString(WheelManager::kFreePoolItems, ""), "10002,1,1");
}

// Every fifth counted level earns one spin and sets the counter back to 0. The four main levels
// give 4, the daily and old main levels add nothing, and the Master level is the fifth.
TEST_F(WheelTest, FreeSpinsComeFromLevelsAdvertsAndGrants) {
    // Counted: new main and endless levels while the wheel is open.
    for (int i = 0; i < 4; ++i) WinLevel();
    WinLevel(LevelMode::Daily);
    WinLevel(LevelMode::MainOld);
    EXPECT_EQ(M().CurrentPassedLevelCount, 4);
    WinLevel(LevelMode::Master);
    EXPECT_EQ(M().CurrentPassedLevelCount, 0);
    EXPECT_EQ(M().RemainLevelFreeCount, 1);
    Player().CurrentLevel = 40010;
    WinLevel();
    EXPECT_EQ(M().CurrentPassedLevelCount, 0) << "not while the wheel is closed";
    Player().CurrentLevel = 40100;

    // The advert spin: no free spin, exactly four levels, fewer advert spins than Skip today.
    M().Spin(true, false, false);
    M().Spin(true, false, false);
    ASSERT_EQ(M().FreeCount(), 0);
    EXPECT_FALSE(M().HadAdVideo());
    // Each round needs four fresh wins, because accepting the advert sets the level counter to 0,
    // and needs the granted spin used up, because a free spin in hand hides the advert. After the
    // third round both conditions hold again, so the day's limit alone explains the refusal.
    for (int i = 0; i < 4; ++i) WinLevel();
    for (int ad = 0; ad < 3; ++ad) {
        EXPECT_TRUE(M().HadAdVideo()) << ad;
        M().AdToAddRemainLevelFreeCount();
        EXPECT_EQ(M().FreeCount(), 1);
        EXPECT_EQ(M().CurrentPassedLevelCount, 0);
        M().Spin(true, false, false);
        for (int i = 0; i < 4; ++i) WinLevel();
    }
    EXPECT_FALSE(M().HadAdVideo()) << "Skip 3 reached";
    // The limit holds per day: the next day's own spin starts a new count.
    SetServerTime(Utc(2026, 1, 13, 9));
    M().Spin(true, false, false);
    EXPECT_TRUE(M().HadAdVideo());
    n->ad.reset();
    M().RefreshWheelData();
    EXPECT_FALSE(M().HadAdVideo()) << "no advert row, no advert spin";

    // Granted spins (item 5000001) have no upper limit.
    CommonMethod::AddItem({.id = WheelManager::kFreeSpinItem, .count = 150, .from = PropFrom::WheelGift});
    EXPECT_EQ(M().RemainLevelFreeCount, 150);
    M().RefreshWheelData();
    // The day's own spin was already used above, so the total is just the 150 granted.
    EXPECT_EQ(M().FreeCount(), 150);
}

// Chips fill the frame first and the surplus turns into free spins one for one. With 1 of 3 held,
// a reward of 5 splits into 2 chips and 3 spins, the spins listed first. With 3 held all 5 become
// spins. Rewards that fit pass through unchanged and in order.
TEST_F(WheelTest, BoxChipsBeyondThoseStillNeededBecomeFreeSpins) {
    struct Case {
        int held;
        std::vector<PropLocalData> rewards;
        std::vector<std::pair<int, int>> granted;
    } cases[] = {
        {1, {{500101, 5}}, {{WheelManager::kFreeSpinItem, 3}, {500101, 2}}},
        {3, {{500101, 5}}, {{WheelManager::kFreeSpinItem, 5}}},
        {0, {{500101, 2}, {10010, 300}}, {{500101, 2}, {10010, 300}}},
        {2, {{10002, 1}, {500101, 1}}, {{10002, 1}, {500101, 1}}},
    };
    for (const Case& c : cases) {
        n->frames[500001] = {c.held, 3};
        std::vector<std::pair<int, int>> granted;
        for (const PropLocalData& p : WheelManager::BoxRewardsToGrant(c.rewards)) granted.emplace_back(p.Id, p.Count);
        EXPECT_EQ(granted, c.granted) << c.held;
    }
}

TEST_F(WheelTest, ABoxIsClaimedOnceItsSpinsAreReachedAndGrantsWithItsRecord) {
    EXPECT_FALSE(M().ClaimBox(0)) << "10 spins are needed";
    M().AddLevelFreeCount(20);
    // The day's spin and nine earned ones make the ten spins this box asks for; free spins count
    // toward boxes like paid ones.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(M().Spin(true, false, false));
    // The balance is read after the spins, so the 100 coins that follow come from the claim
    // itself.
    const int coins = Player().GetBalance();
    std::optional<std::vector<PropLocalData>> granted = M().ClaimBox(0);
    ASSERT_TRUE(granted);
    EXPECT_EQ(Player().GetBalance(), coins + 100);
    EXPECT_EQ(Archive().GetString(WheelManager::kRewardBoxClaimedIndex, ""), "0");
    EXPECT_FALSE(M().ClaimBox(0));
    EXPECT_EQ(Player().GetBalance(), coins + 100);
    // The refresh rebuilds the boxes from the archive, which shows that the claim was stored and
    // not just marked in memory.
    M().RefreshWheelData();
    EXPECT_TRUE(M().RewardBoxes[0].claimed);
    EXPECT_FALSE(M().RewardBoxes[1].claimed);
}

// The refresh on Friday at noon, inside the window, makes this the wheel the player took part in;
// the buy stage is for such a wheel. The limit is inclusive in whole hours: 23:59 is 3 hours past
// 20:00 and still sells, midnight is 4 and is closed.
TEST_F(WheelTest, AfterTheWindowTheLackingChipIsOfferedForBuyLimitTimeHours) {
    ChangeConfig("UPDATE ConstantConfig SET Value = '2024/1/1;1;0&0,4&20' WHERE Id = 30;");
    // The changed value is in the database, and the loaded constants must be read again before the
    // manager can use the new window.
    ConstantData::Instance()->RefreshConstantConfigs();
    SetServerTime(Utc(2026, 1, 16, 12));
    M().RefreshWheelData();
    ASSERT_TRUE(M().IsOpenStage());
    ChangeRow("buyLimitTime = 3");
    struct Case {
        engine::DateTime at;
        WheelStage stage;
    } cases[] = {{Utc(2026, 1, 16, 20, 0), WheelStage::BuyChip}, {Utc(2026, 1, 16, 23, 59), WheelStage::BuyChip},
                 {Utc(2026, 1, 17, 0, 0), WheelStage::Closed},   {Utc(2026, 1, 19, 0, 0), WheelStage::Open}};
    for (const Case& c : cases) {
        // The stage is worked out by the refresh, so the clock has to be moved first.
        SetServerTime(c.at);
        M().RefreshWheelData();
        EXPECT_EQ(M().Stage(), c.stage) << CommonMethod::DateTimeToString(c.at, "yyyy-MM-dd HH:mm");
    }
    // In the buy stage: the page shows once; a buy ends the stage at once.
    SetServerTime(Utc(2026, 1, 16, 21));
    // The Monday case above opened the next wheel and made it current. The id is put back to 3,
    // the wheel that ended on this Friday, so that its chips are on offer again.
    Archive().SetInt(WheelManager::kCurrentID, 3);
    M().RefreshWheelData();
    ASSERT_TRUE(M().IsBuyHeadFrameChipStage());
    EXPECT_TRUE(M().AutoShowBuyPage());
    EXPECT_EQ(M().ChipsLacking(), 3);
    M().BuyPageShowFinish(false);
    EXPECT_FALSE(M().AutoShowBuyPage());
    EXPECT_TRUE(M().IsBuyHeadFrameChipStage()) << "a cancel leaves the stage";
    M().BuyPageShowFinish(true);
    EXPECT_FALSE(M().IsBuyHeadFrameChipStage());
    // A complete frame has nothing to offer.
    n->frames[500001] = {3, 3};
    M().RefreshWheelData();
    EXPECT_EQ(M().Stage(), WheelStage::Closed);
}

}  // namespace
}  // namespace lexora::testing
