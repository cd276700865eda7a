// The tracking-permission prompt with its switch forced on (it is off on this platform): which positions,
// levels and user-id groups queue the explanation page, the record the page keeps, and the reward offer
// whose gift comes once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "HomeFixture.h"
#include "ads/ui/UIAppAdTrace.h"
#include "analytics/BQAnalyReport.h"
#include "app/helpers/FixedSettings.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "online/GameAuthManager.h"
#include "platform/Device.h"
#include "platform/NativeBridge.h"

namespace lexora::testing {
namespace {

class TrackingPromptTest : public HomeTest {
protected:
    TrackingPromptTest() {
        settingsPath = settingsDir.Str() + "/settings.json";
        setenv(FixedSettings::EnvironmentVariable, settingsPath.c_str(), 1);
        Switch(true);
        platform::NativeBridge::authAdTraceState = 0;
        Group(1);
    }
    ~TrackingPromptTest() override {
        // The device's tracking answer and group back to a fresh device's for the tests after.
        platform::ResetDevice();
        unsetenv(FixedSettings::EnvironmentVariable);
        FixedSettings::Reload();
    }
    // The user-id group; it opens that group's configuration, into which the prompt rows are written.
    static void Group(int group) {
        platform::NativeBridge::SetUserIDGroup(group);
        SQLite3Operate writer(DataManager::Instance()->ConfigSQLite3Operate->Path(), SQLite3OpenFlags::ReadWrite);
        EXPECT_TRUE(writer.Exec("DELETE FROM ATTConfig"));
        EXPECT_TRUE(writer.Exec("INSERT INTO ATTConfig VALUES (1001, 2, '40010&40030&x&-5', 'A'), "
                                "(1002, 2, '40010&40030&x&-5', 'AB'), (1003, 0, '40010', 'AB')"));
    }
    void Switch(bool on) {
        std::ofstream(settingsPath) << nlohmann::json{{GameAuthManager::PromptSetting, on ? 1 : 0}}.dump();
        FixedSettings::Reload();
    }
    // The explanation page was queued on the home page; the queue is emptied again.
    std::optional<ATTPromptRecord> TakeQueuedPrompt() {
        const PageManager::OpenTask* task = QueuedTask(GameAuthManager::PromptPage);
        if (!task) return std::nullopt;
        const ATTPromptRecord* record = task->openParams.As<ATTPromptRecord>();
        std::optional<ATTPromptRecord> out = record ? std::optional<ATTPromptRecord>(*record) : std::nullopt;
        manager->RemoveOpenTask(GameAuthManager::PromptPage);
        return out;
    }
    std::vector<int> PageshowActions(const std::string& page) const {
        std::vector<int> actions;
        for (const auto& row : BQAnalyReport::Rows()) {
            if (row.table == "Pageshow" && row.fields.at("pageName") == page) actions.push_back(std::stoi(row.fields.at("Pageaction")));
        }
        return actions;
    }

    TempDir settingsDir;
    std::string settingsPath;
};

TEST_F(TrackingPromptTest, PositionsLevelsAndGroupsQueueThePromptPage) {
    OpenedHome();
    GameAuthManager* auth = GameAuthManager::Instance();
    struct Case {
        const char* name;
        int pos, group, level, lastPrompt;
        bool prompted;
    } cases[] = {
        {"last prompt at 40012, level 40020", 1002, 1, 40020, 40012, false},
        {"last prompt at 40012, level 40035", 1002, 1, 40035, 40012, true},
        {"below every prompt level", 1002, 1, 40009, 0, false},
        {"at the first prompt level", 1002, 1, 40010, 0, true},
        {"both letters, group B", 1002, 2, 40035, 0, true},
        {"letter A only, group B", 1001, 2, 40035, 0, false},
        {"letter A only, group A", 1001, 1, 40035, 0, true},
        {"mode 0", 1003, 1, 40035, 0, false},
        {"no row", 1004, 1, 40035, 0, false},
    };
    for (const Case& c : cases) {
        Group(c.group);
        const ATTPromptRecord last{c.pos, c.lastPrompt};
        auth->SavePromptRecord(&last);
        Player().CurrentLevel = c.level;
        auth->CheckAuth(c.pos, "UIHomePage");
        const std::optional<ATTPromptRecord> queued = TakeQueuedPrompt();
        EXPECT_EQ(queued.has_value(), c.prompted) << c.name;
        if (queued) {
            EXPECT_EQ(queued->pos, c.pos) << c.name;
            EXPECT_EQ(queued->level, c.level) << c.name;
        }
    }
    Group(1);
    Player().CurrentLevel = 40035;
    const ATTPromptRecord none{1002, 0};
    auth->SavePromptRecord(&none);
    // Off by its switch, or with the tracking already decided: nothing.
    Switch(false);
    auth->CheckAuth(1002, "UIHomePage");
    EXPECT_FALSE(TakeQueuedPrompt());
    Switch(true);
    platform::NativeBridge::authAdTraceState = 3;
    auth->CheckAuth(1002, "UIHomePage");
    EXPECT_FALSE(TakeQueuedPrompt());
    platform::NativeBridge::authAdTraceState = 0;

    // Shown, the page keeps its record, so the same level prompts no more; closing it ends the wait.
    auth->CheckAuth(1002, "UIHomePage");
    EXPECT_TRUE(auth->IsPromptPending());
    // A queued prompt that is dropped holds nothing.
    manager->RemoveOpenTask(GameAuthManager::PromptPage);
    EXPECT_FALSE(auth->IsPromptPending());
    auth->CheckAuth(1002, "UIHomePage");
    EXPECT_TRUE(auth->IsPromptPending());
    UIAppAdTrace* page = nullptr;
    for (int i = 0; i < 300 && !page; ++i) {
        Frames(1);
        page = dynamic_cast<UIAppAdTrace*>(manager->CurrentPage());
    }
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->IsOpen);
    EXPECT_EQ(auth->records().at(1002).level, 40035);
    EXPECT_FALSE(auth->IsNeedPropmt(*DataManager::Instance()->SelectConfigById<ATTConfig>(1002), 40035));
    page->OnAgreeClick();
    Frames(60);
    EXPECT_FALSE(auth->IsPromptPending());
    EXPECT_EQ(PageshowActions("ATTvantor"), (std::vector<int>{1, 4}));
    EXPECT_EQ(PageshowActions("ATTios"), (std::vector<int>{1, 4}));
}

TEST_F(TrackingPromptTest, AFinishedLevelWaitsForThePromptPageOnlyWhenItWasQueued) {
    OpenedHome();
    GameAuthManager* auth = GameAuthManager::Instance();
    Player().CurrentLevel = 40035;
    {
        SQLite3Operate writer(DataManager::Instance()->ConfigSQLite3Operate->Path(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(writer.Exec("UPDATE ATTConfig SET Mode = 2 WHERE Id = 1003"));
        ASSERT_TRUE(writer.Exec("DELETE FROM UISystemConfig WHERE Name = 'UIAppAdTrace'"));
    }
    // The page cannot be queued: the level end goes on at once instead of waiting for ever.
    bool done = false;
    auto wait = [](GameAuthManager* a, bool* d) -> engine::Routine {
        co_await a->CheckAuthOnFinishLevel("UIHomePage");
        *d = true;
    };
    manager->StartRoutine(wait(auth, &done));
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_FALSE(auth->IsPromptPending());
}

TEST_F(TrackingPromptTest, TheRewardOfferGivesItsGiftOnce) {
    UIHomePage* home = OpenedHome();
    auto offer = [&] {
        auto* page = dynamic_cast<UIAppAdTrace3*>(manager->OpenUI("UIAppAdTrace3"));
        Frames(30);
        return page;
    };
    UIAppAdTrace3* page = offer();
    ASSERT_TRUE(page);
    // The close button stays away for 1.5 seconds (0.5 s have passed).
    EXPECT_FALSE(page->closeBtn->ActiveSelf());
    Frames(40);
    EXPECT_FALSE(page->closeBtn->ActiveSelf());
    Frames(30);
    EXPECT_TRUE(page->closeBtn->ActiveSelf());
    page->OnAgreeClick();
    Frames(30);
    EXPECT_EQ(UPlayerPrefs::GetInt("AppAdTraceWaittingAuthState", 0), 1);
    home->RunOpeningCheck(HomeOpeningCheck::TrackingPermissionGift);
    ASSERT_TRUE(QueuedTask("UICommonGiftBox"));
    manager->RemoveOpenTask("UICommonGiftBox");
    EXPECT_EQ(UPlayerPrefs::GetInt("AppAdTraceReward", 0), 1);

    // Agreeing again sets the waiting state again, but the gift was given.
    page = offer();
    ASSERT_TRUE(page);
    page->OnAgreeClick();
    Frames(30);
    EXPECT_EQ(UPlayerPrefs::GetInt("AppAdTraceWaittingAuthState", 0), 1);
    EXPECT_EQ(UPlayerPrefs::GetInt("AppAdTraceReward", 0), 1);
    home->RunOpeningCheck(HomeOpeningCheck::TrackingPermissionGift);
    EXPECT_FALSE(QueuedTask("UICommonGiftBox"));
    EXPECT_EQ(PageshowActions("ATTReward"), (std::vector<int>{1, 2, 1, 2}));
}

}  // namespace
}  // namespace lexora::testing
