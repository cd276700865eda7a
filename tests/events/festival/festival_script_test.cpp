// The festival played through the automation driver at 2026-01-12 10:00 against the loopback game
// server, by a player past the festival's unlock level: the home page shows the first-visit pop-up
// once, opening it joins the festival, "go" plays the level, and the won level counts for the festival
// once, also when the festival closes and opens again while the level-complete view is up.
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
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/driver/ScriptDriver.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalOpenManager.h"
#include "framework/activities/ActivityKinds.h"
#include "main/GameRoot.h"
#include "online/ServerConfigManager.h"
#include "events/festival/FestivalScriptSupport.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/PlayDump.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

constexpr int kLevel = 40030;  // past the festival unlock level 40026
const std::string kPopup = "UIRoot/PageRoot/UIBingoPopup";
const std::string kBoard = "Root/Game/Board/CellRoot";

using festival::ClearPopups;
using festival::Ms;

// What the driver's "festival state" prints, read in this process.
nlohmann::json State() {
    nlohmann::json state;
    FestivalOpenManager* open = FestivalOpenManager::Instance();
    state["festivalId"] = open->Activity() ? open->Activity()->Id() : 0;
    nlohmann::json joined = nlohmann::json::array();
    for (const FestivalGameInfo& info : FestivalOpenManager::JoinedList()) joined.push_back(info.FestivalId);
    state["joined"] = joined;
    state["accomplishLevel"] = BingoGameDataManager::Instance()->GetAccomplishLevel();
    return state;
}

TEST(FestivalScriptTest, TheFirstVisitPopUpJoinsAndTheWonLevelCountsOnce) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2026, 1, 12, 10));
    festival::MakeFestivalPlayer(data);

    engine::EngineOptions options;
    options.dataDir = data;
    options.assetsDir = LEXORA_BUILD_ASSETS;
    BQAnalyReport::Clear();
    const std::string shot = (dir.Path() / "bingo-popup.png").string();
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
        std::string home = run("clock 2026-01-12T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n"
                               "dump " + kPopup + "\nscreenshot " + shot + "\n");
        ASSERT_TRUE(Active(home, kPopup)) << home;
        nlohmann::json state = State();
        EXPECT_EQ(state.value("festivalId", 0), 1) << home;
        EXPECT_EQ(state.value("joined", nlohmann::json()), nlohmann::json::array({1})) << "opening the pop-up joins";
        EXPECT_EQ(state.value("accomplishLevel", -1), 0);
        EXPECT_TRUE(std::filesystem::exists(shot));
        std::error_code ec;
        std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/bingo-popup.png",
                                   std::filesystem::copy_options::overwrite_existing, ec);

        // "go" plays the level; every answer swiped wins it.
        run("press " + kPopup + "/Panel/Go\nwait 4\n");
        const std::string played = [&] {
            EXPECT_TRUE(ClearPopups(run)) << "a pop-up stays over the level";
            return run("dump " + kBoard + "\nprefs\n");
        }();
        DumpedBoard board = ParseDump(played);
        ASSERT_FALSE(board.letters.empty()) << played << err.str().substr(0, 3000);
        const auto save = nlohmann::json::parse(board.prefs.value("NormalArchiveProgress", std::string("{}")), nullptr, false);
        ASSERT_TRUE(save.is_object()) << board.prefs.dump();
        std::vector<std::string> left = save.value("remainAnswers", std::vector<std::string>{});
        ASSERT_FALSE(left.empty());
        while (!left.empty()) {
            const std::optional<std::string> swipe = board.TakeReadable(left);
            ASSERT_TRUE(swipe) << "no answer readable on level " << kLevel;
            run(*swipe + (left.empty() ? "wait 6\n" : "wait 2\n"));
            if (left.empty()) break;
            ASSERT_TRUE(ClearPopups(run)) << "a pop-up stays over the level";
            board = ParseDump(run("dump " + kBoard + "\n"));
        }
        run("frames 2\n");
        state = State();
        EXPECT_EQ(state.value("accomplishLevel", -1), 1) << state.dump();
        // The festival closes and opens again while the level-complete view is up.
        FestivalOpenManager* open = FestivalOpenManager::Instance();
        std::shared_ptr<FestivalActivity> held = open->Activity();
        ASSERT_TRUE(held);
        open->onCloseActivity(held->Id());
        open->onOpenActivity(held);
        run("frames 30\n");
        state = State();
        EXPECT_EQ(state.value("accomplishLevel", -1), 1) << "the won level counted once";
        EXPECT_EQ(state.value("joined", nlohmann::json()), nlohmann::json::array({1}));
        size_t shown = 0;
        for (const std::string& wire : BQAnalyReport::WireTexts()) {
            auto row = nlohmann::json::parse(wire, nullptr, false);
            if (row.is_object() && row.value("table", "") == "Pageshow" && row.value("pageName", "") == "Festival_NewEvent" &&
                row.value("Pageaction", 0) == 1) {
                ++shown;
            }
        }
        EXPECT_EQ(shown, 1u) << "the pop-up was shown once";
        eng.Shutdown();
    }
    Registrations::ResetAll();
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    auto record = archive.SelectTbyId<BingoGameData>(Value(1));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->accomplishLevel, 1);
}

}  // namespace
}  // namespace lexora::testing

namespace lexora::testing {
namespace {

// The active flags of the page's dumps, in order.
std::vector<bool> PageStates(const std::string& out, const std::string& path) {
    std::vector<bool> states;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("path", "") == path) states.push_back(j.value("active", false));
    }
    return states;
}

TEST(FestivalScriptTest, TheRulesPageIgnoresItsCloseButtonForFourSecondsAfterEachOpening) {
    TempDir dir;
    const std::string help = "UIRoot/PageRoot/UIBingoHelp";
    const std::string close = "press " + help + "/Panel/Close\nframes 30\ndump " + help + "\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"},
                        "frames 300\nopen UIBingoHelp\nframes 10\n" + close + "wait 4\n" + close +
                            "open UIBingoHelp\nframes 10\n" + close + "wait 4\n" + close);
    // A press within 4 s leaves the page up (lines 6 and 15 dump it); after 4 s it closes the page, which is
    // gone (the dumps of lines 10 and 19 find no node).
    EXPECT_EQ(PageStates(r.out, help), (std::vector<bool>{true, true})) << r.err;
    EXPECT_NE(r.err.find("script line 10: dump: no node at path '" + help + "'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("script line 19: dump: no node at path '" + help + "'"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace lexora::testing
