// The battle pass played through the automation driver on 2026-03-10 10:00 (no event open) by a player past the entry
// level 40040: the intro pop-up shows once on the home page and the entry counts down; two won main
// levels unlock slot 0; the pass page lists both tracks; the top bar's info button opens the help page;
// the free claim grants once and logs "battlepass_reward"; a refused store purchase changes nothing, a
// signed one (repeated presses) buys the paid track once and its claim pays; the coin pack pays its
// daily bonus once a server day and the fourth boosted shop video pays the normal amount.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/AdAddress.h"
#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "meta/passes/PassesRegistration.h"
#include "platform/StoreService.h"
#include "shop/ShopApi.h"
#include "support/EngineFixture.h"
#include "support/DriverSession.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

const std::string kRoot = "UIRoot/PageRoot/";
const std::string kHome = kRoot + "UIHomePage";
const std::string kPlay = kHome + "/Panel/Center/Play";
const std::string kEntry = kHome + "/Panel/Left/BattlePass";
const std::string kBegin = kRoot + "UIBattlePassBegin";
const std::string kPass = kRoot + "UIBattlePass";
const std::string kCells = kPass + "/ScrollView/Viewport/Content/RewardCellRoot/Reward_cell_";
const std::string kBuy = kRoot + "UIBattlePassBuy";
const std::string kTips = kRoot + "UIWindowTips";
const std::string kReward = kRoot + "GameReward";
const std::string kNextLevel = kRoot + "UIGameMenu/Panel/SucceedRoot/UIGameSucceed/Panel/Buttons/LevelButton";

nlohmann::json Node(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.value("path", "") == path) return j;
    }
    return nlohmann::json();
}
bool Active(const std::string& dump, const std::string& path) {
    nlohmann::json n = Node(dump, path);
    return n.is_object() && n.value("active", false);
}

nlohmann::json State() { return nlohmann::json::parse(BattlePassStateText()); }

class EventRecorder : public ReportSink {
public:
    void LogCustomEvent(const std::string& name, const std::map<std::string, std::string>& params) override { events.emplace_back(name, params); }
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
};

// Claims the reward page: its claim button, then a second.
void ClaimRewardPage(DriverSession& run) { run("press " + kReward + "/Panel/ClaimButton\nwait 1.5\n"); }

TEST(BattlePassScriptTest, ASeasonIsJoinedPlayedClaimedAndItsPaidTrackBoughtThroughTheStore) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 300\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40110"));
    }
    QuietSignInReminder(data);
    QuietWheelPopUps(data, "2026-03-10");
    const std::string shot = (dir.Path() / "battlepass.png").string();
    {
        DriverSession run(data);
        auto events = std::make_shared<EventRecorder>();
        // The intro once, the entry with its countdown.
        std::string home = run("clock 2026-03-10T10:00:00Z\nframes 2\nframes 400\ndump UIRoot/PageRoot\n");
        ASSERT_TRUE(Active(home, kBegin)) << home.substr(0, 3000);
        ASSERT_TRUE(Active(home, kEntry));
        EXPECT_EQ(Node(home, kEntry + "/Entry/Time").value("text", ""), "21d 13h");
        nlohmann::json state = State();
        EXPECT_EQ(state["joinedChapter"], 15);
        EXPECT_EQ(state["count"], 0);
        ReportSink::Install(events);
        ASSERT_TRUE(ClearPopups(run));

        // Two won main levels: slot 0 unlocks on both tracks.
        run("press " + kPlay + "\nwait 4\n");
        for (int level = 0; level < 2; ++level) {
            ASSERT_TRUE(ClearPopups(run));
            WinWordLevel(run);
            if (level < 1) run("wait 4\npress " + kNextLevel + "\nwait 4\n");
        }
        state = State();
        EXPECT_EQ(state["count"], 2);
        EXPECT_EQ(state["freeUnlock"], nlohmann::json::parse("[true,false,false,false,false]"));
        EXPECT_EQ(state["payUnlock"], state["freeUnlock"]);
        EXPECT_TRUE(state.value("redPoint", false));

        // The pass page: both tracks, slot 0 claimable on the free side only.
        run("wait 4\n");
        ASSERT_TRUE(ClearPopups(run));
        std::string page = run("open UIBattlePass\nwait 1\nscreenshot " + shot + "\ndump " + kPass + "\n");
        ASSERT_TRUE(Active(page, kPass)) << page.substr(0, 2000);
        for (int slot = 0; slot < 5; ++slot) EXPECT_TRUE(Active(page, kCells + std::to_string(slot))) << slot;
        EXPECT_TRUE(Active(page, kCells + "0/FreeReward/FreeClaim/Panel"));
        EXPECT_FALSE(Active(page, kCells + "0/PayReward/PayClaim/Panel"));
        EXPECT_FALSE(Active(page, kCells + "1/FreeReward/FreeClaim/Panel"));
        EXPECT_TRUE(Active(page, kCells + "1/Level")) << "a locked slot shows its level count";
        EXPECT_EQ(Node(page, kCells + "1/Level/GameObject/text").value("text", ""), "4");

        // The top bar's info button opens the help page while the pass page is the current page.
        std::string info = run("press " + kPass + "/MainUI/Top/Info\nwait 1\ndump UIRoot/PageRoot\n");
        EXPECT_TRUE(Active(info, kRoot + "UIBattlePassInfo"));
        run("press " + kRoot + "UIBattlePassInfo/Panel/CloseButton\nwait 1\n");

        const int coins = DataManager::Player->GetBalance();
        std::string claimed = run("press " + kCells + "0/FreeReward/FreeClaim/Panel\nwait 1\ndump UIRoot/PageRoot\n");
        EXPECT_TRUE(Active(claimed, kReward));
        EXPECT_EQ(DataManager::Player->GetBalance(), coins + 50) << "granted at the press, once";
        EXPECT_TRUE(Active(claimed, kCells + "0/FreeReward/GameObject/Image0/Panel/TGL/Get"));
        EXPECT_FALSE(Active(claimed, kCells + "0/FreeReward/FreeClaim"));
        ClaimRewardPage(run);
        EXPECT_EQ(DataManager::Player->GetBalance(), coins + 50) << "the reward page does not grant again";
        int rewards = 0;
        for (const auto& [name, params] : events->events) {
            if (name != "battlepass_reward") continue;
            ++rewards;
            EXPECT_EQ(params.at("rewardValue"), "free1");
        }
        EXPECT_EQ(rewards, 1);
        EXPECT_FALSE(State().value("redPoint", true));

        // A coin video before the pass: the normal amount.
        const int beforeVideo = DataManager::Player->GetBalance();
        EventDispatcher::TriggerEvent<EventKey::E_ADVideoGetReward>(AdAddress::BuyCoin);
        run("wait 1\n");
        ClaimRewardPage(run);
        const int normalVideo = DataManager::Player->GetBalance() - beforeVideo;
        ASSERT_GT(normalVideo, 0);
        ASSERT_NE(normalVideo, 50);

        // The purchase page: a refused purchase changes nothing.
        auto* store = dynamic_cast<platform::LocalStore*>(&platform::StoreService::Current());
        ASSERT_TRUE(store);
        std::string buy = run("press " + kPass + "/VIPcard\nwait 1\ndump " + kBuy + "\n");
        ASSERT_TRUE(Active(buy, kBuy + "/Panel/PayBtn")) << buy.substr(0, 2000);
        EXPECT_EQ(Node(buy, kBuy + "/Panel/PayBtn/Price").value("text", ""), "Buy $4.99");
        store->failNextPurchase = platform::PurchaseFailureReason::UserCancelled;
        run("press " + kBuy + "/Panel/PayBtn\nwait 1\npress " + kTips + "/Tips_bg/Button\nwait 2\n");
        state = State();
        EXPECT_EQ(state["buyState"], 2);
        EXPECT_EQ(state["inputLocks"], 0);
        EXPECT_TRUE(Active(run("wait 2\ndump " + kBuy + "\n"), kBuy + "/Panel/PayBtn")) << "the page stays open to try again";

        // Bought: two presses of the pay button, one purchase.
        std::string pending = run("press " + kBuy + "/Panel/PayBtn\nwait 1\npress " + kTips + "/Tips_bg/Button\npress " + kBuy +
                                  "/Panel/PayBtn\ndump UIRoot/PageRoot\n");
        EXPECT_FALSE(Active(pending, kTips)) << "a press while the purchase runs asks nothing";
        run("wait 3\n");
        state = State();
        EXPECT_EQ(state["buyState"], 1);
        EXPECT_EQ(state["inputLocks"], 0);
        EXPECT_TRUE(store->Unconfirmed().empty()) << "the purchase was confirmed";
        page = run("dump " + kRoot + "\n");
        EXPECT_FALSE(Active(page, kBuy)) << "the purchase page closed";
        EXPECT_TRUE(Active(page, kCells + "0/PayReward/PayClaim/Panel")) << "the list was rebuilt with the paid side open";
        const int paidBefore = DataManager::Player->GetBalance();
        run("press " + kCells + "0/PayReward/PayClaim/Panel\nwait 1\n");
        EXPECT_EQ(DataManager::Player->GetBalance(), paidBefore + 100);
        ClaimRewardPage(run);
        EXPECT_EQ(State()["payClaim"], nlohmann::json::parse("[true,false,false,false,false]"));

        // The paid player's daily extras: the coin pack's bonus once a server day, three boosted videos.
        for (int pack = 0; pack < 2; ++pack) {
            const int before = DataManager::Player->GetBalance();
            bool granted = false;
            ShopApi::Current().BuyProduct("com.lexora.coins_200", [&granted](bool ok) { granted = ok; });
            run("wait 2\n");
            ClaimRewardPage(run);
            ASSERT_TRUE(granted);
            EXPECT_EQ(DataManager::Player->GetBalance() - before, pack == 0 ? 220 : 200) << pack;
        }
        for (int video = 1; video <= 4; ++video) {
            const int before = DataManager::Player->GetBalance();
            EventDispatcher::TriggerEvent<EventKey::E_ADVideoGetReward>(AdAddress::BuyCoin);
            run("wait 1\n");
            ClaimRewardPage(run);
            EXPECT_EQ(DataManager::Player->GetBalance() - before, video <= 3 ? 50 : normalVideo) << video;
        }
        ReportSink::Install(nullptr);
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/battlepass.png", std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace
}  // namespace lexora::testing
