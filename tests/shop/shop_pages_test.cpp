// The shop as the game wires it: the packaged store stand-in and receipt key, the reward page, the gift
// pop-up queued over the home page and the answers the home page reads.
#include <gtest/gtest.h>

#include "shop/ShopApi.h"
#include "app/startup/GameManager.h"
#include "home/HomeFixture.h"
#include "shop/PlayerBehaiverData.h"
#include "shop/ShopManager.h"
#include "ui/framework/widgets/GameRewardParam.h"

namespace lexora::testing {
namespace {

class ShopPagesTest : public HomeTest {
protected:
    ShopPagesTest() {
        SyncServerTime();
        PlayerBehaiverData::instance().Init();
        ShopManager::Instance()->Init();
        Frames(1);
    }
    // The tips line of the reward page a purchase of the product opens.
    std::string RewardTipsOfPurchase(const std::string& product) {
        std::string tips = "no reward page";
        auto listener = Callback<std::string, PageBase*>::Make([&tips](const std::string& name, PageBase* page) {
            if (name != "GameReward" || !page) return;
            const GameRewardParam* param = page->pageParam.As<GameRewardParam>();
            tips = param ? param->tips : "no parameter";
        });
        EventDispatcher::AddEventListener(EventKey::E_PageBeginOpen, listener);
        ShopManager::Instance()->BuyProduct(product, [](const platform::StoreProduct*) {});
        Frames(2);
        EventDispatcher::RemoveEventListener(EventKey::E_PageBeginOpen, listener);
        return tips;
    }
};

TEST_F(ShopPagesTest, PackagedStoreSellsACoinPackAndTheRewardPageShowsIt) {
    ASSERT_TRUE(ShopManager::Instance()->PurchasingInitialized());
    int rewardPages = 0;
    onOpen["GameReward"] = [&rewardPages] { ++rewardPages; };
    const int coins = Player().GetBalance();
    bool granted = false;
    ShopManager::Instance()->BuyProduct("com.lexora.coins_200", [&granted](const platform::StoreProduct* p) { granted = p; });
    Frames(2);
    EXPECT_TRUE(granted);
    EXPECT_EQ(Player().GetBalance(), coins + 200);
    EXPECT_EQ(rewardPages, 1);
    EXPECT_TRUE(ShopApi::Current().PlayerHasPay());
    // The purchase rows read the payment from the shop: one payment, made today (server time).
    ASSERT_TRUE(ShopApi::Installed());
    ShopApi& reports = ShopApi::Current();
    EXPECT_EQ(reports.PayTimes(), 1);
    const std::optional<engine::DateTime> paid = reports.LastPayTime();
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->Day(), GameManager::ServerTime().Day());
}

TEST_F(ShopPagesTest, AGiftPacksRewardPageNamesThePackUnderItsTitle) {
    EXPECT_EQ(RewardTipsOfPurchase("com.lexora.icebreak_pack"), "Limited Offer");
}

TEST_F(ShopPagesTest, ACoinPacksRewardPageShowsNoLineUnderItsTitle) { EXPECT_EQ(RewardTipsOfPurchase("com.lexora.coins_200"), ""); }

TEST_F(ShopPagesTest, ShownGiftIsQueuedOverHomeAndTheTopBarSeesIt) {
    Pages({{"UIGiftNotify", 5}});
    OpenedHome();
    EXPECT_FALSE(ShopApi::Current().IsExistGiftData());
    EventDispatcher::TriggerEvent<EventKey::E_ShowGift>(std::string("com.lexora.limited_pack"));
    EXPECT_TRUE(ShopApi::Current().IsExistGiftData());
    Frames(2);
    EXPECT_EQ(OpenedCount("UIGiftNotify"), 1);
}

}  // namespace
}  // namespace lexora::testing
