// The shop's video banner over the packaged advert database: the free gift rotating by local day, the
// video series, the all-taken mark, the midnight reset (once) and the banner's buttons.
#include <gtest/gtest.h>

#include "data/archive/DataManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "home/HomeFixture.h"
#include "shop/PlayerBehaiverData.h"
#include "shop/ShopBannerVideoUtil.h"
#include "shop/ShopManager.h"
#include "shop/ShopPageFakes.h"
#include "shop/ui/UILexoraShop.h"
#include "shop/ui/UIShopVideoBanner.h"

namespace lexora::testing {
namespace {

// Checks the banner's daily state at two levels: directly on the shared ShopBannerVideoUtil
// singleton, and through the banner widget of an opened shop page. Each test starts at 10:00 on 1
// January 2026, loads a reward list with SetConfigData, then steps the day along with
// GotFreeReward and WatchedOneTimeVideo. SetDay moves the clock across midnight to test the reset.
// The free gift has to be taken before the video rewards come up, so tests of the series call
// GotFreeReward or click the free button first.
class ShopBannerTest : public HomeTest {
protected:
    ShopBannerTest() {
        SetDay(engine::DateTime(2026, 1, 1, 10, 0, 0));
        fakes.Install();
        // The advert hooks capture the fixture and read its fields at each call, so assigning
        // adType or videoReady later in a test takes effect without installing the fakes again.
        fakes.adverts->shopAdType = [this] { return adType; };
        fakes.adverts->shopVideoUnlockLevel = [] { return 0; };
        fakes.adverts->rewardVideoReady = [this] { return videoReady; };
        fakes.adverts->showRewardVideo = [this](AdAddress a) { videos.push_back(a); };
    }
    ShopPageFakes fakes;

    void SetDay(const engine::DateTime& when) { TimeUtils::UpdateTimeStamp(when.ToUnixMilliseconds()); }
    ShopBannerVideoUtil& Util() { return *ShopBannerVideoUtil::Instance(); }
    // Flattens a prop to its id and count so that EXPECT_EQ can compare it; an empty optional
    // becomes {-1, -1}, which is how a test expects no prop at all.
    static std::pair<int, int> Pair(const std::optional<PropLocalData>& p) {
        return p ? std::pair{p->Id, p->Count} : std::pair{-1, -1};
    }
    // Home is opened and the player and shop data are initialised before the page, then 30 frames
    // let it settle. The result is null when the page is of another type, so callers assert it
    // first.
    UIShopVideoBanner* OpenBanner() {
        OpenedHome();
        PlayerBehaiverData::instance().Init();
        ShopManager::Instance()->Init();
        Frames(1);
        auto* shop = dynamic_cast<UILexoraShop*>(manager->OpenUI(UILexoraShop::kPageName));
        Frames(30);
        return shop ? shop->VideoBanner() : nullptr;
    }
    // Reads the child's own active flag, not its parents'. A child that isn't found also counts as
    // not shown.
    bool Shown(UIShopVideoBanner* banner, const char* name) {
        engine::GameObject* go = banner->gameObject()->FindChild(std::string("SingleLineLayout/Panel/") + name);
        return go && go->ActiveSelf();
    }

    int adType = ShopBannerVideoUtil::kBannerAdType;
    bool videoReady = true;
    std::vector<AdAddress> videos;
};

TEST_F(ShopBannerTest, FreeGiftRotatesByLocalDayOfYear) {
    // Rows 10010x50, 10003x1, 20002x30: day 1 takes row 1, day 2 row 2, day 3 row 0.
    const std::vector<std::pair<int, std::pair<int, int>>> cases = {
        {1, {10003, 1}}, {2, {20002, 30}}, {3, {10010, 50}}};
    for (const auto& [day, gift] : cases) {
        // The expected rows fit the day of the year modulo the three rows: 1 % 3 = 1, 2 % 3 = 2, 3
        // % 3 = 0. In January the day of the month is also the day of the year.
        SetDay(engine::DateTime(2026, 1, day, 12, 0, 0));
        EXPECT_EQ(Pair(Util().freeNoAdsProp()), gift) << day;
    }
}

TEST_F(ShopBannerTest, OffersTheFreeGiftThenTheVideosThenKeepsTheLast) {
    Util().SetConfigData({{10010, 25}, {10003, 1}, {10011, 2}});
    EXPECT_EQ(Pair(Util().CurrentPorp()), Pair(Util().freeNoAdsProp()));
    Util().GotFreeReward();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Util().TodayHaveRemainderWatchTimes());
        // After i videos the offer is entry i of the list, so it is compared before
        // WatchedOneTimeVideo moves it on.
        EXPECT_EQ(Pair(Util().CurrentPorp()), Pair(Util().FreePropList()[i])) << i;
        Util().WatchedOneTimeVideo();
    }
    EXPECT_FALSE(Util().TodayHaveRemainderWatchTimes());
    // Three videos are watched and the list ends at index 2, so the offer stays on the last entry
    // instead of running past it.
    EXPECT_EQ(Pair(Util().CurrentPorp()), (std::pair{10011, 2}));
    // Without video rewards there is nothing after the free gift.
    Util().SetConfigData({});
    EXPECT_EQ(Pair(Util().CurrentPorp()), (std::pair{-1, -1}));
}

TEST_F(ShopBannerTest, LocalMidnightResetsOnceAndOnlyWithNetwork) {
    Util().SetConfigData({{10010, 25}});
    Util().GotFreeReward();
    Util().WatchedOneTimeVideo();
    SetDay(engine::DateTime(2026, 1, 2, 0, 0, 5));
    platform::Reachability::notReachable = true;
    // Being offline holds back both the new-day answer and the reset, so the gift taken yesterday
    // still counts as taken.
    EXPECT_FALSE(Util().IsNewDay());
    Util().RefreshTodayWatchData();
    EXPECT_TRUE(Util().HasGotFreeReward());
    platform::Reachability::notReachable = false;
    EXPECT_TRUE(Util().IsNewDay());
    Util().RefreshTodayWatchData();
    EXPECT_FALSE(Util().HasGotFreeReward());
    EXPECT_EQ(Util().TodayWatchTimes(), 0);
    // The reset marks the day, so later frames of the same day see no new day (no writes each frame).
    EXPECT_FALSE(Util().IsNewDay());
    EXPECT_TRUE(Util().CanShowFreeTips());
    adType = 1;
    EXPECT_FALSE(Util().CanShowFreeTips());
}

TEST_F(ShopBannerTest, AnUnreadableStoredTimeCountsAsTheZeroDate) {
    DataManager::Instance()->SetString(ShopBannerVideoUtil::kDatetimeKey, "not a date");
    EXPECT_EQ(Util().GetRewardDatetime().Ticks(), 0);
    // The zero date is not the current day, so a damaged value leads to a reset rather than to a
    // blocked banner.
    EXPECT_TRUE(Util().IsNewDay());
}

TEST_F(ShopBannerTest, BannerButtonsFollowTheDay) {
    Util().SetConfigData({{10010, 25}, {10003, 1}});
    UIShopVideoBanner* banner = OpenBanner();
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->gameObject()->ActiveSelf());
    EXPECT_TRUE(Shown(banner, "Free"));
    EXPECT_FALSE(Shown(banner, "WatchAds"));
    EXPECT_EQ(Pair(banner->LastShowProp()), Pair(Util().freeNoAdsProp()));
    int rewardPages = 0;
    onOpen["GameReward"] = [&rewardPages] { ++rewardPages; };
    banner->OnFreeBtnClick();
    Frames(5);
    EXPECT_TRUE(Util().HasGotFreeReward());
    EXPECT_FALSE(Shown(banner, "Free"));
    EXPECT_TRUE(Shown(banner, "WatchAds"));
    EXPECT_EQ(rewardPages, 1) << manager->GetCurrentUIName();
    EXPECT_EQ(Pair(banner->LastShowProp()), (std::pair{10010, 25}));

    // The fake only records the request and grants nothing, so both configured rewards are still
    // unwatched here and the two direct calls further down use them up.
    banner->OnWatchBtnClick();
    EXPECT_EQ(videos, std::vector<AdAddress>{AdAddress::ShopFree});
    videoReady = false;
    banner->OnWatchBtnClick();
    EXPECT_EQ(videos.size(), 1u);  // a toast instead

    // All watched: the all-taken mark and neither button.
    Util().WatchedOneTimeVideo();
    Util().WatchedOneTimeVideo();
    banner->Refresh();
    EXPECT_TRUE(Shown(banner, "AllIsGot"));
    EXPECT_FALSE(Shown(banner, "Free"));
    EXPECT_FALSE(Shown(banner, "WatchAds"));

    // Midnight with the shop open: the next frame starts the new day.
    SetDay(engine::DateTime(2026, 1, 2, 0, 0, 1));
    // No Refresh call here: the open page has to notice the new day in its own frame update.
    Frames(1);
    EXPECT_TRUE(Shown(banner, "Free"));
    EXPECT_EQ(Util().TodayWatchTimes(), 0);
}

TEST_F(ShopBannerTest, HiddenWhenTheAdvertsOfferNoBanner) {
    adType = 1;
    UIShopVideoBanner* banner = OpenBanner();
    ASSERT_TRUE(banner);
    // The banner object still exists and is returned; it is only switched off.
    EXPECT_FALSE(banner->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace lexora::testing
