// The watch-ads pop-up: the gift rows it lists from its parameter, its prices without a store, the
// video placement chosen by the shop's buy origin, the battle pass's block and its close button.
#include <gtest/gtest.h>

#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "home/HomeFixture.h"
#include "shop/PlayerBehaiverData.h"
#include "shop/ShopManager.h"
#include "shop/ShopPageFakes.h"
#include "shop/ui/UIWatchAds.h"

namespace lexora::testing {
namespace {

// Opens the watch-ads pop-up over home with a gift list as its page parameter and checks what it
// shows and which video it asks for. The fakes are installed before any page opens, so the page
// finds its coin count and advert hooks ready. Requested placements collect in videos and reported
// advert actions in actions, and no video is played. Tests that need battle pass data set those
// hooks before calling Open.
class WatchAdsTest : public HomeTest {
protected:
    WatchAdsTest() {
        SyncServerTime();
        PlayerBehaiverData::instance().Init();
        fakes.Install();
        fakes.adverts->videoShopGoldCount = [] { return 25; };
        fakes.adverts->showRewardVideo = [this](AdAddress a) { videos.push_back(a); };
        // Joins both arguments into one string, so a click on the coin placement is recorded as
        // "BuyCoin:click".
        fakes.adverts->adAction = [this](const std::string& p, const std::string& a) { actions.push_back(p + ":" + a); };
        OpenedHome();
    }
    ShopPageFakes fakes;

    UIWatchAds* Open(UIWatchAds::GiftList gifts) {
        auto* page = dynamic_cast<UIWatchAds*>(manager->OpenUI(UIWatchAds::kPageName, std::move(gifts)));
        Frames(2);
        return page;
    }
    static std::shared_ptr<ShopGiftData> Gift(const std::string& id, const engine::DateTime& start) {
        return std::make_shared<ShopGiftData>(id, start);
    }
    // Expects the path to exist and to carry a Text; neither is checked, so a wrong path crashes
    // instead of failing an expectation.
    std::string TextAt(engine::GameObject* root, const char* path) {
        return root->FindChild(path)->GetComponent<engine::Text>()->text();
    }

    std::vector<AdAddress> videos;
    std::vector<std::string> actions;
};

TEST_F(WatchAdsTest, ListsOnlyTimedPacksWithStorelessPricesAndCountdowns) {
    const engine::DateTime now = GameManager::ServerTime();
    // One pack without a timer, one starting now and one that started a day ago and has therefore
    // ended.
    UIWatchAds* page = Open({Gift("com.lexora.bundle_small", now), Gift("com.lexora.loop_pack", now),
                             Gift("com.lexora.limited_pack", now - engine::TimeSpan::FromDays(1))});
    ASSERT_TRUE(page);
    // With the first gift dropped, the loop pack becomes row 0 and the limited pack row 1.
    ASSERT_EQ(page->Items().size(), 2u);  // the common pack gets no row
    engine::GameObject* loop = page->Items()[0]->Root();
    EXPECT_EQ(page->Items()[0]->Data()->ProductId(), "com.lexora.loop_pack");
    EXPECT_EQ(TextAt(loop, "Group/BuyButton/Price"), "$2.99");
    // The loop pack has coins and shuffles, nothing else.
    EXPECT_TRUE(loop->FindChild("Group/PropRoot/Prop0")->ActiveSelf());
    EXPECT_TRUE(loop->FindChild("Group/PropRoot/Prop1")->ActiveSelf());
    EXPECT_FALSE(loop->FindChild("Group/PropRoot/Prop3")->ActiveSelf());
    EXPECT_EQ(TextAt(loop, "Group/PropRoot/Prop0/Count"), "800");
    EXPECT_EQ(TextAt(page->gameObject(), "Panel/WatchAD/Count"), "+25");
    Frames(40);
    // An ended pack counts down to zero, not below.
    EXPECT_EQ(TextAt(page->Items()[1]->Root(), "Group/BuyButton/Time"), "00:00:00");
    // The remaining time depends on the running clock, so only its presence is checked.
    EXPECT_NE(TextAt(loop, "Group/BuyButton/Time"), "");
}

TEST_F(WatchAdsTest, VideoPlacementFollowsTheShopsBuyOrigin) {
    UIWatchAds* page = Open({});
    ASSERT_TRUE(page);
    const std::vector<std::pair<BuyAddress, AdAddress>> cases = {{BuyAddress::BuyCoin, AdAddress::BuyCoin},
                                                                {BuyAddress::BuyHint, AdAddress::BuyHint},
                                                                {BuyAddress::BuySpyglass, AdAddress::BuySpyglass},
                                                                {BuyAddress::BuyShuffle, AdAddress::BuyShuffle},
                                                                {BuyAddress::BuyIceBreak, AdAddress::BuyCoin}};
    // The origin is read at the click, so a single open page serves all cases. Ice break has no
    // placement of its own in this table and falls back to the coin one.
    for (const auto& [from, placement] : cases) {
        videos.clear();
        ShopManager::Instance()->buyAddress = from;
        page->OnClickWatchAds();
        EXPECT_EQ(videos, std::vector<AdAddress>{placement}) << static_cast<int>(from);
    }
    EXPECT_EQ(actions.front(), "BuyCoin:click");
    // Unlike videos, actions is not cleared between rounds, so its index is that of the case: 3 is
    // the shuffle.
    EXPECT_EQ(actions[3], "BuyShuffle:click");
    // The default is 0, so reading 1 proves that a click stored the value.
    EXPECT_EQ(DataManager::Instance()->GetInt("WatchRewardAdFrom", 0), 1);
}

TEST_F(WatchAdsTest, BattlePassBlockAndComingBack) {
    fakes.passes->hasAdDailyRight = [] { return true; };
    fakes.passes->battlePassVideoCoins = [] { return 60; };
    fakes.passes->battlePassAdTargetNum = [] { return 5; };
    fakes.passes->adHasCompleteNum = [] { return 2; };
    UIWatchAds* page = Open({});
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->watchAdDoubleRoot->ActiveSelf());
    EXPECT_TRUE(page->vipIcon->ActiveSelf());
    EXPECT_EQ(page->watchAdRewardDoubleCount->text(), "60");
    // Two of five adverts are done: 5 - 2 = 3 left.
    EXPECT_EQ(page->watchAdDoubleTimes->text(), "3/5 left");
    EXPECT_FALSE(page->IsStillNeedBackByCloseOther());  // no advert rule: no shop video
    // The rule is asked again at each call, so installing it while the page is open changes the
    // answer.
    fakes.adverts->canShowShopVideo = [] { return true; };
    EXPECT_TRUE(page->IsStillNeedBackByCloseOther());
}

TEST_F(WatchAdsTest, ItsCloseButtonClosesItWithoutAVideo) {
    UIWatchAds* page = Open({});
    ASSERT_TRUE(page);
    engine::GameObject* close = page->gameObject()->FindChild("Panel/Close");
    // Checks the parents too, because a button under a hidden parent can't be reached by the
    // player.
    ASSERT_TRUE(close && close->ActiveInHierarchy()) << "a way out besides watching";
    close->GetComponent<engine::Button>()->Press();
    Frames(30);
    EXPECT_FALSE(manager->CheckPageIsOpen(UIWatchAds::kPageName));
    EXPECT_TRUE(videos.empty());
}

}  // namespace
}  // namespace lexora::testing
