#include <gtest/gtest.h>

#include "analytics/BQAnalyReport.h"

#include "AdsFixture.h"
#include "ads/AdDayTests.h"
#include "ads/AdPlacement.h"
#include "ads/BeeADLogic.h"
#include "ads/FreePropADLogic.h"
#include "ads/LevelFinishVideoLogic.h"
#include "ads/ShopVideoADLogic.h"
#include "ads/TVVideoADLogic.h"
#include "ads/ui/UIAdTVFreeGift.h"
#include "app/time/TimeUtils.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "meta/passes/PassesApi.h"
#include "platform/Device.h"
#include "platform/Reachability.h"
#include "shop/ShopBannerVideoUtil.h"
#include "support/PageStubs.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "app/core/FinishLevelParam.h"

namespace lexora::testing {
namespace {

using engine::DateTime;

// The advert row of the segment 1001 as shipped.
ADConfig SampleRow() {
    ADConfig row;
    row.TagId = 1001;
    row.ShopVideoIsShown = true;
    row.ShopVideoBeginLevel = 10;
    row.ShopAdType = 1;
    row.ShopPopupVideoReward = "0,25";
    row.ShopVideoReward = "10002,1;10003,1;10010,50";
    row.ShopVideoWaitTime = 300;
    row.VideoMaxCount = 20;
    row.TVVideoUnlockLevel = 5;
    row.TVVideoMaxCount = 5;
    row.FlyIconConditionPropID = 10002;
    row.FlyIconConditionPropCount = 0;
    row.FlyIconConditionGoldCount = 100;
    row.FlyIconConditionSwipeWrongCount = 3;
    row.FlyIconAppearTimes = 10;
    row.FlyIconPlayCount = 10;
    row.FlyIconECPM = 60;
    row.FreePropLimitLevel = 40099;
    row.FreePropLimitTimes = 10;
    row.FreeBeeWorkday = row.FreeBeeSat = row.FreeBeeSun = "3,2,4,2,3";
    row.PersonalWorkday = "0,1,0,1";
    row.PersonalWeekend = "1,1,1,1";
    row.levelFinishVideo = "10,25,10";
    return row;
}

std::string Text(const DateTime& when) { return CommonMethod::DateTimeToString(when, "yyyy/M/dd HH:mm:ss"); }

// The passes' daily advert right as a test scripts it.
struct ScriptedAdPasses : PassesApi::Absent {
    std::function<bool()> hasAdDailyRight;
    std::function<int()> battlePassVideoCoins;
    std::function<void()> consumeAdDailyRight;
    bool HasAdDailyRight() override { return hasAdDailyRight && hasAdDailyRight(); }
    int BattlePassVideoCoins() override { return battlePassVideoCoins ? battlePassVideoCoins() : 0; }
    void ConsumeAdDailyRight() override {
        if (consumeAdDailyRight) consumeAdDailyRight();
    }
};

TEST(AdDayTestsTable, EachRuleKeepsItsOwnNewDayTest) {
    const DateTime fifth(2026, 3, 5, 10, 0, 0), fifthLate(2026, 3, 5, 23, 59, 0), sixth(2026, 3, 6, 0, 0, 1),
        nextMonthFifth(2026, 4, 5, 9, 0, 0);
    using namespace addaytests;
    auto online = [](const DateTime& s, const DateTime& n) { return TVGiftNewDay(s, n, true, true); };
    auto offline = [](const DateTime& s, const DateTime& n) { return TVGiftNewDay(s, n, false, true); };
    auto unsynced = [](const DateTime& s, const DateTime& n) { return TVGiftNewDay(s, n, true, false); };
    struct Case {
        const char* rule;
        std::function<bool(const DateTime&, const DateTime&)> test;
        DateTime stored, now;
        bool expected;
    } cases[] = {
        // Whole dates: a later date is a new day, a clock set back is not.
        {"shop same day", ShopVideoNewDay, fifth, fifthLate, false},
        {"shop next day", ShopVideoNewDay, fifthLate, sixth, true},
        {"shop next month", ShopVideoNewDay, fifth, nextMonthFifth, true},
        {"shop clock back", ShopVideoNewDay, sixth, fifth, false},
        {"tv online next day", online, fifth, sixth, true},
        {"tv online next month", online, fifth, nextMonthFifth, true},
        {"tv offline", offline, fifth, sixth, false},
        {"tv not synchronised", unsynced, fifth, sixth, false},
        // Another date is a new day, a clock set back too; the same day of the next month is not "today".
        {"level finish same day", LevelFinishNewDay, fifth, fifthLate, false},
        {"level finish next day", LevelFinishNewDay, fifth, sixth, true},
        {"level finish next month", LevelFinishNewDay, fifth, nextMonthFifth, true},
        {"level finish clock back", LevelFinishNewDay, sixth, fifth, true},
        {"start-up counts same day", KeepStartupCounts, fifth, fifthLate, true},
        {"start-up counts next day", KeepStartupCounts, fifth, sixth, false},
        {"start-up counts next month", KeepStartupCounts, fifth, nextMonthFifth, false},
        {"bee same day", BeeDayChanged, fifth, fifthLate, false},
        {"bee next day", BeeDayChanged, fifth, sixth, true},
        {"bee next month", BeeDayChanged, fifth, nextMonthFifth, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.test(c.stored, c.now), c.expected) << c.rule;
}

class PlacementsTest : public AdsTest {
protected:
    PlacementsTest() {
        for (const char* page : {"GameReward", "UIAdBeeIconPanel", "UIAdTVFreeGift"}) stubs.Add(page);
        stubs.Add("UIGameMenu", true);
        passes = std::make_shared<ScriptedAdPasses>();
        PassesApi::Install(passes);
        EventDispatcher::AddEventListener(EventKey::E_PageOpened, Callback<std::string, PageBase*>::Make([this](const std::string& name, PageBase* page) {
                                              if (name == "GameReward") rewardPage = page;
                                          }));
    }
    ~PlacementsTest() override { platform::ResetDevice(); }
    DateTime Now() { return engine::Clock::LocalNow(); }
    void SetNow(const DateTime& utc) { Eng().Virtual()->SetUtcNow(utc); }
    // The reward pages opened since the last call, as (item, count, origin).
    std::vector<std::tuple<int, int, PropFrom>> TakeRewards() {
        std::vector<std::tuple<int, int, PropFrom>> out;
        for (size_t i = seen; i < stubs.OpenedPages().size(); ++i) {
            const auto& page = stubs.OpenedPages()[i];
            if (page.name != "GameReward") continue;
            const auto* param = page.param.As<GameRewardParam>();
            if (!param || param->rewards.empty()) continue;
            out.emplace_back(param->rewards[0].Id, param->rewards[0].Count, param->propFrom);
        }
        seen = stubs.OpenedPages().size();
        return out;
    }
    // A finished video of the placement; the reward page it opened is closed again.
    void Reward(AdAddress placement) {
        EventDispatcher::TriggerEvent<EventKey::E_ADVideoGetReward>(placement);
        Frames(1);
        if (rewardPage) rewardPage->Close();
        rewardPage = nullptr;
        Frames(30);
    }

    PageStubs stubs;
    std::shared_ptr<ScriptedAdPasses> passes;
    size_t seen = 0;
    PageBase* rewardPage = nullptr;
};

TEST_F(PlacementsTest, ShopVideoCapDayPassRightAndInterval) {
    bool passRight = false;
    passes->hasAdDailyRight = [&] { return passRight; };
    struct Case {
        const char* name;
        int hour, minute;  // now, local time
        int level;
        bool shown;
        int watched;
        double secondsSinceLast;
        bool right;
        bool expected;
    } cases[] = {
        {"under the cap after the interval", 12, 0, 10, true, 19, 301, false, true},
        {"cap reached", 12, 0, 10, true, 20, 301, false, false},
        {"cap reached, new calendar day", 12, 0, 10, true, 20, 13 * 3600, false, true},
        {"cap reached, pass right left", 12, 0, 10, true, 20, 301, true, true},
        {"inside the interval", 12, 0, 10, true, 0, 299, false, false},
        // At 00:01 a video 120 s earlier was on the previous day.
        {"new day but inside the interval", 0, 1, 10, true, 20, 120, false, false},
        {"new day after the interval", 0, 6, 10, true, 20, 420, false, true},
        {"below the unlock level", 12, 0, 9, true, 0, 301, false, false},
        {"switched off", 12, 0, 10, false, 0, 301, false, false},
    };
    for (const Case& c : cases) {
        SetNow(DateTime(2026, 3, 10, c.hour, c.minute, 0, 0, engine::DateTimeKind::Utc));
        SetLevel(c.level);
        DataManager::Instance()->SetInt(ShopVideoADLogic::kWatchedKey, c.watched);
        DataManager::Instance()->SetString(ShopVideoADLogic::kLastWatchKey, Text(Now().AddSeconds(-c.secondsSinceLast)));
        passRight = c.right;
        ShopVideoADLogic logic;
        ADConfig row = SampleRow();
        row.ShopVideoIsShown = c.shown;
        logic.RefreshConfig(row, ShopVideoADLogic::kPopAd);
        logic.Init();
        EXPECT_EQ(logic.CanShowShopVideo(), c.expected) << c.name;
    }
}

TEST_F(PlacementsTest, ShopVideoPaysItsCoinsThePassCoinsAndTheBannerList) {
    ADManager* m = StartAds();
    ADConfig row = SampleRow();
    m->mShopVideoADLogic.RefreshConfig(row, ShopVideoADLogic::kPopAd);
    bool right = true;
    int consumed = 0;
    ScriptedAdPasses& hooks = *passes;
    hooks.hasAdDailyRight = [&] { return right; };
    hooks.battlePassVideoCoins = [] { return 60; };
    hooks.consumeAdDailyRight = [&] {
        ++consumed;
        right = false;
    };
    const int before = m->mShopVideoADLogic.WatchedTimesToday();
    Reward(AdAddress::BuyHint);  // the pass right pays and is used up
    const std::string lastWatch = Text(Now());
    Reward(AdAddress::BuyCoin);  // then the rule's own coins
    EXPECT_EQ(TakeRewards(), (std::vector<std::tuple<int, int, PropFrom>>{{10010, 60, PropFrom::WatchAds}, {10010, 25, PropFrom::WatchAds}}));
    EXPECT_EQ(consumed, 1);
    EXPECT_EQ(m->mShopVideoADLogic.WatchedTimesToday(), before + 2);
    EXPECT_EQ(DataManager::Instance()->GetInt(ShopVideoADLogic::kWatchedKey, 0), before + 2);
    EXPECT_EQ(DataManager::Instance()->GetString(ShopVideoADLogic::kLastWatchKey, ""), lastWatch);
    // The report rows' videos-today count is this rule's.
    EXPECT_EQ(BQAnalyReport::VALUE_AD_VIDEO_WATCHED_COUNT_TODAY(), before + 2);

    // The banner form: placement 39 pays the list entry at today's position, and nothing past its end.
    m->mShopVideoADLogic.RefreshConfig(row, ShopVideoADLogic::kShopBanner);
    ShopBannerVideoUtil::Instance()->SetTodayWatchTimes(0);
    for (int i = 0; i < 4; ++i) Reward(AdAddress::ShopFree);
    EXPECT_EQ(TakeRewards(), (std::vector<std::tuple<int, int, PropFrom>>{{10002, 1, PropFrom::ShopAdFreeNew},
                                                                        {10003, 1, PropFrom::ShopAdFreeNew},
                                                                        {10010, 50, PropFrom::ShopAdFreeNew}}));
    EXPECT_EQ(ShopBannerVideoUtil::Instance()->TodayWatchTimes(), 4);
    // Neither form moved the coin videos' count.
    EXPECT_EQ(m->mShopVideoADLogic.WatchedTimesToday(), before + 2);

    // A tile-activity video pays its prop and leaves the shop's count alone.
    std::vector<int> watched;
    tile->videoWatched = [&](AdAddress placement, int prop) { watched.push_back(static_cast<int>(placement) * 100000 + prop); };
    Reward(AdAddress{48});
    EXPECT_EQ(TakeRewards(), (std::vector<std::tuple<int, int, PropFrom>>{{19037, 1, PropFrom::ScrewAd_Hammer}}));
    EXPECT_EQ(watched, (std::vector<int>{48 * 100000 + 19037}));
    EXPECT_EQ(m->mShopVideoADLogic.WatchedTimesToday(), before + 2);
}

TEST_F(PlacementsTest, MalformedShopRewardsAreLoggedAndKeepTheRule) {
    ShopVideoADLogic logic;
    ADConfig row = SampleRow();
    row.ShopPopupVideoReward = "25";
    logic.RefreshConfig(row, ShopVideoADLogic::kPopAd);
    EXPECT_EQ(logic.shopVideoGoldCount, 25);  // the default stays
    row.ShopVideoReward = "10002,1;10003;10010,50";
    logic.RefreshConfig(row, ShopVideoADLogic::kShopBanner);
    ASSERT_EQ(logic.rewardPropList.size(), 2u);
    EXPECT_EQ(logic.rewardPropList[1].Id, 10010);
}

TEST_F(PlacementsTest, TvGiftDayIconAndRewardRows) {
    // Day of the year 90, on the server and the device clock alike.
    const DateTime day90(2026, 3, 31, 12, 0, 0, 0, engine::DateTimeKind::Utc);
    SetNow(day90);
    TimeUtils::UpdateTimeStamp(day90.ToUnixSeconds() * 1000);
    ADManager* m = StartAds();
    SetLevel(10);
    TVVideoADLogic& tv = m->mTVVideoADLogic;
    tv.RefreshConfig(SampleRow());

    // The day's five videos used yesterday: online it is a new day, offline it never is.
    DataManager::Instance()->SetInt(TVVideoADLogic::kWatchedKey, 5);
    DataManager::Instance()->SetString(TVVideoADLogic::kLastWatchKey, Text(day90.AddSeconds(-86400)));
    platform::Reachability::notReachable = true;
    tv.Init();
    EXPECT_TRUE(tv.TimesFinish());
    EXPECT_FALSE(tv.CanShowTVIcon());
    platform::Reachability::notReachable = false;
    EXPECT_TRUE(tv.CanShowTVIcon());
    EXPECT_EQ(DataManager::Instance()->GetInt(TVVideoADLogic::kRewardIndexKey, -1), 0);

    // The icon stays hidden until the day's sign-in gift was collected.
    engine::GameObject* node = engine::GameObject::Create("AdTV");
    AdTVIcon* icon = node->AddComponent<AdTVIcon>();
    UPlayerPrefs::SetInt("GiftIsGet", 0);
    icon->Refresh();
    EXPECT_FALSE(node->ActiveSelf());
    UPlayerPrefs::SetInt("GiftIsGet", 1);
    icon->Refresh();
    EXPECT_TRUE(node->ActiveSelf());

    // Three rows: day 90 takes the row with ID 0, reward by reward, round again after the last.
    TempDir dir;
    auto advertDb = std::make_shared<SQLite3Operate>((dir.Path() / "ADConfig.db").string(),
                                                     SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
    SQLite3Operate* db = advertDb.get();
    ASSERT_TRUE(db->CreateTable<ADTVFreeGiftConfig>(true));
    std::shared_ptr<SQLite3Operate> packaged = DataManager::Instance()->ADSQLite3Operate;
    DataManager::Instance()->ADSQLite3Operate = advertDb;
    ASSERT_TRUE(db->Exec("INSERT INTO ADTVFreeGiftConfig VALUES (0, '10010,20;10002,1'), (1, '10003,1;10011,2;10010,5'), "
                         "(2, '10013,1')"));
    std::vector<int> got;
    for (int i = 0; i < 3; ++i) {
        auto prop = m->GetVideoTVReward();
        ASSERT_TRUE(prop);
        got.push_back(prop->Id);
    }
    EXPECT_EQ(got, (std::vector<int>{10010, 10002, 10010}));

    // Without a row of that ID, row 1 is used from its second reward.
    ASSERT_TRUE(db->Exec("DELETE FROM ADTVFreeGiftConfig WHERE ID = 0"));
    DataManager::Instance()->SetInt(TVVideoADLogic::kRewardIndexKey, 0);
    auto fallback = m->GetVideoTVReward();
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->Id, 10011);
    EXPECT_EQ(fallback->Count, 2);
    // Without row 1 as well nothing is granted.
    ASSERT_TRUE(db->Exec("DELETE FROM ADTVFreeGiftConfig WHERE ID = 1"));
    EXPECT_FALSE(m->GetVideoTVReward());
    DataManager::Instance()->ADSQLite3Operate = packaged;
}

TEST_F(PlacementsTest, LevelFinishVideoFirstWinIntervalAndDailyCap) {
    LevelFinishVideoLogic logic;
    ADConfig row = SampleRow();
    row.levelFinishVideo = "2,30,3";
    logic.RefreshConfig(row);
    logic.Init();
    // The very first win after installation can show the offer.
    EXPECT_TRUE(logic.CanShowVideoButton());
    std::vector<bool> offers;
    for (int win = 0; win < 10; ++win) {
        const bool offered = logic.CanShowVideoButton();
        offers.push_back(offered);
        if (offered) logic.ShowLevelFinishVideoButton();
        logic.OnFinishLevel();
    }
    // Three wins between offers, two offers a day.
    EXPECT_EQ(offers, (std::vector<bool>{true, false, false, true, false, false, false, false, false, false}));
    row.levelFinishVideo = "bad";
    logic.RefreshConfig(row);
    EXPECT_EQ(logic.goldRewardCount, 30);
    // The next day (another calendar date) the offers start again.
    Eng().Virtual()->Advance(86400);
    EXPECT_TRUE(logic.CanShowVideoButton());
}

TEST_F(PlacementsTest, FreePropIsUnlimitedUpToItsLevelAndCountedAfter) {
    FreePropADLogic logic;
    ADConfig row = SampleRow();
    row.FreePropLimitTimes = 2;
    row.FreePropExcludeIDs = "10011";
    logic.Init();
    logic.RefreshConfig(row);
    DataManager::Player->CurrentLevel = 40099;
    for (int i = 0; i < 5; ++i) logic.OnReward(adplacement::hint1AD);
    EXPECT_EQ(logic.WatchedTimesToday(), 0);
    EXPECT_TRUE(logic.CanShowFreePropPanel(10002));
    EXPECT_FALSE(logic.CanShowFreePropPanel(10011));
    DataManager::Player->CurrentLevel = 40100;
    logic.OnReward(adplacement::shuffleAD);
    logic.OnReward(AdAddress::BuyHint);  // not a free-prop video
    EXPECT_TRUE(logic.CanShowFreePropPanel(10003));
    logic.OnReward(adplacement::hint2AD);
    EXPECT_FALSE(logic.CanShowFreePropPanel(10003));
    // The count is kept at the next start of the same day, and dropped on another date.
    FreePropADLogic again;
    again.Init();
    EXPECT_EQ(again.WatchedTimesToday(), 2);
    Eng().Virtual()->Advance(86400);
    FreePropADLogic nextDay;
    nextDay.Init();
    EXPECT_EQ(nextDay.WatchedTimesToday(), 0);
}

TEST_F(PlacementsTest, FlyIconAppearsElevenTimesWithALimitOfTenAndOncePerLevel) {
    ADManager* m = StartAds();
    stubs.Manager()->OpenUI("UIGameMenu");
    Frames(1);
    FlyIconADLogic& fly = m->mFlyIconADLogic;
    fly.RefreshConfig(SampleRow());
    int appeared = 0;
    for (int level = 1; level <= 14; ++level) {
        DataManager::Player->PlayLevel = 40000 + level;
        // A high-eCPM attempt at the level start, then a second attempt in the same level.
        if (fly.TryShowFlyIcon(100)) ++appeared;
        EXPECT_FALSE(fly.TryShowFlyIcon(100)) << level;
    }
    EXPECT_EQ(appeared, 11);
    EXPECT_EQ(fly.AppearedTimesToday(), 11);
    EXPECT_EQ(DataManager::Instance()->GetInt(FlyIconADLogic::kAppearedKey, 0), 11);
    ASSERT_TRUE(fly.FlyIcon());
    EXPECT_TRUE(fly.FlyIcon()->ActiveSelf());
    // It hides again after 12 seconds.
    Frames(11 * 60);
    EXPECT_TRUE(fly.FlyIcon()->ActiveSelf());
    Frames(2 * 60);
    EXPECT_FALSE(fly.FlyIcon()->ActiveSelf());
    // Appearances alone never move the stored time; a fly-icon video does.
    EXPECT_EQ(DataManager::Instance()->GetString(FlyIconADLogic::kLastAppearKey, ""), "");
    Reward(adplacement::BeeECPM);
    EXPECT_EQ(fly.PlayedTimesToday(), 1);
    EXPECT_EQ(DataManager::Instance()->GetString(FlyIconADLogic::kLastAppearKey, ""), Text(Now()));
}

TEST_F(PlacementsTest, FlyIconBelowTheECPMNeedsAStuckPlayer) {
    ADManager* m = StartAds();
    stubs.Manager()->OpenUI("UIGameMenu");
    Frames(1);
    FlyIconADLogic& fly = m->mFlyIconADLogic;
    fly.RefreshConfig(SampleRow());
    DataManager::Player->PlayLevel = 40001;
    // No word game runs here, so a low eCPM never shows the icon; nor does a video that is not loaded.
    EXPECT_FALSE(fly.TryShowFlyIcon(59));
    platform::AdLibrary::SetLoaded(platform::AdLibrary::Kind::RewardVideo, false);
    EXPECT_FALSE(fly.TryShowFlyIcon(100));
    platform::AdLibrary::SetLoaded(platform::AdLibrary::Kind::RewardVideo, true);
    EXPECT_TRUE(fly.TryShowFlyIcon(60));
}

TEST_F(PlacementsTest, BeeOffersFollowTheStreakAndRefusalPauses) {
    ADManager* m = StartAds();
    BeeADLogic& bee = m->mBeeADLogic;
    bee.ClearCounters();
    bee.RefreshConfig(SampleRow(), 1001);  // 3 offers, streak 2, pause 4, refusals 2, pause 3
    int level = 40100;
    // One eligible level start: 'O' an offer, '.' none.
    auto start = [&] {
        DataManager::Player->CurrentLevel = DataManager::Player->PlayLevel = ++level;
        return bee.CanPushBeeAd() ? 'O' : '.';
    };
    std::string seen;
    // Two watched offers in a row, then four starts without an offer.
    for (int i = 0; i < 2; ++i) {
        seen += start();
        bee.OnWatchBeeAd();
    }
    for (int i = 0; i < 5; ++i) seen += start();
    EXPECT_EQ(seen, "OO....O");
    // Two refusals, then three starts without an offer. The offer after that pause is not counted, the
    // next one is the fourth counted offer: none follows that day.
    seen.clear();
    bee.OnRefuseBeeAd();
    seen += start();
    bee.OnRefuseBeeAd();
    for (int i = 0; i < 8; ++i) seen += start();
    EXPECT_EQ(seen, "O...OO...");
    EXPECT_EQ(UPlayerPrefs::GetInt(BeeADLogic::kTriggerKey, 0), 4);
    // The same level start never offers twice; a new server day starts again.
    EXPECT_FALSE(bee.CanPushBeeAd());
    TimeUtils::GM_Added_Seconds = 86400;
    EXPECT_EQ(start(), 'O');
}

TEST_F(PlacementsTest, BeeIsNotOfferedToAPlayerWithABeeOrAMalformedSetting) {
    ADManager* m = StartAds();
    BeeADLogic& bee = m->mBeeADLogic;
    bee.ClearCounters();
    ADConfig row = SampleRow();
    bee.RefreshConfig(row, 1001);
    DataManager::Player->CurrentLevel = DataManager::Player->PlayLevel = 40200;
    m->BeeCount = 1;
    EXPECT_FALSE(bee.CanPushBeeAd());
    m->BeeCount = 0;
    DataManager::Player->CurrentLevel = DataManager::Player->PlayLevel = 40201;
    row.FreeBeeWorkday = row.FreeBeeSat = row.FreeBeeSun = "3,2";
    bee.RefreshConfig(row, 1001);
    EXPECT_FALSE(bee.CanPushBeeAd());
    // A level start queues the bee page when the rule allows it.
    bee.RefreshConfig(SampleRow(), 1001);
    DataManager::Player->CurrentLevel = DataManager::Player->PlayLevel = 40202;
    stubs.Manager()->OpenUI("UIGameMenu");
    Frames(1);
    EventDispatcher::TriggerEvent<EventKey::E_LevelStartAnimFinish>();
    Frames(2);
    bool queued = false;
    for (const auto& page : stubs.OpenedPages()) queued = queued || page.name == "UIAdBeeIconPanel";
    EXPECT_TRUE(queued);
}

TEST_F(PlacementsTest, PersonalChestListFollowsTheServerWeekday) {
    PersonalChestADLogic chest;
    SetNow(DateTime(2026, 3, 14, 12, 0, 0, 0, engine::DateTimeKind::Utc));  // a Saturday
    chest.RefreshConfig(SampleRow());
    EXPECT_EQ(chest.canDoubleRewardsData, (std::vector<int>{1, 1, 1, 1}));
    SetNow(DateTime(2026, 3, 16, 12, 0, 0, 0, engine::DateTimeKind::Utc));  // a Monday
    chest.RefreshConfig(SampleRow());
    EXPECT_EQ(chest.canDoubleRewardsData, (std::vector<int>{0, 1, 0, 1}));
}

}  // namespace
}  // namespace lexora::testing
