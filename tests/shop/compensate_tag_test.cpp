// The player segment a server compensation names: only a defined segment above the current one is taken;
// "user_pay" comes without a payment, a paying segment above it with a payment of its band's lower bound.
#include <gtest/gtest.h>

#include "data/archive/UPlayerPrefs.h"
#include "shop/PlayerBehaiverData.h"
#include "shop/ShopFixture.h"
#include "shop/ShopService.h"
#include "shop/UserTypeManager.h"

namespace lexora::testing {
namespace {

TEST_F(ShopTest, ACompensationRaisesTheSegmentOnlyUpwardsAndRecordsAPaymentAboveUserPay) {
    struct Case {
        const char* what;
        PlayerTag start;
        int tag;
        PlayerTag after;
        int payments;  // recorded by the compensation
        int price;     // of the last payment, in cents
    };
    const std::vector<Case> cases = {
        {"below the current segment", PlayerTag::highiap, 1002, PlayerTag::highiap, 0, 0},
        {"the current segment", PlayerTag::highiap, 1003, PlayerTag::highiap, 0, 0},
        {"not a segment", PlayerTag::highiap, 1234, PlayerTag::highiap, 0, 0},
        // user_pay at once moves on to the tier of the payments (the segments' own rule).
        {"user_pay above", PlayerTag::highiap, 1004, PlayerTag::pay_low, 0, 0},
        {"pay_mid above", PlayerTag::highiap, 1006, PlayerTag::pay_mid, 1, 1501},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerBehaiverData::instance().Init();
        auto& segments = UserTypeManager::Instance();
        segments.Init();
        segments.ChangeType(c.start, false);
        const int before = PlayerBehaiverData::instance().GetPlayerPayTimes();
        const int cost = PlayerBehaiverData::instance().PlayerCost();
        ShopService().CompensateUserTag(c.tag);
        EXPECT_EQ(segments.GetUserTag(), c.after);
        EXPECT_EQ(PlayerBehaiverData::instance().GetPlayerPayTimes() - before, c.payments);
        EXPECT_EQ(PlayerBehaiverData::instance().PlayerCost() - cost, c.price);
        if (c.payments) { EXPECT_EQ(UPlayerPrefs::GetString("FirstPlayerTag"), "pay_mid"); }
    }
}

}  // namespace
}  // namespace lexora::testing
