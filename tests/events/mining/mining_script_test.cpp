// The mining event played through the automation driver at 2026-01-08 10:00, before the festival opens,
// by a player past its unlock level: three won main levels earn a lollipop each (the start pop-up already
// seen, so no visit of the home page or the level-complete view resets them), the board page digs stage 1's four
// candy cells, the candies land on distinct plate slots, the stage's box unlocks and is claimed through
// "GameReward", stage 2's board shows and the input lock is given back. The last stage grants every box
// left at once; a candy without a plate slot neither hangs the stage's sequence nor keeps input locked.
// A player new to the event meets it through its entrance: the start guide and its two lollipops, the
// board guide's two digs (resumed after a restart), and after the window the end page once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/ScreenDump.h"

#include "analytics/BQAnalyReport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Engine.h"
#include "app/items/ItemGrantTable.h"
#include "engine/driver/ScriptDriver.h"
#include "events/mining/MiningGameManager.h"
#include "events/mining/MiningRegistration.h"
#include "events/mining/UIMiningBoard.h"
#include "ui/framework/pages/PageManager.h"
#include "framework/activities/ActivityKinds.h"
#include "main/GameRoot.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/PlayDump.h"
#include "support/Popups.h"
#include "support/Process.h"
#include "support/ArchivePrefs.h"

namespace lexora::testing {
namespace {

const std::string kHome = "UIRoot/PageRoot/UIHomePage";
const std::string kPlay = kHome + "/Panel/Center/Play";
const std::string kNextLevel = "UIRoot/PageRoot/UIGameMenu/Panel/SucceedRoot/UIGameSucceed/Panel/Buttons/LevelButton";
const std::string kBoard = "Root/Game/Board/CellRoot";
const std::string kMining = "UIRoot/PageRoot/UIMiningBoard";
const std::string kReward = "UIRoot/PageRoot/GameReward";

// What "mining state" prints, read in this process once the script ran.
nlohmann::json MiningState(const std::string&) { return nlohmann::json::parse(MiningStateText()); }

// A game started once in a fresh data folder (its archive made), then set up by the test: the player past
// the event's unlock level, and the rows the test inserts.
template <class Setup>
std::string FirstStart(const TempDir& dir, Setup setup) {
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), 40040, setup);
    QuietWheelPopUps(data, "2026-01-08");
    return data;
}

TEST(MiningScriptTest, WonLevelsPayLollipopsThatDigStageOneOpenItsBoxAndBringStageTwo) {
    TempDir dir;
    // The start pop-up was seen and the board guide done (the fixed first board still comes): no visit
    // resets the lollipops the levels earned and nothing stands over the board.
    const std::string data = FirstStart(dir, [](SQLite3Operate& archive) {
        EXPECT_TRUE(archive.Exec("INSERT INTO PlayerPrefsData VALUES('MiningGame_StartPopup', 1, ''), ('MiningGame_BoardFinishedGuideStep', 4, '')"));
    });
    const std::string shot = (dir.Path() / "mining-board.png").string();
    {
        DriverSession run(data);
        nlohmann::json state = MiningState(run("clock 2026-01-08T10:00:00Z\nframes 2\nframes 400\n"));
        ASSERT_TRUE(state.value("running", false)) << state.dump();
        const int start = state.value("lollipops", -1);
        EXPECT_EQ(start, 1) << "one lollipop to begin with, no start gift once the pop-up was seen";

        // Three won main levels, each started from the last one's level-complete view.
        ASSERT_TRUE(ClearPopups(run));
        run("press " + kPlay + "\nwait 4\n");
        for (int level = 0; level < 3; ++level) {
            ASSERT_TRUE(ClearPopups(run));
            WinWordLevel(run);
            state = MiningState(run("frames 2\n"));
            EXPECT_EQ(state.value("lollipops", -1), start + level + 1) << "level " << level;
            if (level < 2) run("wait 4\npress " + kNextLevel + "\nwait 4\n");
        }
        EXPECT_EQ(ReportRowsOf("Mining_LollipopOutput").size(), 3u);
        // A daily level pays nothing: the manager's table tests hold every mode.
        // The last level-complete view ends its bars (which hold the input) before the board opens.
        run("wait 4\n");

        // The board: the guide's two cells uncover the one-column candy, then the two single ones.
        std::string board = run("open UIMiningBoard\nwait 1\ndump " + kMining + "\n");
        ASSERT_TRUE(Active(board, kMining)) << board.substr(0, 2000);
        state = MiningState(board);
        ASSERT_EQ(state.value("stage", 0), 1);
        ASSERT_EQ(state.value("candies", 0), 3);
        run("mining dig 2 2\nwait 0.5\nmining dig 1 2\nwait 0.5\nscreenshot " + shot + "\nwait 2.5\nmining dig 0 0\nwait 2.5\n");
        state = MiningState(run("mining dig 3 3\nwait 2.4\n"));
        // Three candies on three distinct slots, every slot showing its candy.
        std::set<int> ids;
        for (const auto& slot : state["plate"]) {
            EXPECT_TRUE(slot.value("shown", false)) << state.dump();
            ids.insert(slot.value("id", 0));
        }
        EXPECT_EQ(ids, (std::set<int>{1, 2, 3})) << state.dump();
        EXPECT_TRUE(state.value("inSequence", false));
        EXPECT_GE(state.value("inputLocks", 0), 1) << "the stage's sequence holds the input";
        EXPECT_EQ(state.value("lollipops", -1), start + 3 - 4);

        state = MiningState(run("wait 12\n"));
        EXPECT_EQ(state.value("stage", 0), 2);
        EXPECT_EQ(state.value("layoutStage", 0), 2);
        EXPECT_FALSE(state.value("inSequence", true));
        EXPECT_EQ(state.value("inputLocks", -1), 0);
        EXPECT_EQ(state["boxes"][0], nlohmann::json::array({true, false}));
        EXPECT_EQ(state["plate"].size(), 4u) << "stage 2's plate";

        const int coins = DataManager::Player->GetBalance();
        const std::string claimed = run("press " + kMining + "/Panel/Slider/Boxes/Box1/Open\nwait 1\ndump " + kReward + "\n");
        EXPECT_TRUE(Active(claimed, kReward)) << claimed.substr(0, 2000);
        state = MiningState(claimed);
        EXPECT_EQ(state["boxes"][0], nlohmann::json::array({true, true}));
        EXPECT_EQ(DataManager::Player->GetBalance(), coins + 50) << "box 1 holds 50 coins, granted once";
        EXPECT_EQ(state.value("inputLocks", -1), 0);

        // The last box's bubble opens shifted inward, to end 20 units inside the slider; a press on
        // another box closes it.
        run("press " + kReward + "/Panel/ClaimButton\nwait 1\n");
        state = MiningState(run("press " + kMining + "/Panel/Slider/Boxes/Box5/Close\nwait 0.7\n"));
        ASSERT_EQ(state["bubbles"].size(), 5u) << state.dump();
        EXPECT_TRUE(state["bubbles"][4].value("open", false)) << state.dump();
        EXPECT_NEAR(state["bubbles"][4].value("x", 0.f), -(31.f / 0.7f + 20.f), 0.01f) << "256 + 105 - 330 = 31 over the right end";
        state = MiningState(run("press " + kMining + "/Panel/Slider/Boxes/Box3/Close\nframes 2\n"));
        EXPECT_FALSE(state["bubbles"][4].value("open", true)) << "a press elsewhere closes the bubble";

        const auto digs = ReportRowsOf("Mining_DigMine");
        ASSERT_EQ(digs.size(), 4u);
        EXPECT_EQ(digs.back().value("isClearStage", -1), 1);
        EXPECT_EQ(digs.back().value("miningStage", 0), 2);
        EXPECT_EQ(digs.back().value("digMiningStage", 0), 1);
        const auto claims = ReportRowsOf("Mining_ClaimReward");
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0].value("claimType", 0), 1);
        EXPECT_EQ(claims[0].value("rewardStage", ""), "1");
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/mining-board.png", std::filesystem::copy_options::overwrite_existing, ec);
}


TEST(MiningScriptTest, TheLastStageGrantsEveryUnclaimedBoxOnceUnderOneGainIdOnOneMergedPage) {
    TempDir dir;
    // Stage 5 under way: boxes 1 and 4 claimed, 2 and 3 unlocked and waiting.
    const std::string data = FirstStart(dir, [](SQLite3Operate& archive) {
        EXPECT_TRUE(archive.Exec(
            "INSERT INTO PlayerPrefsData VALUES('MiningGame_StartPopup', 1, ''), ('MiningGame_BoardGuide', 1, ''),"
            "('MiningGame_BoardFinishedGuideStep', 4, ''), ('MiningGame_Current_Stage', 5, ''), ('MiningGame_LollipopCount', 40, ''),"
            "('MiningGame_RewardClaimDetails', 0, '[{\"Key\":true,\"Value\":true},{\"Key\":true,\"Value\":false},"
            "{\"Key\":true,\"Value\":false},{\"Key\":true,\"Value\":true},{\"Key\":false,\"Value\":false}]')"));
    });
    {
        DriverSession run(data);
        int nextGain = 100;
        ItemGrantTable::SetGainIdSource([&nextGain](bool) { return ++nextGain; });
        std::vector<std::pair<int, int>> shuffles;  // (count, gain id) of each shuffle grant
        ItemGrantTable::RegisterId(10003, [&shuffles](const ItemGrant& g) { shuffles.emplace_back(g.count, g.gainId); });
        run("clock 2026-01-08T10:00:00Z\nframes 2\nframes 400\n");
        ASSERT_TRUE(ClearPopups(run));
        run("open UIMiningBoard\nwait 1\n");
        auto layout = MiningGameManager::Instance()->GetCurrentLayout();
        ASSERT_TRUE(layout);
        ASSERT_EQ(layout->stage, 5);
        const int coins = DataManager::Player->GetBalance();
        std::vector<Pos2DInt> cells;
        for (const MiningCandyData& candy : layout->candys) {
            for (const auto& row : candy.Cells) cells.insert(cells.end(), row.begin(), row.end());
        }
        for (size_t i = 0; i < cells.size(); ++i) {
            run("mining dig " + std::to_string(cells[i].x) + " " + std::to_string(cells[i].y) + (i + 1 < cells.size() ? "\nwait 0.3\n" : "\n"));
        }
        // The sequence, the slide and the fireworks, then the one merged reward page.
        std::string shown = run("wait 20\ndump " + kReward + "\n");
        EXPECT_TRUE(Active(shown, kReward)) << shown.substr(0, 1500);
        nlohmann::json state = MiningState("");
        for (const auto& box : state["boxes"]) EXPECT_EQ(box, nlohmann::json::array({true, true}));
        EXPECT_EQ(DataManager::Player->GetBalance(), coins + 100 + 150 + 300) << "boxes 2, 3 and 5, once";
        EXPECT_EQ(shuffles, (std::vector<std::pair<int, int>>{{1, 101}, {2, 101}})) << "one gain id for the whole grant";
        const auto claims = ReportRowsOf("Mining_ClaimReward");
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0].value("claimType", 0), 2);
        EXPECT_EQ(claims[0].value("rewardStage", ""), "2,3,5");
        const auto digs = ReportRowsOf("Mining_DigMine");
        ASSERT_FALSE(digs.empty());
        EXPECT_EQ(digs.back().value("miningStage", 0), 5) << "clamped at the last stage";
        EXPECT_EQ(digs.back().value("digMiningStage", 0), 5);
        EXPECT_EQ(digs.back().value("isClearStage", 0), 1);

        // Claiming the page grants nothing more; the board reopens on its congratulation.
        run("press " + kReward + "/Panel/ClaimButton\nwait 2\n");
        EXPECT_EQ(DataManager::Player->GetBalance(), coins + 550);
        EXPECT_EQ(MiningState("").value("inputLocks", -1), 0);
        std::string again = run("press " + kMining + "/Panel/Top/Back\nwait 1\nopen UIMiningBoard\nwait 1\ndump " + kMining + "/Panel/Congratulations\n");
        EXPECT_TRUE(Active(again, kMining + "/Panel/Congratulations")) << again.substr(0, 1500);
        EXPECT_TRUE(MiningGameManager::Instance()->Complete());
    }
}


TEST(MiningScriptTest, ACandyWithoutAPlateSlotNeitherHangsTheStageSequenceNorKeepsTheInputLocked) {
    TempDir dir;
    const std::string data = FirstStart(dir, [](SQLite3Operate& archive) {
        EXPECT_TRUE(archive.Exec("INSERT INTO PlayerPrefsData VALUES('MiningGame_StartPopup', 1, ''), ('MiningGame_LollipopCount', 4, ''),"
                                 "('MiningGame_BoardFinishedGuideStep', 4, '')"));
    });
    {
        DriverSession run(data);
        run("clock 2026-01-08T10:00:00Z\nframes 2\nframes 400\n");
        ASSERT_TRUE(ClearPopups(run));
        run("open UIMiningBoard\nwait 1\n");
        // The plate loses the slot of the one-column candy: its find has nowhere to fly.
        PageManager* pages = PageManager::CurrentInstance();
        UIMiningBoard* board = nullptr;
        for (const auto& page : pages->ActivePages()) {
            if (auto* b = dynamic_cast<UIMiningBoard*>(page.Get())) board = b;
        }
        ASSERT_TRUE(board);
        MiningCandyPlate* plate = board->topPanelStage->CandyPlate();
        ASSERT_TRUE(plate);
        ASSERT_EQ(plate->candys[0]->type, 2);
        plate->candys[0]->type = 9;
        plate->candys[0]->id = 0;
        LogCapture log;
        run("mining dig 2 2\nwait 0.5\nmining dig 1 2\nwait 2.5\nmining dig 0 0\nwait 2.5\nmining dig 3 3\nwait 0.1\n");
        EXPECT_TRUE(log.Contains("The candies of the mining area do not match those of the plate above!"));
        EXPECT_GE(MiningState("").value("inputLocks", 0), 1);
        nlohmann::json state = MiningState(run("wait 15\n"));
        EXPECT_EQ(state.value("stage", 0), 2);
        EXPECT_FALSE(state.value("inSequence", true)) << "the sequence ran to its end";
        EXPECT_EQ(state.value("inputLocks", -1), 0);
    }
}

// The pages open over the page root, top last.
template <class Run>
std::vector<std::string> OpenPages(Run& run) {
    const std::string root = "UIRoot/PageRoot/";
    std::vector<std::string> pages;
    std::istringstream lines(run("dump UIRoot/PageRoot\n"));
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.value("active", false)) continue;
        const std::string path = j.value("path", "");
        if (path.size() <= root.size() || path.compare(0, root.size(), root) != 0) continue;
        if (path.find('/', root.size()) != std::string::npos) continue;
        pages.push_back(path.substr(root.size()));
    }
    return pages;
}

template <class Run>
bool IsOpen(Run& run, const std::string& page) {
    const auto pages = OpenPages(run);
    return std::find(pages.begin(), pages.end(), page) != pages.end();
}

TEST(MiningScriptTest, ANewPlayerMeetsTheEventThroughItsEntranceStartGuideBoardGuideAndEndPage) {
    TempDir dir;
    // The card event's first-time guide, which runs in the same window, was seen.
    const std::string data = FirstStart(dir, [](SQLite3Operate& archive) {
        EXPECT_TRUE(PutArchivePrefs(archive, {{"CollectionEventGuideActivityOpen", 1}}));
    });
    const std::string shot = (dir.Path() / "mining-entry.png").string();
    const std::string entry = kHome + "/Panel/Right/Mining";
    const std::string guide = "UIRoot/PageRoot/UIMiningBoardGuide";
    {
        DriverSession run(data);
        run("clock 2026-01-08T10:00:00Z\nframes 2\nframes 400\n");
        // The home page's queue brings the start guide (other pop-ups before it are closed).
        bool guideShown = false;
        for (int round = 0; round < 8 && !guideShown; ++round) {
            guideShown = IsOpen(run, "UIMiningStartGuide");
            if (guideShown) break;
            ClearPopups(run, {"UIGameMenu", "UIHomePage", "UIMiningStartGuide"}, 1);
        }
        ASSERT_TRUE(guideShown);
        nlohmann::json state = MiningState("");
        EXPECT_EQ(state.value("lollipops", -1), 2) << "exactly the start gift";
        const auto gifts = ReportRowsOf("Mining_LollipopOutput");
        ASSERT_FALSE(gifts.empty());
        int typeThree = 0;
        for (const auto& row : gifts) typeThree += row.value("getType", 0) == 3 && row.value("getLollipopNum", 0) == 2 ? 1 : 0;
        EXPECT_EQ(typeThree, 1);
        EXPECT_TRUE(DataManager::Instance()->GetBool(MiningGameManager::kStartPopup, false));

        // The entrance shows stage 1 with its "!" (no dig yet); the guide's tap opens the board.
        const std::string home = run("screenshot " + shot + "\ndump " + entry + "\n");
        EXPECT_TRUE(Active(home, entry)) << home.substr(0, 1500);
        EXPECT_TRUE(Active(home, entry + "/MiningEntryView/Mark"));
        EXPECT_FALSE(Active(home, entry + "/MiningEntryView/Badge"));
        run("press UIRoot/PageRoot/UIMiningStartGuide/Button\nwait 1.5\n");
        ASSERT_TRUE(IsOpen(run, "UIMiningBoard"));
        ASSERT_TRUE(IsOpen(run, "UIMiningBoardGuide")) << "the board guide over a new board";
        // Its lit window and tap button lie on the cell to dig, its tip off it.
        const std::string cells = "UIRoot/PageRoot/UIMiningBoard/Panel/ActionPanel/ActionArea1/ActionArea/";
        const auto onCell = [&](const std::string& cell) {
            std::string faults;
            const DumpNodes nodes = AllNodes(run("dump UIRoot/PageRoot\n"));
            for (const std::string& highlight : {guide + "/Hole", guide + "/TapButton"}) {
                for (const std::string& f : GuideFaults(nodes, {"UIRoot/PageRoot/UIMiningBoard", guide, highlight, guide + "/Tip", "", cells + cell, false, false})) {
                    faults += f + "\n";
                }
            }
            return faults;
        };
        EXPECT_EQ(onCell("Cell_2_2"), "");

        // Step 1 digs [2, 2].
        run("press " + guide + "/TapButton\nwait 1\n");
        auto layout = MiningGameManager::Instance()->GetCurrentLayout();
        ASSERT_TRUE(layout);
        EXPECT_TRUE(layout->Cell(2, 2)->broken);
        EXPECT_FALSE(layout->Cell(1, 2)->broken);
        EXPECT_EQ(DataManager::Instance()->GetInt(MiningGameManager::kGuideStep, -1), 1);
        EXPECT_EQ(MiningState("").value("lollipops", -1), 1);
    }
    {
        // After a restart the guide resumes at step 2: it digs [1, 2], uncovering the one-column candy.
        DriverSession run(data);
        run("clock 2026-01-08T10:05:00Z\nframes 2\nframes 400\n");
        ASSERT_TRUE(ClearPopups(run));
        EXPECT_FALSE(IsOpen(run, "UIMiningStartGuide")) << "shown once per event";
        run("press " + entry + "\nwait 1.5\n");
        ASSERT_TRUE(IsOpen(run, "UIMiningBoard")) << "a tap on the entrance opens the board";
        ASSERT_TRUE(IsOpen(run, "UIMiningBoardGuide"));
        {
            // Step 2's tap button lies on the cell to dig; its window spans the two cells it joins.
            const std::string cells = "UIRoot/PageRoot/UIMiningBoard/Panel/ActionPanel/ActionArea1/ActionArea/";
            const DumpNodes nodes = AllNodes(run("dump UIRoot/PageRoot\n"));
            std::string faults;
            for (const std::string& f : GuideFaults(nodes, {"UIRoot/PageRoot/UIMiningBoard", guide, guide + "/TapButton", guide + "/Tip", "",
                                                            cells + "Cell_1_2", false, false})) {
                faults += f + "\n";
            }
            EXPECT_EQ(faults, "");
            DumpRect hole, upper, lower;
            ASSERT_TRUE(RectOf(nodes.at(guide + "/Hole"), &hole) && RectOf(nodes.at(cells + "Cell_2_2"), &upper) &&
                        RectOf(nodes.at(cells + "Cell_1_2"), &lower));
            EXPECT_LE(hole.y, upper.y + 1);
            EXPECT_GE(hole.Bottom(), lower.Bottom() - 1);
        }
        run("press " + guide + "/TapButton\nwait 1\n");
        EXPECT_GE(MiningState("").value("inputLocks", 0), 1) << "the second dig holds the input for its pause";
        run("wait 2\n");
        auto layout = MiningGameManager::Instance()->GetCurrentLayout();
        ASSERT_TRUE(layout);
        EXPECT_TRUE(layout->Cell(1, 2)->broken);
        nlohmann::json state = MiningState("");
        EXPECT_EQ(state.value("found", 0), 1);
        EXPECT_EQ(state.value("lollipops", -1), 0);
        EXPECT_EQ(state.value("inputLocks", -1), 0);
        // Texts 3 and 4, each tapped away.
        EXPECT_EQ(DataManager::Instance()->GetInt(MiningGameManager::kGuideStep, -1), 3);
        run("wait 1\npress " + guide + "/FullScreen\nwait 1\n");
        EXPECT_EQ(DataManager::Instance()->GetInt(MiningGameManager::kGuideStep, -1), 4);
        run("press " + guide + "/FullScreen\nwait 1\n");
        EXPECT_FALSE(IsOpen(run, "UIMiningBoardGuide"));
        int guideRows = 0;
        for (const auto& row : ReportRowsOf("Pageshow")) guideRows += row.dump().find("Mining001-Guide_") != std::string::npos ? 1 : 0;
        EXPECT_GE(guideRows, 6) << "steps 2 to 4 shown and pressed";

        // After the window: the entrance still shows once and opens the end page, then hides.
        // The next week's lucky wheel is met and its intro closed first, while the event still runs: the
        // ended event's entrance shows at one home refresh only, and the intro's closing is one.
        run("press " + kMining + "/Panel/Top/Back\nwait 1\nclock 2026-01-12T00:00:05Z\nwait 6\n");
        ASSERT_TRUE(ClearPopups(run));
        run("clock 2026-01-14T00:00:05Z\nwait 6\n");
        ASSERT_TRUE(ClearPopups(run));
        const std::string after = run("dump " + entry + "\n");
        EXPECT_TRUE(Active(after, entry)) << after.substr(0, 1500);
        run("press " + entry + "\nwait 1.5\n");
        EXPECT_TRUE(IsOpen(run, "UIMiningEnd"));
        run("press UIRoot/PageRoot/UIMiningEnd/Panel/Close\nwait 1.5\n");
        EXPECT_FALSE(IsOpen(run, "UIMiningEnd"));
        EXPECT_EQ(MiningState("").value("inputLocks", -1), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/mining-entry.png", std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace
}  // namespace lexora::testing
