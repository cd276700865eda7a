// Lifetime-value reporting against a loopback cloud-functions server: organic installs, the install
// data and its re-arming, report days and the count of events.
#include <gtest/gtest.h>

#include "analytics/AnalyticsFixture.h"
#include "analytics/AppsflyerManager.h"
#include "engine/PlayerPrefs.h"
#include "platform/AttributionService.h"
#include "analytics/UserValueManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FeatureGates.h"
#include "platform/NativeBridge.h"
#include "app/helpers/ConstantData.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/DateTimeFormat.h"

namespace lexora {
namespace {

using lexora::testing::LoopbackHttpServer;

// Launches UserValueManager against a loopback server that answers by path, then checks the
// requests sent, the preferences stored and the ADS_EVENT_LTV events logged. Each launch replaces
// the manager, so what carries over between launches lies in the preferences and the archive.
// Install data waits for a conversion delivery, raised as E_AfCallBack; the login follows it, and
// on a due day the report request follows the login. The attribution tests at the end cover the
// side that raises that event and stores deep links.
class UserValueTest : public lexora::testing::AnalyticsTest {
protected:
    UserValueTest() {
        OpenShippedData();
        host = engine::GameObject::Create("host")->AddComponent<engine::Component>();
        // The map is looked up when a request arrives, so a test can change an answer between
        // launches. A path without an entry gets code 0.
        server.SetHandler([this](const LoopbackHttpServer::Request& r) {
            LoopbackHttpServer::Reply reply;
            reply.body = replies.count(r.target) ? replies[r.target] : R"({"code":0})";
            return reply;
        });
        Settings({{"ServerFunctionUrl", server.Url("/")}});
        UPlayerPrefs::SetString("User_ID", "dev-1");
        SetDays("1&3&7");
    }
    ~UserValueTest() override { CloseShippedData(); }
    static void SetDays(const std::string& days) {
        auto& constants = ConstantData::Instance()->mConstantConfigs;
        // The old row 6 is removed before the new one is added, so there is a single list of days
        // to find. The days are separated by ampersands.
        std::erase_if(constants, [](const auto& row) { return row.Id == 6; });
        constants.push_back({6, days});
    }
    // Installed this many whole days before the server's time.
    static void InstalledDaysAgo(int days) {
        // A fixed time keeps the day count independent of the real clock and of a midnight passing
        // during the test.
        const engine::DateTime now(2026, 5, 10, 12, 0, 0, 0, engine::DateTimeKind::Utc);
        TimeUtils::UpdateTimeStamp(now.ToUnixMilliseconds());
        // One more hour is taken off to stay clear of the exact day boundary: for 4 days the
        // install is stored as 2026-05-06 11:00, 4 days and 1 hour before the server's time.
        DataManager::Instance()->SetString(
            "InstallApkTime", engine::DateTimeFormat::Format(now.AddDays(-days).AddHours(-1), "yyyy-MM-dd HH:mm:ss"));
    }
    void Launch() {
        // The former manager is disposed before Instance() is asked again, so Init runs on a new
        // one as it would at a real start.
        if (UserValueManager* old = UserValueManager::CurrentInstance()) old->Dispose();
        UserValueManager::Instance()->Init(host);
        Wait();
    }
    // Settles twice because the answer to one request can start another, as the login does for the
    // report data.
    void Wait() {
        Settle();
        Settle();
    }
    std::vector<std::string> Targets() const {
        std::vector<std::string> out;
        for (const auto& r : server.Requests()) out.push_back(r.target);
        return out;
    }
    size_t LtvEvents() const {
        size_t n = 0;
        for (const auto& call : sink->Of("event")) n += call["name"] == "ADS_EVENT_LTV";
        return n;
    }

    LoopbackHttpServer server;
    std::map<std::string, std::string> replies;
    engine::Component* host = nullptr;
};

TEST_F(UserValueTest, OrganicInstallsAreNeverReported) {
    Launch();
    EXPECT_TRUE(UserValueManager::Instance()->Listening());
    EventDispatcher::TriggerEvent<EventKey::E_AfCallBack>(std::string(R"({"af_status":"Organic"})"));
    Wait();
    EXPECT_TRUE(UPlayerPrefs::GetBool("UserValueIsOrganic"));
    Launch();
    // This launch is told the install is not organic, but the mark stored by the first launch
    // wins: the manager is not listening and no request goes out.
    EventDispatcher::TriggerEvent<EventKey::E_AfCallBack>(std::string(R"({"af_status":"Non-organic"})"));
    Wait();
    EXPECT_FALSE(UserValueManager::Instance()->Listening());
    EXPECT_TRUE(server.Requests().empty());
}

// The install data goes once the server accepts it, then the login; a login answered with code 3 makes
// the next conversion delivery send the install data again.
TEST_F(UserValueTest, InstallDataThenLoginAndReArming) {
    Settings({{"ServerFunctionUrl", server.Url("/")}, {UserValueManager::CampaignInAdIdSourceSetting, "net_a"}});
    InstalledDaysAgo(0);
    replies["/bq-installationData"] = R"({"code":1})";
    replies["/bq-loginData"] = R"({"code":3,"loginDay":1})";
    Launch();
    EventDispatcher::TriggerEvent<EventKey::E_AfCallBack>(std::string(R"({"af_status":"Non-organic","media_source":"net_a","af_c_id":"c 9","orig_cost":""})"));
    ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() >= 2; }));
    Wait();
    const auto requests = server.Requests();
    EXPECT_EQ(requests[0].target, "/bq-installationData");
    // af_c_id is sent as the campaign id with its space escaped as %20, and the empty orig_cost
    // becomes a cpi of 0.
    EXPECT_EQ(requests[0].body, "deviceId=dev-1&campaignId=c%209&cpi=0&platform=0&os=0");
    EXPECT_EQ(requests[1].target, "/bq-loginData");
    EXPECT_EQ(requests[1].body, "deviceId=dev-1");
    // The accepted install data does not stay marked as sent, because the login's code 3 takes the
    // mark back. The manager therefore keeps listening for the next delivery.
    EXPECT_FALSE(UPlayerPrefs::GetBool("UserValueInstallDataSent"));
    EXPECT_TRUE(UserValueManager::Instance()->Listening());
    replies["/bq-loginData"] = R"({"code":1})";
    EventDispatcher::TriggerEvent<EventKey::E_AfCallBack>(std::string(R"({"af_status":"Non-organic","campaign_id":""})"));
    ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() >= 4; }));
    // An empty campaign_id is sent as the word "unknow"; this spelling is what the server
    // receives.
    EXPECT_EQ(server.Requests()[2].body, "deviceId=dev-1&campaignId=unknow&cpi=0&platform=0&os=0");
    EXPECT_TRUE(UPlayerPrefs::GetBool("UserValueInstallDataSent"));
    EXPECT_FALSE(UserValueManager::Instance()->Listening());
}

// Report days 1, 3, 7 with day 3 reported: day 5 asks nothing, day 7 asks; the count is held to a bound.
TEST_F(UserValueTest, ReportDaysAndEventCounts) {
    // The field asks says whether a report request follows the login, and lastDay is the stored
    // day expected afterwards, starting from 3.
    struct Case {
        int daysAgo;
        std::string reply;
        bool asks;
        size_t events;
        int lastDay;
    };
    // The install day counts as day 1, so 4 days ago is day 5 and 6 days ago is day 7. Code 1
    // moves the stored day to 7 even when the count is 0; code 2 or an unreadable answer leaves it
    // at 3, so day 7 stays open. A count of 100000 is cut to MaxReportCount.
    const Case cases[] = {
        {4, R"({"code":1,"reportCount":2})", false, 0, 3},
        {6, R"({"code":1,"reportCount":2})", true, 2, 7},
        {6, R"({"code":1,"reportCount":0})", true, 0, 7},
        {6, R"({"code":2,"reportCount":2})", true, 0, 3},
        {6, R"({"code":1,"reportCount":100000})", true, UserValueManager::MaxReportCount, 7},
        {6, "not json", true, 0, 3},
    };
    // With the install data marked as sent, a launch goes straight to the login without waiting
    // for a conversion delivery.
    UPlayerPrefs::SetBool("UserValueInstallDataSent", true);
    // The answer names day 5 in all cases, yet the day 7 cases still ask for report data: the day
    // is worked out from the install time and not from this reply.
    replies["/bq-loginData"] = R"({"code":1,"loginDay":5})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysAgo);
        SCOPED_TRACE(c.reply);
        // Put back for each case, because a case that ends with code 1 leaves 7 here and the next
        // would have nothing to ask.
        UPlayerPrefs::SetInt("UserValueLastRequestedReportDay", 3);
        sink->Clear();
        replies["/bq-reportData"] = c.reply;
        // The server keeps the requests of earlier cases, so the counts below are relative to this
        // one.
        const size_t before = server.Requests().size();
        InstalledDaysAgo(c.daysAgo);
        Launch();
        ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() >= before + (c.asks ? 2 : 1); }));
        Wait();
        const auto targets = Targets();
        // The pump only waits for enough requests. After the extra wait the exact count shows that
        // no surplus request followed.
        ASSERT_EQ(targets.size(), before + (c.asks ? 2 : 1));
        EXPECT_EQ(targets.back(), c.asks ? "/bq-reportData" : "/bq-loginData");
        EXPECT_EQ(LtvEvents(), c.events);
        EXPECT_EQ(UPlayerPrefs::GetInt("UserValueLastRequestedReportDay"), c.lastDay);
    }
    // Every configured day reported: nothing more for this install.
    UPlayerPrefs::SetInt("UserValueLastRequestedReportDay", 7);
    const size_t before = server.Requests().size();
    Launch();
    // No configured day lies after 7, which gives -1, and the launch then sends not even a login.
    EXPECT_EQ(UserValueManager::Instance()->NextNeedReportDay(), -1);
    EXPECT_EQ(server.Requests().size(), before);
}

}  // namespace
}  // namespace lexora

namespace lexora {
namespace {

// Works on a real AppsflyerManager component and plays the attribution service by delivering data
// to it directly. The listener collects what the manager raises, in order.
class AttributionTest : public lexora::testing::AnalyticsTest {
protected:
    AttributionTest() {
        manager = engine::GameObject::Create("AppsflyerManager")->AddComponent<AppsflyerManager>();
        Frames(1);
        EventDispatcher::AddEventListener(EventKey::E_AfCallBack,
                                          Callback<std::string>::Make([this](std::string data) { raised.push_back(data); }));
    }
    AppsflyerManager* manager = nullptr;
    std::vector<std::string> raised;
};

TEST_F(AttributionTest, FirstConversionDataIsKeptAndEveryDeliveryRaised) {
    ASSERT_TRUE(platform::AttributionService::Initialized());
    const std::string first = R"({"af_status":"Non-organic","campaign":"spring"})";
    const std::string second = R"({"af_status":"Non-organic","campaign":"summer"})";
    platform::AttributionService::DeliverConversionData(first);
    platform::AttributionService::DeliverConversionData(second);
    // Only the first delivery is stored and the later one does not overwrite it, though both are
    // raised and both are tracked.
    EXPECT_EQ(UPlayerPrefs::GetString("AppsflyerCallBack", ""), first);
    EXPECT_EQ(raised, (std::vector<std::string>{first, second}));
    const auto tracks = sink->Of("track");
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0]["name"], "sendagentattribute");
}

TEST_F(AttributionTest, StartHandsTheUserAndAndroidIdsButNoImeiAndStartUpSeesTheDeepLink) {
    AppsflyerManager::StartAf();
    ASSERT_TRUE(platform::AttributionService::Started());
    EXPECT_EQ(platform::AttributionService::CustomerUserId(), platform::NativeBridge::GetUserId());
    EXPECT_EQ(platform::AttributionService::AndroidId(), platform::NativeBridge::GetAndroidID());
    EXPECT_EQ(platform::AttributionService::Imei(), "");
    // The start-up's wait for a deep link ends once one was found, not when none was.
    EXPECT_FALSE(FeatureGates::Ask(FeatureGate::DeepLinkReceived));
    // A default result does not have the status FOUND, so the gate stays closed.
    platform::AttributionService::DeliverDeepLink({});
    EXPECT_FALSE(FeatureGates::Ask(FeatureGate::DeepLinkReceived));
    platform::DeepLinkResult found;
    found.status = platform::DeepLinkStatus::FOUND;
    found.deepLinkValue = "bingo_event_page";
    platform::AttributionService::DeliverDeepLink(found);
    EXPECT_TRUE(FeatureGates::Ask(FeatureGate::DeepLinkReceived));
}

TEST_F(AttributionTest, DeepLinksStoreTheirDestination) {
    lexora::testing::LogCapture log;
    platform::DeepLinkResult found;
    found.status = platform::DeepLinkStatus::FOUND;
    found.link = "lexora://open/path?token=secret";
    // Mixed case on purpose: the destination is matched without regard to case, but the value is
    // stored exactly as it came.
    found.deepLinkValue = "TiLe_EvEnt_PAGE";
    found.deferred = true;
    platform::AttributionService::DeliverDeepLink(found);
    EXPECT_TRUE(manager->IsReceivedDeepLink);
    EXPECT_EQ(engine::PlayerPrefs::GetString("AppsflyerDeepLinkValue", ""), "TiLe_EvEnt_PAGE");
    EXPECT_EQ(engine::PlayerPrefs::GetString("AppsflyerDeepLinkValueToReport", ""), "event_minigame_tile");
    EXPECT_TRUE(log.Contains("This is a deferred deep link"));
    // The link carries a token in its query, which must not be written to the log.
    EXPECT_FALSE(log.Contains("secret"));
    // A value naming no destination stores only the raw value; not found changes nothing.
    found.deepLinkValue = "shop_page";
    platform::AttributionService::DeliverDeepLink(found);
    platform::AttributionService::DeliverDeepLink({});
    EXPECT_EQ(engine::PlayerPrefs::GetString("AppsflyerDeepLinkValue", ""), "shop_page");
    // The report name of the earlier link stays, so after an unknown value the two preferences can
    // belong to different links.
    EXPECT_EQ(engine::PlayerPrefs::GetString("AppsflyerDeepLinkValueToReport", ""), "event_minigame_tile");
    EXPECT_TRUE(log.Contains("Deep link not found"));
    for (const auto& [value, name] : std::vector<std::pair<std::string, std::string>>{
             {"JAM_LEXORA_EVENT_PAGE", "event_minigame_jam"}, {"bingo_event_page", "event_bingo"},
             {"Tournament_Event_Page", "event_tournament"}, {"none", ""}, {"", ""}})
        EXPECT_EQ(AppsflyerManager::ReportNameOfDeepLink(value), name) << value;
}

}  // namespace
}  // namespace lexora
