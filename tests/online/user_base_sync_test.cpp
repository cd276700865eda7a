// The cloud user record "UserData": the downloaded record read field by field with its restore defaults,
// its restore into the local archive (with the tutorials re-armed below their end level), and the record
// built from the local archive.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cstdint>

#include "app/core/SingletonPool.h"
#include "app/helpers/ConstantData.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "meta/profile/ThemeManager.h"
#include "online/OnlineFixture.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "online/sync/UserBase.h"
#include "shop/PlayerBehaiverData.h"
#include "shop/UserTypeManager.h"

namespace lexora::testing {
namespace {

using nlohmann::json;

// Shared ground of the tests: the constructor prepares the local archive, Read turns one JSON node
// into a UserBase, and Player gives direct access to the player's saved state.
class UserBaseSyncTest : public OnlineTest {
protected:
    // The data manager is initialised before the theme manager and before the install time is
    // written. That time is the known value the tests below expect wherever a record brings no
    // usable install day, and in the record built from the archive.
    UserBaseSyncTest() {
        DataManager::Instance()->Init();
        ThemeManager::Instance()->Init();
        DataManager::Instance()->SetString("InstallApkTime", "2026-01-02 03:04:05");
    }
    // Runs the helper's own retrieval step on the node. The record is returned by value because
    // remoteData belongs to the helper, which ends with this call.
    static UserBase Read(const json& node) {
        UserBaseSyncHelper helper(FirebaseRemoteMoudleName::USER_DATA);
        helper.OnRetrievalRemoteData(&node);
        return *helper.remoteData;
    }
    PlayerData& Player() { return *DataManager::Player; }
};

TEST_F(UserBaseSyncTest, TheDownloadedRecordTakesItsRestoreDefaults) {
    struct Case {
        const char* name;
        json node;
        int level, coin, endless;
        std::string installDay;
    };
    // Fields left out of a node are part of the cases too: without EndlessLevelIndex the result is
    // 0, and without InstallDay it is the install time the fixture stored. Numeric texts are
    // converted, so "40007" reads as 40007, while an empty text gives the field's default: 40000
    // for the level, 200 for the coins.
    const std::vector<Case> cases = {
        {"values as numbers", {{"Level", 40123}, {"Coin", 55}, {"EndlessLevelIndex", 4}, {"InstallDay", "2025-05-05 10:00:00"}},
         40123, 55, 4, "2025-05-05 10:00:00"},
        {"values as texts", {{"Level", "40007"}, {"Coin", "9"}, {"EndlessLevelIndex", "2"}, {"InstallDay", "2025-05-05"}},
         40007, 9, 2, "2025-05-05"},
        {"empty level and coins", {{"Level", ""}, {"Coin", ""}, {"InstallDay", ""}}, 40000, 200, 0, "2026-01-02 03:04:05"},
        {"install day of 1970", {{"Level", 40001}, {"Coin", 1}, {"InstallDay", "1970-01-01 00:00:00"}}, 40001, 1, 0,
         "2026-01-02 03:04:05"},
        // Numbers outside int's range take the defaults (a real was converted to int, undefined; found by
        // fuzz/cloud_records); a real inside it is cut to its whole part.
        {"numbers out of range", {{"Level", 1e300}, {"Coin", -9223372036854775807LL}, {"EndlessLevelIndex", 18446744073709551615ULL}},
         40000, 200, 0, "2026-01-02 03:04:05"},
        {"reals", {{"Level", 40003.9}, {"Coin", -0.5}, {"EndlessLevelIndex", 2147483647.0}}, 40003, 0, 2147483647,
         "2026-01-02 03:04:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UserBase record = Read(c.node);
        EXPECT_EQ(record.Level, c.level);
        EXPECT_EQ(record.Coin, c.coin);
        EXPECT_EQ(record.EndlessLevelIndex, c.endless);
        EXPECT_EQ(record.InstallDay, c.installDay);
        // None of the nodes above holds these child records, so they must stay unset instead of
        // being filled with zeros.
        EXPECT_FALSE(record.UserType);
        EXPECT_FALSE(record.DailyReward);
        EXPECT_FALSE(record.BuyIap);
    }

    // The child records; the owned themes are read back (a take-over keeps them).
    const UserBase full = Read({{"Level", 40002},
                                {"Theme", {1, 2, "x", 3}},
                                {"BuyIap", {{"g-1", {{"ProductId", "coins_1"}, {"UsCents", 199}, {"PayTime", "2026-01-01"}}}}},
                                {"UserType", {{"userType", 1004}, {"highiapStateLevel", 7}}},
                                {"DailyReward", {{"LastSignTime", "2026-01-01"}, {"TotalSignCount", 3}, {"IsGetDailyReward", 1}}},
                                {"HeadFrameJson", "{\"a\":1}"},
                                {"ClaimedWelcomeGift", true}});
    // The text among the theme ids is left out and the numbers around it keep their order, so one
    // bad entry does not cost the player the whole list.
    EXPECT_EQ(full.Theme, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(full.BuyIap);
    // The node gives this order no Guid field, so the Guid has to come from the key the order is
    // stored under.
    EXPECT_EQ(full.BuyIap->at("g-1").Guid, "g-1");
    EXPECT_EQ(full.BuyIap->at("g-1").UsCents, 199);
    ASSERT_TRUE(full.UserType);
    EXPECT_EQ(full.UserType->userType, 1004);
    EXPECT_EQ(full.UserType->highiapStateLevel, 7);
    ASSERT_TRUE(full.DailyReward);
    EXPECT_EQ(full.DailyReward->TotalSignCount, 3);
    EXPECT_EQ(full.HeadFrameJson, std::optional<std::string>("{\"a\":1}"));
    // A field the cloud lacks stays unset, which is different from an empty text. The restore
    // relies on this to leave the local value alone.
    EXPECT_FALSE(full.HeadIconJson);
    EXPECT_TRUE(full.ClaimedWelcomeGift);

    // No node: an empty record, and nothing is queued for the cloud.
    UserBaseSyncHelper helper(FirebaseRemoteMoudleName::USER_DATA);
    helper.OnRetrievalRemoteData(nullptr);
    // A null node still creates a record, so remoteData can be read. Its level is 0 and not the
    // restore default 40000, which applies to a node that is there but lacks a usable level.
    EXPECT_EQ(helper.remoteData->Level, 0);
    EXPECT_TRUE(FirebaseSyncManager::Instance()->uploadQueue().empty());
}

// Every number of a cloud record is checked against its field's range before anything of it is used:
// counts from 0 to 1,000,000,000, levels inside the shipped main levels, times inside the server clock's
// window. Empty values are the restore defaults, not errors.
TEST_F(UserBaseSyncTest, ARecordWithANumberOutsideItsRangeIsRefused) {
    const json good = {{"Level", 40010}, {"Coin", 500}, {"Hint", 3}, {"InstallDay", "2026-01-02 03:04:05"}, {"Level", 40010}};
    EXPECT_EQ(UserBaseRangeProblem(good), std::nullopt);
    // Copies the accepted record and sets a single key, so a refusal can only come from that key.
    // A key the good record lacks, such as FrameCoin, is added.
    auto with = [&good](const char* key, const json& value) {
        json record = good;
        record[key] = value;
        return record;
    };
    int64_t last = 0;
    {
        // The upper bound for levels is read from the shipped table, so the cases follow the table
        // when levels are added. Ids from 100001 up are not counted as main levels.
        auto stmt = DataManager::Instance()->LevelCfgSQL->ExecuteQuery("SELECT MAX(Id) FROM LevelConfig WHERE Id < 100001");
        ASSERT_TRUE(stmt && sqlite3_step(stmt->get()) == SQLITE_ROW);
        last = sqlite3_column_int64(stmt->get(), 0);
    }
    struct Case {
        json record;
        const char* problem;  // the start of the refusal; null: taken
    };
    // Bounds are tried on both sides: 1,000,000,000 coins are taken and 1,000,000,001 refused, the
    // last level is taken and the next one refused. This check is stricter than the reading above:
    // 2.5 coins are refused here, though the reader cuts a real to its whole part. A text keeps
    // its quotes in the message, and a number in a child record is named by its path, as in
    // BuyIap/g/UsCents.
    const std::vector<Case> cases = {
        {with("Coin", -1000), "Coin = -1000"},
        {with("Coin", INT_MAX), "Coin = 2147483647"},
        {with("Coin", 1'000'000'001), "Coin = 1000000001"},
        {with("Coin", 1'000'000'000), nullptr},
        {with("Coin", "-5"), "Coin = \"-5\""},
        {with("Coin", 2.5), "Coin = 2.5"},
        {with("Coin", 1e300), "Coin = 1e+300"},
        {with("Coin", ""), nullptr},
        {with("Hint", UINT64_MAX), "Hint = 18446744073709551615"},
        {with("FrameCoin", -1), "FrameCoin = -1"},
        {with("EndlessLevelIndex", INT_MAX), "EndlessLevelIndex = 2147483647"},
        {with("Level", 39999), "Level = 39999"},
        {with("Level", INT_MIN), "Level = -2147483648"},
        {with("Level", last), nullptr},
        {with("Level", last + 1), "Level = "},
        {with("MainLevelOnLastTrigerEndless", -1), "MainLevelOnLastTrigerEndless = -1"},
        {with("InstallDay", "1900-01-01 00:00:00"), "InstallDay = 1900-01-01 00:00:00"},
        {with("InstallDay", "9999-12-31 23:59:59"), "InstallDay = 9999-12-31 23:59:59"},
        {with("BuyIap", {{"g", {{"UsCents", -199}}}}), "BuyIap/g/UsCents = -199"},
        {with("DailyReward", {{"TotalSignCount", -3}}), "DailyReward/TotalSignCount = -3"},
        {with("UserType", {{"userType", -1}}), "UserType/userType = -1"},
        {json::array(), "the record is not an object"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem = UserBaseRangeProblem(c.record);
        if (!c.problem) {
            EXPECT_EQ(problem, std::nullopt) << c.record.dump();
        } else {
            ASSERT_TRUE(problem) << c.record.dump();
            // A search backwards from position 0 can only match at the very start, so this is a
            // prefix test. It lets the case for the level after the last one expect just "Level =
            // ", since that number depends on the table.
            EXPECT_EQ(problem->rfind(c.problem, 0), 0u) << *problem;
        }
    }
}

TEST_F(UserBaseSyncTest, TheCloudRecordIsRestoredIntoTheArchive) {
    // The local level is ahead of the cloud's 40002, so the check below shows that the restore
    // takes the cloud's level even when it is lower.
    Player().CurrentLevel = 40020;
    UPlayerPrefs::SetString("HeadIconStateInfos", "local icons");
    UserBaseSyncHelper helper(FirebaseRemoteMoudleName::USER_DATA);
    const json node = {{"Level", 40002}, {"Coin", 321}, {"Hint", 4}, {"Shuffle", 5}, {"Spyglass", 6}, {"FrameCoin", 7},
                       {"EndlessLevelIndex", 3}, {"InstallDay", "2025-02-02 02:02:02"}, {"ClaimedWelcomeGift", true},
                       {"CrownCup", 8}, {"TourHighestScore", 900}, {"HeadFrameJson", "frames"},
                       {"MainLevelOnLastTrigerEndless", 40010}, {"IceBreakFlag", "1,2"},
                       {"BuyIap", {{"g-9", {{"Guid", "g-9"}, {"ProductId", "pack"}, {"UsCents", 499}, {"OrderState", 0}}}}},
                       {"UserType", {{"userType", 1002}, {"campaignStateLevel", 11}}},
                       {"DailyReward", {{"LastSignTime", "2026-01-05"}, {"TotalSignCount", 6}, {"IsGetDailyReward", 1}}}};
    helper.OnRetrievalRemoteData(&node);
    // Both flags are cleared just before the confirmation, so a flag found true afterwards was set
    // by the restore.
    DataManager::Instance()->SetBool("GuideShuffle", false);
    DataManager::Instance()->SetBool("GuideSwipeWord", false);
    helper.OnComfirmUseRemoteData();

    EXPECT_EQ(Player().CurrentLevel, 40002);
    EXPECT_EQ(Player().EndlessLevelIndex, 3);
    // Pairs each item id with the count from its cloud field: coins, hints, shuffles, spyglasses
    // and frame coins. The counts all differ, so two swapped fields would show.
    for (auto [item, count] : {std::pair{10010, 321}, {10002, 4}, {10003, 5}, {10011, 6}, {10015, 7}}) {
        EXPECT_EQ(Player().GetPropCount(item), count) << item;
    }
    DataManager* archive = DataManager::Instance();
    EXPECT_EQ(archive->GetString("InstallApkTime", ""), "2025-02-02 02:02:02");
    EXPECT_TRUE(archive->GetBool("ClaimedWelcomeGift", false));
    // Several cloud fields live under other names locally: IceBreakFlag becomes IceBreakBundle,
    // CrownCup becomes TotalCrownCount, and TotalSignCount becomes TotalRegister. Renaming either
    // side breaks the restore.
    EXPECT_EQ(archive->GetString("IceBreakBundle", ""), "1,2");
    EXPECT_EQ(UPlayerPrefs::GetInt("TotalCrownCount"), 8);
    EXPECT_EQ(UPlayerPrefs::GetInt("TournamentHighestScore"), 900);
    EXPECT_EQ(UPlayerPrefs::GetString("HeadFrameArchiveCacheFireBase"), "frames");
    EXPECT_EQ(UPlayerPrefs::GetString("HeadIconStateInfos"), "local icons");  // the cloud holds none
    EXPECT_EQ(UPlayerPrefs::GetInt("MainLevelOnTheLastEndlessMode"), 40010);
    const auto& pays = PlayerBehaiverData::instance().GetUserPayDatas();
    ASSERT_EQ(pays.size(), 1u);
    EXPECT_EQ(pays.begin()->second->OrderState, 3);  // a state 0 becomes 3
    EXPECT_EQ(static_cast<int>(UserTypeManager::Instance().GetUserTag()), 1002);  // campaign
    EXPECT_EQ(UPlayerPrefs::GetInt("CampaignStateLevel"), 11);
    EXPECT_EQ(UPlayerPrefs::GetString("LastSignTime"), "2026-01-05");
    EXPECT_EQ(UPlayerPrefs::GetInt("TotalRegister"), 6);
    EXPECT_EQ(UPlayerPrefs::GetInt("GiftIsGet"), 1);
    // Below the tutorials' end the tutorials of what is not unlocked at level 40002 show again.
    const ConstantData* constants = ConstantData::Instance();
    // The checks below hold only while level 40002 lies before the tutorials' end, so the test
    // stops here if the constants no longer say so.
    ASSERT_LT(40002, constants->GetConstantDataInt(ConstantID::E_Guide_Finish_Level));
    EXPECT_TRUE(archive->GetBool("GuideLevelsActive", false));
    // The expected value follows the unlock table: with an unlock level of 40005 the flag must be
    // true again, with 40002 or lower it stays false as set above.
    EXPECT_EQ(archive->GetBool("GuideShuffle", false), constants->GetFunctionUnlockLevel(E_FunctionConfig::E_Shuffle_Level) > 40002);
    EXPECT_EQ(archive->GetBool("GuideSwipeWord", false), constants->GetFunctionUnlockLevel(E_FunctionConfig::E_Swipe_Level) > 40002);
    EXPECT_FALSE(ThemeManager::Instance()->HasTheme.empty());
}

TEST_F(UserBaseSyncTest, TheLocalRecordCarriesTheArchiveAndNoBees) {
    Player().CurrentLevel = 40033;
    Player().AddProp(10002, 2);
    Player().AddProp(10011, 9);
    Player().AddProp(10013, 4);
    DataManager::Instance()->SetBool("ClaimedWelcomeGift", true);
    UPlayerPrefs::SetString("LastSignTime", "2026-01-03");
    const json record = UserBaseSyncHelper::GetLocalData();
    EXPECT_EQ(record["Level"], 40033);
    // Compared with the archive's count and not with the 2 added, so the check also holds if the
    // player starts with some.
    EXPECT_EQ(record["Hint"], Player().GetPropCount(10002));
    EXPECT_EQ(record["Spyglass"], Player().GetPropCount(10011));
    EXPECT_EQ(record["ClaimedWelcomeGift"], true);
    EXPECT_EQ(record["InstallDay"], "2026-01-02 03:04:05");
    EXPECT_EQ(record["DailyReward"]["LastSignTime"], "2026-01-03");
    // The test stores a sign-in time but no count, and the record still reports 1.
    EXPECT_EQ(record["DailyReward"]["TotalSignCount"], 1);
    EXPECT_TRUE(record["BuyIap"].is_object());
    EXPECT_FALSE(record.contains("Bee"));
    // Pins the number of fields, so a field added to the record or dropped from it needs a change
    // here. The loop below covers the other side, an upload key without a field.
    EXPECT_EQ(record.size(), 21u);
    // Every upload key of the record is one of its fields.
    for (const std::string& key : FirebaseSyncManager::UserBaseKeys()) EXPECT_TRUE(record.contains(key)) << key;
    // Read back, it gives the same values.
    const UserBase back = record.get<UserBase>();
    EXPECT_EQ(back.Level, 40033);
    EXPECT_TRUE(back.ClaimedWelcomeGift);
}

}  // namespace
}  // namespace lexora::testing
