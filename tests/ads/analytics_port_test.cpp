// The adverts with the analytics feature's side installed: their report rows with the common fields,
// the watch counters of the new-user tracker, the configured eCPM and advert-view events and the
// report sources the adverts fill.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AdsFixture.h"
#include "analytics/AnalyticsService.h"
#include "analytics/BQAnalyReport.h"
#include "ads/AdvertsApi.h"
#include "analytics/StatisticsUtils.h"
#include "app/items/ItemIds.h"
#include "data/sqlite/SQLite3Operate.h"
#include "platform/AnalyticsSink.h"
#include "platform/Device.h"
#include "shop/PlayerBehaiverData.h"

namespace lexora::testing {
namespace {

using Lib = platform::AdLibrary;
using nlohmann::json;

// Swaps the recording analytics of the base fixture for the real service and catches what leaves
// it in a sink. Expectations therefore read wire texts and sink channels; the base's own analytics
// object stays alive but is no longer the installed one.
class AdvertAnalyticsTest : public AdsTest {
protected:
    AdvertAnalyticsTest() {
        sink = std::make_shared<platform::RecordingAnalyticsSink>();
        platform::AnalyticsSink::Install(sink);
        AnalyticsApi::Install(std::make_shared<AnalyticsService>());
        // The configured events: an eCPM loop of 0.5 per send and the 7-day advert view.
        SQLite3Operate writer(DataManager::Instance()->ConfigSQLite3Operate->Path(), SQLite3OpenFlags::ReadWrite);
        // The configured rows go first, so that only the three inserted below can fire. The tests
        // compare whole lists of sent names, which any other row could lengthen.
        EXPECT_TRUE(writer.Exec("DELETE FROM UserTrackConfig"));
        EXPECT_TRUE(writer.Exec("INSERT INTO UserTrackConfig VALUES (1, 7, 'AR002', 0, 500, '', '1&1&0', '', 1, 1),"
                                " (2, 0, 'ads_adview_7d', 168, 0, '', '1&1&0', '', 1, 1),"
                                " (3, 4, 'video_1', 0, 1, '1', '1', '', 1, 1)"));
        UPlayerPrefs::SetInt("NewUserTag", 292);
        host = engine::GameObject::Create("host")->AddComponent<engine::Component>();
        StatisticsUtils::Instance()->Init(host);
        StatisticsUtils::Instance()->StartTrack();
        // Cleared last, so that whatever the tracker sends while starting does not count in the
        // exact checks of the tests.
        sink->Clear();
    }
    ~AdvertAnalyticsTest() override { platform::ResetDevice(); }
    // Parsed as ordered JSON because one test checks which key comes first; the plain json type
    // would sort the keys. At least one row must have been written, since back() on an empty list
    // is undefined.
    nlohmann::ordered_json LastRow() { return nlohmann::ordered_json::parse(BQAnalyReport::WireTexts().back()); }
    // The names sent on one channel, in the order they were sent.
    std::vector<std::string> Names(const std::string& channel) {
        std::vector<std::string> out;
        for (const json& call : sink->Of(channel)) out.push_back(call["name"]);
        return out;
    }
    std::shared_ptr<platform::RecordingAnalyticsSink> sink;
    engine::Component* host = nullptr;
};

TEST_F(AdvertAnalyticsTest, ARewardedVideoWritesItsRowCountsTheVideoAndSendsTheEcpmLoop) {
    ADManager* m = StartAds();
    DataManager::Player->AddProp(kCoinItemId, 40);
    Lib::SetEcpm(Lib::Kind::RewardVideo, 600, "600");
    const AdAddress jam = static_cast<AdAddress>(45);  // the jam game's life video
    ASSERT_EQ(AdAddressName(jam), "Jam");
    m->ShowRewardVideo(jam);
    Frames(3);
    ASSERT_FALSE(BQAnalyReport::WireTexts().empty());
    const nlohmann::ordered_json row = LastRow();
    EXPECT_EQ(row["table"], "ad_video_complete");
    EXPECT_EQ(row.begin().key(), "table");
    EXPECT_EQ(row["address"], "Jam");
    // The expected values are read back from the analytics side and not fixed here, so the checks
    // hold whatever user id or install day the run has.
    EXPECT_EQ(row["leftCoin"], DataManager::Player->GetBalance());
    EXPECT_EQ(row["userid"], BQAnalyReport::VALUE_USER_ID);
    EXPECT_EQ(row["installDays"], BQAnalyReport::VALUE_INSTALL_DAYS_COUNT());
    EXPECT_EQ(row["reportTime"], BQAnalyReport::VALUE_TIME());
    EXPECT_EQ(row["ecpm"], 600);
    EXPECT_EQ(row["ecpm_real"], "600");
    // No tile activity: no lives, and the life a jam video pays.
    EXPECT_EQ(row["LeftLife"], BQAnalyReport::TileGamePropCount(19001) + 1);
    // Only the type is pinned here; the interstitial test checks the number itself.
    EXPECT_TRUE(row["adcount"].is_number_integer());
    // Every common field the row names has a value.
    for (const auto& [key, value] : row.items()) EXPECT_FALSE(value.is_null()) << key;

    // Counted by the tracker: the first video of the first day and the configured count of 1.
    const auto watched = StatisticsUtils::Instance()->GetUserEventData(UserEventType::WatchAd);
    // Stops the test here when there is no record, because the next line dereferences it.
    ASSERT_TRUE(watched);
    EXPECT_EQ(watched->watchRewardAdTimes, 1);
    const auto events = Names("event");
    EXPECT_NE(std::find(events.begin(), events.end(), "ads_first24h_watchVideo"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "video_1"), events.end());
    // 600 of eCPM against a target of 500: one send of 0.5 to Firebase and attribution, 100 carried.
    ASSERT_EQ(sink->Of("firebaseJson").size(), 1u);
    // Compared as raw text, so the order of the keys and the spelling of 0.5 count as well as the
    // values.
    EXPECT_EQ(sink->Of("firebaseJson")[0]["json"], R"({"value":0.5,"currency":"USD"})");
    ASSERT_EQ(Names("attribution"), std::vector<std::string>{"AR002"});
    EXPECT_EQ(sink->Of("attribution")[0]["params"]["af_revenue"], "0.5");
    EXPECT_DOUBLE_EQ(UPlayerPrefs::GetDouble("DoubleEcpmLoopSum500"), 100);
}

// The login is recorded before the video plays, because the row takes the number of days when it
// is written. A fresh data folder gives exactly one day after the first Init.
TEST_F(AdvertAnalyticsTest, TheAdvertRowsCountTheDaysThePlayerLoggedIn) {
    PlayerBehaiverData::instance().Init();  // records today's login
    const int days = PlayerBehaiverData::instance().GetPlayerLoginDays();
    ASSERT_EQ(days, 1);
    ADManager* m = StartAds();
    m->ShowRewardVideo(AdAddress::BuyHint);
    Frames(3);
    ASSERT_FALSE(BQAnalyReport::WireTexts().empty());
    const nlohmann::ordered_json row = LastRow();
    EXPECT_EQ(row["table"], "ad_video_complete");
    EXPECT_EQ(row["onlinedays"], days);
}

TEST_F(AdvertAnalyticsTest, InterstitialsReportTodaysCountAndTheirReasonAndCountOnce) {
    tile->levelIndex = 5;
    ADManager* m = StartAds();
    m->SetFirstEnterTime();
    // One second more than the first wait of 60 s, which runs from the enter time set just above.
    Advance(61);
    ASSERT_TRUE(m->TryShowInterstitial(AdTrigger::All));
    Frames(2);
    const nlohmann::ordered_json row = LastRow();
    EXPECT_EQ(row["table"], "ad_interstitial_complete");
    // The advert is counted before its row is written: the row already says 1 for the first
    // interstitial, not 0.
    EXPECT_EQ(row["adcount"], m->InterShowedToday());
    EXPECT_EQ(m->InterShowedToday(), 1);
    // The first interstitial of the install is reported once.
    EXPECT_EQ(Names("event").front(), "gh_first_interstitial");
    EXPECT_EQ(StatisticsUtils::Instance()->GetUserEventData(UserEventType::WatchAd)->watchInterAdTimes, 1);

    // From here the same facts are read through the port that the reports use, not through the
    // manager.
    ASSERT_TRUE(AdvertsApi::Installed());
    AdvertsApi& sources = AdvertsApi::Current();
    EXPECT_EQ(sources.InterstitialsToday(), 1);
    EXPECT_EQ(sources.InterstitialReason(), ShowInterReasonName(m->InterShowReason()));
    m->ShowRewardVideo(AdAddress::BuyHint);
    // No frame has run since the request: the placement is stored by the call itself, not by the
    // library's messages.
    EXPECT_EQ(sources.RewardVideoPlacement(), static_cast<int>(AdAddress::BuyHint));
    // The rewarded video just requested does not move the interstitial count.
    EXPECT_EQ(BQAnalyReport::VALUE_AD_INTER_WATCHED_COUNT_TODAY(), 1);
}

TEST_F(AdvertAnalyticsTest, RevenueGoesToAttributionWithinNineDaysAndTheAdviewEventWithinItsLimit) {
    ADManager* m = StartAds();
    m->EcpmFrom = "video";
    // The amount comes with a decimal comma. It has to be read as 0.004 for the revenue call, not
    // cut to 0 at the comma.
    m->OnDidPayRevenueForAdEvent("rewardVideo", "0,004", "Net", "unit", "v", "US");
    ASSERT_EQ(sink->Of("attributionAdRevenue").size(), 1u);
    const json revenue = sink->Of("attributionAdRevenue")[0];
    EXPECT_EQ(revenue["name"], "Net");
    EXPECT_DOUBLE_EQ(revenue["revenue"].get<double>(), 0.004);
    EXPECT_EQ(revenue["params"]["ecpm_payload"], "encrypt");
    EXPECT_EQ(Names("event"), std::vector<std::string>{"ads_adview_7d"});
    ASSERT_EQ(Names("attribution"), std::vector<std::string>{"ads_adview_7d"});
    // The event passes on the text as received, comma included, unlike the parsed number in the
    // revenue call.
    EXPECT_EQ(sink->Of("attribution")[0]["params"]["af_revenue"], "0,004");

    // Eight days later: past the advert view's 168 hours, still within the 216 of the revenue.
    sink->Clear();
    // 8 * 24 = 192 hours, which lies between the two limits of 168 and 216.
    Advance(8 * 24 * 3600.0);
    m->OnDidPayRevenueForAdEvent("rewardVideo", "0.01", "Net", "unit", "v", "US");
    EXPECT_EQ(sink->Of("attributionAdRevenue").size(), 1u);
    EXPECT_TRUE(sink->Of("event").empty());
}

TEST_F(AdvertAnalyticsTest, ACommonFieldWithoutAPropertyIsWrittenAsNull) {
    // Three common fields: one that resolves, with 5 to add to it, one whose key has no property,
    // and one that names a property that does not exist.
    AdReportRow row{"ad_test", {AdReportField::Txt("table", "ad_test"), AdReportField::Common("leftCoin", "", 5),
                                AdReportField::Common("mystery"), AdReportField::Common("x", "VALUE_NOT_THERE")}};
    const ReportRow out = AnalyticsService::ToReportRow(row);
    // Fields that cannot be resolved keep their key and their place, so the row has the same shape
    // either way.
    EXPECT_EQ(out.Keys(), (std::vector<std::string>{"table", "leftCoin", "mystery", "x"}));
    EXPECT_EQ(out.Json()["leftCoin"], BQAnalyReport::VALUE_CURRENT_COIN() + 5);
    EXPECT_TRUE(out.Json()["mystery"].is_null());
    EXPECT_TRUE(out.Json()["x"].is_null());
}

}  // namespace
}  // namespace lexora::testing
