// The star exchange's grant: a level's rewards are granted under a forced gain id and its cost is taken
// after them, in one transaction; a balance below the cost is refused untouched; a level without a
// configuration row costs nothing and grants nothing; a grant that fails keeps the stars.
#include <gtest/gtest.h>

#include "events/cards/CardsFixture.h"
#include "support/KillSweep.h"
#include "events/cards/UICollectionEventExchange.h"

namespace lexora::testing {
namespace {

using Outcome = StarExchangeResult::Outcome;

TEST_F(CardsTest, AnExchangeGrantsThenTakesItsCostAndAnythingElseLeavesTheBalance) {
    struct Case {
        const char* what;
        int balance, level;
        bool dropRow;
        Outcome outcome;
        int starsAfter, coinsGained, hintsGained;
    };
    const std::vector<Case> cases = {
        {"the exact cost of level 1", 10, 1, false, Outcome::Granted, 0, 100, 0},
        {"one star short of level 1", 9, 1, false, Outcome::Refused, 9, 0, 0},
        {"level 2 with stars to spare", 45, 2, false, Outcome::Granted, 15, 0, 2},
        {"no row for level 2", 45, 2, true, Outcome::NoLevel, 45, 0, 0},
    };
    for (const Case& c : cases) {
        Event().SetStarCount(c.balance);
        if (c.dropRow) {
            ChangeConfig("DELETE FROM CollectionEventExchangeConfig WHERE Id = 2");
            Event().LoadExchangeConfig();
        }
        const int coins = Player().GetBalance(), hints = Player().GetPropCount(10002);
        const StarExchangeResult result = ExchangeStars(c.level);
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        EXPECT_EQ(Event().StarCount(), c.starsAfter) << c.what;
        EXPECT_EQ(Player().GetBalance() - coins, c.coinsGained) << c.what;
        EXPECT_EQ(Player().GetPropCount(10002) - hints, c.hintsGained) << c.what;
        EXPECT_EQ(result.gainId != 0, c.outcome == Outcome::Granted) << c.what;
    }
    Restart();
    EXPECT_EQ(Event().StarCount(), 45) << "the balance was saved";
}

TEST_F(CardsTest, TheExchangesPacksAreDrawnWhileTheEventDoesNotCollectAndAFailedDrawKeepsTheStars) {
    // Every stage done: nothing collects, the forced gain id still draws level 3's pack.
    Archive().SetString(CollectionEventManager::kRewardIndex, "{\"1\":-1}");
    ASSERT_FALSE(Event().IsInCollecting());
    Event().SetStarCount(60);
    const StarExchangeResult result = ExchangeStars(3);
    ASSERT_EQ(result.outcome, Outcome::Granted);
    ASSERT_EQ(Cards().CheckCardPacksByGainId(result.gainId).size(), 1u);
    const CardPack pack = Cards().GetCardPackById(Cards().CheckCardPacksByGainId(result.gainId)[0]);
    EXPECT_EQ(pack.PropId, 19033);
    EXPECT_EQ(Event().StarCount(), pack.ConvertStarCount) << "60 taken, the pack's repeats credited";

    // Nothing left to draw from: the grant throws before the cost is taken.
    Event().SetStarCount(60);
    const int bees = Player().GetPropCount(10013);
    Cards().GetActiveCardCollections().clear();
    EXPECT_ANY_THROW(ExchangeStars(3));
    EXPECT_EQ(Event().StarCount(), 60);
    EXPECT_EQ(Player().GetPropCount(10013), bees);
}

// Two level-1 exchanges (10 stars for 100 coins) killed at every kind of moment: the stars taken and the
// coins granted are kept together.
class CardExchangeKillTest : public KillSweepTest<CardsTest> {};

TEST_F(CardExchangeKillTest, AnExchangeKeepsItsStarsAndCoinsTogetherWhereverTheGameIsKilled) {
    Event().SetStarCount(30);
    const int coins = Player().GetBalance();
    Sweep({"cards-star-exchange",
           [this] { Restart(); },
           [] {
               EXPECT_EQ(ExchangeStars(1).outcome, StarExchangeResult::Outcome::Granted);
               EXPECT_EQ(ExchangeStars(1).outcome, StarExchangeResult::Outcome::Granted);
           },
           [this] { Restart(); },
           [&] { return KillTally{(30 - Event().StarCount()) / 10 * 100, Player().GetBalance() - coins}; }});
}

}  // namespace
}  // namespace lexora::testing
