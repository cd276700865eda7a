// The season tab of the info page and the championship's tutorials, played through the automation
// driver: the tab lists the seasons with their state texts (ended, in progress, coming soon and locked);
// opening it completes the season that ended, whose cups join the total once; its crown track follows a
// finger and goes back to the season's level; the change-name tutorial
// opens once (rank and score 0 before joining a room) and its flag keeps it away afterwards, and so do the
// start and cup tutorials.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "app/core/SingletonPool.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Text.h"
#include "framework/activities/ActivityKinds.h"
#include "main/GameRoot.h"
#include "meta/competition/SeasonPages.h"
#include "meta/competition/TournamentSeasonData.h"
#include "meta/competition/TournamentSeasonManager.h"
#include "PagesScript.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/Process.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing {
namespace {

TEST(SeasonTabScriptTest, SeasonsListCompleteOnceAndTheTutorialOpensOnce) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    // The first start during season 2 (its records made then), whatever today's date.
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "clock 2026-12-15T08:00:00Z\nframes 120\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    QuietSignInReminder(data);
    // The mini pass and the wheel of the week the script plays stay quiet too.
    QuietMiniPassPopUps(data, "2027-01-15T08:00:00");
    QuietWheelPopUps(data, "2027-01-15");
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = ?", {Value(40030)}));
        // Season 2 ended at crown level 2 (60 points: 2 cups), not completed yet.
        TournamentSeasonData ended;
        ended.SeasonId = 2;
        ended.CrownLevel = 2;
        ended.CrownPoint = 60;
        ended.SeasonState = 2;
        ASSERT_TRUE(archive.UpdateOrInsert(ended));
        // The change-name, start and cup tutorials are still to show.
        ASSERT_TRUE(archive.Exec("DELETE FROM PlayerPrefsData WHERE PrefsKey IN ('GuideTourChangeName', 'GuideTourStart', 'GuideTourCup')", {}));
    }
    LoopbackGameServer server(dir.Str());
    engine::EngineOptions options;
    options.dataDir = data;
    options.assetsDir = LEXORA_BUILD_ASSETS;
    {
        engine::Engine eng(options);
        // The device clock stands at the script's hour from the start: the seasons are chosen at start-up,
        // before the script's first line runs.
        ASSERT_TRUE(eng.Virtual());
        eng.Virtual()->SetUtcNow(engine::DateTime(2027, 1, 15, 8, 0, 0, 0, engine::DateTimeKind::Utc));
        eng.LoadSceneNow(ComposeGame(eng));
        PagesScript script(eng);
        auto run = [&script](const std::string& text) { return script.Run(text); };
        run("clock 2027-01-15T08:00:00Z\nframes 2\nsettle\nframes 120\nsettle\n");
        TournamentSeasonManager* seasons = TournamentSeasonManager::Instance();
        ASSERT_TRUE(seasons->CurSeasonData());
        EXPECT_EQ(seasons->CurSeasonData()->SeasonId, 3);
        EXPECT_EQ(seasons->CrownCupTotal(), 0);

        // The season tab: the seasons with their states, the ended one completed with its cups.
        PageManager::Instance()->OpenUI("UIInfoNew");
        nlohmann::json state = PagesScript::LastLine(run("wait 1\ninfo tab 14\nwait 3\ncompetition pages\n"), "competition pages ");
        ASSERT_TRUE(state["season"].is_object()) << state.dump();
        const nlohmann::json& rows = state["season"]["seasons"];
        ASSERT_GE(rows.size(), 4u);
        EXPECT_EQ(rows[0]["state"], "Ended");
        EXPECT_EQ(rows[1]["state"], "Ended");
        EXPECT_EQ(rows[2]["state"], "In progress");
        EXPECT_EQ(rows[2]["locked"], false);
        EXPECT_EQ(rows[3]["state"], "Coming soon");
        EXPECT_EQ(rows[3]["locked"], true) << "a coming season cannot be chosen";
        EXPECT_EQ(state["season"]["current"], "Season3");
        EXPECT_EQ(state["season"]["crown"]["stateText"], "In progress");
        EXPECT_EQ(state["season"]["cupsGained"], 2);
        EXPECT_EQ(state["season"]["cups"], "2");
        EXPECT_EQ(seasons->CrownCupTotal(), 2);

        // The crown track follows a finger dragged across it, rests where it was let go, and goes back
        // to the season's crown level once it has rested a while.
        {
            engine::GameObject* info = engine::ScriptDriver::FindPath("UIRoot/PageRoot/UIInfoNew");
            ASSERT_NE(info, nullptr);
            UICrownScrollView* track = info->GetComponentInChildren<UICrownScrollView>();
            ASSERT_NE(track, nullptr);
            engine::Rect rect;
            ASSERT_TRUE(engine::ScriptDriver::ScreenRect(track->gameObject(), &rect));
            const engine::Rect ref = engine::ScriptDriver::ScreenToReference(rect);
            const int x = static_cast<int>(ref.x + ref.width * 0.8f), y = static_cast<int>(ref.y + ref.height / 2);
            const int level = seasons->CurSeasonData()->CrownLevel;
            ASSERT_EQ(track->SelectedIndex(), level);
            run("swipe " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x - 420) + " " + std::to_string(y) + " 12 hold\n");
            EXPECT_TRUE(track->Dragging());
            EXPECT_EQ(track->SelectedIndex(), level + 2) << "two cells of 200 under a 420 drag";
            run("wait 3\n");
            EXPECT_EQ(track->SelectedIndex(), level + 2) << "a held finger keeps the track";
            run("release\nframes 30\n");
            EXPECT_FALSE(track->Dragging());
            EXPECT_FLOAT_EQ(track->Position(), static_cast<float>(level + 2)) << "snapped to the cell let go on";
            run("wait 4\n");
            EXPECT_EQ(track->SelectedIndex(), level);
            EXPECT_FLOAT_EQ(track->Position(), static_cast<float>(level));
        }
        // Opened again: nothing more to complete.
        state = PagesScript::LastLine(run("info tab 10\nwait 1\ninfo tab 14\nwait 2\ncompetition pages\n"), "competition pages ");
        EXPECT_EQ(state["season"]["cupsGained"], 2);
        EXPECT_EQ(seasons->CrownCupTotal(), 2);
        ClosePageNamed("UIInfoNew");
        run("wait 1\n");

        // The change-name tutorial: once, with rank and score 0 before joining; closed without its button.
        EventDispatcher::TriggerEvent<EventKey::E_GUIDE_TOUR_CHANGENAME>();
        run("wait 1\n");
        ASSERT_NE(OpenPageNamed("UIGuideTourChangeName"), nullptr);
        engine::GameObject* rank = engine::ScriptDriver::FindPath("UIRoot/PageRoot/UIGuideTourChangeName/Panel/Onlyme/Text");
        ASSERT_NE(rank, nullptr);
        EXPECT_EQ(rank->GetComponent<engine::Text>()->text(), "0");
        EXPECT_FALSE(DataManager::Instance()->GetBool("GuideTourChangeName", true));
        ClosePageNamed("UIGuideTourChangeName");
        run("wait 1\n");
        EventDispatcher::TriggerEvent<EventKey::E_GUIDE_TOUR_CHANGENAME>();
        run("wait 1\n");
        EXPECT_EQ(OpenPageNamed("UIGuideTourChangeName"), nullptr) << "a tutorial that has opened never opens again";

        // The start tutorial (on the home page) and the cup tutorial: each once, its flag cleared as it opens.
        struct Tutorial {
            void (*trigger)();
            const char* page;
            const char* flag;
        };
        const Tutorial tutorials[] = {
            {[] { EventDispatcher::TriggerEvent<EventKey::E_GUIDE_TOUR_START>(); }, "UIGuideTourStart", "GuideTourStart"},
            {[] { EventDispatcher::TriggerEvent<EventKey::E_GUIDE_TOUR_CUP>(); }, "UIGuideTourCup", "GuideTourCup"},
        };
        for (const Tutorial& tutorial : tutorials) {
            ASSERT_TRUE(DataManager::Instance()->GetBool(tutorial.flag, true)) << tutorial.page;
            tutorial.trigger();
            run("wait 1\nsettle\n");
            ASSERT_NE(OpenPageNamed(tutorial.page), nullptr) << tutorial.page;
            EXPECT_FALSE(DataManager::Instance()->GetBool(tutorial.flag, true)) << tutorial.page;
            run("press UIRoot/PageRoot/" + std::string(tutorial.page) + "/Panel/Button\nwait 1\n");
            EXPECT_EQ(OpenPageNamed(tutorial.page), nullptr) << tutorial.page << " closes on its button";
            ClosePageNamed("UITourBegin");
            tutorial.trigger();
            run("wait 1\nsettle\n");
            EXPECT_EQ(OpenPageNamed(tutorial.page), nullptr) << tutorial.page << " never opens again";
        }
        eng.Shutdown();
    }
    Registrations::ResetAll();
}

}  // namespace
}  // namespace lexora::testing
