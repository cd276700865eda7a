/*
 * Drives the advert manager against the scripted advert library and the recording analytics, and
 * checks when the library starts, what a shown or failed advert leaves behind, and how segment
 * tag, remove-ads and level change the rules. A typical test starts the ads, queues the library's
 * messages or uses its default ones, asks for an advert and runs frames so that the messages
 * arrive. It then reads the event sequence, which listeners and analytics share, and the recorded
 * rows. Interstitials also need the enter time set and the clock moved past the first wait before
 * they are asked for.
 */
#include <gtest/gtest.h>

#include "ads/BannerAdapter.h"
#include "ads/InterADLogic.h"
#include "engine/GameObject.h"
#include "AdsFixture.h"
#include "app/core/IntertitialAdTriggerId.h"

namespace lexora::testing {
namespace {

using Lib = platform::AdLibrary;

// A field's value as text, with integers in decimal. A missing key gives a marker and not an empty
// string, so a field that is absent cannot pass for one that is present but empty.
std::string Value(const AdReportRow& row, const std::string& key) {
    const AdReportField* f = row.Find(key);
    if (!f) return "<absent>";
    return f->kind == AdReportField::Kind::Int ? std::to_string(f->number) : f->text;
}

TEST_F(AdsTest, StoredAttributionInitialisesTheLibraryAtOnceWithUnknownForEmptyValues) {
    // The text need not be JSON: whatever is stored is handed to the library unchanged.
    UPlayerPrefs::SetString("AppsflyerCallBack", "conversion");
    DataManager::Instance()->SetString("FbId", "fb42");
    analytics->attributionId = "af-7";
    ADManager* m = ADManager::Instance();
    EXPECT_FALSE(m->IsRewardedVideoReady());
    m->Init();
    ASSERT_TRUE(Lib::Initialized());
    EXPECT_EQ(Lib::InitAttribution(), "conversion");
    // A list of pairs, so the order of the entries is checked too. No firebase id was stored,
    // which is why that entry reads unknown.
    std::vector<std::pair<std::string, std::string>> expected = {
        {"facebook_id", "fb42"}, {"firebase_id", "unknown"}, {"stage", std::to_string(DataManager::Player->CurrentLevel)},
        {"af_id", "af-7"}};
    EXPECT_EQ(Lib::InitMap(), expected);
    EXPECT_TRUE(m->IsRewardedVideoReady());
}

TEST_F(AdsTest, WithoutAttributionTheLibraryWaitsTenSecondsOfFramesOrTheCallback) {
    ADManager* m = ADManager::Instance();
    m->Init();
    // 590 frames of 1/60 s are about 9.83 s, just short of the wait; the 12 frames further down
    // bring it to about 10.03 s.
    Frames(590, 1.0f / 60);
    EXPECT_FALSE(Lib::Initialized());
    EXPECT_FALSE(m->IsRewardedVideoReady());
    EXPECT_FALSE(m->IsInterstitialReady());
    Frames(12, 1.0f / 60);
    ASSERT_TRUE(Lib::Initialized());
    EXPECT_EQ(Lib::InitAttribution(), "");
    EXPECT_TRUE(m->IsRewardedVideoReady());

    // A new run whose attribution callback comes after a second.
    Lib::Reset();
    // Gives fresh managers, so the next Instance() starts uninitialised. The pointer m belongs to
    // the run before and is not used again.
    StartData();
    ADManager* again = ADManager::Instance();
    again->Init();
    // Only one second passes, so the start checked below must come from the callback and not from
    // the ten-second wait.
    Frames(60, 1.0f / 60);
    // The preference and the event carry the same text, so the expectation holds whichever of the
    // two the manager reads.
    UPlayerPrefs::SetString("AppsflyerCallBack", "late");
    EventDispatcher::TriggerEvent<EventKey::E_AfCallBack>(std::string("late"));
    Frames(2);
    ASSERT_TRUE(Lib::Initialized());
    EXPECT_EQ(Lib::InitAttribution(), "late");
}

TEST_F(AdsTest, RewardedVideoRaisesItsEventsInOrderAndWritesTheCompleteRow) {
    ADManager* m = StartAds();
    m->ShowRewardVideo(AdAddress::levelcomplete);
    Frames(3);
    // The reward is raised before the row is written, and the close comes last. Events and rows
    // can be compared in one list because both are appended to the same sequence.
    std::vector<std::string> expected = {"E_ADVideoStartPlay(levelcomplete)", "E_ADVideoGetReward(levelcomplete)",
                                         "E_ADVideoStateChange", "row:ad_video_complete", "E_AD_Video_Closed(levelcomplete)"};
    EXPECT_EQ(sequence, expected);
    ASSERT_EQ(analytics->rows.size(), 1u);
    const AdReportRow& row = analytics->rows[0];
    EXPECT_EQ(Value(row, "address"), "levelcomplete");
    EXPECT_EQ(Value(row, "platform"), "Local");
    EXPECT_EQ(Value(row, "placementid"), "local_unit");
    EXPECT_EQ(Value(row, "videoId"), "local_video");
    EXPECT_EQ(Value(row, "ecpm"), "0");
    EXPECT_EQ(Value(row, "ecpm_new"), "3.3");
    // The first and last keys pin the two ends of the row's column order.
    EXPECT_EQ(row.fields.front().key, "table");
    EXPECT_EQ(row.fields.back().key, "LeftLife");
}

TEST_F(AdsTest, RewardedVideoBeforeInitialisationOnlyStoresThePlacement) {
    ADManager* m = ADManager::Instance();
    m->ShowRewardVideo(AdAddress::DailyDouble);
    Frames(2);
    // The placement is stored although Init was never called; the request itself goes no further.
    EXPECT_EQ(m->ADShowReason, AdAddress::DailyDouble);
    EXPECT_TRUE(sequence.empty());
    EXPECT_TRUE(Lib::Calls().empty() || std::find(Lib::Calls().begin(), Lib::Calls().end(), "showRewardVideo") == Lib::Calls().end());
}

TEST_F(AdsTest, DisplayFailureWritesTheFailRowWithItsCodeAndRaisesNothing) {
    ADManager* m = StartAds();
    // A code that is given is copied to the row. A message without one, and text that does not
    // parse at all, both give -1, so a failed display is reported in every case here.
    struct Case {
        std::string json;
        std::string code;
    } cases[] = {{R"({"adType":"rewardVideo","platform":"P","id":"u","videoId":"v","error_code":"17"})", "17"},
                 {R"({"adType":"rewardVideo","platform":"P","id":"u","videoId":"v"})", "-1"},
                 {"not json", "-1"}};
    for (const Case& c : cases) {
        Lib::QueueScript(Lib::Kind::RewardVideo, {{"onAdFailedToDisplay", c.json, 0}});
        m->ShowRewardVideo(AdAddress::solorewards);
        Frames(2);
        ASSERT_FALSE(analytics->rows.empty());
        EXPECT_EQ(analytics->rows.back().table, "ad_video_fail");
        EXPECT_EQ(Value(analytics->rows.back(), "errorcode"), c.code) << c.json;
    }
    // The sequence is not cleared between the cases, so these zero counts cover all three of them.
    EXPECT_EQ(std::count(sequence.begin(), sequence.end(), "E_ADVideoGetReward(solorewards)"), 0);
    EXPECT_EQ(std::count(sequence.begin(), sequence.end(), "E_AD_Video_Closed(solorewards)"), 0);
}

TEST_F(AdsTest, ARewardCountsOnlyOnceAndOnlyForAVideoTheGameAskedFor) {
    ADManager* m = StartAds();
    const std::string reward = R"({"adType":"rewardVideo","platform":"P","id":"u","videoId":"v"})";
    // Unsolicited: nothing was asked for.
    Lib::Send("onUserEarnedReward", reward);
    // The message is only handled while frames run; without them the check below would pass for no
    // reason.
    Frames(2);
    EXPECT_TRUE(analytics->rows.empty());
    // Two reward messages for one request pay once.
    Lib::QueueScript(Lib::Kind::RewardVideo,
                     {{"onUserEarnedReward", reward, 0}, {"onUserEarnedReward", reward, 0}, {"onAdClosed", reward, 0}});
    m->ShowRewardVideo(AdAddress::FestivalTaskAd);
    Frames(2);
    EXPECT_EQ(std::count(sequence.begin(), sequence.end(), "E_ADVideoGetReward(FestivalTaskAd)"), 1);
    // After the close a late reward message pays nothing.
    Lib::Send("onUserEarnedReward", reward);
    Frames(2);
    // The sequence still holds the reward paid earlier, so 1 means that the late message added
    // nothing.
    EXPECT_EQ(std::count(sequence.begin(), sequence.end(), "E_ADVideoGetReward(FestivalTaskAd)"), 1);
    // The offer wall never opens here: its currency message grants nothing.
    const int coins = DataManager::Player->GetBalance();
    Lib::Send("onUserEarnedTapjoyCurrency", "500");
    Frames(2);
    EXPECT_EQ(DataManager::Player->GetBalance(), coins);
}

TEST_F(AdsTest, InterstitialShowsOncePerCloseAndAFailedDisplayNoLongerBlocksLaterOnes) {
    tile->levelIndex = 5;
    ADManager* m = StartAds();
    m->SetFirstEnterTime();
    Advance(61);
    // Trigger 0 is unlocked at level 3 already; the first wait of 60 s has passed.
    Lib::QueueScript(Lib::Kind::Interstitial,
                     {{"onAdFailedToDisplay", R"({"adType":"interstitial","platform":"P","error_code":"3"})", 0}});
    ASSERT_TRUE(m->TryShowInterstitial(AdTrigger::All));
    // The flag is up as soon as the call returns, before any message from the library. That is
    // what refuses the second request on the next line.
    EXPECT_TRUE(ADManager::Session()->isPlayingInterstitialAd);
    EXPECT_FALSE(m->TryShowInterstitial(AdTrigger::All));  // one on screen: the rules are not asked
    Frames(2);
    ASSERT_FALSE(analytics->rows.empty());
    EXPECT_EQ(analytics->rows.back().table, "ad_inter_fail");
    EXPECT_EQ(Value(analytics->rows.back(), "address"), "None");
    // A failed display must lower the flag as a close does, or later interstitials would be
    // refused.
    EXPECT_FALSE(ADManager::Session()->isPlayingInterstitialAd);
    // Accepted with no further wait: the failed attempt did not start a new interval.
    ASSERT_TRUE(m->TryShowInterstitial(AdTrigger::All));
    Frames(2);
    EXPECT_EQ(analytics->rows.back().table, "ad_interstitial_complete");
    EXPECT_EQ(Value(analytics->rows.back(), "ecpm_new"), "3.5");
    // Two adverts were asked for but only the one that was shown counts, in the session and in the
    // stored record alike.
    EXPECT_EQ(ADManager::Session()->adPlayTimes, 1);
    EXPECT_EQ(InterShowRecord::StoredCount(AdTrigger::All), 1);
}

TEST_F(AdsTest, RemoveAdsHidesTheBannerAndRefusesInterstitialsButKeepsRewardedVideos) {
    ADManager* m = StartAds();
    SetLevel(30);
    m->RefreshADConfigs();
    // The banner has to be on screen first, otherwise the check that it was hidden would prove
    // nothing.
    m->SetBannerActive(true, "test");
    EXPECT_TRUE(Lib::BannerShown());
    DataManager::Player->AddProp(10024, 1);
    EventDispatcher::TriggerEvent<EventKey::E_RemoveAD>();
    EXPECT_FALSE(Lib::BannerShown());
    EXPECT_FALSE(m->CanShowBanner());
    // Asking for the banner again must not bring it back while the remove-ads item is owned.
    m->SetBannerActive(true, "test");
    EXPECT_FALSE(Lib::BannerShown());
    Advance(400);
    EXPECT_FALSE(m->CanShowInter(AdTrigger::All));
    EXPECT_FALSE(m->CanShowTileGameInter());
    EXPECT_FALSE(m->TryShowInterstitial(AdTrigger::All));
    // Remove-ads covers banners and interstitials only; videos the player chooses to watch still
    // load and pay.
    EXPECT_TRUE(m->IsRewardedVideoReady());
    m->ShowRewardVideo(AdAddress::DailyDouble);
    Frames(2);
    EXPECT_EQ(std::count(sequence.begin(), sequence.end(), "E_ADVideoGetReward(DailyDouble)"), 1);
}

TEST_F(AdsTest, ATagWithoutARowKeepsTheRulesAndTheInstallWindowReadsTheNewTable) {
    int tag = 1001;
    // The shop reads the tag through this pointer, so assigning to the variable changes the
    // segment. The manager follows only when an event makes it refresh.
    shop->tagSource = &tag;
    ADManager* m = StartAds();
    EXPECT_EQ(m->mBannerADLogic.bannerUnlockLevel, 10);
    ASSERT_TRUE(m->ADConfigRow);
    EXPECT_EQ(m->ADConfigRow->TagId, 1001);
    m->mBannerADLogic.bannerUnlockLevel = 77;  // marks the rules as they stand
    tag = 4242;
    sequence.clear();
    EventDispatcher::TriggerEvent<EventKey::E_PlayerTagChange>();
    EXPECT_EQ(m->mBannerADLogic.bannerUnlockLevel, 77);
    EXPECT_EQ(m->ADConfigRow->TagId, 1001);
    EXPECT_TRUE(sequence.empty());  // no state change without a row

    tag = 1002;
    // The install date, 1 March 2024, falls inside the window set on the next line, whose start
    // and end are joined by an ampersand. That selects the other table, where tag 1002 has banner
    // level 12.
    DataManager::Instance()->SetString("InstallApkTime", "2024-03-01 10:00:00");
    SetConstant(32, "2024/1/01 00:00:00&2024/6/30 23:59:59");
    EventDispatcher::TriggerEvent<EventKey::E_ADConfigChange>();
    EXPECT_EQ(m->ADConfigRow->TagId, 1002);
    EXPECT_EQ(m->mBannerADLogic.bannerUnlockLevel, 12);  // the new-install table's banner level
    EXPECT_EQ(sequence, std::vector<std::string>{"E_ADVideoStateChange"});
}

// The adapter lowers its object by a fixed step while no banner can show and raises it again when
// one can. The step is 150, or 100 with scale set.
TEST_F(AdsTest, BannerAdapterMovesOncePerChangeByItsOffset) {
    ADManager* m = StartAds();
    struct Case {
        bool scale;
        float step;
    } cases[] = {{false, 150}, {true, 100}};
    for (const Case& c : cases) {
        SetLevel(5);  // below the banner level 10
        m->RefreshADConfigs();
        engine::GameObject* go = engine::GameObject::Create("Bar");
        // Kept inactive while the component is added, so that scale is set before the first
        // activation applies the offset.
        go->SetActive(false);
        BannerAdapter* adapter = go->AddComponent<BannerAdapter>();
        adapter->scale = c.scale;
        go->SetActive(true);
        EXPECT_FLOAT_EQ(go->LocalPosition().y, -c.step);
        SetLevel(12);
        EventDispatcher::TriggerEvent<EventKey::MaxMainLevelChange>(true, false);
        // The same event twice: the first moves the bar from -150 to 0, and a second move would
        // leave it at +150.
        EventDispatcher::TriggerEvent<EventKey::MaxMainLevelChange>(true, false);
        EXPECT_FLOAT_EQ(go->LocalPosition().y, 0);
        DataManager::Player->AddProp(10024, 1);
        EventDispatcher::TriggerEvent<EventKey::E_RemoveAD>();
        // A second notice with the item still owned; another step would take the bar to -300 and
        // not -150.
        EventDispatcher::TriggerEvent<EventKey::E_ADConfigChange>();
        EXPECT_FLOAT_EQ(go->LocalPosition().y, -c.step);
        engine::DestroyImmediate(go);
        // The item is given back so that the next round starts without remove-ads.
        DataManager::Player->UseProp(10024, 1);
    }
    // Created with remove-ads owned: it starts low and never listens.
    DataManager::Player->AddProp(10024, 1);
    engine::GameObject* go = engine::GameObject::Create("Bar");
    go->AddComponent<BannerAdapter>();
    EXPECT_FLOAT_EQ(go->LocalPosition().y, -150);
    DataManager::Player->UseProp(10024, 1);
    // The item is gone and the level is still 12, past the banner level, so an adapter that
    // listened would now rise to 0.
    EventDispatcher::TriggerEvent<EventKey::E_ADConfigChange>();
    EXPECT_FLOAT_EQ(go->LocalPosition().y, -150);
}

}  // namespace
}  // namespace lexora::testing
