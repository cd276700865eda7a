// The rows about the player, the install and the account, and the page-show row: their keys in order,
// their value kinds, the attribution mapping and when the first-launch rows are written at all.
#include <gtest/gtest.h>

#include "analytics/AnalyticsFixture.h"
#include "analytics/AppsflyerManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "app/core/SingletonPool.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Clock.h"
#include "engine/DateTimeFormat.h"
#include "engine/GameObject.h"
#include "platform/AttributionService.h"

namespace lexora {
namespace {

// Calls the row writers of BQAnalyReport, directly or through the report sink and the attribution
// service, and checks what comes out as text on the wire. The rows pile up in one static list, so
// a test clears it before a phase whose rows it wants to count or index from zero. What a row
// holds comes from stored preferences and archive values as well as from arguments, so those are
// set before the writer is called. The helpers parse the whole list again on each call.
class PlayerRowsTest : public testing::AnalyticsTest {
protected:
    PlayerRowsTest() { OpenShippedData(); }
    ~PlayerRowsTest() override { CloseShippedData(); }
    // The rows written, as parsed JSON in the order they went.
    static std::vector<nlohmann::ordered_json> Written() {
        // ordered_json keeps keys in the order they were written; the plain json type sorts them
        // by name, and the key-order checks in these tests would then prove nothing.
        std::vector<nlohmann::ordered_json> out;
        for (const std::string& text : BQAnalyReport::WireTexts()) out.push_back(nlohmann::ordered_json::parse(text));
        return out;
    }
    static std::vector<std::string> Keys(const nlohmann::ordered_json& row) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : row.items()) keys.push_back(key);
        return keys;
    }
    static std::vector<std::string> Tables() {
        std::vector<std::string> tables;
        // The table value is converted to std::string here, so a row whose table is not text
        // throws and fails the test.
        for (const auto& row : Written()) tables.push_back(row["table"]);
        return tables;
    }
};

// The campaign id falls back to the campaign name when it is empty or absent, and the channel type
// is 1 for the status Non-organic and 0 for Organic or no status at all. The second case shows
// both: no campaign_id gives "spring", and Non-organic gives 1.
TEST_F(PlayerRowsTest, BaseDataMapsTheAttributionRecord) {
    struct Case {
        const char* conversion;
        const char* campaignId;
        int channelType;
    } cases[] = {
        {R"({"af_status":"Non-organic","campaign_id":"","campaign":"spring","media_source":"net","af_channel":"ch"})", "spring", 1},
        {R"({"af_status":"Non-organic","campaign":"spring"})", "spring", 1},
        {R"({"af_status":"Organic","campaign_id":"c-7","campaign":"spring"})", "c-7", 0},
        {R"({"campaign_id":"c-8"})", "c-8", 0},
    };
    for (const Case& c : cases) {
        // Without this the rows of earlier cases would stay in the list, and the check for exactly
        // one row would fail from the second case on.
        BQAnalyReport::Clear();
        // The record is read from this preference, so it has to be stored before PutBaseData runs.
        UPlayerPrefs::SetString("AppsflyerCallBack", c.conversion);
        BQAnalyReport::PutBaseData();
        const auto rows = Written();
        // An assertion that stops the test, because the next lines index the first row.
        ASSERT_EQ(rows.size(), 1u) << c.conversion;
        EXPECT_EQ(rows[0]["CampaignId"], c.campaignId) << c.conversion;
        EXPECT_EQ(rows[0]["ChannelType"], c.channelType) << c.conversion;
    }
    // The list is cleared only at the start of a pass, so the row of the last case is still there
    // to be looked at in full.
    const auto row = Written()[0];
    EXPECT_EQ(Keys(row), (std::vector<std::string>{"table", "userid", "userIDGroup", "appid", "region", "firstVersion", "phoneModel",
                                                   "systemLanguage", "installTime", "InstallationChannel", "ChannelType",
                                                   "CampaignId", "Channel", "af_c_id", "af_ad_id", "ad_id", "FCMtoken", "event_id"}));
    // Compared to the second, so the clock has to read the same second here as when the last row
    // was written.
    EXPECT_EQ(row["installTime"], engine::DateTimeFormat::Format(engine::Clock::UtcNow(), "yyyy-MM-dd HH:mm:ss"));
    // The push token is not sent, only whether there is one.
    EXPECT_EQ(row["FCMtoken"], "0");
    // The key is sent with an empty text, not left out.
    EXPECT_EQ(row["event_id"], "");
}

// Three deliveries go through the same manager, and only the stored preferences differ in a way
// that matters: an unreadable record, no record, and the flag of the test row. Together they show
// which of the two first-launch rows depends on what.
TEST_F(PlayerRowsTest, FirstLaunchRowsOnConversionDataAndNeverAfterTheTestRow) {
    // The component has to exist before the first delivery, since the test never calls it directly
    // and only sees its effect in the rows.
    auto* manager = engine::GameObject::Create("AppsflyerManager")->AddComponent<AppsflyerManager>();
    Frames(1);
    ASSERT_TRUE(manager);
    // A stored text that is no record: only the starting balances.
    UPlayerPrefs::SetString("AppsflyerCallBack", "not json");
    // The delivered text is a valid record, yet no BaseData row follows: the unreadable text
    // already stored decides. The balances do not depend on the record and go out all the same.
    platform::AttributionService::DeliverConversionData(R"({"af_status":"Organic"})");
    EXPECT_EQ(Tables(), (std::vector<std::string>{"InitialValue"}));
    EXPECT_EQ(Keys(Written()[0]), (std::vector<std::string>{"table", "userid", "userIDGroup", "userType", "leftCoin", "leftHint1",
                                                            "leftShuffle", "leftHint2", "version"}));
    EXPECT_TRUE(Written()[0]["leftCoin"].is_number_integer());

    // A first delivery: both rows.
    BQAnalyReport::Clear();
    // With the key gone the next delivery counts as the first one, and its record is good enough
    // for the BaseData row.
    UPlayerPrefs::DeleteKey("AppsflyerCallBack");
    platform::AttributionService::DeliverConversionData(R"({"af_status":"Non-organic","campaign":"spring"})");
    EXPECT_EQ(Tables(), (std::vector<std::string>{"BaseData", "InitialValue"}));

    // After the installation's first pause wrote its test row, neither.
    BQAnalyReport::Clear();
    // This flag alone holds back both rows, even though the delivery brings a readable record with
    // another campaign.
    UPlayerPrefs::SetBool("BQOnlyOne", true);
    platform::AttributionService::DeliverConversionData(R"({"af_status":"Non-organic","campaign":"summer"})");
    EXPECT_TRUE(Tables().empty());
}

// Name, email and birthday are stored and must come out as "1"; gender and link are left unset and
// must come out as "0". The flags are texts, not numbers.
TEST_F(PlayerRowsTest, AccountRowSaysWhichPersonalFieldsExistNeverTheirValues) {
    DataManager* data = DataManager::Instance();
    data->SetString("FbName", "Bea Example");
    data->SetString("FbEmail", "bea@example.com");
    data->SetString("FbBirthday", "01/02/1990");
    data->SetString("FbInstallType", "organic");
    BQAnalyReport::PutFbBaseData();
    const auto row = Written().at(0);
    EXPECT_EQ(Keys(row), (std::vector<std::string>{"table", "userid", "userIDGroup", "id", "name", "gender", "age_range", "birthday",
                                                   "email", "install_type", "link"}));
    EXPECT_EQ(row["name"], "1");
    EXPECT_EQ(row["email"], "1");
    EXPECT_EQ(row["birthday"], "1");
    EXPECT_EQ(row["gender"], "0");
    EXPECT_EQ(row["link"], "0");
    // The install type is the exception among the stored fields: its own text is sent.
    EXPECT_EQ(row["install_type"], "organic");
    // The raw text of the row is searched, not single fields, so a personal value would be found
    // under whatever key it slipped into.
    for (const char* secret : {"Bea", "example.com", "1990"}) EXPECT_EQ(BQAnalyReport::WireTexts()[0].find(secret), std::string::npos);
}

// The seven calls write one row each, so the index of a row below is the position of its call.
TEST_F(PlayerRowsTest, PageShowAndTheOtherPlayerRows) {
    ReportSink::Current().PutPageshow(1, "beginbee", "", "");  // the core's port reaches the writer
    // A scene given as the last argument replaces the current one. The call before passes an empty
    // text and gets VALUE_SCENE_NAME instead.
    BQAnalyReport::PutPageshow(3, "AppRecommend", "Lexora Two", "festival-012");
    BQAnalyReport::PutBuyError("coins_1", 9);
    BQAnalyReport::PutThemeSwitch(true, "70001Animals", "70002Space");
    BQAnalyReport::PutAppleAccountDelete("g-1", "", "0", "Successful");
    BQAnalyReport::PutUserActiveNew("tile_event_page");
    BQAnalyReport::PutUserTagChange();
    const auto rows = Written();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(Keys(rows[0]), (std::vector<std::string>{"table", "userid", "userIDGroup", "version", "sceneName", "levelNum", "userType",
                                                       "Pageaction", "pageName", "appRecommend"}));
    EXPECT_EQ(rows[0]["sceneName"], BQAnalyReport::VALUE_SCENE_NAME());
    EXPECT_EQ(rows[0]["Pageaction"], 1);
    EXPECT_EQ(rows[1]["sceneName"], "festival-012");
    EXPECT_EQ(rows[1]["appRecommend"], "Lexora Two");
    // No group key on the purchase error.
    EXPECT_EQ(Keys(rows[2]), (std::vector<std::string>{"table", "userid", "version", "buyItem", "errorType"}));
    EXPECT_EQ(rows[2]["errorType"], 9);
    // The bool argument goes out as the number 1, not as true.
    EXPECT_EQ(rows[3]["playerSwitch"], 1);
    // Here the group key comes directly after the table, a place that userid takes in the other
    // rows whose keys are listed in this test.
    EXPECT_EQ(Keys(rows[3]).at(1), "userIDGroup");
    EXPECT_EQ(Keys(rows[4]), (std::vector<std::string>{"table", "userid", "gameId", "version", "appleId", "server", "client"}));
    EXPECT_EQ(rows[5]["table"], "UserActiveNEW");
    EXPECT_EQ(rows[5]["event_id"], "tile_event_page");
    // Only the number of keys is pinned, so adding or dropping a field in this row means changing
    // the count.
    EXPECT_EQ(Keys(rows[5]).size(), 22u);
    EXPECT_EQ(Keys(rows[6]), (std::vector<std::string>{"table", "userid", "userIDGroup", "version", "userType", "passLevel"}));
    EXPECT_TRUE(rows[6]["passLevel"].is_number_integer());
}

}  // namespace
}  // namespace lexora
