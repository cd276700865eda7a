// What a purchase tells analytics: the reward row with the product, the purchase row kept in the
// purchase queue until the report endpoint has it, the purchase events and the first-purchase point, all
// through the real analytics against a report endpoint on loopback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "analytics/BQAnalyReport.h"
#include "analytics/PurchaseBQReportManager.h"
#include "analytics/StatisticsUtils.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/FixedSettings.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/driver/ScriptDriver.h"
#include "platform/AnalyticsSink.h"
#include "shop/ShopFixture.h"
#include "support/LoopbackHttpServer.h"
#include "shop/ShopApi.h"

namespace lexora::testing {
namespace {

// Buys products through the shop fixture and checks what reaches three places: the report rows
// BQAnalyReport wrote, the calls a recording sink caught, and the queue PurchaseBQReportManager
// keeps. The fixture puts its own sink and settings file in place before a test body runs, and
// tests that need an endpoint name it with UseHost before StartShop. Rows add up over a test while
// the sink can be cleared, so tests read the newest row or compare counts taken before and after.
// Posts finish on other threads, so queue checks come after Settle.
class PurchaseReportsTest : public ShopTest {
protected:
    // The variable has to name the file before UseHost runs, since that ends in a reload of the
    // settings. An empty host gives each test a start with no report host set.
    PurchaseReportsTest() {
        settingsPath_ = dir_.Str() + "/report-settings.json";
        setenv(FixedSettings::EnvironmentVariable, settingsPath_.c_str(), 1);
        UseHost("");
        sink = std::make_shared<platform::RecordingAnalyticsSink>();
        platform::AnalyticsSink::Install(sink);
    }
    // This body runs before the ShopTest part is torn down, so the recording sink is already
    // uninstalled by then.
    ~PurchaseReportsTest() override {
        platform::AnalyticsSink::Install(nullptr);
        unsetenv(FixedSettings::EnvironmentVariable);
    }
    // An empty host leaves the key out of the file altogether instead of storing an empty text.
    void UseHost(const std::string& host) {
        nlohmann::json settings = nlohmann::json::object();
        if (!host.empty()) settings[BQAnalyReport::HostSetting] = host;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Reload.
        std::ofstream(settingsPath_) << settings.dump();
        FixedSettings::Reload();
    }
    // Runs frames until the posts handed to other threads have come back and been handled.
    void Settle() {
        std::ostringstream out, err;
        engine::ScriptDriver driver(Eng(), out, err);
        EXPECT_TRUE(driver.Execute("settle 20", 1)) << err.str();
    }
    // Searches from the back, so after two purchases it gives the second one's row. Texts that
    // don't parse are skipped, and no match gives nullopt.
    static std::optional<ReportRow> LastRow(const std::string& table) {
        const auto& texts = BQAnalyReport::WireTexts();
        for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
            std::optional<ReportRow> row = ReportRow::Parse(*it);
            if (row && row->Table() == table) return row;
        }
        return std::nullopt;
    }
    // Counts over the whole test so far; a single purchase is judged by the difference between two
    // calls.
    static size_t Written(const std::string& table) {
        size_t n = 0;
        for (const auto& row : BQAnalyReport::Rows()) n += row.table == table;
        return n;
    }
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& call : sink->Of("event")) out.push_back(call["name"]);
        return out;
    }
    // A cache that is null counts as an empty queue, so 0 alone does not prove that a row was ever
    // queued.
    size_t Queued() {
        const auto& cache = PurchaseBQReportManager::Instance()->PurchaseBQReportArchiveCacheData();
        return cache ? cache->taskList.size() : 0;
    }

    std::shared_ptr<platform::RecordingAnalyticsSink> sink;

private:
    std::string settingsPath_;
};

TEST_F(PurchaseReportsTest, ACoinPackWritesItsRowsQueuesThePurchaseUntilDeliveredAndMarksTheFirstPayment) {
    LoopbackHttpServer server;
    server.SetHandler([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply{200, ""}; });
    UseHost(server.Url("/"));
    StartShop();
    // This value comes back as the purchase row's buyFrom.
    ShopManager::Instance()->buyAddress = BuyAddress::BuyHint;
    const int before = Coins();
    Buy(kCoinPack);
    ASSERT_EQ(Coins(), before + 1200);

    std::optional<ReportRow> reward = LastRow("getreward_new");
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Text("source"), "Shop");
    EXPECT_EQ(reward->Text("buyItem"), kCoinPack);
    EXPECT_EQ(reward->Text("money"), "4.99");
    EXPECT_EQ(reward->Text("payType"), "4");
    EXPECT_EQ(reward->Json().at("getCoin"), 1200);

    std::optional<ReportRow> buy = LastRow("UserBuyNew");
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->Text("buyItem"), kCoinPack);
    EXPECT_EQ(buy->Text("money"), "4.99");
    EXPECT_EQ(buy->Text("payType"), "4");
    // The row holds both balances: leftCoin ahead of the grant and buyLeftCoin after it, 1200
    // apart.
    EXPECT_EQ(buy->Json().at("leftCoin"), before);
    EXPECT_EQ(buy->Json().at("buyLeftCoin"), before + 1200);
    EXPECT_EQ(buy->Json().at("payTimes"), 1);
    EXPECT_EQ(buy->Json().at("payDay"), 0);  // no payment before this one
    EXPECT_EQ(buy->Json().at("orderType"), 1);
    EXPECT_EQ(buy->Json().at("fold"), 1);
    EXPECT_EQ(buy->Text("buyFrom"), "BuyHint");
    EXPECT_EQ(buy->Text("orderCreateTime"), "2026-03-02 10:00:00");
    EXPECT_FALSE(buy->Text("order").empty());

    // Queued before the post, gone once the endpoint has the row.
    Settle();
    // The wait ends as soon as the queue is empty. The limit of 200 rounds turns a row that is
    // never delivered into a failure below instead of an endless loop.
    for (int i = 0; i < 200 && Queued() != 0; ++i) {
        Frames(1, 0.1f);
        Settle();
    }
    EXPECT_EQ(Queued(), 0u);
    // The saved copy must be emptied as well as the one in memory; it stays as an empty list and
    // the key is not removed.
    EXPECT_EQ(UPlayerPrefs::GetString(PurchaseBQReportManager::PrefsKey), R"({"taskList":[]})");

    // The order counts, as the checks below pick events by index: 0 is buyiap, 1 is first_pay, 2
    // is pay.
    EXPECT_EQ(Events(), (std::vector<std::string>{"buyiap", "first_pay", "pay", "gh_payItem_first"}));
    const auto events = sink->Of("event");
    EXPECT_EQ(events[0]["params"]["buyItem"], kCoinPack);
    EXPECT_EQ(events[0]["params"]["money"], "4.99");
    // Unlike leftCoin in the purchase row, the event's leftCoin is the balance after the grant.
    EXPECT_EQ(events[0]["params"]["leftCoin"], std::to_string(before + 1200));
    EXPECT_EQ(events[0]["params"]["payTimes"], "1");
    EXPECT_TRUE(events[1]["params"].contains("installday"));
    EXPECT_FALSE(events[1]["params"].contains("payTimes"));
    EXPECT_EQ(events[2]["mask"], StatisticsUtils::kMaskWordServer);
    EXPECT_EQ(events[2]["params"]["sku"], kCoinPack);
    EXPECT_EQ(events[2]["params"]["amount"], "4.99");
    ASSERT_EQ(sink->Of("track").size(), 1u);  // the revenue
    // The revenue is in cents: 4.99 becomes 499.
    EXPECT_EQ(sink->Of("track")[0]["properties"]["usdprice"], 499);

    // A second purchase a day later: its own rows, no first-purchase events.
    Advance(24 * 3600);
    // Only the sink is emptied, so Events() below lists the second purchase alone, while the
    // earlier rows remain and LastRow has to find the newest.
    sink->Clear();
    Buy("com.lexora.bundle_small");
    buy = LastRow("UserBuyNew");
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->Text("buyItem"), "com.lexora.bundle_small");
    EXPECT_EQ(buy->Text("payType"), "3");
    EXPECT_EQ(buy->Json().at("payTimes"), 2);
    // 24 * 3600 seconds after the only earlier payment gives 1, where the first purchase gave 0.
    EXPECT_EQ(buy->Json().at("payDay"), 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"buyiap", "pay"}));
}

TEST_F(PurchaseReportsTest, APurchaseCountsForTheNewPlayersMilestones) {
    StartShop();
    Player().CurrentLevel = 40010;
    StatisticsUtils::Instance()->userTag = 292;  // a player tagged at the first level
    Buy(kCoinPack);
    // The second buy raises the purchase count to 2 but must not repeat either milestone.
    Buy(kCoinPack);
    const auto record = StatisticsUtils::Instance()->GetUserEventData(UserEventType::Purchase);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->purchaseTimes, 2);
    // Two payments of 4.99 make 9.98; the tolerance allows for floating-point rounding in the sum.
    EXPECT_NEAR(record->total, 9.98, 1e-4);
    std::vector<std::string> milestones;
    // Other events of the same purchases go out under other masks, so only those with the Firebase
    // mask are gathered.
    for (const auto& call : sink->Of("event"))
        if (call["mask"] == StatisticsUtils::kMaskFirebase) milestones.push_back(call["name"]);
    // The first purchase before level 51, and a common pack before level 23 (once).
    EXPECT_EQ(milestones, (std::vector<std::string>{"ads_paymentAll_untilLevel51", "ads_paymentNormal_untilLevel23"}));
}

TEST_F(PurchaseReportsTest, APurchaseWhileTheEndpointIsDownStaysQueuedWithItsValues) {
    // Nothing is expected to listen on this loopback port, so the post fails.
    UseHost("http://127.0.0.1:1/");
    StartShop();
    Buy(kCoinPack);
    // Lets the failed post be handled first; without this the row could be queued merely because
    // its post was still under way.
    Settle();
    ASSERT_EQ(Queued(), 1u);
    const PurchaseInfoCell& cell = PurchaseBQReportManager::Instance()->PurchaseBQReportArchiveCacheData()->taskList[0];
    EXPECT_EQ(cell.productId, kCoinPack);
    EXPECT_EQ(cell.price, "4.99");
    EXPECT_EQ(cell.addGoldNum, 1200);
    EXPECT_EQ(cell.payType, "4");
    EXPECT_EQ(cell.purchaseBQState, PurchaseBQState::E_NotReport);
    // The order id ties the queued cell to the row that was written, and the next check finds the
    // same id in the saved text.
    EXPECT_EQ(cell.orderId, LastRow("UserBuyNew")->Text("order"));
    EXPECT_NE(UPlayerPrefs::GetString(PurchaseBQReportManager::PrefsKey).find(cell.orderId), std::string::npos);
}

TEST_F(PurchaseReportsTest, RowsPerKindOfPurchase) {
    // The id is padded to three digits in the scene name: 7 gives festival-007.
    festival->festivalId = [] { return 7; };
    StartShop();
    const std::string removeAds = ShopManager::RemoveADProductID;

    // The bingo shop's pack: the festival's source and scene.
    Buy("com.lexora.bingo_pack");
    EXPECT_EQ(LastRow("getreward_new")->Text("source"), "Festival-BingoShop");
    EXPECT_EQ(LastRow("getreward_new")->Text("sceneName"), "festival-007");
    EXPECT_EQ(LastRow("UserBuyNew")->Text("sceneName"), "festival-007");
    EXPECT_EQ(LastRow("UserBuyNew")->Text("payType"), "11");

    // Remove-ads bought from a page is reported; delivered alone on a new device (an old payment
    // restored) it is not.
    Buy(removeAds);
    EXPECT_EQ(LastRow("UserBuyNew")->Text("buyItem"), removeAds);
    // Taken after the page purchase, so that equal counts later mean the delivery added no row.
    const size_t rewards = Written("getreward_new");
    const size_t buys = Written("UserBuyNew");
    // Adding the negative of the count brings the item to zero, so the delivery below meets a
    // player who does not own it.
    Player().AddProp(10024, -Player().GetPropCount(10024));
    sink->Clear();
    store->DeliverUnrequested(removeAds);
    Frames(1);
    // Shows that the item did arrive, so the unchanged counts mean a grant without a report, not a
    // missing grant.
    ASSERT_TRUE(CommonMethod::HaveRemoveAdsProp());
    EXPECT_EQ(Written("getreward_new"), rewards);
    EXPECT_EQ(Written("UserBuyNew"), buys);
    EXPECT_EQ(Events(), std::vector<std::string>{});

    // A purchase that is not granted writes only its error, with the player's id and the version.
    store->forgeKey = "not-the-key";
    Buy(kCoinPack);
    EXPECT_EQ(Written("UserBuyNew"), buys);
    std::optional<ReportRow> error = LastRow("UserBuyError");
    ASSERT_TRUE(error);
    // Compares the full key list in order, so an added, missing or moved column fails here.
    EXPECT_EQ(error->Keys(), (std::vector<std::string>{"table", "userid", "version", "buyItem", "errorType"}));
    EXPECT_EQ(error->Json().at("errorType"), 11);
}

TEST_F(PurchaseReportsTest, TheRewardRowCarriesTheFestivalTokensHeldAtThePurchase) {
    // The tokens held are set apart from the coins bought: 31 and 12 must reach their own columns
    // while getCoin stays 1200.
    festival->coinId = 31;
    festival->coinLeft = 12;
    StartShop();
    Buy(kCoinPack);
    std::optional<ReportRow> reward = LastRow("getreward_new");
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Json().at("festivalCoinId"), 31);
    EXPECT_EQ(reward->Json().at("leftFestivalCoin"), 12);
    EXPECT_EQ(reward->Json().at("getCoin"), 1200);
}

TEST_F(PurchaseReportsTest, TheRowsNameTheShopsScene) {
    // Before the shop exists: its first scene, a main level.
    EXPECT_EQ(BQAnalyReport::VALUE_SCENE_NAME(), "normal");
    ASSERT_TRUE(ShopApi::Installed());
    // Scene 1 comes last, after other scenes were set, so its "normal" must come from SetScene and
    // not from the starting value.
    for (const auto& [scene, name] : std::vector<std::pair<int, std::string>>{{2, "daily"}, {3, "master"}, {0, "login"}, {1, "normal"}}) {
        ShopApi::Current().SetScene(scene);
        EXPECT_EQ(BQAnalyReport::VALUE_SCENE_NAME(), name) << scene;
    }
}

}  // namespace
}  // namespace lexora::testing
