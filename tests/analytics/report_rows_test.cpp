// The row builder, the common fields and the loading, archive-choice and other rows.
#include <gtest/gtest.h>

#include "analytics/AnalyticsFixture.h"
#include "app/items/ItemIds.h"
#include "app/startup/GameManager.h"
#include "engine/Application.h"
#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/records/ThemeConfig.h"
#include "meta/profile/ThemeManager.h"
#include "platform/NativeBridge.h"

namespace lexora {
namespace {

// Checks report rows from the bottom up: the builder that turns fields into JSON and back, the
// pure functions that form single field texts, and then whole rows built from game state. The
// builder and text tests need no fixture, while the later ones open the shipped data and replace
// parts of the game with scripted fakes. Since the field values are read at the moment of the
// call, a test changes the state first and asks afterwards. Key order, value kinds and the
// difference between null, empty and absent are all part of what is pinned.
TEST(ReportRowTest, KeysKeepTheirFirstPlaceAndValuesTheirKinds) {
    ReportRow row("LevelPass");
    // The second userid replaces the value but keeps the place: the row has "v" directly after the
    // table, where "u" was first set.
    row.Set("userid", "u").Set("levelNum", 40001).Set("combo1", "3").Set("userid", "v");
    // An optional without a value becomes null, just as SetNull does, and its key stays in the
    // row.
    row.Set("answerstage", std::optional<std::string>()).Set("flag", 1).SetNull("absent");
    EXPECT_EQ(row.Keys(), (std::vector<std::string>{"table", "userid", "levelNum", "combo1", "answerstage", "flag", "absent"}));
    EXPECT_EQ(row.ToJson(),
              R"({"table":"LevelPass","userid":"v","levelNum":40001,"combo1":"3","answerstage":null,"flag":1,"absent":null})");
    // Text gives any value as plain text: a number in decimal, null as an empty text. A caller
    // that must tell null from empty has to look at the JSON.
    EXPECT_EQ(row.Text("levelNum"), "40001");
    EXPECT_EQ(row.Text("answerstage"), "");
    // The indented form has one key per line.
    EXPECT_EQ(row.ToIndentedJson().find("{\n    \"table\": \"LevelPass\",\n    \"userid\": \"v\""), 0u);
    // Text that is not UTF-8 still makes a row.
    ReportRow bad("vantor_log");
    // The byte 0xff can never occur in UTF-8. It is swapped for the replacement character U+FFFD,
    // the bytes ef bf bd, where a strict JSON writer would throw and the row would be lost.
    bad.Set("errorType", std::string("bad \xff byte"));
    EXPECT_NE(bad.ToJson().find("bad \xef\xbf\xbd byte"), std::string::npos);
}

// Parse has to accept the builder's own output and refuse whatever is not a row.
TEST(ReportRowTest, ParseTakesBackWhatToJsonWrote) {
    ReportRow row("Loading");
    row.Set("userid", "u").Set("n", -5).SetNull("x");
    std::optional<ReportRow> back = ReportRow::Parse(row.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Table(), "Loading");
    // Comparing the full texts also covers key order, the negative number and the null.
    EXPECT_EQ(back->ToJson(), row.ToJson());
    // Refused are an empty text, an array, a table that is not text, an object without a table,
    // and broken JSON. Each gives an empty optional and no exception.
    for (const char* text : {"", "[1]", "{\"table\":5}", "{\"userid\":\"u\"}", "{not json"}) EXPECT_FALSE(ReportRow::Parse(text)) << text;
}

TEST(CommonFieldTest, SceneNamesByCode) {
    // The code picks which of the ids goes into the name; the others are ignored.
    struct Case {
        int code, tileEvent, tileLevel, festival, mining, collection;
        const char* name;
    };
    // Ids are padded to at least three digits and never cut: tile event 5 with level 7 gives
    // "tile-5-007", with level 1234 "tile-5-1234". The event number itself is not padded. Codes on
    // either side of 0 to 7 give an empty name.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, "login"},           {1, 0, 0, 0, 0, 0, "normal"},
        {2, 0, 0, 0, 0, 0, "daily"},           {3, 0, 0, 0, 0, 0, "master"},
        {4, 5, 7, 0, 0, 0, "tile-5-007"},      {4, 5, 1234, 0, 0, 0, "tile-5-1234"},
        {4, 5, 0, 0, 0, 0, "tile-5-000"},      {5, 0, 0, 12, 0, 0, "festival-012"},
        {6, 0, 0, 0, 3, 0, "Mining-003"},      {7, 0, 0, 0, 0, 41, "CollectionEvent-041"},
        {8, 0, 0, 0, 0, 0, ""},                {-1, 0, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BQAnalyReport::SceneName(c.code, c.tileEvent, c.tileLevel, c.festival, c.mining, c.collection), c.name) << c.code;
    }
}

TEST(CommonFieldTest, TextsOfTheFields) {
    EXPECT_EQ(BQAnalyReport::FoundWordsText({}), "");
    // The separator follows every word, the last one included, so the text ends in an underscore.
    EXPECT_EQ(BQAnalyReport::FoundWordsText({"CAT", "DOG"}), "CAT_DOG_");
    EXPECT_EQ(BQAnalyReport::GroupText(1), "User_A");
    EXPECT_EQ(BQAnalyReport::GroupText(2), "User_B");
    // A group that is neither 1 nor 2 counts as B.
    EXPECT_EQ(BQAnalyReport::GroupText(0), "User_B");
    // The second value of a pair says whether the stage was claimed; the first alone does not
    // count, as the leading pair shows with its 0. Stages 2 and 4 are claimed here, which gives
    // "0,1,0,1".
    const std::vector<std::pair<bool, bool>> claims = {{true, false}, {true, true}, {false, false}, {true, true}};
    EXPECT_EQ(BQAnalyReport::MiningClaimStatus(claims), "0,1,0,1");
    EXPECT_EQ(BQAnalyReport::MiningClaimedCount(claims), 2);
    // The highest claimed stage is counted from 1, not from 0, so that 0 is free to mean that none
    // was claimed.
    EXPECT_EQ(BQAnalyReport::MiningMaxClaimedStage(claims), 4);
    EXPECT_EQ(BQAnalyReport::MiningClaimStatus({}), "");
    EXPECT_EQ(BQAnalyReport::MiningClaimedCount({}), 0);
    EXPECT_EQ(BQAnalyReport::MiningMaxClaimedStage({}), 0);
    // As with the words, the separator also follows the last id.
    EXPECT_EQ(BQAnalyReport::IdListText({100001, 100004}), "100001 100004 ");
    EXPECT_EQ(BQAnalyReport::IdListText({}), "");
    // Modes 0 and 6 share one name, so the mode cannot be read back from the text. Modes outside 0
    // to 7 give an empty name.
    const std::pair<int, const char*> modes[] = {{0, "Tile"}, {1, "Tile_memory"}, {2, "Tile_mahjong"}, {3, "Tile_3d"},
                                                 {4, "Block"}, {5, "Jam3d"},      {6, "Tile"},         {7, "Screw"},
                                                 {8, ""},     {-1, ""}};
    for (auto [mode, name] : modes) EXPECT_EQ(BQAnalyReport::LevelTypeName(mode), name) << mode;
}

class ReportFieldsTest : public testing::AnalyticsTest {
protected:
    // The data is opened before each test body and closed after it, because gtest builds a new
    // fixture for every test.
    ReportFieldsTest() { OpenShippedData(); }
    ~ReportFieldsTest() override { CloseShippedData(); }
    // Sets the game's server time to a chosen moment. The time is passed on as whole milliseconds
    // since TimeUtils::Zero, so anything finer is dropped by the division.
    static void ServerTime(const engine::DateTime& utc) {
        TimeUtils::UpdateTimeStamp((utc - TimeUtils::Zero()).ticks / engine::TimeSpan::TicksPerMillisecond);
    }
};

// Reads the single values under changing state. The order counts: the parts that need the player
// come before it is taken away at the end.
TEST_F(ReportFieldsTest, VersionInstallDaysAndPlayerValues) {
    EXPECT_EQ(BQAnalyReport::VALUE_APP_VERSION(), "version_android_" + engine::Application::Version());
    // Without a readable install time the days count from 1970-01-01.
    ServerTime(engine::DateTime(2026, 3, 10, 8, 0, 0, 0, engine::DateTimeKind::Utc));
    DataManager::Instance()->SetString("InstallApkTime", "");
    // An empty install time gives no value here, while the day count still works by starting from
    // TimeUtils::Zero.
    EXPECT_FALSE(BQAnalyReport::VALUE_INSTALL_TIME());
    // Whole elapsed days plus one, so the count starts at 1 and not at 0.
    EXPECT_EQ(BQAnalyReport::VALUE_INSTALL_DAYS_COUNT(),
              static_cast<int>((GameManager::ServerTime() - TimeUtils::Zero()).TotalDays()) + 1);
    DataManager::Instance()->SetString("InstallApkTime", "not a time");
    EXPECT_EQ(BQAnalyReport::INSTALL_TIME(), TimeUtils::Zero());
    // On the day of installation it is 1, the next day 2.
    DataManager::Instance()->SetString("InstallApkTime", "2026-03-10 07:59:00");
    // From 07:59 to 08:00 is one minute: no whole day, plus one, gives 1. After the clock moves on
    // by 24 hours it is one whole day and a minute, which gives 2.
    EXPECT_EQ(BQAnalyReport::VALUE_INSTALL_DAYS_COUNT(), 1);
    ServerTime(engine::DateTime(2026, 3, 11, 8, 0, 0, 0, engine::DateTimeKind::Utc));
    EXPECT_EQ(BQAnalyReport::VALUE_INSTALL_DAYS_COUNT(), 2);
    EXPECT_EQ(BQAnalyReport::VALUE_TIME(), "2026-03-11 08:00:00");

    DataManager::Player->SyncPropFromFirebase(kCoinItemId, 250);
    // Compared with what the player reports, not with the 250 passed in, so the test does not
    // depend on how the sync settles the count.
    EXPECT_EQ(BQAnalyReport::VALUE_CURRENT_COIN(), DataManager::Player->GetPropCount(kCoinItemId));
    EXPECT_GE(BQAnalyReport::VALUE_CURRENT_COIN(), 0);
    EXPECT_EQ(BQAnalyReport::VALUE_MAX_NORMAL_LEVEL_ID(), DataManager::Player->CurrentLevel);
    // Missing sources give their missing values (the shop's scene slot emptied for this).
    auto shop = testing::InstallFake<testing::ScriptedShop>();
    shop->scene = [] { return ShopApi::Absent().Scene(); };
    EXPECT_EQ(BQAnalyReport::VALUE_SCENE_NAME(), "");
    // The level language has a real default, unlike the empty texts around it.
    EXPECT_EQ(BQAnalyReport::VALUE_LEVEL_LANGUAGE(), "english");
    EXPECT_EQ(BQAnalyReport::VALUE_FOUND_WORDS(), "");
    EXPECT_EQ(BQAnalyReport::VALUE_ANSWER_COUNT(), 0);
    // Scene code 4 brings the tile ids into play, so the name is built from the event and level
    // set on the fake below.
    shop->scene = [] { return 4; };
    auto tile = testing::InstallFake<testing::ScriptedTile>();
    tile->eventId = 5;
    tile->levelId = 7;
    tile->playingLevelIndex = 3;
    // An error while asking for the cloud user id must not escape from the field: it turns into
    // the text "FetchFailed" and the row can still be written.
    testing::InstallFake<testing::ScriptedAccount>()->cloudUserId = []() -> std::string { throw std::runtime_error("no auth"); };
    EXPECT_EQ(BQAnalyReport::VALUE_SCENE_NAME(), "tile-5-007");
    EXPECT_EQ(BQAnalyReport::VALUE_CURRENT_PLAY_LEVEL(), 3);
    EXPECT_EQ(BQAnalyReport::VALUE_FIREBASE_ID(), "FetchFailed");
    // Without a player the values are -1, which cannot be mistaken for a player with no coins.
    // Nothing after this may use the player.
    DataManager::Player.reset();
    EXPECT_EQ(BQAnalyReport::VALUE_CURRENT_COIN(), -1);
    EXPECT_EQ(BQAnalyReport::VALUE_MAX_NORMAL_LEVEL_ID(), -1);
}

TEST_F(ReportFieldsTest, LoadingRowReadsTheBridgeBeforeTheIdentityIsLoaded) {
    // Empties the loaded identity, so the row has to get the user id from the native bridge.
    BQAnalyReport::VALUE_USER_ID.clear();
    BQAnalyReport::PutLoading("Awake");
    ASSERT_EQ(BQAnalyReport::Rows().size(), 1u);
    std::optional<ReportRow> row = ReportRow::Parse(BQAnalyReport::WireTexts().back());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Keys(), (std::vector<std::string>{"table", "userid", "userIDGroup", "version", "appid", "region",
                                                     "phoneModel", "systemLanguage", "type"}));
    EXPECT_EQ(row->Text("userid"), platform::NativeBridge::GetUserId());
    // Keeps the comparison above from passing on two empty texts.
    EXPECT_FALSE(row->Text("userid").empty());
    EXPECT_EQ(row->Text("userIDGroup"), BQAnalyReport::GroupText(platform::NativeBridge::GetUserIDGroup()));
    EXPECT_EQ(row->Text("type"), "Awake");
}

// Compares the two sides of the overwrite row: the fb keys and the de keys carry the same kinds of
// values, and the numbers differ so that a mix-up would show.
TEST_F(ReportFieldsTest, OverwriteDataRow) {
    BQAnalyReport::LoadData();
    ThemeManager* themes = ThemeManager::Instance();
    // Themes 3 and 2 have type 1, theme 1 has type 0. Only type 1 appears in the theme lists of
    // the row, so theme 1 is missing from both; it is the one counted as a main theme.
    for (auto [id, type] : {std::pair{3, 1}, {1, 0}, {2, 1}}) {
        ThemeConfig config;
        config.Id = id;
        config.ThemeType = type;
        themes->configs[id] = config;
    }
    // Deliberately not in ascending order, which lets the two theme lists be told apart by their
    // order.
    themes->HasTheme = {3, 1, 2};
    testing::InstallFake<testing::ScriptedAchievements>()->medals = {7, 5};
    DataManager::Player->SyncPropFromFirebase(PlayerData::kHint, 4);
    DataManager::Player->SyncPropFromFirebase(PlayerData::kSpyglass, 6);
    // The device counts are read back after the sync and serve as the expected values for the de
    // keys.
    const int hint = DataManager::Player->GetPropCount(PlayerData::kHint);
    const int spyglass = DataManager::Player->GetPropCount(PlayerData::kSpyglass);

    BQAnalyReport::CloudUserBase cloud;
    cloud.userType = "user_free";
    cloud.level = 40010;
    cloud.hint = 2;
    cloud.spyglass = 9;
    // Each text holds a date, a level id and a done mark, divided by &. Only entries marked 1 are
    // listed: a and d give "100001 100004 ", b is marked 0, and c has no mark.
    cloud.dailyDates = {{"a", "03/01/2026&100001&1"}, {"b", "03/02/2026&100002&0"}, {"c", "03/03/2026&100003"},
                        {"d", "03/04/2026&100004&1"}};
    cloud.medals = {11, 12};
    BQAnalyReport::PutOverwriteUseData(true, cloud);
    std::optional<ReportRow> row = ReportRow::Parse(BQAnalyReport::WireTexts().back());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Keys(), (std::vector<std::string>{"table", "userid", "firebaseid", "fbVersion", "fbUserType", "fbNormalLevel",
                                                     "fbCoin", "fbShuffle", "fbHint1", "fbHint2", "fbDailyLevel", "fbTheme",
                                                     "fbBadgeId", "deVersion", "deUserType", "deNormalLevel", "deCoin",
                                                     "deShuffle", "deHint1", "deHint2", "deDailyLevel", "deTheme",
                                                     "deBadgeId", "overwriteType"}));
    // The cloud version has not been set yet, and the row then carries an empty text. The second
    // call below sets it and gets it back.
    EXPECT_EQ(row->Json()["fbVersion"], "");
    EXPECT_EQ(row->Json()["fbNormalLevel"], 40010);
    // The cloud's hint goes to the first hint key and its spyglass to the second, the same way
    // round as on the device side.
    EXPECT_EQ(row->Json()["fbHint1"], 2);
    EXPECT_EQ(row->Json()["fbHint2"], 9);
    EXPECT_EQ(row->Json()["deHint1"], hint);
    EXPECT_EQ(row->Json()["deHint2"], spyglass);
    EXPECT_EQ(row->Json()["fbDailyLevel"], "100001 100004 ");  // the day text without its done part is skipped
    EXPECT_EQ(row->Json()["fbTheme"], "3 2 ");                  // held order
    EXPECT_EQ(row->Json()["deTheme"], "2 3 ");                  // ascending
    EXPECT_EQ(row->Json()["fbBadgeId"], "11 12 ");
    EXPECT_EQ(row->Json()["deBadgeId"], "7 5 ");
    // The flag is sent as a number: true gives 2, and false gives 1 in the second call.
    EXPECT_EQ(row->Json()["overwriteType"], 2);
    EXPECT_EQ(BQAnalyReport::VALUE_THEME_DAILY_COUNT(), 2);
    EXPECT_EQ(BQAnalyReport::VALUE_THEME_MAIN_COUNT(), 1);
    EXPECT_EQ(BQAnalyReport::VALUE_CURRENT_BADGE_COUNT(), 2);
    cloud.appVersion = "2.0.1";
    BQAnalyReport::PutOverwriteUseData(false, cloud);
    row = ReportRow::Parse(BQAnalyReport::WireTexts().back());
    EXPECT_EQ(row->Json()["fbVersion"], "2.0.1");
    EXPECT_EQ(row->Json()["overwriteType"], 1);
}

// The feedback steps keep the kinds of their arguments, a number and a text.
TEST_F(ReportFieldsTest, FeedbackAndBareRows) {
    BQAnalyReport::PutFeedback(2, "slow", 5);
    std::optional<ReportRow> row = ReportRow::Parse(BQAnalyReport::WireTexts().back());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Keys(), (std::vector<std::string>{"table", "userid", "userIDGroup", "version", "userType", "sceneName",
                                                     "levelNum", "Step1", "Step2", "Step3", "masterid"}));
    EXPECT_EQ(row->Json()["Step1"], 2);
    EXPECT_EQ(row->Json()["Step2"], "slow");
    BQAnalyReport::PutEmptyTable("Ping");
    // A row made from a name alone gets none of the common fields, not even the user id.
    EXPECT_EQ(BQAnalyReport::WireTexts().back(), R"({"table":"Ping"})");
}

}  // namespace
}  // namespace lexora
