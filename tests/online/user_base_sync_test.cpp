// The cloud user record "UserData": the downloaded record read field by field with its restore defaults,
// its restore into the local archive (with the tutorials re-armed below their end level), and the record
// built from the local archive.
#include <gtest/gtest.h>

#include "app/core/SingletonPool.h"
#include "app/helpers/ConstantData.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "meta/profile/ThemeManager.h"
#include "online/OnlineFixture.h"
#include "online/sync/FirebaseSyncManager.h"
#include "online/sync/SyncModuleRegistry.h"
#include "online/sync/UserBase.h"
#include "shop/PlayerBehaiverData.h"
#include "shop/UserTypeManager.h"

namespace lexora::testing {
namespace {

using nlohmann::json;

class UserBaseSyncTest : public OnlineTest {
protected:
    UserBaseSyncTest() {
        DataManager::Instance()->Init();
        ThemeManager::Instance()->Init();
        PlayerBehaiverData::Reset();
        UserTypeManager::Reset();
        DataManager::Instance()->SetString("InstallApkTime", "2026-01-02 03:04:05");
    }
    ~UserBaseSyncTest() override {
        UserTypeManager::Reset();
        PlayerBehaiverData::Reset();
    }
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
        EXPECT_FALSE(record.UserType);
        EXPECT_FALSE(record.DailyReward);
        EXPECT_FALSE(record.BuyIap);
    }

    // The child records; "Theme" is not read back.
    const UserBase full = Read({{"Level", 40002},
                                {"Theme", {1, 2, 3}},
                                {"BuyIap", {{"g-1", {{"ProductId", "coins_1"}, {"UsCents", 199}, {"PayTime", "2026-01-01"}}}}},
                                {"UserType", {{"userType", 1004}, {"highiapStateLevel", 7}}},
                                {"DailyReward", {{"LastSignTime", "2026-01-01"}, {"TotalSignCount", 3}, {"IsGetDailyReward", 1}}},
                                {"HeadFrameJson", "{\"a\":1}"},
                                {"ClaimedWelcomeGift", true}});
    EXPECT_TRUE(full.Theme.empty());
    ASSERT_TRUE(full.BuyIap);
    EXPECT_EQ(full.BuyIap->at("g-1").Guid, "g-1");
    EXPECT_EQ(full.BuyIap->at("g-1").UsCents, 199);
    ASSERT_TRUE(full.UserType);
    EXPECT_EQ(full.UserType->userType, 1004);
    EXPECT_EQ(full.UserType->highiapStateLevel, 7);
    ASSERT_TRUE(full.DailyReward);
    EXPECT_EQ(full.DailyReward->TotalSignCount, 3);
    EXPECT_EQ(full.HeadFrameJson, std::optional<std::string>("{\"a\":1}"));
    EXPECT_FALSE(full.HeadIconJson);
    EXPECT_TRUE(full.ClaimedWelcomeGift);

    // No node: an empty record, and nothing is queued for the cloud.
    UserBaseSyncHelper helper(FirebaseRemoteMoudleName::USER_DATA);
    helper.OnRetrievalRemoteData(nullptr);
    EXPECT_EQ(helper.remoteData->Level, 0);
    EXPECT_TRUE(FirebaseSyncManager::Instance()->uploadQueue().empty());
}

TEST_F(UserBaseSyncTest, TheCloudRecordIsRestoredIntoTheArchive) {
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
    DataManager::Instance()->SetBool("GuideShuffle", false);
    DataManager::Instance()->SetBool("GuideSwipeWord", false);
    helper.OnComfirmUseRemoteData();

    EXPECT_EQ(Player().CurrentLevel, 40002);
    EXPECT_EQ(Player().EndlessLevelIndex, 3);
    for (auto [item, count] : {std::pair{10010, 321}, {10002, 4}, {10003, 5}, {10011, 6}, {10015, 7}}) {
        EXPECT_EQ(Player().GetPropCount(item), count) << item;
    }
    DataManager* archive = DataManager::Instance();
    EXPECT_EQ(archive->GetString("InstallApkTime", ""), "2025-02-02 02:02:02");
    EXPECT_TRUE(archive->GetBool("ClaimedWelcomeGift", false));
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
    ASSERT_LT(40002, constants->GetConstantDataInt(ConstantID::E_Guide_Finish_Level));
    EXPECT_TRUE(archive->GetBool("GuideLevelsActive", false));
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
    EXPECT_EQ(record["Hint"], Player().GetPropCount(10002));
    EXPECT_EQ(record["Spyglass"], Player().GetPropCount(10011));
    EXPECT_EQ(record["ClaimedWelcomeGift"], true);
    EXPECT_EQ(record["InstallDay"], "2026-01-02 03:04:05");
    EXPECT_EQ(record["DailyReward"]["LastSignTime"], "2026-01-03");
    EXPECT_EQ(record["DailyReward"]["TotalSignCount"], 1);
    EXPECT_TRUE(record["BuyIap"].is_object());
    EXPECT_FALSE(record.contains("Bee"));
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
