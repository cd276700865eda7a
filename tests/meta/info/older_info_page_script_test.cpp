// The older info page "UIInfo", opened by name through the automation driver by a player at level 40021
// who holds three medals: the medal row shows the favourite, then the newest medal with its New mark; the
// medal points and the best score count up to their numbers; the season, butterfly and portrait entrances
// show the levels that unlock them; a favourite the player no longer owns leaves an empty first cell;
// the head opens the profile page and "show more" the badge case; the butterfly's season tutorial is
// queued over the page, pointing at its banner. And the row's and the counters' rules on their own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/PlayerPrefs.h"
#include "events/butterfly/ButterflyApi.h"
#include "meta/info/InfoRegistration.h"
#include "meta/info/UIInfo.h"
#include "meta/profile/UINewSet.h"
#include "ui/framework/messages/UITextTips.h"
#include "ui/framework/pages/OpenPage.h"
#include "support/DriverSession.h"
#include "support/Popups.h"
#include "support/Process.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing::older_info_page_script_test {
namespace {

const std::string kInfo = "UIRoot/PageRoot/UIInfo";

nlohmann::json OldInfo() { return nlohmann::json::parse(InfoStateText()).value("old", nlohmann::json()); }

bool PageOpen(const std::string& name) { return PageManager::Instance()->CheckPageIsOpen(name); }

void ClosePage(const std::string& name) {
    for (const auto& page : PageManager::Instance()->ActivePages()) {
        if (page && page->isOpen && page->PageName() == name) page->Close();
    }
}

std::string MakeMedalPlayer(const TempDir& dir) {
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "clock 2026-01-11T10:00:00Z\nframes 200\n");
    EXPECT_EQ(first.exitCode, 0) << first.err.substr(0, 2000);
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        EXPECT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40021"));
        EXPECT_TRUE(archive.Exec("DELETE FROM MedalOwned"));
        // Medal 1 was won 23 hours before the session's clock, medal 2 (three copies) 25 hours before, and
        // medal 86 long ago.
        EXPECT_TRUE(archive.Exec("INSERT INTO MedalOwned (Id, Count, Extral, PickTime) VALUES "
                                 "(1, 1, '1', '2026-01-11 11:00:00'), "
                                 "(2, 3, '-1', '2026-01-11 09:00:00&2026-01-09 10:00:00&2026-01-08 10:00:00'), "
                                 "(86, 1, '-1', '2026-01-05 10:00:00')"));
    }
    QuietSignInReminder(data);
    engine::PlayerPrefsStore prefs(data + "/prefs.db");
    prefs.SetInt("GuideMedalShowed", 2);
    prefs.SetInt("TournamentHighestScore", 120);
    prefs.Save();
    return data;
}

TEST(OlderInfoPageScriptTest, TheMedalRowTheCountersAndTheEntrancesShowWhatThePlayerHas) {
    TempDir dir;
    const std::string data = MakeMedalPlayer(dir);
    DriverSession run(data);
    run("clock 2026-01-12T10:00:00Z\nframes 240\n");
    ASSERT_TRUE(ClearPopups(run));
    // The favourite is medal 86, the oldest.
    DataManager::Instance()->SetInt(UIInfo::kFavourKey, 86);
    run("open UIInfo\nframes 1\n");
    nlohmann::json state = OldInfo();
    ASSERT_TRUE(state.is_object()) << InfoStateText();
    EXPECT_NE(state.value("tourScore", ""), "120") << "the best score counts up over frames";
    run("wait 3\n");
    state = OldInfo();
    ASSERT_EQ(state["cells"].size(), 2u) << state.dump();
    EXPECT_EQ(state["cells"][0].value("id", 0), 86);
    EXPECT_TRUE(state["cells"][0].value("favourite", false));
    EXPECT_FALSE(state["cells"][0].value("new", true)) << "won long ago";
    EXPECT_EQ(state["cells"][1].value("id", 0), 1) << "the newest first pick after the favourite";
    EXPECT_TRUE(state["cells"][1].value("new", false)) << "won 23 hours ago";
    EXPECT_FALSE(state["cells"][1].value("gem", true)) << "one copy";
    EXPECT_FALSE(state.value("noMedal", true));
    EXPECT_TRUE(state.value("showMore", false)) << "level 40021 is past the medals' unlock";
    EXPECT_EQ(state.value("tourScore", ""), "120");
    EXPECT_NE(state.value("medalPoints", ""), "");
    const nlohmann::json& entrances = state["entrances"];
    EXPECT_EQ(entrances["Season"].value("unlocked", true), false);
    EXPECT_EQ(entrances["Season"].value("lock", ""), "Unlocks at level 30");
    EXPECT_EQ(entrances["Season"].value("name", "?"), "") << "the season's name hides while locked";
    EXPECT_EQ(entrances["Butterfly"].value("tappable", true), false);
    EXPECT_EQ(entrances["Butterfly"].value("unlock", ""), "Unlocks at level 23") << "level 40022 is the 23rd";
    EXPECT_EQ(entrances["Butterfly"].value("banner", ""), "banner_101") << "the running scene's banner, locked or not";
    EXPECT_EQ(entrances["Portrait"].value("tappable", true), false);
    run("screenshot " + (dir.Path() / "UIInfo.png").string() + "\n");

    // The favourite no longer owned: an empty first cell, then the newest medal.
    DataManager::Instance()->SetInt(UIInfo::kFavourKey, 999);
    EventDispatcher::TriggerEvent<EventKey::E_RefreshInfoList>();
    state = OldInfo();
    ASSERT_EQ(state["cells"].size(), 2u);
    EXPECT_TRUE(state["cells"][0].value("empty", false));
    EXPECT_EQ(state["cells"][1].value("id", 0), 1);
    // The newest medal made the favourite: it comes first, then the second newest, with its gem.
    DataManager::Instance()->SetInt(UIInfo::kFavourKey, 1);
    EventDispatcher::TriggerEvent<EventKey::E_RefreshInfoList>();
    state = OldInfo();
    ASSERT_EQ(state["cells"].size(), 2u);
    EXPECT_EQ(state["cells"][0].value("id", 0), 1);
    EXPECT_EQ(state["cells"][1].value("id", 0), 2);
    EXPECT_FALSE(state["cells"][1].value("new", true)) << "won 25 hours ago";
    EXPECT_TRUE(state["cells"][1].value("gem", false)) << "three copies";

    // The head leads to the profile page, "show more" to the badge case.
    run("press " + kInfo + "/Panel/Head\nwait 1\n");
    EXPECT_TRUE(PageOpen("UIProfile"));
    ClosePage("UIProfile");
    run("wait 1\npress " + kInfo + "/Panel/Scroll/Viewport/Content/Medals/ShowMore\nwait 1\n");
    EXPECT_TRUE(PageOpen("UIBadgeCase"));
    ClosePage("UIBadgeCase");
    ClosePage("UIInfo");

    // The settings page's data explanation opens in the long-text window.
    run("wait 1\nopen NewSet\nwait 1\n");
    UINewSet* settings = OpenPageOf<UINewSet>();
    ASSERT_NE(settings, nullptr);
    settings->OnClickManageMyDataButton();
    run("wait 1\n");
    auto* tips = OpenPageOf<UILongTextTips>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->title->text(), "Manage my data");
    EXPECT_EQ(tips->content->text().rfind("<b><size=56>What is Interest-Based Advertising?</size></b>", 0), 0u);
    EXPECT_EQ(tips->buttonText->text(), "OK");
}

TEST(OlderInfoPageScriptTest, TheButterflySeasonTutorialIsQueuedOverThePageAtItsBanner) {
    TempDir dir;
    const std::string data = MakeMedalPlayer(dir);
    DriverSession run(data);
    run("clock 2026-01-12T10:00:00Z\nframes 240\n");
    ASSERT_TRUE(ClearPopups(run));
    ButterflyApi::Current().SetShowGuideSeason(true);
    run("open UIInfo\nframes 10\n");
    EXPECT_FALSE(PageOpen("UIGuideButterflySeason")) << "the tutorial waits half a second";
    run("wait 2\n");
    EXPECT_TRUE(PageOpen("UIGuideButterflySeason"));
    EXPECT_EQ(OldInfo().value("tutorials", 0), 1);
}

TEST(OlderInfoPageTest, TheMedalRowTakesTheFavouriteThenTheNewestMedal) {
    auto medal = [](int id, const std::string& picks) { return MedalOwned(id, 1, picks, "-1"); };
    EXPECT_TRUE(infopage::ChooseMedals({}, 0).none);
    const std::vector<MedalOwned> owned = {medal(1, "2026-01-01 10:00:00"), medal(2, "2026-01-03 10:00:00"), medal(3, ""),
                                           medal(4, "2026-01-02 10:00:00")};
    struct Case {
        int favourite;
        std::optional<int> first, second;
    };
    for (const Case& c : {Case{0, std::nullopt, 2}, Case{9, std::nullopt, 2}, Case{2, 2, 4}, Case{3, 3, 2}, Case{1, 1, 2}}) {
        const infopage::MedalRow row = infopage::ChooseMedals(owned, c.favourite);
        EXPECT_FALSE(row.none);
        EXPECT_EQ(row.favourite ? std::optional<int>(row.favourite->Id) : std::nullopt, c.first) << "favourite " << c.favourite;
        EXPECT_EQ(row.newest ? std::optional<int>(row.newest->Id) : std::nullopt, c.second) << "favourite " << c.favourite;
    }
    // The favourite alone: no second cell.
    EXPECT_FALSE(infopage::ChooseMedals({medal(5, "2026-01-01 10:00:00")}, 5).newest);
}

TEST(OlderInfoPageTest, ACounterMovesByItsShareOfTheDifferenceAndAtLeastOneTowardTheTarget) {
    struct Case {
        int64_t current, target;
        float dt;
        int64_t next;
    };
    for (const Case& c : {Case{0, 1000, 0.016f, 16}, Case{0, 10, 0.016f, 1}, Case{990, 1000, 0.5f, 995}, Case{999, 1000, 2.0f, 1000},
                          Case{50, 10, 0.016f, 49}, Case{1000, 0, 0.5f, 500}, Case{11, 10, 0.9f, 10}, Case{7, 7, 0.016f, 7}}) {
        EXPECT_EQ(infopage::CounterStep(c.current, c.target, c.dt), c.next) << c.current << " to " << c.target;
    }
}

}  // namespace
}  // namespace lexora::testing::older_info_page_script_test
