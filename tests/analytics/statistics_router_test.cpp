// The analytics event router: the event log's forms, the new-user routing, the attribution repeat queue,
// the once-only events and purchases.
#include <gtest/gtest.h>

#include "analytics/AnalyticsFixture.h"
#include "data/archive/UPlayerPrefs.h"

namespace lexora {
namespace {

using nlohmann::json;

// Calls the StatisticsUtils router and reads back from a recording sink which channel, mask and
// parameters each event ended with. The router holds the routing state itself (userTag,
// eventOutPutConfigFromDb, logingAFList), so tests set it before they log and clear the sink
// between steps. Once-only events are remembered in the preferences and are checked across a
// restart. The last test removes the recording sink and reads the file back end's lines.
class StatisticsRouterTest : public testing::AnalyticsTest {
protected:
    StatisticsUtils& Router() { return *StatisticsUtils::Instance(); }
    // A routing row of kind 0 for the services of "firebase&attribution&facebook".
    static EventOutputAttribute Routing(const std::string& name, const std::string& platforms) {
        UserTrackConfig row;
        row.Id = 1;
        row.EventName = name;
        // The flags go by position: "1&1&0" turns Firebase and attribution on and leaves Facebook
        // off.
        row.AndPlatform = platforms;
        return EventOutputAttribute::Create(row);
    }
    std::vector<std::string> Names(const std::string& channel) {
        std::vector<std::string> out;
        for (const json& call : sink->Of(channel)) out.push_back(call["name"]);
        return out;
    }
};

TEST_F(StatisticsRouterTest, EventLogFormsAndUnknownValues) {
    Router().LogCustomEvent("gh_shop_popup");
    Router().LogCustomEvent("daily_getreward", {{"version", "v"}, {"nameId", ""}});
    Router().LogAppEvent("FbLogin");
    Router().LogEventToFirebase("prediction_payer", AnalyticsParams{});
    Router().LogEventToWordServer("pay", {{"sku", "pack1"}, {"amount", ""}});
    Router().LogEventToFirebase("ADS_EVENT_LTV", std::string(R"({"device_id":"d"})"));
    const auto events = sink->Of("event");
    // Six calls make five events, because the ready-made JSON string goes to its own channel as it
    // is.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0]["params"], json::object());  // no map: an empty map
    EXPECT_TRUE(events[0]["mask"].is_null());
    EXPECT_EQ(events[1]["params"], (json{{"version", "v"}, {"nameId", "unknown"}}));
    EXPECT_TRUE(events[2]["params"].is_null());  // the call without a map
    EXPECT_EQ(events[3]["mask"], StatisticsUtils::kMaskFirebase);
    EXPECT_EQ(events[4]["mask"], StatisticsUtils::kMaskWordServer);
    EXPECT_EQ(events[4]["params"]["amount"], "unknown");
    ASSERT_EQ(sink->Of("firebaseJson").size(), 1u);
    EXPECT_EQ(sink->Of("firebaseJson")[0]["json"], R"({"device_id":"d"})");
}

TEST_F(StatisticsRouterTest, NewUserEventsFollowTheirRoutingRow) {
    Router().userTag = 0;
    Router().LogCustomEventForNewUser("level_5", AnalyticsParams{{"a", "1"}}, std::nullopt);
    EXPECT_TRUE(sink->Calls().empty());  // tag 0: no service, not even Firebase

    Router().userTag = 1;
    Router().LogCustomEventForNewUser("unconfigured", AnalyticsParams{{"a", "1"}}, std::nullopt);
    // An event without a routing row still goes to Firebase, but the parameters given for
    // attribution are not sent with it.
    ASSERT_EQ(sink->Calls().size(), 1u);
    EXPECT_EQ(sink->Calls()[0]["mask"], StatisticsUtils::kMaskFirebase);
    EXPECT_TRUE(sink->Calls()[0]["params"].is_null());

    sink->Clear();
    Router().eventOutPutConfigFromDb["level_5"] = Routing("level_5", "1&1&0");
    Router().LogCustomEventForNewUser("level_5", AnalyticsParams{{"a", "1"}}, std::nullopt);
    EXPECT_EQ(Names("event"), std::vector<std::string>{"level_5"});
    // The first map belongs to attribution: Firebase gets the same event name with no map at all.
    EXPECT_TRUE(sink->Of("event")[0]["params"].is_null());
    ASSERT_EQ(sink->Of("attribution").size(), 1u);
    EXPECT_EQ(sink->Of("attribution")[0]["params"], (json{{"a", "1"}}));
    EXPECT_TRUE(sink->Of("facebook").empty());

    sink->Clear();
    Router().eventOutPutConfigFromDb["fb_only"] = Routing("fb_only", "0&0&1");
    Router().LogCustomEventForNewUser("fb_only", std::nullopt, AnalyticsParams{{"x", "y"}});
    ASSERT_EQ(sink->Calls().size(), 1u);
    EXPECT_EQ(sink->Calls()[0]["channel"], "facebook");
    // The Facebook call is recorded with an empty map; the pair given as the third argument does
    // not appear in it.
    EXPECT_EQ(sink->Calls()[0]["params"], json::object());
}

TEST_F(StatisticsRouterTest, EqualAttributionEventsAreSpacedTenSecondsApart) {
    std::vector<double> at;
    const AnalyticsParams params{{"af_level", "5"}};
    auto sends = [&] { return sink->Of("attribution").size(); };
    double t = 0;
    auto advance = [&](double seconds) {
        // Time runs in frames of 0.1 s, so 3 seconds are 30 frames; adding 0.5 rounds the count. A
        // send is stamped with the frame it was seen in, hence the tolerance of 0.25 below.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            Frames(1, 0.1f);
            t += 0.1;
            while (at.size() < sends()) at.push_back(t);
        }
    };
    Router().LogEventToAppsflyer("af_level", params, 1);
    // The first event goes out inside the call, before any frame, so its time is entered by hand
    // and advance() does not stamp it later.
    at.push_back(0);
    advance(3);
    Router().LogEventToAppsflyer("af_level", params, 1);
    advance(3);
    Router().LogEventToAppsflyer("af_level", AnalyticsParams{{"af_level", "5"}}, 1);
    advance(40);
    // Asked for at 0, 3 and 6 seconds, sent at 0, 10 and 20: a waiting repeat is spaced from the
    // previous send and not from its own request, and none is lost.
    ASSERT_EQ(at.size(), 3u);
    // Equal events share one queue entry, even when the maps are separate objects with equal
    // contents.
    EXPECT_EQ(Router().logingAFList.size(), 1u);
    EXPECT_NEAR(at[1], 10, 0.25);
    EXPECT_NEAR(at[2], 20, 0.25);

    // Different values: one entry each, all sent at once.
    sink->Clear();
    for (const char* level : {"1", "2", "3"}) Router().LogEventToAppsflyer("af_level", AnalyticsParams{{"af_level", level}}, 1);
    EXPECT_EQ(sends(), 3u);
    advance(30);
    EXPECT_EQ(sends(), 3u);
}

TEST_F(StatisticsRouterTest, ParameterMapsCompareAsTheQueueDoes) {
    using P = std::optional<AnalyticsParams>;
    EXPECT_TRUE(StatisticsUtils::SameParams(std::nullopt, std::nullopt));
    // A missing map and an empty map are different, so they would get separate queue entries.
    EXPECT_FALSE(StatisticsUtils::SameParams(std::nullopt, P(AnalyticsParams{})));
    EXPECT_FALSE(StatisticsUtils::SameParams(P(AnalyticsParams{{"a", "1"}}), P(AnalyticsParams{{"a", "1"}, {"b", "2"}})));
    EXPECT_FALSE(StatisticsUtils::SameParams(P(AnalyticsParams{{"a", "1"}}), P(AnalyticsParams{{"a", "2"}})));
    // The order in which the pairs were written does not matter.
    EXPECT_TRUE(StatisticsUtils::SameParams(P(AnalyticsParams{{"a", "1"}, {"b", "2"}}), P(AnalyticsParams{{"b", "2"}, {"a", "1"}})));
}

TEST_F(StatisticsRouterTest, OnceOnlyEventsAreSentOncePerInstallAcrossRestarts) {
    Router().LogFirstEvent("first_pay", {{"money", "1.99"}});
    EXPECT_TRUE(FirstReportUtility::FirstReportPoint(FirstReport::gh_hint1_use1));
    EXPECT_FALSE(FirstReportUtility::FirstReportPoint(FirstReport::gh_hint1_use1));
    EXPECT_TRUE(FirstReportUtility::FirstReportPoint(FirstReport::gh_hint1_use2));
    // The repeats come after a restart, so what refuses them has to be the stored state and not
    // this run's memory.
    Restart();
    Registrations::ResetPlayState();
    // The event counts as sent by its name alone; another amount does not make it a new one.
    Router().LogFirstEvent("first_pay", {{"money", "4.99"}});
    EXPECT_FALSE(FirstReportUtility::FirstReportPoint(FirstReport::gh_hint1_use1));
    EXPECT_FALSE(FirstReportUtility::FirstReportPoint(FirstReport::gh_hint1_use2));
    EXPECT_TRUE(FirstReportUtility::FirstReportPoint(FirstReport::gh_payItem_first));
    EXPECT_EQ(Names("event"), (std::vector<std::string>{"first_pay", "gh_hint1_use1", "gh_hint1_use2", "gh_payItem_first"}));
    // One letter stands for each point, b for sent. The marks at indexes 4, 6 and 12 are the three
    // points sent above.
    EXPECT_EQ(UPlayerPrefs::GetString(FirstReportUtility::PrefKey), "aaaababaaaaab");

    // A stored state shorter than the points: the points past its end send nothing.
    UPlayerPrefs::SetString(FirstReportUtility::PrefKey, "bbbbb");
    Registrations::ResetPlayState();
    EXPECT_FALSE(FirstReportUtility::FirstReportPoint(FirstReport::gh_hint1_use1));
    EXPECT_FALSE(FirstReportUtility::FirstReportPoint(FirstReport::gh_payItem_first));
    // Still the four events from before, so neither refused point sent anything.
    EXPECT_EQ(Names("event").size(), 4u);
}

TEST_F(StatisticsRouterTest, PurchasesGoToTheTrackerAndHalfToTheSocialPurchaseLog) {
    Router().LogPurchase("google", "pack1", "Coins", 1.99f, 129, "EUR", "T-1", false, false, false);
    ASSERT_EQ(sink->Of("track").size(), 1u);
    const json track = sink->Of("track")[0];
    EXPECT_EQ(track["name"], "trackrevenue");
    // The dollar price goes out in cents, 1.99 as 199, while the local price of 129 is passed on
    // unchanged.
    EXPECT_EQ(track["properties"]["usdprice"], 199);
    EXPECT_EQ(track["properties"]["price"], 129);
    EXPECT_EQ(track["properties"]["bi_order_id"], "T-1");
    EXPECT_EQ(track["properties"]["istrial"], false);
    ASSERT_EQ(sink->Of("facebookPurchase").size(), 1u);
    // Half of 1.99 is 0.995. The amount is reported in USD although the purchase was made in EUR.
    EXPECT_NEAR(sink->Of("facebookPurchase")[0]["amount"].get<double>(), 0.995, 1e-6);
    EXPECT_EQ(sink->Of("facebookPurchase")[0]["currency"], "USD");
    sink->Clear();
    // The first call sets only the second flag and the next only the first: either one alone keeps
    // the purchase out of the Facebook log, but the tracker still gets both.
    Router().LogPurchase("google", "pack1", "Coins", 1.99f, 129, "EUR", "T-2", false, true, false);
    Router().LogPurchase("google", "pack1", "Coins", 1.99f, 129, "EUR", "T-3", true, false, false);
    EXPECT_EQ(sink->Of("track").size(), 2u);
    EXPECT_TRUE(sink->Of("facebookPurchase").empty());
}

TEST_F(StatisticsRouterTest, RewardVideoEventStopsOnceAVideoCameFromTheShopPage) {
    Router().FinishedWatchRewardVideo();
    EXPECT_EQ(Names("event"), std::vector<std::string>{"ad_gameplay_played"});
    EXPECT_EQ(sink->Of("event")[0]["params"]["reward"], "coin");
    UPlayerPrefs::SetInt("WatchRewardAdFrom", 1);
    Router().FinishedWatchRewardVideo();
    // The sink was not cleared, so a count of one means the second video sent no event.
    EXPECT_EQ(Names("event").size(), 1u);
}

TEST_F(StatisticsRouterTest, FileBackEndAppendsOneLinePerCall) {
    // With no sink installed, the calls fall through to the file back end.
    platform::AnalyticsSink::Install(nullptr);
    Router().LogCustomEvent("gh_shop_popup", {{"k", ""}});
    Router().LogCustomEventToFB("fb_mobile_tutorial_completion");
    std::ifstream in(options_.dataDir + "/" + platform::FileAnalyticsSink::FileName);
    std::string first, second, third;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    // Exactly two lines: the third read has to fail.
    EXPECT_FALSE(std::getline(in, third));
    EXPECT_EQ(json::parse(first)["params"]["k"], "unknown");
    EXPECT_EQ(json::parse(second)["channel"], "facebook");
}

}  // namespace
}  // namespace lexora
