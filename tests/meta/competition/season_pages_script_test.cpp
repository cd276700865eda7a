// The crown season's pages outside the info page's tab, played through the automation driver: the older
// info page's season banner shows the season that ended until its completion, whose cups join the total
// and fly to the cup count, then the new season; with the seasons just unlocked the season guide points
// at the banner first. A tap on the banner opens the season page "UITourSeason" with every season, the
// coming one locked. The championship's name page takes only the nick name's characters and cuts the name
// to 15; the new-season prompt closes on its button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "app/core/SingletonPool.h"
#include "app/time/TimeUtils.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "framework/activities/ActivityKinds.h"
#include "main/GameRoot.h"
#include "meta/competition/TournamentSeasonData.h"
#include "meta/competition/TournamentSeasonManager.h"
#include "meta/info/InfoRegistration.h"
#include "meta/profile/ProfileApi.h"
#include "PagesScript.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/Process.h"

namespace lexora::testing::season_pages_script_test {
namespace {

nlohmann::json OldInfo() { return nlohmann::json::parse(InfoStateText()).value("old", nlohmann::json()); }

TEST(SeasonPagesScriptTest, TheInfoBannerCompletesTheEndedSeasonAndOpensTheSeasonPage) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "clock 2026-12-15T08:00:00Z\nframes 120\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    QuietSignInReminder(data);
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
    }
    LoopbackGameServer server(dir.Str());
    engine::EngineOptions options;
    options.dataDir = data;
    options.assetsDir = LEXORA_BUILD_ASSETS;
    {
        engine::Engine eng(options);
        ASSERT_TRUE(eng.Virtual());
        eng.Virtual()->SetUtcNow(engine::DateTime(2027, 1, 15, 8, 0, 0, 0, engine::DateTimeKind::Utc));
        eng.LoadSceneNow(ComposeGame(eng));
        PagesScript script(eng);
        auto run = [&script](const std::string& text) { return script.Run(text); };
        run("clock 2027-01-15T08:00:00Z\nframes 2\nsettle\nframes 120\nsettle\n");
        TournamentSeasonManager* seasons = TournamentSeasonManager::Instance();
        ASSERT_TRUE(seasons->GetUnlockState());
        // The season tutorial has not shown yet.
        UPlayerPrefs::SetInt(TournamentSeasonManager::GuideTourSeasonKey, 0);
        ASSERT_EQ(seasons->CrownCupTotal(), 0);
        for (const char* page : {"UITourReward", "UIChampionshipRank", "UITourSeasonGuide"}) ClosePageNamed(page);

        // Opened: the ended season shows until it is completed.
        run("open UIInfo\nframes 2\n");
        nlohmann::json state = OldInfo();
        ASSERT_TRUE(state.is_object()) << InfoStateText();
        nlohmann::json banner = state["entrances"]["Season"];
        EXPECT_EQ(banner.value("season", 0), 2);
        EXPECT_TRUE(banner.value("unlocked", false));
        EXPECT_EQ(banner.value("lock", "?"), "") << "unlocked: no lock text";
        EXPECT_FALSE(banner.value("name", "").empty());
        EXPECT_EQ(banner.value("dates", ""), "2026-12-01-2026-12-29");
        EXPECT_EQ(banner.value("cups", ""), "0");
        EXPECT_EQ(OpenPageNamed("UITourSeasonGuide"), nullptr);

        // The seasons just unlocked: the guide points at the banner, then the season is completed, its cups
        // fly to the count and the banner moves on to the running season.
        run("wait 1.3\n");
        EXPECT_NE(OpenPageNamed("UITourSeasonGuide"), nullptr) << "queued over the info page";
        run("wait 3\n");
        state = OldInfo();
        banner = state["entrances"]["Season"];
        EXPECT_EQ(banner.value("cupsEarned", 0), 2);
        EXPECT_EQ(banner.value("cups", ""), "2");
        EXPECT_EQ(banner.value("season", 0), 3) << "the running season after the cross-fade";
        EXPECT_EQ(seasons->CrownCupTotal(), 2);
        EXPECT_EQ(UPlayerPrefs::GetInt(TournamentSeasonManager::TotalCrownCountKey, 0), 2);
        EXPECT_FALSE(seasons->NewSeasonPrompt) << "the prompt was handed to the guide";
        while (OpenPageNamed("UITourSeasonGuide")) {
            run("press UIRoot/PageRoot/UITourSeasonGuide/Panel/Button\nwait 1\n");
        }

        // The banner's tap: the season page, every season with its state, the coming one locked.
        run("press UIRoot/PageRoot/UIInfo/Panel/Scroll/Viewport/Content/Season\nwait 2\n");
        state = script.Pages();
        ASSERT_TRUE(state["tourSeason"].is_object()) << state.dump();
        const nlohmann::json& rows = state["tourSeason"]["seasons"];
        ASSERT_GE(rows.size(), 4u);
        EXPECT_EQ(rows[1]["state"], "Ended");
        EXPECT_EQ(rows[2]["state"], "In progress");
        EXPECT_EQ(rows[2]["selectable"], true);
        EXPECT_EQ(rows[3]["state"], "Coming soon");
        EXPECT_EQ(rows[3]["locked"], true);
        EXPECT_EQ(rows[3]["selectable"], false);
        EXPECT_EQ(state["tourSeason"]["current"], "Season3");
        EXPECT_EQ(state["tourSeason"]["crown"]["season"], 3);
        EXPECT_NE(OpenPageNamed("UITourSeasonHelpTips"), nullptr) << "the first season page shown opens the hints";
        EXPECT_EQ(UPlayerPrefs::GetInt(TournamentSeasonManager::GuideTourSeasonKey, 0), 1);
        ClosePageNamed("UITourSeasonHelpTips");
        // Choosing the ended season shows it on the crown component.
        run("press UIRoot/PageRoot/UITourSeason/ScrollView/Viewport/SeasonList/Season2\nwait 1\n");
        EXPECT_EQ(script.Pages()["tourSeason"]["crown"]["season"], 2);
        run("press UIRoot/PageRoot/UITourSeason/Panel/Close\nwait 1\n");
        EXPECT_EQ(OpenPageNamed("UITourSeason"), nullptr);

        // The name page: refused characters dropped as typed, the name cut to 15 at OK.
        int refreshed = 0;
        const Callback<> listener = Callback<>::Make([&refreshed] { ++refreshed; });
        EventDispatcher::AddEventListener(EventKey::E_RefreshInfoName, listener);
        run("open UITourChooseName\nframes 2\ntype Zo\xC3\xAB<b>42</b>\nframes 1\n");
        EXPECT_EQ(script.Pages()["chooseName"], "Zo\xC3\xAB" "b42b");
        run("type abcdefghijklmnopqrst\nframes 1\npress UIRoot/PageRoot/UITourChooseName/Panel/OKButton\nwait 1\n");
        EXPECT_EQ(OpenPageNamed("UITourChooseName"), nullptr);
        EXPECT_EQ(ProfileApi::Current().OwnName(), "Zo\xC3\xAB" "b42babcdefgh");
        EXPECT_EQ(refreshed, 1);
        // The same name again changes nothing.
        run("open UITourChooseName\nframes 2\ntype Zo\xC3\xAB" "b42babcdefgh\nframes 1\npress UIRoot/PageRoot/UITourChooseName/Panel/OKButton\nwait 1\n");
        EXPECT_EQ(refreshed, 1);
        EventDispatcher::RemoveEventListener(EventKey::E_RefreshInfoName, listener);

        // The new-season prompt, opened by name, closes on its button.
        run("open UITourNewSeasonPrompt\nwait 1\n");
        ASSERT_NE(OpenPageNamed("UITourNewSeasonPrompt"), nullptr);
        run("press UIRoot/PageRoot/UITourNewSeasonPrompt/Panel/Button\nwait 1\n");
        EXPECT_EQ(OpenPageNamed("UITourNewSeasonPrompt"), nullptr);
        eng.Shutdown();
    }
    Registrations::ResetAll();
}

}  // namespace
}  // namespace lexora::testing::season_pages_script_test
