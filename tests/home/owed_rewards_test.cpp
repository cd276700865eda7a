// The named records of owed rewards over the packaged databases: a step's record is paid once, by its
// own grant or by the next start, and a record whose grant is refused stays owed.
#include <gtest/gtest.h>

#include "app/core/FeatureGates.h"
#include "app/items/ItemGrantTable.h"
#include "app/items/ItemIds.h"
#include "app/items/RewardRecovery.h"
#include "home/CardEventWindow.h"
#include "support/PackagedDataFixture.h"

namespace lexora::testing {
namespace {

class OwedRewardsTest : public PackagedDataTest {
protected:
    int Coins() { return Player().GetPropCount(kCoinItemId); }
};

TEST_F(OwedRewardsTest, EachNamedRecordIsPaidOnceByItsGrantOrByTheNextStart) {
    const int coins = Coins(), hints = Player().GetPropCount(10002);
    RewardRecovery::Owe("a", {{10010, 30}, {10010, 20}}, PropFrom::WheelFree);
    RewardRecovery::Owe("b", {{10002, 2}}, PropFrom::WheelCoin);
    EXPECT_EQ(Coins(), coins) << "owed, not paid";
    ASSERT_EQ(RewardRecovery::Owed("a").size(), 1u);
    EXPECT_EQ(RewardRecovery::Owed("a")[0].Count, 50) << "an item twice adds up";

    EXPECT_TRUE(RewardRecovery::Pay("a"));
    EXPECT_FALSE(RewardRecovery::Pay("a"));
    EXPECT_EQ(Coins(), coins + 50);

    // Owed again while still owed: the first is paid before the second is recorded.
    RewardRecovery::Owe("b", {{10002, 1}}, PropFrom::WheelCoin);
    EXPECT_EQ(Player().GetPropCount(10002), hints + 2);

    RestartGame();
    RewardRecovery::GrantPending();
    EXPECT_EQ(Player().GetPropCount(10002), hints + 3);
    RewardRecovery::GrantPending();
    EXPECT_EQ(Player().GetPropCount(10002), hints + 3);
    EXPECT_FALSE(RewardRecovery::Owes("b"));

    // A grant that makes its own items (a page) forgets the record in its transaction.
    RewardRecovery::Owe("c", {{10010, 5}}, PropFrom::WheelFree);
    RewardRecovery::Forget("c");
    RewardRecovery::GrantPending();
    EXPECT_EQ(Coins(), coins + 50);
}

TEST_F(OwedRewardsTest, ARecordWhoseGrantIsRefusedStaysOwed) {
    FeatureGates::Register(FeatureGate::CardEventCollecting, [] { return true; });
    int next = 0;  // no gain id: a card pack is refused
    ItemGrantTable::SetGainIdSource([&next](bool) { return next; });
    const int coins = Coins();
    RewardRecovery::Owe("pack", {{10010, 10}, {19032, 1}}, PropFrom::SoloReward);
    EXPECT_FALSE(RewardRecovery::Pay("pack"));
    RewardRecovery::GrantPending();
    EXPECT_TRUE(RewardRecovery::Owes("pack"));
    EXPECT_EQ(Coins(), coins);
    // A gain id, but no card event instance open (the clock stands before every window): no card can be
    // drawn, and the whole record is refused before its coins.
    next = 900;
    RewardRecovery::GrantPending();
    EXPECT_TRUE(RewardRecovery::Owes("pack"));
    EXPECT_EQ(Coins(), coins);
    // Inside the packaged January instance the record is paid.
    SetServerTime(engine::DateTime(2026, 1, 12, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    OpenPackagedCardEvent();
    RewardRecovery::GrantPending();
    EXPECT_FALSE(RewardRecovery::Owes("pack"));
    EXPECT_EQ(Coins(), coins + 10);
}

}  // namespace
}  // namespace lexora::testing
