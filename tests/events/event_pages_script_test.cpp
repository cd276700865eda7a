// Every timed event's main page opened on the packaged content while the event runs, by a player past its
// unlock level whose first guides were seen: the page is open and drawn with pictures, no image left as
// a named placeholder or as a plain coloured rectangle. The home page of the festival's week is one of
// them, for its entrances. The screenshots are kept beside the build ("event-<name>.png") for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ArchivePrefs.h"
#include "support/DriverSession.h"
#include "support/EngineOnlyFixture.h"
#include "support/Process.h"
#include "support/ScreenDump.h"

namespace lexora::testing {
namespace {

struct EventPage {
    const char* tag;
    const char* clock;  // a time inside the event's packaged window
    const char* page;
    int level;          // the player's level: past every unlock of that week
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
    const std::string open = std::string(event.page) == "UIHomePage" ? "" : std::string("open ") + event.page + "\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"},
                        std::string("random 7\nclock ") + event.clock + "\nframes 2\nframes 400\n" + open + "wait 3\nscreenshot " + shot +
                            "\nplaceholders\ndump " + page + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
    EXPECT_TRUE(VisibleNode(AllNodes(r.out), page)) << event.page << " is not open:\n" << r.out.substr(0, 2000);
    const auto lists = PlaceholderLists(r.out);
    ASSERT_EQ(lists.size(), 1u) << r.out.substr(0, 2000);
    std::string drawn;
    for (const std::string& p : lists[0]) drawn += "\n  " + p;
    EXPECT_TRUE(lists[0].empty()) << event.page << " draws placeholders:" << drawn;
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/event-" + event.tag + ".png",
                               std::filesystem::copy_options::overwrite_existing, ec);
}

INSTANTIATE_TEST_SUITE_P(Events, EventPagesScriptTest,
                         ::testing::Values(EventPage{"home", "2026-01-12T10:00:00Z", "UIHomePage", 40040},
                                           EventPage{"bingo", "2026-01-12T10:00:00Z", "UIBingoMain", 40040},
                                           EventPage{"cards", "2026-01-12T10:00:00Z", "UICollectionEventMain", 40040},
                                           EventPage{"butterfly", "2026-01-12T10:00:00Z", "Butterfly_Scene", 40040},
                                           EventPage{"portraits", "2026-01-12T10:00:00Z", "UIPortraitEventPage", 40040},
                                           EventPage{"luckyclimb", "2026-01-12T10:00:00Z", "UIMtLuckEventMain", 40040},
                                           EventPage{"mining", "2026-01-08T10:00:00Z", "UIMiningBoard", 40040},
                                           EventPage{"minipass", "2027-02-01T10:00:00Z", "UIMiniBP", 40100}),
                         [](const ::testing::TestParamInfo<EventPage>& info) { return std::string(info.param.tag); });

}  // namespace
}  // namespace lexora::testing
