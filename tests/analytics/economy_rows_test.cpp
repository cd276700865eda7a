// The rows of the economy: rewards filed item by item, coins spent, and purchases kept in their queue
// until the endpoint has confirmed them, across restarts.
#include <gtest/gtest.h>

#include "analytics/AnalyticsFixture.h"
#include "analytics/BQGetRewardReportData.h"
#include "analytics/PurchaseBQReportManager.h"
#include "ads/AdvertsApi.h"
#include "analytics/TransitCustomEvent.h"
#include "app/core/EventDispatcher.h"
#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/DateTimeFormat.h"
#include "support/HelpersFixture.h"

namespace lexora {
namespace {

using testing::LoopbackHttpServer;

// The newest written row of a table, as written.
std::optional<ReportRow> LastRow(const std::string& table) {
    const auto& texts = BQAnalyReport::WireTexts();
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        std::optional<ReportRow> row = ReportRow::Parse(*it);
        if (row && row->Table() == table) return row;
    }
    return std::nullopt;
}

size_t Written(const std::string& table) {
    size_t n = 0;
    for (const auto& row : BQAnalyReport::Rows()) n += row.table == table;
    return n;
}

class EconomyRowsTest : public testing::AnalyticsTest {
protected:
    std::shared_ptr<testing::FakeConfigDatabase> items = std::make_shared<testing::FakeConfigDatabase>();
    EconomyRowsTest() {
        OpenShippedData();
        // The report rows' sources absent but for what a test scripts.
        shop = testing::InstallFake<testing::ScriptedAbsentShop>();
        festival = testing::InstallFake<testing::ScriptedFestival>();
        mining = testing::InstallFake<testing::ScriptedMining>();
        AccountApi::Install(nullptr);
        AdvertsApi::Install(nullptr);
        // The item types of the items granted here (after the data manager, which installs the real ones).
        items->itemTypes = {{1, 7}, {10010, 1}, {10003, 2}, {10002, 3}, {10011, 4}, {20002, 5}, {10013, 6}, {3101, 9}, {19001, 18}};
        ConfigDatabase::Install(items);
    }
    ~EconomyRowsTest() override { CloseShippedData(); }
    std::shared_ptr<testing::ScriptedAbsentShop> shop;
    std::shared_ptr<testing::ScriptedFestival> festival;
    std::shared_ptr<testing::ScriptedMining> mining;
};

TEST_F(EconomyRowsTest, RewardRecordsFileEachItemByItsType) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> items;
        bool row;
        std::vector<std::pair<const char*, int>> values;  // the other counters are 0
    };
    const Case cases[] = {
        {"medal_only", {{1, 2}}, false, {}},
        {"tile_lives", {{19001, 2}}, true, {}},
        {"limit_hint_minutes_in_seconds", {{20002, 3}}, true, {{"limitItem", 180}}},
        {"second_coin_grant_overwrites", {{10010, 25}, {10010, 40}}, true, {{"getCoin", 40}}},
        {"hints_shuffles_and_bees", {{10002, 1}, {10011, 2}, {10003, 3}, {10013, 4}}, true,
         {{"getHint1", 1}, {"getHInt2", 2}, {"getShuffle", 3}, {"getBeehint", 4}}},
    };
    const char* counters[] = {"getCoin", "getHint1", "getHInt2", "getShuffle", "getBeehint", "getBluecoin", "limitItem",
                              "chipNum", "festivalCoinId", "getFestivalCoin", "leftFestivalCoin", "cardPack", "cardPackNum"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BQAnalyReport::Clear();
        BQGetRewardReportData data(PropFrom::Shop);
        for (auto [id, count] : c.items) data.AddProp(id, count);
        EXPECT_EQ(data.needReport, c.row);
        BQAnalyReport::PutGetreward_new(data);
        std::optional<ReportRow> row = LastRow("getreward_new");
        ASSERT_EQ(row.has_value(), c.row);
        if (!row) continue;
        for (const char* key : counters) {
            int expected = 0;
            for (auto [k, v] : c.values) expected = std::string(k) == key ? v : expected;
            EXPECT_EQ(row->Json().at(key), expected) << key;
        }
        EXPECT_EQ(row->Text("source"), "Shop");
    }

    // The whole row, in its order, for a chip of a head frame in the festival's open window.
    festival->coinId = 29001;
    festival->coinLeft = 12;
    shop->scene = [] { return 1; };
    BQGetRewardReportData chip(PropFrom::HeadFrame, "", "festival-007");
    chip.AddProp(3101, 4);
    chip.buyItem = "coins_1";
    BQAnalyReport::PutGetreward_new(chip);
    std::optional<ReportRow> row = LastRow("getreward_new");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Keys(),
              (std::vector<std::string>{"table",       "userid",      "userIDGroup",   "version",         "levelNum",   "sceneName",
                                        "userType",    "getCoin",     "getHint1",      "getHInt2",        "getShuffle", "getBeehint",
                                        "getBluecoin", "source",      "buyItem",       "money",           "payType",    "limitItem",
                                        "leftLimitItem", "leftCoin",  "leftShuffle",   "leftHint1",       "leftHint2",  "leftBeehint",
                                        "leftBluecoin", "frameId",    "chipId",        "chipNum",         "themeId",    "masterid",
                                        "festivalCoinId", "getFestivalCoin", "leftFestivalCoin", "cardPack", "cardPackNum"}));
    EXPECT_EQ(row->Text("sceneName"), "festival-007");
    EXPECT_EQ(row->Text("chipId"), "3101");
    EXPECT_EQ(row->Json().at("chipNum"), 4);
    EXPECT_EQ(row->Text("buyItem"), "coins_1");
    EXPECT_EQ(row->Json().at("festivalCoinId"), 29001);
    EXPECT_EQ(row->Json().at("leftFestivalCoin"), 12);
    EXPECT_EQ(row->Json().at("leftCoin"), DataManager::Player->GetPropCount(kCoinItemId));
    // Without a scene of its own the record takes the current one.
    BQGetRewardReportData coins(PropFrom::Shop);
    coins.AddProp(kCoinItemId, 5);
    BQAnalyReport::PutGetreward_new(coins);
    EXPECT_EQ(LastRow("getreward_new")->Text("sceneName"), "normal");

    // The mining source names the activity and the board's stage; a custom source replaces the name.
    mining->activityId = 3;
    mining->stage = 5;
    EXPECT_EQ(BQGetRewardReportData(PropFrom::Mining).source, "Mining-003-005");
    EXPECT_EQ(BQGetRewardReportData(PropFrom::BingoTask, "Festival-Task-4").source, "Festival-Task-4");
}

TEST_F(EconomyRowsTest, CoinConsumeRowsTakeTheCurrentSceneWhenGivenNone) {
    shop->scene = [] { return 2; };
    BQAnalyReport::PutCoinConsumeNew("Wheel", 30);
    std::optional<ReportRow> row = LastRow("CoinConsumeNew");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Keys(), (std::vector<std::string>{"table", "userid", "userIDGroup", "version", "levelNum", "sceneName", "userType",
                                                     "coinItem", "leftCoin", "spendCoin", "masterid"}));
    EXPECT_EQ(row->Text("sceneName"), "daily");
    EXPECT_EQ(row->Text("coinItem"), "Wheel");
    EXPECT_EQ(row->Json().at("spendCoin"), 30);
    BQAnalyReport::PutCoinConsumeNew("FestivalCoin_29001", 100, "festival-007");
    EXPECT_EQ(LastRow("CoinConsumeNew")->Text("sceneName"), "festival-007");
    // With a level number: that level, in the current scene.
    BQAnalyReport::PutCoinConsumeNew("Tile_PlayOn", 200, 17);
    EXPECT_EQ(LastRow("CoinConsumeNew")->Json().at("levelNum"), 17);
    EXPECT_EQ(LastRow("CoinConsumeNew")->Text("sceneName"), "daily");
}

class PurchaseQueueTest : public EconomyRowsTest {
protected:
    const engine::DateTime created{2026, 3, 10, 8, 15, 30, 250, engine::DateTimeKind::Utc};
    const engine::DateTime previous{2026, 3, 1, 20, 0, 0, 0, engine::DateTimeKind::Utc};

    PurchaseBQReportManager* Queue() { return PurchaseBQReportManager::Instance(); }
    size_t Waiting() {
        const auto& cache = Queue()->PurchaseBQReportArchiveCacheData();
        return cache ? cache->taskList.size() : 0;
    }
    // What the shop does once a purchase has completed: queue the row, post it, and take it out of the
    // queue once the endpoint has it.
    void Purchase(const std::string& orderId, engine::DateTime when) {
        Queue()->AddData("coins_1", "1.99", 500, 1, 2, 0, previous, "google", orderId, when, "shop", 1200, 3, 4, 5, 1,
                         PurchaseBQState::E_NotReport, "");
        BQAnalyReport::PutUserBuyNew("coins_1", "1.99", 500, 1, 2, 0, previous, "google", orderId, when, "shop", 1200, 3, 4, 5, 1,
                                     [this, orderId, when](bool, const ReportRow& row) {
                                         if (row.Has("order")) Queue()->ConsumePurchaseReport(orderId, when);
                                     },
                                     "");
    }
    // A new run over the same data folder.
    void NewRun() {
        DataManager::Instance()->CloseDb();
        Restart();
        Registrations::ResetPlayState();
        DataManager::Instance()->Init();
        ConfigDatabase::Install(items);
    }
};

TEST_F(PurchaseQueueTest, OfflinePurchaseWaitsInThePreferenceAndTheNextStartDeliversIt) {
    shop->payTimes = [] { return 3; };
    shop->lastPayTime = [this] { return std::optional<engine::DateTime>(previous.AddDays(4.5)); };
    UseHost("http://127.0.0.1:1/");
    Purchase("GPA.1", created);
    ASSERT_TRUE(PumpUntil([] { return TransitCustomEvent::CurrentInstance() && TransitCustomEvent::CurrentInstance()->PendingCount() == 1; }));
    EXPECT_EQ(Waiting(), 1u);
    const std::string stored = UPlayerPrefs::GetString(PurchaseBQReportManager::PrefsKey);
    EXPECT_NE(stored.find("\"orderId\":\"GPA.1\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"orderCreateTime\":\"2026-03-10T08:15:30.2500000\""), std::string::npos) << stored;

    // The row: balances before and after the grant, the days between the payments.
    std::optional<ReportRow> row = LastRow("UserBuyNew");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Keys(),
              (std::vector<std::string>{"table",        "userid",       "userIDGroup", "levelNum",       "sceneName",    "buyLevel",
                                        "buyItem",      "version",      "userFirstType", "userType",     "money",        "leftCoin",
                                        "leftHint1",    "leftShuffle",  "buyLeftCoin", "buyLeftHint1",   "buyLeftShuffle", "installDays",
                                        "payDay",       "payTimes",     "payType",     "order",          "orderType",    "orderCreateTime",
                                        "leftHint2",    "buyleftHint2", "buyFrom",     "fold",           "masterid"}));
    EXPECT_EQ(row->Json().at("leftCoin"), 700);
    EXPECT_EQ(row->Json().at("buyLeftCoin"), 1200);
    EXPECT_EQ(row->Json().at("leftHint1"), 2);
    EXPECT_EQ(row->Json().at("leftShuffle"), 3);
    EXPECT_EQ(row->Json().at("leftHint2"), 4);
    EXPECT_EQ(row->Json().at("payDay"), 4);
    EXPECT_EQ(row->Json().at("payTimes"), 3);
    EXPECT_EQ(row->Json().at("fold"), 0);
    EXPECT_EQ(row->Text("orderCreateTime"), "2026-03-10 08:15:30");
    EXPECT_EQ(row->Text("userFirstType"), "campaign");

    // The next start, with the endpoint up: the queue posts its row once and empties.
    NewRun();
    LoopbackHttpServer server({{200, ""}, {200, ""}});
    UseHost(server.Url("/"));
    TransitCustomEvent::Instance()->Init();
    EXPECT_EQ(TransitCustomEvent::Instance()->PendingCount(), 0u);  // the relay left it to the queue
    Queue()->Init();
    EXPECT_EQ(Waiting(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return Waiting() == 0; }));
    Frames(20, 0.1f);
    Settle();
    ASSERT_EQ(server.Answered(), 1);
    EXPECT_EQ(ReportRow::Parse(RowOf(server.Requests()[0]))->Text("order"), "GPA.1");
    EXPECT_EQ(UPlayerPrefs::GetString(PurchaseBQReportManager::PrefsKey), R"({"taskList":[]})");

    // And the start after that has nothing to send.
    NewRun();
    UseHost(server.Url("/"));
    Queue()->Init();
    EXPECT_EQ(Waiting(), 0u);
}

TEST_F(PurchaseQueueTest, OneConfirmationRemovesEveryCellOfItsOrderAndTime) {
    UseHost("http://127.0.0.1:1/");
    for (const auto& [order, when] : {std::pair{"A", created}, std::pair{"A", created}, std::pair{"A", created.AddSeconds(1)},
                                      std::pair{"B", created}}) {
        Queue()->AddData("coins_1", "1.99", 500, 0, 0, 0, previous, "google", order, when, "shop", 1200, 0, 0, 0, 1,
                         PurchaseBQState::E_NotReport, "");
    }
    Queue()->ConsumePurchaseReport("A", created);
    std::vector<std::pair<std::string, engine::DateTime>> left;
    for (const PurchaseInfoCell& c : Queue()->PurchaseBQReportArchiveCacheData()->taskList) left.emplace_back(c.orderId, c.orderCreateTime);
    EXPECT_EQ(left, (std::vector<std::pair<std::string, engine::DateTime>>{{"A", created.AddSeconds(1)}, {"B", created}}));
    // The preference holds the same.
    NewRun();
    Queue()->ConsumePurchaseReport("none", created);
    EXPECT_EQ(Waiting(), 2u);
}

TEST_F(PurchaseQueueTest, APurchaseBeforeTheQueueIsLoadedKeepsTheStoredRowsAndUnreadableCellsAreGivenUpAlone) {
    UseHost("http://127.0.0.1:1/");
    Purchase("GPA.1", created);
    NewRun();
    // The start-up task has not run yet when the next purchase completes.
    Purchase("GPA.2", created);
    EXPECT_EQ(Waiting(), 2u);

    // A cell that cannot be read is given up with a line; the others stay.
    nlohmann::json stored = nlohmann::json::parse(UPlayerPrefs::GetString(PurchaseBQReportManager::PrefsKey));
    stored["taskList"][0]["orderCreateTime"] = "yesterday";
    UPlayerPrefs::SetString(PurchaseBQReportManager::PrefsKey, stored.dump());
    NewRun();
    testing::LogCapture log;
    Queue()->Init();
    EXPECT_EQ(Waiting(), 1u);
    EXPECT_EQ(Queue()->PurchaseBQReportArchiveCacheData()->taskList[0].orderId, "GPA.2");
    EXPECT_EQ(log.Count("1 stored purchase rows are not readable and are given up"), 1u);
    // What was given up is gone from the preference too.
    EXPECT_EQ(nlohmann::json::parse(UPlayerPrefs::GetString(PurchaseBQReportManager::PrefsKey))["taskList"].size(), 1u);
    // So is a cell with a number that is no int (a real out of range was converted, undefined; found by
    // fuzz/relay_pending).
    const nlohmann::ordered_json good = Queue()->PurchaseBQReportArchiveCacheData()->taskList[0];
    for (const nlohmann::ordered_json& odd : {nlohmann::ordered_json(1e300), nlohmann::ordered_json(2.5),
                                              nlohmann::ordered_json(4294967296LL)}) {
        nlohmann::ordered_json cells = {good, good};
        cells[1]["addGoldNum"] = odd;
        UPlayerPrefs::SetString(PurchaseBQReportManager::PrefsKey, nlohmann::ordered_json{{"taskList", cells}}.dump());
        NewRun();
        Queue()->Init();
        EXPECT_EQ(Waiting(), 1u) << odd.dump();
    }
    // Cells in another state stay without being sent.
    NewRun();
    Queue()->AddData("coins_1", "1.99", 0, 0, 0, 0, previous, "google", "GPA.3", created, "shop", 0, 0, 0, 0, 1,
                     PurchaseBQState::E_HasReported, "");
    NewRun();
    BQAnalyReport::Clear();
    Queue()->Init();
    EXPECT_EQ(Written("UserBuyNew"), 1u);
    EXPECT_EQ(Waiting(), 2u);
}

// The queue is bounded (setting "PurchaseReportMaxRows"): a stored queue far over it (or one whose rows
// cannot be read) is cut to the newest rows with one line per kind of loss and rewritten at once; a
// value that cannot be read at all is cleared rather than read again at every start.
TEST_F(PurchaseQueueTest, TheQueueIsBoundedAndWhatIsGivenUpIsCleared) {
    UseHost("http://127.0.0.1:1/");
    Purchase("GPA.0", created);
    nlohmann::json stored = nlohmann::json::parse(UPlayerPrefs::GetString(PurchaseBQReportManager::PrefsKey));
    const nlohmann::json cell = stored["taskList"][0];
    stored["taskList"] = nlohmann::json::array();
    for (int i = 0; i < 5000; ++i) {
        nlohmann::json c = cell;
        c["orderId"] = "GPA." + std::to_string(i);
        c["purchaseBQState"] = static_cast<int>(PurchaseBQState::E_HasReported);
        stored["taskList"].push_back(c);
    }
    for (int i = 0; i < 3000; ++i) stored["taskList"].push_back({{"orderId", i}});
    UPlayerPrefs::SetString(PurchaseBQReportManager::PrefsKey, stored.dump());
    NewRun();
    testing::LogCapture log;
    Queue()->Init();
    EXPECT_EQ(Waiting(), 200u);
    EXPECT_EQ(Queue()->PurchaseBQReportArchiveCacheData()->taskList.front().orderId, "GPA.4800");
    EXPECT_EQ(log.Count("PurchaseBQReportManager"), 2u);
    EXPECT_TRUE(log.Contains("3000 stored purchase rows are not readable and are given up"));
    EXPECT_TRUE(log.Contains("the queue of purchase rows is full (200); gave up the 4800 oldest"));
    EXPECT_EQ(nlohmann::json::parse(UPlayerPrefs::GetString(PurchaseBQReportManager::PrefsKey))["taskList"].size(), 200u);
    // A new purchase past the bound gives up the oldest row.
    Queue()->AddData("coins_1", "1.99", 0, 0, 0, 0, previous, "google", "GPA.new", created, "shop", 0, 0, 0, 0, 1,
                     PurchaseBQState::E_HasReported, "");
    EXPECT_EQ(Waiting(), 200u);
    EXPECT_EQ(Queue()->PurchaseBQReportArchiveCacheData()->taskList.back().orderId, "GPA.new");
    EXPECT_TRUE(log.Contains("gave up the 1 oldest"));

    // A value that is no queue at all is given up once and cleared.
    UPlayerPrefs::SetString(PurchaseBQReportManager::PrefsKey, std::string(100000, '{'));
    NewRun();
    Queue()->Init();
    EXPECT_FALSE(UPlayerPrefs::HasKey(PurchaseBQReportManager::PrefsKey));
    NewRun();
    testing::LogCapture next;
    Queue()->Init();
    EXPECT_EQ(next.Count("PurchaseBQReportManager"), 0u);
}

TEST(PurchaseTimeTest, StoredTimesReadBackToTheTick) {
    const engine::DateTime t(engine::DateTime(2026, 12, 31, 23, 59, 59, 999).Ticks() + 1234);
    EXPECT_EQ(ParsePurchaseTime(PurchaseTimeText(t)), t);
    EXPECT_EQ(ParsePurchaseTime("2026-03-10T08:15:30"), engine::DateTime(2026, 3, 10, 8, 15, 30, 0));
    EXPECT_FALSE(ParsePurchaseTime("2026-03-10 08:15"));
    EXPECT_EQ(BQAnalyReport::PayDays(engine::DateTime(2026, 3, 1, 0, 0, 0, 0), std::nullopt, engine::DateTime(2026, 3, 3, 23, 0, 0, 0)), 2);
}

}  // namespace
}  // namespace lexora
