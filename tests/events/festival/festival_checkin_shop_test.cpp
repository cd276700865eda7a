// The festival's seven-day check-in (its state table and the collection's order and index) and the token
// shop's limits and coin exchange, on the packaged databases.
#include <gtest/gtest.h>

#include <functional>

#include "app/items/ItemIds.h"
#include "data/archive/UPlayerPrefs.h"
#include "events/festival/BingoTableCheck.h"
#include "events/festival/FestivalFixture.h"
#include "events/festival/FestivalSync.h"
#include "events/festival/UIBingoShop.h"
#include "events/festival/UICheckInReward.h"
#include "platform/Reachability.h"

namespace lexora::testing {
namespace {

using S = CheckInItemState;

// PlanCheckIn takes the days since the last check-in, the count of days already taken and the
// table's length, and answers from these numbers alone, so each row here needs neither clock nor
// archive.
TEST(FestivalCheckInPlan, DaysSinceTheLastCheckInDecideTheRunAndTheItems) {
    // The inputs are days, reg and the fixed length 7; the other fields are the plan expected
    // back. after is the run's count before today's claim is added, and reset tells that the old
    // run was dropped.
    struct Case {
        const char* what;
        int days, reg;
        bool collecting;
        int after;
        bool reset;
        std::vector<S> states;
    };
    // The states of a fresh run: day 1 can be claimed and the six after it wait. Each case that
    // resets the count expects exactly this list.
    const std::vector<S> first = {S::CanBeClaimed, S::NotClaimed, S::NotClaimed, S::NotClaimed, S::NotClaimed, S::NotClaimed, S::NotClaimed};
    // Only a gap of exactly one day carries a run on: with 3 taken, days 1 to 3 show Claimed and
    // day 4 can be claimed. A gap of 0 keeps the count but offers nothing. Larger gaps, a negative
    // gap and a finished run of 7 start again from 0. The 20465 of the first row is the number of
    // days from 1970-01-01 to 2026-01-12, what a player with no saved date would show.
    for (const Case& c : {
             Case{"never (1970)", 20465, 0, true, 0, true, first},
             Case{"yesterday, 3 taken", 1, 3, true, 3, false,
                  {S::Claimed, S::Claimed, S::Claimed, S::CanBeClaimed, S::NotClaimed, S::NotClaimed, S::NotClaimed}},
             Case{"two days ago, 3 taken", 2, 3, true, 0, true, first},
             Case{"seventh day yesterday", 1, 7, true, 0, true, first},
             Case{"same day", 0, 3, false, 3, false,
                  {S::Claimed, S::Claimed, S::Claimed, S::NotClaimed, S::NotClaimed, S::NotClaimed, S::NotClaimed}},
             Case{"date in the future", -1, 3, true, 0, true, first},
         }) {
        const CheckInPlan plan = PlanCheckIn(c.days, c.reg, 7);
        EXPECT_EQ(plan.collecting, c.collecting) << c.what;
        EXPECT_EQ(plan.totalRegister, c.after) << c.what;
        EXPECT_EQ(plan.resetRegister, c.reset) << c.what;
        EXPECT_EQ(plan.states, c.states) << c.what;
    }
}

class FestivalCheckInTest : public FestivalTest {
protected:
    // The sink captures this and writes into a member, so it must not be called once that member
    // is gone.
    FestivalCheckInTest() {
        FestivalTaskSync::SetSink([this](const std::string& path, const nlohmann::json& v) { mirrored[path] = v; });
    }
    // The one reset while the mirror is still there: the task sink writes into it.
    ~FestivalCheckInTest() override { Registrations::ResetAll(); }
    // The last value sent for each path; a later write to the same path replaces the earlier one.
    std::map<std::string, nlohmann::json> mirrored;
};

TEST_F(FestivalCheckInTest, ACollectionSavesTheDayFirstAndTakesOneRewardADay) {
    Open(Row(1));
    ASSERT_EQ(BingoConfigManager::Instance()->GetCheckInRewardConfig().size(), 7u);
    EXPECT_TRUE(UICheckInReward::CanGetCheckInReward());
    // The flag is static and outlives this call, so it has to be put back before the collection
    // that is meant to succeed.
    platform::Reachability::notReachable = true;
    EXPECT_TRUE(UICheckInReward::Collect().empty()) << "no network: nothing";
    platform::Reachability::notReachable = false;
    // Read after the refused collection, so the difference below belongs to the successful one
    // alone.
    const int tokens = Bingo().GetTokenHold(kToken);
    const auto rewards = UICheckInReward::Collect();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(Bingo().GetTokenHold(kToken), tokens + rewards[0].Count) << "day 1 pays tokens";
    EXPECT_EQ(DataManager::Instance()->GetIntOrPrefs(UICheckInReward::kTotalRegisterKey, 0), 1);
    // The day is saved as month/day/year text, here the 12th of January; the time of day is not
    // kept.
    EXPECT_EQ(DataManager::Instance()->GetStringOrPrefs(UICheckInReward::kLastGetTimeKey, ""), "01/12/2026");
    EXPECT_EQ(mirrored["totalRegister"], 1);
    EXPECT_EQ(mirrored["lastCheckInTime"], "01/12/2026");
    EXPECT_FALSE(UICheckInReward::CanGetCheckInReward());
    EXPECT_TRUE(UICheckInReward::Collect().empty()) << "once a day";

    // A count past a shorter table takes the last row and starts a new run, without freeing today again.
    SetServerTime(Utc(2026, 1, 13, 9));
    // The last claim was on the 12th and the clock now stands on the 13th, so the gap is one day
    // and the run is not broken by it. The count of 9 lies beyond the seven rows, which normal
    // collecting would not reach.
    DataManager::Instance()->SetInt(UICheckInReward::kTotalRegisterKey, 9);
    // The expected number of rewards is parsed from the last row's own text, so a change of that
    // reward in the packaged table does not break the test.
    EXPECT_EQ(UICheckInReward::Collect().size(), BingoConfigManager::ParseRewardText(
                                                     BingoConfigManager::Instance()->GetCheckInRewardConfig().back()->reward)
                                                     .size());
    EXPECT_EQ(DataManager::Instance()->GetIntOrPrefs(UICheckInReward::kTotalRegisterKey, 0), 0);
    EXPECT_FALSE(UICheckInReward::CanGetCheckInReward());

    // After the festival's end nothing can be taken, whatever the date.
    SetServerTime(Utc(2026, 1, 16, 1));
    // Three days have passed since the claim on the 13th, a gap that would otherwise start a new
    // run with day 1 free. The refusal can therefore only come from the festival's end.
    EXPECT_FALSE(UICheckInReward::CanGetCheckInReward());
}

class FestivalShopTest : public FestivalTest {};

TEST_F(FestivalShopTest, PackLimitsCutTheirConstantsAndOnlyTheFirstThreeOrderIdsSell) {
    // Fractional constants show that values are cut, not rounded: 2.9 must give a limit of 2,
    // where rounding would give 3, and 25.6 must give 25.
    ChangeConfig("UPDATE BingoConstantConfig SET constant = 2.9 WHERE id = 6");
    ChangeConfig("UPDATE BingoConstantConfig SET constant = 25.6 WHERE id = 12");
    // The rows were changed directly in the database, so the manager has to read them again before
    // the festival opens.
    BingoConfigManager::Instance()->RefreshConfigData();
    FestivalOpenConfig row = Row(1);
    row.productOrderID = "101,102,103,104";
    Open(row);
    EXPECT_EQ(BingoConfigManager::Instance()->GetBingoConstantInt(BingoConstantId::pack2Discount), 25);
    EXPECT_EQ(Bingo().GetShopItemLeft(101, "com.lexora.bingo_tokens_1"), 2);
    Bingo().RecordShopItem("com.lexora.bingo_tokens_1");
    Bingo().RecordShopItem("com.lexora.bingo_tokens_1");
    EXPECT_EQ(Bingo().GetShopItemLeft(101, "com.lexora.bingo_tokens_1"), 0);
    // A third purchase against a limit of 2 would leave -1 by plain subtraction; the count left
    // must stay at 0.
    Bingo().RecordShopItem("com.lexora.bingo_tokens_1");
    EXPECT_EQ(Bingo().GetShopItemLeft(101, "com.lexora.bingo_tokens_1"), 0) << "never below 0";
    EXPECT_EQ(Bingo().GetShopItemLeft(104, "com.lexora.other"), 0) << "a fourth order id has none";

    std::vector<BingoPackOffer> catalogue(4);
    // The ids run downwards, 104, 103, 102, 101, with 61 added last. Filtering by the three
    // allowed ids must leave 103, 102, 101; a result ordered by the allowed list would begin with
    // 101.
    for (int i = 0; i < 4; ++i) catalogue[i].orderId = 104 - i;
    catalogue.push_back({});
    catalogue.back().orderId = 61;
    const auto packs = FestivalPacks(catalogue, {101, 102, 103});
    ASSERT_EQ(packs.size(), 3u);
    EXPECT_EQ(packs[0].orderId, 103) << "catalogue order is kept";
}

TEST_F(FestivalShopTest, TheCoinExchangeDebitsFirstWithinTheDaysLimit) {
    EXPECT_EQ(CoinExchangeToken(), CoinExchangeResult::NotJoined);
    FestivalOpenConfig row = Row(1);
    row.isCoinExchangeToken = 1;
    row.dailyMaxTimes = 3;
    row.exchangeCoin = 300;
    row.exchangeToken = 5;
    Open(row);
    FestivalGameManager::Instance()->JoinGame();
    const FestivalCoinExchangeData exchange = FestivalGameManager::Instance()->ExchangeData();
    ASSERT_EQ(exchange.ExchangeCoin, 300);
    // Brings the balance to 299, one below the price, whatever the player held before; the amount
    // added is negative if the player held more.
    Player().AddProp(kCoinItemId, exchange.ExchangeCoin - 1 - Player().GetBalance());
    EXPECT_EQ(CoinExchangeToken(), CoinExchangeResult::CoinsShort);
    EXPECT_EQ(Bingo().GetExchangeCount(kToken), 0) << "nothing recorded";
    Player().AddProp(kCoinItemId, 1);
    const int tokens = Bingo().GetTokenHold(kToken);
    EXPECT_EQ(CoinExchangeToken(), CoinExchangeResult::Exchanged);
    EXPECT_EQ(Player().GetBalance(), 0) << "exact coins leave none";
    EXPECT_EQ(Bingo().GetTokenHold(kToken), tokens + exchange.ExchangeToken);
    // Two more exchanges cost 600, so 10000 coins make sure the refusal after them comes from the
    // daily limit and not from a short balance.
    Player().AddProp(kCoinItemId, 10000);
    // Starts at 1 because one exchange is already done: with a limit of 3 the loop makes two more,
    // and the next call is the fourth.
    for (int i = 1; i < exchange.DailyMaxTimes; ++i) EXPECT_EQ(CoinExchangeToken(), CoinExchangeResult::Exchanged);
    EXPECT_EQ(CoinExchangeToken(), CoinExchangeResult::LimitReached);
    EXPECT_EQ(Bingo().GetExchangeCount(kToken), exchange.DailyMaxTimes);
    SetServerTime(Utc(2026, 1, 13, 0, 0, 1));
    EXPECT_EQ(Bingo().GetExchangeCount(kToken), 0) << "a new server day";
    // The day's count is fresh and coins remain, so neither limit nor price can hide the answer
    // that the festival is over.
    SetServerTime(Utc(2026, 1, 16, 0, 0, 1));
    EXPECT_EQ(CoinExchangeToken(), CoinExchangeResult::NotJoined) << "the festival has ended";
}

}  // namespace
}  // namespace lexora::testing

namespace lexora::testing {
namespace {

TEST(FestivalTableCheck, SevenCheckInDaysThreePacksKnownMissionsAndAnAlwaysOfferedRowAPlacement) {
    // Builds a new consistent set on each call, so a case that damages its copy cannot affect the
    // next one.
    auto sound = [] {
        bingo::FestivalTables t;
        t.checkInRows = 7;
        t.placements = {1, 2};
        t.tasks = {{1, 1, 101, 0}, {2, 2, 118, -1}, {3, 2, 113, 24}};
        t.eventConfigIds = {101, 113, 118};
        t.bingoShopOrderIds = {61, 101, 102, 103};
        t.festivals = {{1, "101,102,103"}};
        return t;
    };
    // The undamaged set must give no errors, otherwise a case below could pass on a complaint that
    // its own change did not cause.
    EXPECT_TRUE(bingo::CheckFestivalTables(sound()).empty());
    struct Case {
        const char* what;
        std::function<void(bingo::FestivalTables&)> breakIt;
        const char* line;
    };
    // Each case makes one change and names a part of the message it must cause. In the second, 999
    // is not among the shop's order ids, so only 101 and 102 count. In the last, placement 2 loses
    // its 118 row to 113, the mission its other row already has, and no row there is always on
    // offer.
    for (const Case& c : std::vector<Case>{
             {"six days", [](auto& t) { t.checkInRows = 6; }, "has 6 rows, not 7"},
             {"two packs", [](auto& t) { t.festivals[0].productOrderID = "101,102,999"; }, "names 2 token packs"},
             {"unknown mission", [](auto& t) { t.tasks[0].missionType = 5; }, "missionType 5 is no EventConfig id"},
             {"no placement", [](auto& t) { t.tasks[0].placeId = 9; }, "placeId 9 is no placement"},
             {"only bound rows", [](auto& t) { t.tasks[1].missionType = 113; }, "2: no task row is always on offer"},
         }) {
        bingo::FestivalTables t = sound();
        c.breakIt(t);
        const auto errors = bingo::CheckFestivalTables(t);
        // Stops the test on an empty list, since errors[0] is read next.
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_NE(errors[0].find(c.line), std::string::npos) << c.what << ": " << errors[0];
    }
}

}  // namespace
}  // namespace lexora::testing
