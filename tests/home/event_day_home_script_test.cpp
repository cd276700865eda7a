// A player at level 60 comes home for the first time on a day when every packaged event is open
// (2026-01-12 10:00 on the local server's clock), played through the automation driver: the pages the
// home page's checks queue come one at a time, each over the home page alone and each the first of the
// queue by priority when it opens. Closing a page by its own close control does not bring it back.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/sqlite/SQLite3Operate.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/HomeWalk.h"
#include "support/LoopbackGameServer.h"
#include "support/Process.h"

namespace lexora::testing::event_day_home_script_test {
namespace {

int64_t Ms(int year, int month, int day, int hour) {
    return (engine::DateTime(year, month, day, hour, 0, 0, 0, engine::DateTimeKind::Utc) -
            engine::DateTime(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc))
               .ticks /
           10'000;
}

TEST(EventDayHomeScriptTest, TheFirstVisitsPopUpsComeOneAtATimeInTheQueuesOrder) {
    TempDir dir;
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2026, 1, 12, 10));
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 300\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40059"));
    }
    DriverSession s(data);
    s("clock 2026-01-12T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\n");

    const HomeVisit visit = WalkHomePopUps(s);
    const std::string order = visit.Steps();
    std::cout << "event day, first home visit:\n" << order;
    for (const std::string& fault : visit.faults) ADD_FAILURE() << fault;
    for (const std::string& turn : visit.outOfTurn) ADD_FAILURE() << turn << "\n" << order;
    for (const auto& [page, times] : visit.openings) EXPECT_LE(times, 1) << page << " came back after it was closed\n" << order;
    std::map<std::string, int> openings = visit.openings;
    // Each check that has something to say on this day: the wheel's and the pass's begin pages, the card
    // event's entrance guide, the chest's description, the portraits, the butterflies' new season, the
    // festival's invitation, the tile activity's and the mining event's entrance guides, the mini pass's
    // guide and then its first opening, the sign-in gift and the sign-in prompt.
    for (const char* page : {"UIWheelBegin", "UIBattlePassBegin", "UICollectionEventGuideActivityOpen",
                             "UIPersonalTreasureChestDescription", "UIPortraitPopups", "Butterfly_Popup_Event", "UIBingoPopup",
                             "UITileGameGuideActivityOpen", "UIMiningStartGuide", "UIMiniBP_GuideActivityOpen", "UIMiniBP",
                             "DailyReward", "ProgressSync_Connect"}) {
        EXPECT_EQ(openings[page], 1) << page << "\n" << order;
    }
    EXPECT_TRUE(HomeIsTheFullPage());
    EXPECT_TRUE(OverHome().empty()) << order;
    // Kept beside the build for a look.
    s("wait 1\nscreenshot " + std::string(LEXORA_BINARY_DIR) + "/event_day_home.png\n");
    const std::string faults = HomeFaults(s);
    EXPECT_EQ(faults, "") << "the home page with the day's entrances\n" << faults;
}

}  // namespace
}  // namespace lexora::testing::event_day_home_script_test
