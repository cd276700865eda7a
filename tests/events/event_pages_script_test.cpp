// Every timed event's main page opened on the packaged content while the event runs, by a player past its
// unlock level whose first guides were seen: the page is open and drawn with pictures, no image left as
// a named placeholder or as a plain coloured rectangle. The home page of the festival's week is one of
// them, for its entrances. Every reward icon on a page fills its cell; the butterfly scene is entered
// from its entrance by a player with two butterflies and cocoons, both on the screen. The screenshots
// are kept beside the build ("event-<name>.png") for a look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ArchivePrefs.h"
#include "support/DriverSession.h"
#include "support/EngineOnlyFixture.h"
#include "support/PageShots.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

// Pictures a page must show: at least `atLeast` visible nodes below `root` whose picture's name starts
// with `sprite`.
struct Shown {
    const char* root;
    const char* sprite;
    int atLeast;
};

struct EventPage {
    const char* tag;
    const char* clock;  // a time inside the event's packaged window
    const char* page;
    int level;          // the player's level: past every unlock of that week
    const char* steps = "";  // driver steps before the page opens (a climb dealt for the climb's page)
    const char* after = "";  // driver steps once it is open (the festival's first pop-up or guide page closed, the page shown)
    size_t rewardIcons = 0;  // reward icons drawn on the page
    const char* opens = nullptr;  // driver steps that open the page, when "open PAGE" does not (a page opened with its parameter)
    std::vector<Shown> shown = {};
};

class EventPagesScriptTest : public ::testing::TestWithParam<EventPage> {};

TEST_P(EventPagesScriptTest, TheMainPageIsDrawnWithPicturesAndNoPlaceholder) {
    const EventPage event = GetParam();
    TempDir dir;
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), event.level, [](SQLite3Operate& archive) {
        // The events' one-time guides and first pop-ups, seen.
        EXPECT_TRUE(PutArchivePrefs(archive, {{"MiningGame_StartPopup", 1},
                                              {"MiningGame_BoardGuide", 1},
                                              {"MiningGame_BoardFinishedGuideStep", 4},
                                              {"CollectionEventGuideActivityOpen", 1},
                                              {"CollectionEventGuideHelp", 1},
                                              {"CollectionEventGuideReward", 2},
                                              {"CollectionEventGuideStarExchange", 1}}));
    });
    const std::string date = std::string(event.clock).substr(0, 10);
    QuietWheelPopUps(data, date);
    QuietMiniPassPopUps(data, std::string(event.clock).substr(0, 19));
    QuietButterflyPopUps(data);
    const std::string page = std::string("UIRoot/PageRoot/") + event.page;
    const std::string shot = (dir.Path() / "event.png").string();
    const std::string open = event.opens                               ? std::string(event.opens)
                             : std::string(event.page) == "UIHomePage" ? ""
                                                                       : std::string("open ") + event.page + "\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"},
                        std::string("random 7\nclock ") + event.clock + "\nframes 2\nframes 400\n" + event.steps + open + "wait 3\n" + event.after + "screenshot " + shot +
                            "\nplaceholders\ndump " + page + "\n");
    ExpectDrawnWithPictures(r, page, shot, std::string("event-") + event.tag + ".png");
    // Reward icons fill their cells, whatever the size of the icon's template.
    const auto icons = RewardIcons(AllNodes(r.out), page);
    EXPECT_EQ(icons.size(), event.rewardIcons);
    for (const RewardIconRects& icon : icons) EXPECT_TRUE(icon.FillsCell()) << icon.Describe();
    const DumpNodes nodes = AllNodes(r.out);
    for (const Shown& want : event.shown) {
        const std::string root = want.root, sprite = want.sprite;
        int seen = 0;
        for (const auto& [path, node] : nodes) {
            DumpRect rect;
            if (path.compare(0, root.size(), root) != 0 || !VisibleNode(nodes, path) || !node["sprite"].is_string()) continue;
            if (node["sprite"].get<std::string>().compare(0, sprite.size(), sprite) != 0 || !RectOf(node, &rect)) continue;
            // On the screen, where a player sees it.
            if (rect.width > 0 && rect.x >= 0 && rect.y >= 0 && rect.Right() <= 720 && rect.Bottom() <= 1280) ++seen;
        }
        EXPECT_GE(seen, want.atLeast) << sprite << " below " << root;
    }
}

INSTANTIATE_TEST_SUITE_P(Events, EventPagesScriptTest,
                         ::testing::Values(EventPage{"home", "2026-01-12T10:00:00Z", "UIHomePage", 40040, "",
                                                     "press UIRoot/PageRoot/UIBingoPopup/Panel/Close\nwait 3\n"},
                                           EventPage{"bingo", "2026-01-12T10:00:00Z", "UIBingoMain", 40040, "",
                                                     "wait 2\npress UIRoot/PageRoot/UIBingoHelp/Panel/Close\nwait 3\n"},
                                           EventPage{"cards", "2026-01-12T10:00:00Z", "UICollectionEventMain", 40040, "", "", 6},
                                           EventPage{"butterfly", "2026-01-12T10:00:00Z", "Butterfly_Scene", 40040,
                                                     "butterfly eggs 18\nbutterfly hatch\nbutterfly hatch\nbutterfly hatch\nbutterfly merge\n", "dump ButterflyView/World/Butterflies\n", 0,
                                                     "press UIRoot/PageRoot/UIBingoPopup/Panel/Close\nwait 3\npress UIRoot/PageRoot/UIHomePage/Panel/Left/Butterfly\n",
                                                     {{"ButterflyView/World/Butterflies", "Art/Butterfly/Kinds/", 2},
                                                      {"UIRoot/PageRoot/Butterfly_Scene", "Art/Butterfly/Cocoon", 1}}},
                                           EventPage{"portraits", "2026-01-12T10:00:00Z", "UIPortraitEventPage", 40040},
                                           EventPage{"luckyclimb", "2026-01-12T10:00:00Z", "UIMtLuckEventMain", 40040,
                                                     "luckyclimb seed 7\nluckyclimb deal\n"},
                                           EventPage{"mining", "2026-01-08T10:00:00Z", "UIMiningBoard", 40040},
                                           EventPage{"minipass", "2027-02-01T10:00:00Z", "UIMiniBP", 40100, "", "", 18}),
                         [](const ::testing::TestParamInfo<EventPage>& info) { return std::string(info.param.tag); });

}  // namespace
}  // namespace lexora::testing
