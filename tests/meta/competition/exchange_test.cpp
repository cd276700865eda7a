// The prop exchange over the packaged rows (regular: 100 coins, one of three props, 3 exchanges in
// 1800 s; end rows for coin rewards in [1, 200) and [200, 100000)) with a running championship from the
// loopback server: one window per championship at its first prop use, not in a daily level; RepeatNum;
// the window on the server clock; the end offer chosen by the coin reward's range, none for a badge
// championship; the charge; the page's selection limit.
#include <gtest/gtest.h>

#include "CompetitionFixture.h"
#include "app/core/EventDispatcher.h"
#include "app/items/ItemIds.h"
#include "engine/Clock.h"
#include "meta/competition/ExchangeManager.h"
#include "meta/competition/UIExchange.h"

using namespace lexora;
using lexora::testing::CompetitionTest;

namespace {

class ExchangeTest : public CompetitionTest {
protected:
    ExchangeTest() {
        Player().CurrentLevel = 40040;
        Player().PlayLevel = 40040;
    }
    void Start() {
        StartUp();
        Login();
        ASSERT_TRUE(Champ());
        ASSERT_TRUE(Manager().IsOnProgressing());
        Exchange().Init();
    }
    static ExchangeManager& Exchange() { return *ExchangeManager::Instance(); }
    static void UseProp() { EventDispatcher::TriggerEvent<EventKey::E_UseProp>(10002, 100); }
    void SetCoins(int coins) { Player().AddProp(kCoinItemId, coins - Player().GetPropCount(kCoinItemId), 0, false, false, false, false); }
};

TEST_F(ExchangeTest, TheFirstPropUseOpensOneWindowPerChampionshipButNotInADailyLevel) {
    Start();
    EXPECT_FALSE(Exchange().CanExchange());
    Player().PlayLevel = 100001;  // a daily level
    UseProp();
    EXPECT_FALSE(Exchange().CanExchange());
    Player().PlayLevel = 40040;
    UseProp();
    EXPECT_TRUE(Exchange().CanExchange());
    EXPECT_TRUE(Exchange().IsTrigerCoinExchange);
    EXPECT_EQ(Exchange().GetLeftSeconds(), 1800);
    EXPECT_EQ(UPlayerPrefs::GetString(ExchangeManager::kCacheKey),
              std::to_string(kChamId) + "&0&" + std::to_string(T0 / 1000 + ExchangeManager::kYear1ToUnixSeconds));

    // A later use in the same championship does not move the window.
    SetTime(T0 + 600'000);
    Exchange().IsTrigerCoinExchange = false;
    UseProp();
    EXPECT_FALSE(Exchange().IsTrigerCoinExchange);
    EXPECT_EQ(Exchange().GetLeftSeconds(), 1200);
    // After the window's time the exchange stays closed, also after a restart.
    SetTime(T0 + 1'800'000);
    EXPECT_FALSE(Exchange().CanExchange());
    UseProp();
    Exchange().Dispose();
    Exchange().Init();
    EXPECT_EQ(Exchange().TournamentNoOfCurExchange(), kChamId);
    EXPECT_FALSE(Exchange().CanExchange());
}

TEST_F(ExchangeTest, TheWindowRunsOnTheServerClockNotTheDevicesClock) {
    Start();
    UseProp();
    EXPECT_EQ(Exchange().GetLeftSeconds(), 1800);
    // The device's clock moved back a day: nothing changes.
    Eng().Virtual()->SetUtcNow(engine::Clock::UtcNow().AddSeconds(-86400));
    EXPECT_EQ(Exchange().GetLeftSeconds(), 1800);
}

TEST_F(ExchangeTest, RepeatNumExchangesThenNoneUnlessAnEndOfferIsInForce) {
    Start();
    UseProp();
    SetCoins(1000);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Exchange().DoExchange({10002})) << i;
    EXPECT_EQ(Player().GetPropCount(kCoinItemId), 700);
    EXPECT_FALSE(Exchange().CanExchange());
    EXPECT_FALSE(Exchange().DoExchange({10002}));
    EXPECT_EQ(Player().GetPropCount(kCoinItemId), 700);
    // An end offer is in force whatever the window: one exchange, then it ends.
    Exchange().SetTourFinish(true);
    EXPECT_TRUE(Exchange().CanExchange());
    EXPECT_TRUE(Exchange().DoExchange({10003}));
    EXPECT_FALSE(Exchange().TourFinish());
    EXPECT_FALSE(Exchange().CanExchange());
}

TEST_F(ExchangeTest, TooFewCoinsChangesNothing) {
    Start();
    UseProp();
    SetCoins(99);
    EXPECT_FALSE(Exchange().DoExchange({10002}));
    EXPECT_EQ(Exchange().ExchangeTimes(), 0);
    EXPECT_EQ(Player().GetPropCount(kCoinItemId), 99);
    EXPECT_TRUE(Exchange().CanExchange());
}

TEST_F(ExchangeTest, TheEndOfferIsTheRowWhoseCoinRangeHoldsTheReward) {
    const std::vector<std::shared_ptr<ExchangeConfig>> rows = ExchangeManager::Rows();
    ASSERT_EQ(rows.size(), 3u);
    struct Case {
        int coins, row;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{199, 2}, Case{200, 3}, Case{99'999, 3}, Case{100'000, 0}}) {
        SCOPED_TRACE(c.coins);
        std::shared_ptr<ExchangeConfig> row = ExchangeManager::EndRowFor(rows, c.coins);
        EXPECT_EQ(row ? row->Id : 0, c.row);
    }
    EXPECT_EQ(ExchangeManager::ConsumedItemText({10002, 10013, 10011}), "ExchangeHint1&ExchangeHint2");
    EXPECT_EQ(ExchangeManager::ConsumedItemText({10010}), "");
}

TEST_F(ExchangeTest, AChampionshipsCoinRewardOpensTheEndOfferOnceOutsideTheRangesNothing) {
    Start();
    // The packaged test row pays 100 coins to rank 1 and 50 to rank 2 in room quality 0.
    Exchange().OnTourFinish(10, 1);
    EXPECT_TRUE(Exchange().TourFinish());
    EXPECT_TRUE(Exchange().TrigerTourEndExchange);
    EXPECT_EQ(Exchange().Config()->Id, 2);
    EXPECT_EQ(Exchange().PropDic().at(10002), 2);
    // The close button ends the offer; the regular row is in force again.
    Exchange().SetTourFinish(false);
    EXPECT_EQ(Exchange().Config()->Id, 1);
    Exchange().TrigerTourEndExchange = false;
    // A rank without coins makes no offer.
    Exchange().OnTourFinish(10, 40);
    EXPECT_FALSE(Exchange().TourFinish());
    EXPECT_FALSE(Exchange().TrigerTourEndExchange);
}

TEST_F(ExchangeTest, ABadgeChampionshipsEndMakesNoOffer) {
    server.Cloud().Service().Game().SetChampionships(nlohmann::json::array({Row(kChamId, T0 - kDay, T0 + kDay, 1)}));
    Start();
    ASSERT_EQ(Manager().GetChampionshipType(), ChampionshipType::BadgeTournament);
    Exchange().OnTourFinish(10, 1);
    EXPECT_FALSE(Exchange().TourFinish());
    EXPECT_FALSE(Exchange().TrigerTourEndExchange);
    EXPECT_EQ(Exchange().Config()->Id, 1);
}

TEST_F(ExchangeTest, ThePageSelectsAtMostSelectNumPropsAndAFurtherPickReplacesTheOldest) {
    Start();
    UseProp();
    engine::GameObject* page = InstantiatePart("UI/Tournament/UIExchange.prefab.json", {});
    ASSERT_TRUE(page);
    UIExchange* exchange = page->GetComponent<UIExchange>();
    ASSERT_TRUE(exchange);
    exchange->PageAwake();
    engine::GameObject* confirm = page->FindChild("Panel/Button/Highlight");
    ASSERT_TRUE(confirm);
    EXPECT_FALSE(confirm->ActiveSelf()) << "no selection: the confirm button does not react";
    auto marked = [page](int id) { return page->FindChild("Panel/Group/" + std::to_string(id) + "/Choose")->ActiveSelf(); };
    ASSERT_EQ(Exchange().GetSelectNum(), 1);
    exchange->Select(10002);
    exchange->Select(10002);
    EXPECT_EQ(exchange->Selected(), std::vector<int>{10002});
    EXPECT_TRUE(confirm->ActiveSelf());
    exchange->Select(10011);
    EXPECT_EQ(exchange->Selected(), std::vector<int>{10011});
    EXPECT_FALSE(marked(10002));
    EXPECT_TRUE(marked(10011));

    // Two at most: the third pick drops the first.
    ChangeConfig("UPDATE ExchangeConfig SET SelectNum = 2 WHERE Id = 1");
    Exchange().Dispose();
    Exchange().Init();
    UseProp();
    exchange->RefreshList();
    for (int id : {10002, 10003, 10011}) exchange->Select(id);
    EXPECT_EQ(exchange->Selected(), (std::vector<int>{10003, 10011}));
    EXPECT_FALSE(marked(10002));
    // More than the offered props are never selected.
    ChangeConfig("UPDATE ExchangeConfig SET SelectNum = 9 WHERE Id = 1");
    Exchange().Dispose();
    Exchange().Init();
    EXPECT_EQ(Exchange().GetSelectNum(), 3);
    engine::Destroy(page);
}

}  // namespace
