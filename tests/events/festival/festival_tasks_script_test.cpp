// The festival's token sources played through the automation driver at 2026-01-12 10:00 against the
// loopback game server, by a joined player past the unlock level: the home page shows the entrance, two
// won levels finish the level task, the task page claims its tokens and the entrance's badge counts the
// spins they buy, and a token pack bought through the local store grants its tokens and counts against
// its limit.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "analytics/BQAnalyReport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/core/Registrations.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Engine.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/RectTransform.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalTaskManager.h"
#include "framework/activities/ActivityKinds.h"
#include "main/GameRoot.h"
#include "ui/framework/pages/PageManager.h"
#include "online/ServerConfigManager.h"
#include "events/festival/FestivalScriptSupport.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/PlayDump.h"
#include "support/Process.h"
#include "word/WordGameApi.h"

namespace lexora::testing {
namespace {

const std::string kRoot = "UIRoot/PageRoot/";
const std::string kBoard = "Root/Game/Board/CellRoot";
const std::string kEntrance = kRoot + "UIHomePage/Panel/Right/Festival";

using festival::Ms;
using festival::Node;

template <class Run>
bool ClearPopups(Run& run) {
    return festival::ClearPopups(run, {"UIGameMenu", "UIHomePage", "UIGameSucceed"}, 8);
}

// Swipes every answer of the level on the board.
template <class Run>
void WinLevel(Run& run) {
    ASSERT_TRUE(ClearPopups(run)) << "a pop-up stays over the level";
    DumpedBoard board = ParseDump(run("dump " + kBoard + "\nprefs\n"));
    ASSERT_FALSE(board.letters.empty());
    const auto save = nlohmann::json::parse(board.prefs.value("NormalArchiveProgress", std::string("{}")), nullptr, false);
    ASSERT_TRUE(save.is_object());
    std::vector<std::string> left = save.value("remainAnswers", std::vector<std::string>{});
    ASSERT_FALSE(left.empty());
    while (!left.empty()) {
        const std::optional<std::string> swipe = board.TakeReadable(left);
        ASSERT_TRUE(swipe) << "no answer readable";
        run(*swipe + (left.empty() ? "wait 6\n" : "wait 2\n"));
        if (left.empty()) break;
        ASSERT_TRUE(ClearPopups(run)) << "a pop-up stays over the level";
        board = ParseDump(run("dump " + kBoard + "\n"));
    }
}

TEST(FestivalTasksScriptTest, WonLevelsFinishTheLevelTaskItsClaimAndAPackPayTokens) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2026, 1, 12, 10));
    festival::MakeFestivalPlayer(data);

    engine::EngineOptions options;
    options.dataDir = data;
    options.assetsDir = LEXORA_BUILD_ASSETS;
    const std::string shot = (dir.Path() / "festival-tasks.png").string();
    {
        engine::Engine eng(options);
        eng.LoadSceneNow(ComposeGame(eng));
        std::ostringstream out, err;
        engine::ScriptDriver driver(eng, out, err);
        auto run = [&](const std::string& script) {
            out.str("");
            std::istringstream in(script);
            EXPECT_EQ(driver.Run(in), 0) << script << err.str();
            return out.str();
        };
        // The first-visit pop-up joins the festival; the entrance shows on the home page.
        run("clock 2026-01-12T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n");
        ASSERT_TRUE(ClearPopups(run));
        const std::string home = run("frames 30\ndump " + kEntrance + "\n");
        ASSERT_TRUE(Node(home, kEntrance).value("active", false)) << home;
        FestivalTaskManager* tasks = FestivalTaskManager::Instance();
        ASSERT_TRUE(tasks->festivalTaskIsOpen);
        ASSERT_TRUE(FestivalOpenManager::Instance()->IsJoinedAndNotEnd());
        ASSERT_EQ(tasks->GetTaskPlacementInfoByPlacementId(1)->configTaskId, 1001) << "win 2 levels";

        // Two won levels finish it.
        WordGameApi::Current().PlayCurrentLevel(true, false);
        run("wait 4\n");
        WinLevel(run);
        EXPECT_FALSE(tasks->IsFinishedUnclaimed(1));
        WordGameApi::Current().PlayCurrentLevel(true, false);
        run("wait 4\n");
        WinLevel(run);
        run("frames 30\n");
        ASSERT_TRUE(tasks->IsFinishedUnclaimed(1)) << PlacementsToJson(tasks->Placements()).dump();
        // The won level while joined brings the one-time entrance guide over the level-complete view; it
        // is not what this test plays.
        // The guide follows the view's other settlement steps: wait until it stands, then close it.
        const std::string guide = kRoot + "UIFestivalGuideEntrance";
        for (int round = 0; round < 40 && !Node(run("frames 30\ndump UIRoot/PageRoot\n"), guide).value("active", false); ++round) {
        }
        PageManager::Instance()->CloseAndRemoveFromHistory("UIFestivalGuideEntrance");
        run("frames 60\n");
        EXPECT_FALSE(DataManager::Instance()->GetBool("FestivalGuideEntrance", true)) << "the guide is a one-time page";

        // The task page: the claim adds the row's tokens.
        BingoGameDataManager* bingo = BingoGameDataManager::Instance();
        const int token = FestivalGameManager::Instance()->EventTokenId();
        const int before = bingo->GetTokenHold(token);
        run("open UIBingoTask\nframes 90\nscreenshot " + shot + "\n");
        EXPECT_TRUE(std::filesystem::exists(shot));
        std::error_code ec;
        std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/festival-tasks.png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
        const std::string claim = kRoot + "UIBingoTask/Panel/List/TaskItem1/Claim";
        ASSERT_TRUE(Node(run("dump " + claim + "\n"), claim).value("active", false)) << "the finished row offers its claim";
        // The claim sends a token flying to the count, and the row slides out to the left and back with
        // the placement's next task.
        const std::string row = kRoot + "UIBingoTask/Panel/List/TaskItem1";
        auto rowX = [&row] {
            engine::GameObject* go = engine::GameObject::Find(row);
            return go ? go->GetComponent<engine::RectTransform>()->AnchoredPosition().x : 12345.0f;
        };
        run("press " + claim + "\nframes 2\n");
        EXPECT_NE(engine::GameObject::Find(kRoot + "UIBingoTask/Panel/FlyToken"), nullptr) << "a token flies";
        run("wait 0.45\n");
        EXPECT_LT(rowX(), -500) << "sliding out";
        run("wait 0.1\n");
        EXPECT_GT(rowX(), 200) << "coming back from the right";
        EXPECT_EQ(Node(run("dump " + row + "/Claim\n"), row + "/Claim").value("active", true), false) << "with the next task";
        run("wait 0.7\n");
        EXPECT_FLOAT_EQ(rowX(), 0) << "back in its place";
        EXPECT_EQ(engine::GameObject::Find(kRoot + "UIBingoTask/Panel/FlyToken"), nullptr) << "the token landed";
        EventDispatcher::TriggerEvent<EventKey::E_BingoTaskItemClaimed>(static_cast<int32_t>(1));
        run("frames 30\n");
        EXPECT_EQ(bingo->GetTokenHold(token), before + 10) << "paid once";
        EXPECT_EQ(Node(run("dump " + kRoot + "UIBingoTask/Panel/Tokens/Count\n"), kRoot + "UIBingoTask/Panel/Tokens/Count").value("text", ""),
                  std::to_string(before + 10));
        EXPECT_EQ(tasks->GetTaskPlacementInfoByPlacementId(1)->configTaskId, 1002) << "the placement moves on";

        // At home the entrance's badge counts the spins the tokens buy and the check-in to take.
        run("press " + kRoot + "UIBingoTask/Panel/Close\nframes 30\nopen UIHomePage\nframes 120\n");
        ASSERT_TRUE(ClearPopups(run));
        const int spins = (before + 10) / BingoConfigManager::Instance()->TokenConsume();
        const std::string badge = kEntrance + "/FestivalEntranceView/RedPoint/Count";
        EXPECT_EQ(Node(run("frames 30\ndump " + badge + "\n"), badge).value("text", ""), std::to_string(spins + 1));

        // A pack bought through the local store grants its tokens and counts against its limit.
        const int left = bingo->GetShopItemLeft(101, "com.lexora.bingo_tokens_1");
        const int held = bingo->GetTokenHold(token);
        run("open UIBingoShop\nframes 60\npress " + kRoot + "UIBingoShop/Panel/Pack1/Buy\nframes 60\nsettle 5\nframes 120\n");
        EXPECT_EQ(bingo->GetTokenHold(token), held + 30);
        EXPECT_EQ(bingo->GetShopItemLeft(101, "com.lexora.bingo_tokens_1"), left - 1);
        // The reward page the purchase opens lies over the shop: its claim closes it, the shop stays.
        PageManager* pages = PageManager::Instance();
        ASSERT_TRUE(pages->CheckPageIsOpen("GameReward"));
        run("press " + kRoot + "GameReward/Panel/ClaimButton\nframes 90\n");
        EXPECT_FALSE(pages->CheckPageIsOpen("GameReward"));
        EXPECT_TRUE(pages->CheckPageIsOpen("UIBingoShop"));
        EXPECT_EQ(bingo->GetTokenHold(token), held + 30) << "the reward page adds nothing";
        eng.Shutdown();
    }
    Registrations::ResetAll();
}

}  // namespace
}  // namespace lexora::testing
