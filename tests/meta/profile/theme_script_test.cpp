// The level themes played through the automation driver: a returning player opens the theme page from the
// home page, sees owned, locked and coming-soon cards with the bar on the theme being unlocked, picks an
// owned theme and finds the background, the logo and the board in it, reported and kept over a restart;
// the level that completes a theme's unlock level gives the theme and moves the level-complete bar on; a
// preview left by the back key returns everything to the stored theme.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/ReportSink.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/PlayerPrefs.h"
#include "meta/profile/UIThemeChoose.h"
#include "support/DriverSession.h"
#include "support/EngineOnlyFixture.h"
#include "support/Popups.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

const std::string kRoot = "UIRoot/PageRoot/";
const std::string kHome = kRoot + "UIHomePage";
const std::string kGrid = kRoot + "UITheme/Panel/BG/Scroll/Viewport/Content";
const std::string kBg = "Root/Bg/Theme";

nlohmann::json State() { return nlohmann::json::parse(ThemeStateText()); }

nlohmann::json Node(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.value("path", "") == path) return j;
    }
    return nlohmann::json::object();
}

// A colour column of a shipped theme row, as the driver prints colours.
std::string ShippedColor(int themeId, const std::string& column) {
    SQLite3Operate config(std::string(LEXORA_BUILD_ASSETS) + "/Static.db", SQLite3OpenFlags::ReadOnly);
    std::string out;
    auto rows = config.SelectObject(column, "ThemeConfig", {"Id"}, {"="}, {Value(themeId)}, {});
    if (rows && !rows->empty() && !(*rows)[0].empty()) {
        if (const auto* text = std::get_if<std::string>(&(*rows)[0][0])) out = *text + "FF";
    }
    return out;
}

// A returning player at the level whose themes are only those the progress gives (the shared quieting
// owns them all).
std::string ThemePlayer(const std::string& data, int level) {
    FirstRunPlayer(data, level);
    // The runs play at today's date: this week's lucky wheel was introduced.
    QuietWheelPopUps(data);
    engine::PlayerPrefsStore prefs(data + "/prefs.db");
    prefs.DeleteKey("OwnedThemes");
    prefs.Save();
    return data;
}

class EventRecorder : public ReportSink {
public:
    void LogCustomEvent(const std::string& name, const std::map<std::string, std::string>& params) override {
        if (name == "use_theme") events.push_back(params);
    }
    std::vector<std::map<std::string, std::string>> events;
};

TEST(ThemeScriptTest, AnOwnedThemePickedOnTheThemePageRedrawsBackgroundLogoAndBoardAndIsKept) {
    TempDir dir;
    const std::string data = ThemePlayer((dir.Path() / "data").string(), 40035);
    const std::string cell3 = ShippedColor(3, "Cell");
    ASSERT_FALSE(cell3.empty());
    ASSERT_NE(cell3, ShippedColor(1, "Cell"));
    {
        DriverSession run(data);
        auto events = std::make_shared<EventRecorder>();
        ReportSink::Install(events);
        run("frames 300\n");
        ASSERT_TRUE(ClearPopups(run));
        nlohmann::json state = State();
        EXPECT_EQ(state["owned"], nlohmann::json::parse("[1,2,3]"));
        EXPECT_EQ(state["stored"], 1);
        EXPECT_EQ(state["unlocking"], 4);
        EXPECT_EQ(Node(run("dump " + kBg + "\n"), kBg + "/Theme1").value("sprite", ""), "Art/UI/Theme/Bg/Theme1");

        run("press " + kHome + "/Panel/Center/Theme\nwait 1\n");
        state = State();
        ASSERT_TRUE(state.value("gridOpen", false));
        // No daily or endless theme yet: the ten common themes and the coming-soon card.
        EXPECT_EQ(state["grid"], nlohmann::json::parse("[[1,2,3],[4,5,6],[7,8,9],[10,-1]]"));
        const std::string grid = run("dump " + kGrid + "\n");
        EXPECT_TRUE(Active(grid, kGrid + "/0/Card0/Unlock"));
        EXPECT_TRUE(Active(grid, kGrid + "/0/Card0/Unlock/Selected")) << "theme 1 is in use";
        EXPECT_FALSE(Active(grid, kGrid + "/0/Card2/Unlock/Selected"));
        const std::string icon = Node(grid, kGrid + "/0/Card2/Unlock/Icon").value("sprite", "");
    EXPECT_NE(icon.find("Art/UI/Theme/MapBg/Theme3"), std::string::npos) << icon;
        EXPECT_TRUE(Active(grid, kGrid + "/1/Card0/Lock"));
        EXPECT_EQ(Node(grid, kGrid + "/1/Card0/Lock/Level").value("text", ""), "Unlock at\nlevel 61");
        // The bar only on the theme being unlocked: 5 of the 30 levels from 40030 to 40060 done.
        EXPECT_TRUE(Active(grid, kGrid + "/1/Card0/Progress"));
        EXPECT_NEAR(Node(grid, kGrid + "/1/Card0/Progress/Fill").value("fill", 0.0), 4.0 / 30.0, 1e-3);
        EXPECT_FALSE(Active(grid, kGrid + "/1/Card1/Progress"));
        EXPECT_FALSE(Active(grid, kGrid + "/0/Card2/Progress"));
        EXPECT_TRUE(Active(grid, kGrid + "/3/Card1/ComingSoon"));
        EXPECT_FALSE(Active(grid, kGrid + "/3/Card2"));
        run("screenshot " + (dir.Path() / "UITheme.png").string() + "\n");

        run("press " + kGrid + "/0/Card2/Unlock\nwait 1\n");
        state = State();
        EXPECT_FALSE(state.value("gridOpen", true));
        EXPECT_EQ(state["stored"], 3);
        EXPECT_EQ(state["applied"], 3);
        const std::string bg = run("dump " + kBg + "\n");
        EXPECT_EQ(Node(bg, kBg + "/Theme3").value("sprite", ""), "Art/UI/Theme/Bg/Theme3") << bg;
        EXPECT_FALSE(Active(bg, kBg + "/Theme1")) << "the old background is gone after the cross-fade";
        EXPECT_EQ(Node(run("dump " + kHome + "/Panel/Top/LogoRoot\n"), kHome + "/Panel/Top/LogoRoot/Logo/Tile0").value("color", ""), cell3);
        const auto rows = ReportRowsOf("ThemeSwitch");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].value("playerSwitch", -1), 1);
        ASSERT_EQ(events->events.size(), 1u);
        EXPECT_EQ(events->events[0].at("changeType"), "change");
        EXPECT_EQ(events->events[0].at("themeId_new"), "3");

        // The board's cells are in the theme.
        run("press " + kHome + "/Panel/Center/Play\nwait 4\n");
        ASSERT_TRUE(ClearPopups(run));
        const std::string board = run("dump Root/Game/Board/CellRoot\n");
        EXPECT_NE(board.find("\"color\":\"" + cell3 + "\""), std::string::npos) << board.substr(0, 2000);
        ReportSink::Install(nullptr);
    }
    {
        DriverSession run(data);
        run("frames 300\n");
        const nlohmann::json state = State();
        EXPECT_EQ(state["stored"], 3);
        EXPECT_EQ(state["applied"], 3);
    }
}

TEST(ThemeScriptTest, TheLevelThatCompletesAnUnlockLevelGivesTheThemeAndMovesTheBarOn) {
    TempDir dir;
    const std::string data = ThemePlayer((dir.Path() / "data").string(), 40010);
    DriverSession run(data);
    run("frames 300\n");
    ASSERT_TRUE(ClearPopups(run));
    EXPECT_EQ(State()["owned"], nlohmann::json::parse("[1]"));
    run("press " + kHome + "/Panel/Center/Play\nwait 4\n");
    ASSERT_TRUE(ClearPopups(run));
    WinWordLevel(run);
    // The bar filled and the reward page showed the theme; its claim (on its own after a while) owned and
    // applied it, and the bar moved on to the next stretch.
    for (int i = 0; i < 20 && State()["owned"].size() < 2; ++i) run("wait 0.5\n");
    const nlohmann::json state = State();
    EXPECT_EQ(state["owned"], nlohmann::json::parse("[1,2]"));
    EXPECT_EQ(state["applied"], 2);
    const auto rows = ReportRowsOf("ThemeSwitch");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("playerSwitch", -1), 0);
    const std::string slider = kRoot + "UIGameMenu/Panel/SucceedRoot/UIGameSucceed/Panel/Sliders/ThemeSlider";
    // The level-complete view's other bars may come first: the theme bar moves on after them.
    std::string page = run("dump " + slider + "\n");
    for (int i = 0; i < 20 && Node(page, slider + "/Fill").value("fill", 1.0) > 1e-3; ++i) page = run("wait 0.5\ndump " + slider + "\n");
    EXPECT_TRUE(Active(page, slider)) << page;
    EXPECT_NEAR(Node(page, slider + "/Fill").value("fill", 1.0), 0.0, 1e-3);
    EXPECT_EQ(state["stored"], 2);
}

TEST(ThemeScriptTest, APreviewLeftByTheBackKeyReturnsTheScreenToTheStoredTheme) {
    TempDir dir;
    const std::string data = ThemePlayer((dir.Path() / "data").string(), 40035);
    DriverSession run(data);
    run("frames 300\n");
    ASSERT_TRUE(ClearPopups(run));
    run("theme preview 401\nwait 1\n");
    nlohmann::json state = State();
    ASSERT_TRUE(state.value("previewOpen", false));
    EXPECT_EQ(state["applied"], 401);
    EXPECT_EQ(state["stored"], 1);
    EXPECT_EQ(Node(run("dump " + kBg + "\n"), kBg + "/Theme401").value("sprite", ""), "Art/UI/Theme/Bg/Theme401");
    run("theme back\nwait 1\n");
    state = State();
    EXPECT_FALSE(state.value("previewOpen", true));
    EXPECT_EQ(state["applied"], 1);
    EXPECT_EQ(state["owned"], nlohmann::json::parse("[1,2,3]")) << "a preview owns nothing";
    EXPECT_TRUE(ReportRowsOf("ThemeSwitch").empty());
}

}  // namespace
}  // namespace lexora::testing
