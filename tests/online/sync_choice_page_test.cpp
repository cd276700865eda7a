// The sync choice page on the packaged templates: a cloud record with more progress on another device
// queues it over the home page; it shows the cloud's level and coins; the cloud button restores the cloud
// user record into the archive; the close button keeps this device's data only once confirmed.
#include <gtest/gtest.h>

#include "analytics/BQAnalyReport.h"
#include "app/core/Registrations.h"
#include "app/items/ItemIds.h"
#include "app/startup/GameManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "home/HomeFixture.h"
#include "online/UISyncUserBaseChooseNew.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "platform/CloudAuth.h"
#include "platform/CloudDatabase.h"
#include "support/LoopbackGameServer.h"
#include "ui/framework/messages/UITextTipsNew.h"

using namespace lexora;
using nlohmann::json;

namespace {

// Fixture that puts a loopback game server, an in-memory sign-in service and an in-memory database
// behind the real sync manager. A test sets the local level, writes the cloud record, opens the
// home page and only then starts sync, so both sides already differ when they are compared.
class SyncChoicePageTest : public lexora::testing::HomeTest {
protected:
    SyncChoicePageTest()
        : server(dir_.Str()),
          auth(std::make_shared<platform::MemoryCloudAuth>()),
          cloud(std::make_shared<platform::MemoryCloudDatabase>()) {
        platform::CloudAuth::Install(auth);
        platform::CloudDatabase::Install(cloud);
        // The token in this reply must be the one minted for the sign-in service on the next line:
        // that match turns the server's answer into user u1.
        server.SetReply("common-getToken", {200, R"({"code":0,"token":"tok"})"});
        auth->Mint("tok", platform::CloudUser{"u1", {}});
        // The sign-in reminder does not come between.
        UPlayerPrefs::SetLong("FBRecomondTime", GameManager::ServerSeconds() + 365 * 24 * 3600);
        // Nor does the daily gift.
        UPlayerPrefs::SetInt("GiftIsGet", 1);
        UPlayerPrefs::SetString("LastSignTime", "12/31/2098");
    }
    // The body runs before the members are destroyed, so play state is reset while the server,
    // sign-in service and database still exist. Installing null afterwards keeps this test's
    // services from reaching the next one.
    ~SyncChoicePageTest() override {
        Registrations::ResetPlayState();
        platform::CloudAuth::Install(nullptr);
        platform::CloudDatabase::Install(nullptr);
    }

    // Another device saved more progress in the cloud.
    void CloudOfAnotherDevice(int level, int coins) {
        // The u1 in this path has to equal the id of the minted user, or the signed-in player
        // would have no record here.
        const std::string user = "Product/Users/u1/Android";
        cloud->Set(user + "/PreCheck", json{{"GlobalVersion", 9}, {"ModuleVersion", "UserData:2"}, {"Device", "other"}});
        cloud->Set(user + "/UserData", json{{"InstallDay", "2025-01-01 00:00:00"}, {"Level", level}, {"Daily", 0},
                                            {"Coin", coins}, {"Hint", 2}, {"Shuffle", 3}, {"Spyglass", 4}, {"Date", "x"},
                                            {"UserType", {{"userType", 1001}}}, {"DailyReward", {{"TotalSignCount", 1}}}});
    }
    // Starts sync and alternates network settling with single frames until the page is open.
    // Returns null if it has not opened after 600 rounds, so callers assert on the result before
    // using it.
    UISyncUserBaseChooseNew* ChoicePageAfterSignIn() {
        FirebaseSyncManager* sync = FirebaseSyncManager::Instance();
        sync->Init(nullptr);
        sync->StartUp();
        for (int i = 0; i < 600 && !manager->CheckPageIsOpen(UISyncUserBaseChooseNew::kPageName); ++i) {
            lexora::testing::SettleNetwork(Eng());
            Frames(1);
        }
        // The page gets 30 more frames to settle and is then checked again, so one that closed in
        // the meantime also gives null.
        Frames(30);
        return manager->CheckPageIsOpen(UISyncUserBaseChooseNew::kPageName) ? engine::FindObjectOfType<UISyncUserBaseChooseNew>()
                                                                            : nullptr;
    }

    lexora::testing::LoopbackGameServer server;
    std::shared_ptr<platform::MemoryCloudAuth> auth;
    std::shared_ptr<platform::MemoryCloudDatabase> cloud;
};

TEST_F(SyncChoicePageTest, TheCloudButtonRestoresTheCloudProgress) {
    // Level id 40005 is level 6, so the cloud's 40123 is 118 levels ahead.
    Player().CurrentLevel = 40005;
    CloudOfAnotherDevice(40123, 777);
    OpenedHome();
    UISyncUserBaseChooseNew* page = ChoicePageAfterSignIn();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->levelText->text(), "124");  // level id 40123 is level 124
    EXPECT_EQ(page->coinText->text(), "777");

    page->OnclickCloud();
    Frames(30);
    EXPECT_EQ(Player().CurrentLevel, 40123);
    EXPECT_EQ(Player().GetBalance(), 777);
    // The 4 matches Spyglass in the cloud record; Hint is 2 and Shuffle 3, so a mix-up between the
    // three counts would fail here.
    EXPECT_EQ(Player().GetPropCount(10011), 4);
    EXPECT_EQ(FirebaseSyncManager::Instance()->state(), SyncState::SyncPreparedOk);
    EXPECT_EQ(manager->GetCurrentUIName(), "UIHomePage");
    const auto& rows = BQAnalyReport::Rows();
    // Searches from the newest row backwards, so an earlier OverwriteData row cannot be picked
    // instead.
    auto overwrite = std::find_if(rows.rbegin(), rows.rend(), [](const auto& r) { return r.table == "OverwriteData"; });
    ASSERT_NE(overwrite, rows.rend());
    EXPECT_EQ(overwrite->fields.at("overwriteType"), "1");
    EXPECT_EQ(overwrite->fields.at("fbNormalLevel"), "40123");
}

TEST_F(SyncChoicePageTest, KeepingThisDevicesDataNeedsTheConfirmation) {
    Player().CurrentLevel = 40005;
    CloudOfAnotherDevice(40050, 5);
    OpenedHome();
    UISyncUserBaseChooseNew* page = ChoicePageAfterSignIn();
    ASSERT_NE(page, nullptr);
    FirebaseSyncManager* sync = FirebaseSyncManager::Instance();

    // The second answer: the choice stays.
    page->OnclickClose();
    Frames(30);
    auto* tips = engine::FindObjectOfType<UITextTipsNew>();
    ASSERT_NE(tips, nullptr);
    tips->OnNo();
    Frames(30);
    EXPECT_TRUE(manager->CheckPageIsOpen(UISyncUserBaseChooseNew::kPageName));
    EXPECT_FALSE(sync->needLocalToReplaceCloudData);

    // The first answer: the page closes; the local data goes up at the next local change.
    page->OnclickClose();
    Frames(30);
    // The tip is looked up afresh because the earlier pointer belongs to a dialog that was already
    // answered.
    tips = engine::FindObjectOfType<UITextTipsNew>();
    ASSERT_NE(tips, nullptr);
    tips->OnYes();
    Frames(30);
    EXPECT_FALSE(manager->CheckPageIsOpen(UISyncUserBaseChooseNew::kPageName));
    // Confirming only sets the flag. The coin added below is the local change that clears it,
    // within five frames.
    EXPECT_TRUE(sync->needLocalToReplaceCloudData);
    // Still this device's 40005, not the cloud's 40050.
    EXPECT_EQ(Player().CurrentLevel, 40005);
    Player().AddProp(kCoinItemId, 1);
    Frames(5);
    EXPECT_FALSE(sync->needLocalToReplaceCloudData);
    EXPECT_EQ(sync->state(), SyncState::SyncPreparedOk);
}

}  // namespace
