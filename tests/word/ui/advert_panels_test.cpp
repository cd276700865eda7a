// The advert offer pages over a word level in play: the fly-icon panel uses its prop only after the video
// has both paid and closed, the free-prop panel pays the prop the player lacked the coins for, and an
// unknown prop plays nothing; the bee page counts watches and refusals.
#include <gtest/gtest.h>

#include "PlayPageFixture.h"
#include "ads/ADManager.h"
#include "ads/BeeADLogic.h"
#include "ads/FlyIconADLogic.h"
#include "ads/ui/UIAdFlyIconPanel.h"
#include "ads/ui/UIAdFreeProp.h"
#include "ads/ui/UIAdTVFreeGift.h"
#include "ads/ui/UIBeeAd.h"
#include "platform/Reachability.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/ui/Text.h"
#include "platform/AdLibrary.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing {
namespace {

using Lib = platform::AdLibrary;
constexpr const char* kVideo = R"({"adType":"rewardVideo","platform":"P","id":"u","videoId":"v"})";

struct Use {
    int prop, coins;
    bool operator==(const Use&) const = default;
};

class AdvertPanelsTest : public PlayPageTest {
protected:
    AdvertPanelsTest() {
        onUse_ = Callback<int32_t, int32_t>::Make([this](int32_t id, int32_t coins) { uses.push_back({id, coins}); });
        EventDispatcher::AddEventListener(EventKey::E_UseProp, onUse_);
        // The fixture starts on a new device with no advert session; the library shows at once.
        Lib::SetDisplaySeconds(0);
        UPlayerPrefs::SetString("AppsflyerCallBack", R"({"af_status":"Organic"})");
        ADManager::Instance()->Init();
        StartBoard({"CAT", "DOG"}, {"DOG", "CAT"}, 40001);
        SettleStart();
        uses.clear();
    }
    template <class T>
    T* Open(const std::string& name, PageParam param) {
        auto* page = dynamic_cast<T*>(PageManager::Instance()->OpenUI(name, std::move(param)));
        Frames(30);
        return page;
    }
    static bool IsOpen(PageBase* page) { return page && page->gameObject()->ActiveSelf(); }
    int Shows() const { return static_cast<int>(std::count(Lib::Calls().begin(), Lib::Calls().end(), "showRewardVideo")); }

    std::vector<Use> uses;

private:
    Callback<int32_t, int32_t> onUse_;
};

TEST_F(AdvertPanelsTest, FlyIconPanelUsesThePropOnlyAfterBothRewardAndClose) {
    engine::Handle<UIAdFlyIconPanel> panel(Open<UIAdFlyIconPanel>("UIAdFlyIconPanel", AdFlyIconParam(10002, false)));
    ASSERT_TRUE(panel);

    // A video closed early: no reward, nothing used, the panel stays.
    Lib::QueueScript(Lib::Kind::RewardVideo, {{"onAdDisplayed", kVideo, 0}, {"onAdClosed", kVideo, 0}});
    panel->OnClickUseButton();
    Frames(5);
    EXPECT_TRUE(uses.empty());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(IsOpen(panel.Get()));

    // The reward alone does not use the prop; the close after it does, for free, and closes the panel.
    Lib::QueueScript(Lib::Kind::RewardVideo,
                     {{"onAdDisplayed", kVideo, 0}, {"onUserEarnedReward", kVideo, 0}, {"onAdClosed", kVideo, 1.0}});
    panel->OnClickUseButton();
    Frames(5);
    EXPECT_TRUE(uses.empty());
    EXPECT_TRUE(panel && panel->mADVideoWatched);
    Lib::Advance(1.0);
    Frames(30);
    EXPECT_EQ(uses, (std::vector<Use>{{10002, 0}}));
    EXPECT_FALSE(panel && IsOpen(panel.Get()));
    // The rule counted the fly-icon video.
    EXPECT_EQ(ADManager::Instance()->mFlyIconADLogic.PlayedTimesToday(), 1);
}

TEST_F(AdvertPanelsTest, FreePropPanelPaysTheLackedPropAndPlaysNothingForAnUnknownOne) {
    auto shuffle = DataManager::Instance()->GetItemConfigById(10003);
    ASSERT_TRUE(shuffle);
    engine::Handle<UIAdFreeProp> panel(Open<UIAdFreeProp>("UIAdFreeProp", shuffle));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->priceText->text(), std::to_string(shuffle->Price));
    panel->OnClickFreeButton();
    Frames(10);
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(ADManager::Instance()->ADShowReason, AdAddress{9});
    EXPECT_EQ(uses, (std::vector<Use>{{10003, 0}}));
    EXPECT_FALSE(panel && IsOpen(panel.Get()));

    // An id the panel does not know: the free button logs and plays nothing.
    ItemConfig bee;
    bee.Id = 10013;
    bee.Price = 300;
    engine::Handle<UIAdFreeProp> other(Open<UIAdFreeProp>("UIAdFreeProp", std::make_shared<ItemConfig>(bee)));
    ASSERT_TRUE(other);
    LogCapture log;
    other->OnClickFreeButton();
    Frames(10);
    EXPECT_TRUE(log.Contains("PropShow: No ID: 10013"));
    EXPECT_EQ(Shows(), 1);
    EXPECT_TRUE(IsOpen(other.Get()));
}

TEST_F(AdvertPanelsTest, TvGiftPageOfflineShowsTheTipAndOnlineShowsWhatTheVideoGranted) {
    engine::Handle<UIAdTVFreeGift> page(Open<UIAdTVFreeGift>("UIAdTVFreeGift", {}));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->rewardsPreviewRoot->ActiveSelf());
    EXPECT_FALSE(page->getRewardRoot->ActiveSelf());

    platform::Reachability::notReachable = true;
    page->OnClickWatchButton();
    Frames(10);
    platform::Reachability::notReachable = false;
    EXPECT_EQ(Shows(), 0);
    EXPECT_EQ(PageManager::Instance()->GetCurrentUIName(), "UIWindowTips");
    PageManager::Instance()->CloseCurrentPage();
    Frames(30);

    // Online: the video pays, the reward view shows, and videos are left today (watch again).
    ADManager* adverts = ADManager::Instance();
    adverts->mTVVideoADLogic.TVVideoMaxCount = 2;
    const int coinsBefore = DataManager::Player->GetBalance();
    ASSERT_TRUE(page);
    page->OnClickWatchButton();
    Frames(10);
    EXPECT_EQ(Shows(), 1);
    EXPECT_FALSE(page->rewardsPreviewRoot->ActiveSelf());
    EXPECT_TRUE(page->getRewardRoot->ActiveSelf());
    EXPECT_TRUE(page->watchAgainButton->ActiveSelf());
    EXPECT_FALSE(page->thanksButton->ActiveSelf());
    // The shipped gift rows start with 20 coins.
    EXPECT_EQ(DataManager::Player->GetBalance(), coinsBefore + 20);
    // The day's last video: thanks instead of watch again.
    page->OnClickWatchButton();
    Frames(10);
    EXPECT_TRUE(page->thanksButton->ActiveSelf());
    EXPECT_FALSE(page->watchAgainButton->ActiveSelf());
    EXPECT_TRUE(adverts->VideoTVTimesFinish());
}

TEST_F(AdvertPanelsTest, BeePageCountsAWatchEvenWithoutTheRewardAndARefusal) {
    Lib::QueueScript(Lib::Kind::RewardVideo, {{"onAdDisplayed", kVideo, 0}, {"onAdClosed", kVideo, 0}});
    UPlayerPrefs::SetInt(BeeADLogic::kWatchContinuouslyKey, 0);
    UPlayerPrefs::SetInt(BeeADLogic::kRefuseKey, 0);
    engine::Handle<UIBeeAd> page(Open<UIBeeAd>("UIAdBeeIconPanel", {}));
    ASSERT_TRUE(page);
    page->PlayAd();
    Frames(10);
    EXPECT_EQ(UPlayerPrefs::GetInt(BeeADLogic::kWatchContinuouslyKey, 0), 1);
    EXPECT_EQ(Shows(), 1);
    engine::Handle<UIBeeAd> again(Open<UIBeeAd>("UIAdBeeIconPanel", {}));
    ASSERT_TRUE(again);
    again->CloseUI();
    Frames(10);
    EXPECT_EQ(UPlayerPrefs::GetInt(BeeADLogic::kRefuseKey, 0), 1);
    EXPECT_EQ(Shows(), 1);
}

}  // namespace
}  // namespace lexora::testing
