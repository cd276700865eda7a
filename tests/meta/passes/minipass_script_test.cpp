// The mini pass played through the automation driver in the week of 2027-02-01 (pass 11) by a player past
// its unlock level: the home page shows the opening guide once and its tap opens the pass's first showing;
// a won level lays shells and credits them, the level-complete view's claim guide leads to the pass page,
// where stage 1's free reward is claimed once (two taps); the entry climbs one token per 0.15 s; the paid
// track bought through the stand-in store raises E_MiniBP_PayForRewardCallBack, grants the extra reward
// and opens the paid rewards, and a second pay tap buys nothing more; after the window the settle page
// opens once while claims remain, and the next pass opens its first showing without the guide.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "meta/passes/PassesApi.h"
#include "meta/passes/PassesRegistration.h"
#include "meta/passes/minipass/MiniBPManager.h"
#include "meta/passes/minipass/MiniBPViews.h"
#include "platform/StoreService.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/Process.h"
#include "word/WordGameApi.h"

namespace lexora::testing::minipass_script_test {
namespace {

const std::string kRoot = "UIRoot/PageRoot/";
const std::string kHome = kRoot + "UIHomePage";
const std::string kPlay = kHome + "/Panel/Center/Play";
const std::string kEntry = kHome + "/Panel/Right/MiniBP";
const std::string kPass = kRoot + "UIMiniBP";
const std::string kSucceedEntry = kRoot + "UIGameMenu/Panel/SucceedRoot/UIGameSucceed/Panel/Entries/MiniBPEntry";
const std::string kRows = kPass + "/Panel/ScrollView/Viewport/Content/";
const std::string kPay = kRoot + "UIMiniBP_PayForReward";
constexpr int kPassId = 11;

nlohmann::json State() { return nlohmann::json::parse(MiniPassStateText()); }

bool IsOpen(DriverSession& run, const std::string& page) { return Active(run("dump UIRoot/PageRoot\n"), kRoot + page); }

nlohmann::json EntryOf(const nlohmann::json& state, const std::string& page) {
    for (const auto& e : state["entries"]) {
        if (e.value("page", "") == page) return e;
    }
    return nlohmann::json::object();
}

int PayCallbacks = 0;
void OnPayCallback(RewardItem*) { ++PayCallbacks; }

// A player at level 40100 whose mini pass markers are all unset.
std::string NewPassPlayer(const TempDir& dir) {
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), 40100);
    QuietBattlePassPopUps(data, "2027-02-01");
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
    EXPECT_TRUE(archive.Exec("DELETE FROM PlayerPrefsData WHERE PrefsKey LIKE 'MiniBP_%'"));
    return data;
}

// Closes the pop-ups over the home page until the named page shows; false when it never does.
bool ClearUntil(DriverSession& run, const char* page) {
    for (int round = 0; round < 10; ++round) {
        if (IsOpen(run, page)) return true;
        ClearPopups(run, {"UIGameMenu", "UIHomePage", page}, 1);
    }
    return IsOpen(run, page);
}

TEST(MiniPassScriptTest, AWeekOfThePassGuideShellsClaimEntryAndPaidTrackThenItsSettlePage) {
    TempDir dir;
    const std::string data = NewPassPlayer(dir);
    const std::string shot = (dir.Path() / "minipass.png").string();
    {
        DriverSession run(data);
        run("clock 2027-02-01T10:00:00Z\nframes 2\nframes 400\n");
        nlohmann::json state = State();
        ASSERT_TRUE(state["opening"]) << state.dump();
        EXPECT_EQ(state["id"], kPassId);
        EXPECT_EQ(state["stages"], 9);
        EXPECT_TRUE(state["atlas"]) << "the themed atlas is packaged";

        // The opening guide once; its tap opens the first showing.
        ASSERT_TRUE(ClearUntil(run, "UIMiniBP_GuideActivityOpen"));
        EXPECT_EQ(DataManager::Instance()->GetInt(MiniBPManager::kGuideActivityOpenKey, 0), kPassId);
        run("press " + kRoot + "UIMiniBP_GuideActivityOpen/Mask\nwait 3\n");
        ASSERT_TRUE(IsOpen(run, "UIMiniBP"));
        state = State();
        EXPECT_EQ(state["page"]["openType"], 1);
        EXPECT_EQ(state["page"]["rows"].size(), 8u);
        int guideRows = 0;
        for (const auto& row : ReportRowsOf("Pageshow")) guideRows += row.value("pageName", "") == "miniBP_011_Guide" ? 1 : 0;
        EXPECT_EQ(guideRows, 1);
        run("press " + kPass + "/Panel/CloseBtn\nwait 1\n");
        ASSERT_TRUE(ClearPopups(run));
        EXPECT_FALSE(IsOpen(run, "UIMiniBP_GuideActivityOpen")) << "once in the player's life";
        EXPECT_TRUE(Active(run("dump " + kEntry + "\n"), kEntry)) << "the entry shows while the pass runs";

        // A won level lays shells and credits them.
        run("press " + kPlay + "\nwait 4\n");
        ASSERT_TRUE(ClearPopups(run));
        std::optional<WordGameApi::CollectOutput> output = WordGameApi::Current().LevelCollectOutput();
        ASSERT_TRUE(output);
        EXPECT_EQ(output->collectType, 3) << "shells";
        const int shells = output->total;
        ASSERT_GT(shells, 0);
        WinWordLevel(run);
        run("wait 6\n");
        state = State();
        EXPECT_EQ(state["tokens"], shells);
        EXPECT_EQ(ReportRowsOf("MiniBpBasicOutput").back().value("collectNum", 0), shells);
        // The claim guide of the level-complete view leads to the pass page.
        bool claimGuide = false;
        for (int i = 0; i < 10 && !claimGuide; ++i) {
            claimGuide = IsOpen(run, "UIMiniBP_GuideRewardCollect");
            if (!claimGuide) run("wait 1\n");
        }
        ASSERT_TRUE(claimGuide);
        run("press " + kRoot + "UIMiniBP_GuideRewardCollect/Mask\nwait 3\n");
        ASSERT_TRUE(IsOpen(run, "UIMiniBP"));
        EXPECT_EQ(State()["page"]["openType"], 0);

        // Stage 1's free reward, claimed once whatever the taps.
        const int coins = DataManager::Player->GetBalance();
        const std::string claim = kRows + "Stage1/Content/CollectBtn";
        ASSERT_TRUE(Active(run("dump " + claim + "\n"), claim));
        run("press " + claim + "\nwait 2\n");
        // A second tap pays nothing: the row left its claimable state.
        EXPECT_FALSE(Active(run("dump " + claim + "\n"), claim));
        EXPECT_FALSE(MiniBPManager::Instance()->ClaimStage(1, true, true).Any());
        EXPECT_EQ(DataManager::Player->GetBalance(), coins + 50);
        state = State();
        EXPECT_EQ(state["claimed"], "1");
        EXPECT_EQ(state["page"]["rows"][0]["state"], 2) << "Collected";
        run("screenshot " + shot + "\n");

        // The entry climbs one token every 0.15 s from what it last showed.
        PassesApi& passes = PassesApi::Current();
        engine::GameObject* host = engine::GameObject::Find(kSucceedEntry);
        ASSERT_NE(host, nullptr);
        UIMiniBP_Entry::lastCount = 0;
        MiniBPManager::Instance()->SetTokenCount(3);
        passes.RefreshMiniPassEntrance(host, false, false);
        run("wait 0.2\n");
        EXPECT_TRUE(EntryOf(State(), "UIGameMenu")["climbing"]) << State().dump();
        run("wait 0.4\n");
        state = State();
        EXPECT_FALSE(EntryOf(state, "UIGameMenu")["climbing"]);
        EXPECT_FLOAT_EQ(EntryOf(state, "UIGameMenu")["bar"].get<float>(), 0.11f) << "stage 2 reached at 3";
        EXPECT_EQ(state["lastCount"], 3);

        // The paid track through the stand-in store: two taps, one purchase.
        PayCallbacks = 0;
        EventDispatcher::AddEventListener(EventKey::E_MiniBP_PayForRewardCallBack, &OnPayCallback);
        const int before = DataManager::Player->GetBalance();
        const int hints = DataManager::Player->GetPropCount(10002);
        run("press " + kPass + "/Panel/BuyBtn\nwait 1\n");
        ASSERT_TRUE(IsOpen(run, "UIMiniBP_PayForReward"));
        EXPECT_EQ(State()["payPage"]["price"], "$2.99");
        run("press " + kPay + "/Panel/PayBtn\npress " + kPay + "/Panel/PayBtn\nwait 3\n");
        state = State();
        EXPECT_TRUE(state["payed"]);
        EXPECT_EQ(PayCallbacks, 1);
        EXPECT_FALSE(IsOpen(run, "UIMiniBP_PayForReward"));
        EXPECT_EQ(DataManager::Player->GetBalance(), before + 500) << "the extra reward";
        EXPECT_EQ(DataManager::Player->GetPropCount(10002), hints + 3);
        EXPECT_FALSE(state["page"]["buy"]);
        EXPECT_FALSE(state["page"]["rows"][0]["locked"]);
        // Stage 1's paid reward, now open beside the claimed free one.
        run("press " + kRows + "Stage1/Content/BuyShow\nwait 1\n");
        EXPECT_EQ(DataManager::Player->GetBalance(), before + 600);
        EXPECT_EQ(State()["page"]["rows"][0]["state"], 3);
        EventDispatcher::RemoveEventListener(EventKey::E_MiniBP_PayForRewardCallBack, &OnPayCallback);
    }
    {
        // After the window, with stage 2 reached and open: the settle page once.
        DriverSession run(data);
        run("clock 2027-02-07T12:30:00Z\nframes 2\nframes 400\n");
        nlohmann::json state = State();
        ASSERT_TRUE(state["settle"]) << state.dump();
        EXPECT_TRUE(state["canSettle"]);
        ASSERT_TRUE(ClearUntil(run, "UIMiniBP"));
        state = State();
        EXPECT_EQ(state["page"]["openType"], 2);
        EXPECT_FALSE(state["page"]["play"]);
        EXPECT_EQ(DataManager::Instance()->GetInt(MiniBPManager::kSettleRewardKey, 0), kPassId);
        run("press " + kPass + "/Panel/CloseBtn\nwait 1\n");
    }
    {
        DriverSession run(data);
        run("clock 2027-02-07T12:40:00Z\nframes 2\nframes 400\n");
        ASSERT_TRUE(ClearPopups(run));
        EXPECT_FALSE(IsOpen(run, "UIMiniBP")) << "once per pass";
        run("clock 2027-02-07T13:00:05Z\nwait 6\n");
        EXPECT_FALSE(State()["settle"]) << "the settling pass is dropped an hour after the end";
    }
    {
        // The next pass opens its first showing directly: the opening guide never comes again.
        DriverSession run(data);
        run("clock 2027-02-08T10:00:00Z\nframes 2\nframes 400\n");
        EXPECT_EQ(State()["id"], kPassId + 1);
        ASSERT_TRUE(ClearUntil(run, "UIMiniBP"));
        EXPECT_EQ(State()["page"]["openType"], 1);
        EXPECT_EQ(DataManager::Instance()->GetInt(MiniBPManager::kGuideActivityOpenKey, 0), kPassId + 1);
        run("press " + kPass + "/Panel/CloseBtn\nwait 1\n");
        ASSERT_TRUE(ClearPopups(run));
        EXPECT_FALSE(IsOpen(run, "UIMiniBP")) << "once per pass";
        EXPECT_FALSE(IsOpen(run, "UIMiniBP_GuideActivityOpen"));
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/minipass.png", std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace
}  // namespace lexora::testing::minipass_script_test
