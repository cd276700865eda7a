// The info page played through the automation driver by a player at level 40021 who holds three medals
// (the login medal once, won after the game started; the word medal three times, long ago; the endless
// medal once): the home page's info button opens "UIInfoNew" with the head, the name and the badge tab
// first; the shelves count "owned/listed" with level rings, the gem and the New mark; tapping the login
// medal opens "UIBadgeShow", whose favourite button moves the Favourite mark at once and clears New; the
// favourite is in the archive after the game ends; a second visit keeps the one loaded sub-page. And a
// player with a hatched butterfly and portrait chips, whose butterfly and portrait tabs show.
#include <gtest/gtest.h>

#include <algorithm>

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "engine/PlayerPrefs.h"
#include "data/records/PortraitRecord.h"
#include "meta/info/InfoRegistration.h"
#include "events/portrait/PortraitDriverStart.h"
#include "support/DriverSession.h"
#include "support/EngineOnlyFixture.h"
#include "support/Popups.h"
#include "support/Process.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing {
namespace {

const std::string kHomeInfo = "UIRoot/PageRoot/UIHomePage/Panel/Bottom/Root/Info";
const std::string kInfo = "UIRoot/PageRoot/UIInfoNew";
const std::string kShelves = kInfo + "/Panel/Bottom/SubPageRoot/BadgeCasePage/Panel/ScrollView/Viewport/Content";

nlohmann::json State() { return nlohmann::json::parse(InfoStateText()); }

const nlohmann::json* Shelf(const nlohmann::json& state, int id) {
    for (const auto& s : state["badge"]["shelves"]) {
        if (s.value("id", 0) == id) return &s;
    }
    return nullptr;
}

nlohmann::json Cell(const nlohmann::json& state, int shelf, int id) {
    if (const nlohmann::json* s = Shelf(state, shelf)) {
        for (const auto& c : (*s)["cells"]) {
            if (c.value("id", 0) == id) return c;
        }
    }
    return nlohmann::json::object();
}

std::string MakePlayer(const TempDir& dir) {
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "clock 2026-01-11T10:00:00Z\nframes 200\n");
    EXPECT_EQ(first.exitCode, 0) << first.err.substr(0, 2000);
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        EXPECT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40021"));
        EXPECT_TRUE(archive.Exec("DELETE FROM MedalOwned"));
        EXPECT_TRUE(archive.Exec("INSERT INTO MedalOwned (Id, Count, Extral, PickTime) VALUES "
                                 "(1, 1, '1', '2026-01-12 10:00:03'), "
                                 "(2, 3, '-1', '2026-01-10 10:00:00&2026-01-09 10:00:00&2026-01-08 10:00:00'), "
                                 "(86, 1, '-1', '2026-01-05 10:00:00')"));
    }
    QuietSignInReminder(data);
    engine::PlayerPrefsStore prefs(data + "/prefs.db");
    prefs.SetInt("GuideMedalShowed", 2);
    prefs.Save();
    return data;
}

TEST(InfoScriptTest, TheHomeInfoButtonOpensTheBadgeCaseWhoseFavouriteMovesAtOnce) {
    TempDir dir;
    const std::string data = MakePlayer(dir);
    {
        DriverSession run(data);
        run("clock 2026-01-12T10:00:00Z\nframes 240\n");
        ASSERT_TRUE(ClearPopups(run));
        ASSERT_TRUE(Active(run("dump " + kHomeInfo + "\n"), kHomeInfo)) << "the info page has its row: the button shows";
        run("press " + kHomeInfo + "\nwait 1\n");
        nlohmann::json state = State();
        ASSERT_TRUE(state.value("infoOpen", false)) << state.dump();
        ASSERT_EQ(state["tabs"].size(), 1u) << "only the badge tab is built: the other rows have no tab";
        EXPECT_EQ(state["tabs"][0].value("event", 0), 10);
        EXPECT_EQ(state["tabs"][0].value("label", ""), "Badges");
        EXPECT_TRUE(state["tabs"][0].value("on", false));
        EXPECT_EQ(state.value("showing", 0), 10);
        EXPECT_EQ(state.value("separators", -1), 0) << "one tab: no separator";
        EXPECT_FALSE(state["badge"].value("locked", true)) << "level 40021 is past the medals' unlock";
        EXPECT_EQ(state["badge"].value("case", -1), 0);
        const std::string dump = run("dump " + kInfo + "/Panel/Top\n");
        EXPECT_TRUE(Active(dump, kInfo + "/Panel/Top/Head/UIHead")) << "the head view is drawn on the header";

        // The first case page is built at once, the others when chosen.
        ASSERT_TRUE(Shelf(state, 111)) << state.dump();
        EXPECT_EQ((*Shelf(state, 111)).value("counter", ""), "1/1");
        const nlohmann::json login = Cell(state, 111, 1);
        EXPECT_TRUE(login.value("owned", false)) << state.dump();
        EXPECT_TRUE(login.value("new", false)) << "won after the game started";
        EXPECT_EQ(login.value("gem", "?"), "") << "one copy: no gem";
        EXPECT_EQ(login.value("ring", ""), "Ring_Bronze");
        EXPECT_FALSE(Shelf(state, 211));
        run("screenshot " + (dir.Path() / "UIInfoNew.png").string() + "\n");

        // The login medal's detail, made the favourite: the mark moves at once and New goes.
        run("press " + kShelves + "/1/11/111/Madel/1\nwait 1\n");
        ASSERT_TRUE(Active(run("dump UIRoot/PageRoot/UIBadgeShow\n"), "UIRoot/PageRoot/UIBadgeShow"));
        const int refreshes = State()["badge"].value("refreshes", 0);
        run("press UIRoot/PageRoot/UIBadgeShow/Panel/ButtonFavorite\nframes 2\n");
        state = State();
        EXPECT_EQ(state["badge"].value("refreshes", 0), refreshes + 1) << "one refresh for one event";
        EXPECT_TRUE(Cell(state, 111, 1).value("favourite", false)) << state.dump();
        EXPECT_FALSE(Cell(state, 111, 1).value("new", true)) << "a refresh while shown compares with this opening";
        run("press UIRoot/PageRoot/UIBadgeShow/Panel/Button\nwait 1\n");

        // The missions case, built when chosen.
        run("press " + kInfo + "/Panel/Bottom/SubPageRoot/BadgeCasePage/Panel/CaseToggle/Case2\nwait 1\n");
        state = State();
        EXPECT_EQ(state["badge"].value("case", -1), 1);
        ASSERT_TRUE(Shelf(state, 211));
        EXPECT_EQ((*Shelf(state, 211)).value("counter", ""), "1/4");
        EXPECT_EQ((*Shelf(state, 212)).value("counter", ""), "0/3");
        const nlohmann::json word = Cell(state, 211, 2);
        EXPECT_FALSE(word.value("new", true)) << "picked long ago";
        EXPECT_EQ(word.value("gem", ""), "3");
        EXPECT_EQ(word.value("ring", ""), "Ring_Silver") << "three copies reach the level of two";
        EXPECT_FALSE(Cell(state, 211, 3).value("owned", true));
        run("screenshot " + (dir.Path() / "UIInfoNew-missions.png").string() + "\n");

        // The endless case, then back; leaving and coming back keeps the one sub-page.
        run("press " + kInfo + "/Panel/Bottom/SubPageRoot/BadgeCasePage/Panel/CaseToggle/Case3\nwait 1\n");
        state = State();
        EXPECT_EQ(state["badge"].value("case", -1), 2);
        ASSERT_TRUE(Shelf(state, 311));
        EXPECT_EQ((*Shelf(state, 311)).value("counter", ""), "1/2");
        EXPECT_EQ(Cell(state, 311, 86).value("ring", ""), "Ring_Bronze");
        run("press " + kInfo + "/Panel/Top/BackBtn\nwait 1\n");
        EXPECT_FALSE(State().value("infoOpen", true));
        ASSERT_TRUE(ClearPopups(run));
        run("press " + kHomeInfo + "\nwait 1\n");
        state = State();
        ASSERT_TRUE(state.value("infoOpen", false));
        EXPECT_EQ(state.value("pagesLoaded", 0), 1) << "loaded once, kept hidden";
        EXPECT_TRUE(state["tabs"][0].value("visible", false));
        EXPECT_TRUE(Cell(state, 111, 1).value("favourite", false)) << state.dump();

        // The owned-badge list page (opened by name): latest pick first, the categories by Param2.
        run("open UIBadgeCase\nwait 1\n");
        state = State();
        ASSERT_TRUE(state.contains("badgeCase")) << state.dump();
        std::vector<int> order;
        for (const auto& c : state["badgeCase"]["cells"]) order.push_back(c.value("id", 0));
        EXPECT_EQ(order, (std::vector<int>{1, 2, 86}));
        EXPECT_TRUE(state["badgeCase"]["cells"][0].value("favourite", false));
        EXPECT_TRUE(state["badgeCase"]["cells"][0].value("new", false)) << "picked within 24 hours";
        EXPECT_EQ(state["badgeCase"]["cells"][2].value("sibling", -1), 0) << "the cell made last stands first";
        const std::string cases = "UIRoot/PageRoot/UIBadgeCase/Panel/CaseToggle/";
        run("press " + cases + "Case4\nwait 1\n");
        state = State();
        ASSERT_EQ(state["badgeCase"]["cells"].size(), 1u);
        EXPECT_EQ(state["badgeCase"]["cells"][0].value("id", 0), 86) << "category 3: limited";
        run("press " + cases + "Case2\nwait 1\n");
        EXPECT_EQ(State()["badgeCase"]["cells"].size(), 1u) << "the login medal is a holiday badge (Param2 1)";
        run("screenshot " + (dir.Path() / "UIBadgeCase.png").string() + "\npress UIRoot/PageRoot/UIBadgeCase/Panel/Title/Close\nwait 1\n");

        // The full-page badge case (opened by name): every case built at once.
        run("open UIBadgeCaseNew\nwait 1\n");
        state = State();
        ASSERT_TRUE(state.contains("badgeCaseNew")) << state.dump();
        EXPECT_EQ(state["badgeCaseNew"].value("cases", 0), 4);
        EXPECT_EQ(state["badgeCaseNew"].value("case", -1), 0);
        bool sawWord = false;
        for (const auto& shelf : state["badgeCaseNew"]["shelves"]) {
            if (shelf.value("id", 0) != 211) continue;
            EXPECT_EQ(shelf.value("counter", ""), "1/4");
            sawWord = true;
        }
        EXPECT_TRUE(sawWord);
        run("screenshot " + (dir.Path() / "UIBadgeCaseNew.png").string() + "\n");
    }
    // The favourite is the archive's.
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    auto stmt = archive.ExecuteQuery("SELECT NumValue FROM PlayerPrefsData WHERE PrefsKey = 'FavourAchiveId'");
    ASSERT_TRUE(stmt && sqlite3_step(stmt->get()) == SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt->get(), 0), 1);
}

// A player at level 40040 who hatched in the past butterfly scene and owns portrait chips: the info page
// offers the butterfly and portrait tabs; the portrait tab shows the albums with the running event's
// module; the butterfly tab lists both scenes, and a tap on the running one opens its scene page.
TEST(InfoScriptTest, TheButterflyAndPortraitTabsShowTheirListsAndATapOpensTheScenePage) {
    TempDir dir;
    PortraitArchiveCache record;
    for (int n = 1; n <= 13; ++n) {
        record.PortraitList.push_back({100700 + n, 400700 + n, n == 13 ? 1 : 3, n == 13 ? -1 : 1 + (n - 1) / 3, n == 13 ? 0 : 1, 7, false});
    }
    record.CaseCache = 1;
    std::vector<std::pair<std::string, int>> guides;
    for (const char* key : {"GuideCollectFinish", "GuideFirstCollect", "GuideCollectTip", "GuidePortraitHomeStepOne", "GuidePortraitChip"}) {
        guides.emplace_back(key, 1);
    }
    const std::string data = StartPortraitPlayer(dir, guides, {{"PortraitArchiveCache", record.ToJson()}});
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        EXPECT_TRUE(archive.Exec("UPDATE ButterflySceneLocalData SET HatchCount = 2 WHERE SceneId = 102"));
    }
    DriverSession run(data);
    run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\n");
    ASSERT_TRUE(ClearPopups(run));
    run("press " + kHomeInfo + "\nwait 1\n");
    nlohmann::json state = State();
    ASSERT_TRUE(state.value("infoOpen", false)) << state.dump();
    std::vector<int> events;
    for (const auto& t : state["tabs"]) events.push_back(t.value("event", 0));
    EXPECT_NE(std::find(events.begin(), events.end(), 25), events.end()) << state.dump();
    EXPECT_NE(std::find(events.begin(), events.end(), 29), events.end()) << state.dump();

    const std::string sub = kInfo + "/Panel/Bottom/SubPageRoot/";
    run("info tab 29\nwait 1\n");
    EXPECT_EQ(State().value("showing", 0), 29);
    const std::string portrait = run("dump " + sub + "PortraitPage\n");
    EXPECT_TRUE(Active(portrait, sub + "PortraitPage/Module")) << "the word-game event runs";
    EXPECT_FALSE(Active(portrait, sub + "PortraitPage/MiniGameModule")) << "the tile activity's copy does not";
    EXPECT_TRUE(Active(portrait, sub + "PortraitPage/Scroll View/Viewport/Content/Case_7"));

    run("info tab 25\nwait 1\n");
    EXPECT_EQ(State().value("showing", 0), 25);
    const std::string rows = sub + "ButterflyPage/ScrollView/Viewport/Content/";
    const std::string butterfly = run("dump " + sub + "ButterflyPage\n");
    EXPECT_TRUE(Active(butterfly, rows + "0")) << butterfly.substr(0, 2000);
    EXPECT_TRUE(Active(butterfly, rows + "1"));
    EXPECT_TRUE(Active(butterfly, rows + "0/Running")) << "the running scene first";
    EXPECT_FALSE(Active(butterfly, rows + "1/Mask")) << "the past scene was hatched in";
    run("screenshot " + (dir.Path() / "UIInfoNew-butterflies.png").string() + "\n");
    run("press " + rows + "0/Button\nwait 1\n");
    PageManager* pages = PageManager::CurrentInstance();
    ASSERT_TRUE(pages);
    EXPECT_TRUE(pages->CheckPageIsOpen("Butterfly_Scene"));
}

}  // namespace
}  // namespace lexora::testing
