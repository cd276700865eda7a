// The daily levels played through the automation driver on 10 March 2026 by a player past level 40012:
// the home page's daily button starts level 100001, its tutorial walks tips 1 to 5 (resuming at the
// stored step after a restart), winning completes the day, raises E_FinishDailyLevel and queues the
// day's cloud entry, and the level-complete view opens the calendar with the day completed. On the
// calendar a past day costs 100 coins once; without the coins the shop opens and nothing changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "analytics/BQAnalyReport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FindWordParam.h"
#include "app/core/SingletonPool.h"
#include "app/items/ItemIds.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Engine.h"
#include "engine/driver/ScriptDriver.h"
#include "framework/activities/ActivityKinds.h"
#include "main/GameRoot.h"
#include "meta/daily/DailyRegistration.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/PlayDump.h"
#include "support/Popups.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

const std::string kHome = "UIRoot/PageRoot/UIHomePage";
const std::string kDaily = kHome + "/Panel/Center/Daily";
const std::string kBoard = "Root/Game/Board/CellRoot";
const std::string kGuide = "UIRoot/PageRoot/UIGuideDailyLevel";
const std::string kCalendar = "UIRoot/PageRoot/DailyCalendar";

nlohmann::json DailyState() { return nlohmann::json::parse(DailyStateText()); }

// The pages over the play page, the home page, the tutorial and the calendar closed.
template <class Run>
bool ClearDailyPopups(Run& run) {
    return testing::ClearPopups(run, {"UIGameMenu", "UIHomePage", "UIGuideDailyLevel", "DailyCalendar", "UITextTips"});
}

// The answers still to find in the daily level's save.
std::vector<std::string> Remaining(const DumpedBoard& board) {
    const auto save = nlohmann::json::parse(board.prefs.value("DailyArchiveProgress", std::string("{}")), nullptr, false);
    return save.is_object() ? save.value("remainAnswers", std::vector<std::string>{}) : std::vector<std::string>{};
}

template <class Setup>
std::string FirstStart(const TempDir& dir, Setup setup) {
    return FirstRunPlayer((dir.Path() / "data").string(), 40013, setup);
}

// The queued cloud writes at the path.
std::vector<nlohmann::json> Queued(const std::string& key) {
    std::vector<nlohmann::json> values;
    if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) {
        for (const UploadData& upload : sync->uploadQueue()) {
            if (upload.key == key) values.push_back(upload.data);
        }
    }
    return values;
}

const char* kStart = "clock 2026-03-10T10:00:00Z\nframes 2\nframes 400\n";

TEST(DailyScriptTest, TheHomeButtonPlaysLevel100001ItsTutorialWalksTipsOneToFiveAndTheWinCompletesTheDay) {
    TempDir dir;
    const std::string data = FirstStart(dir, [](SQLite3Operate&) {});
    const std::string shot = (dir.Path() / "daily-calendar.png").string();
    {
        DriverSession run(data);
        run(kStart);
        ASSERT_TRUE(ClearDailyPopups(run));
        ASSERT_TRUE(Active(run("dump " + kDaily + "\n"), kDaily)) << "the daily button shows past level 40012";
        run("press " + kDaily + "\nwait 6\n");
        nlohmann::json state = DailyState();
        ASSERT_EQ(state.value("playLevel", 0), 100001) << state.dump();
        EXPECT_EQ(state["days"].value("03/10/2026", ""), "03/10/2026&100001&0");
        EXPECT_EQ(Queued("DailyData/Dates/03_10_2026"), (std::vector<nlohmann::json>{"03/10/2026&100001&0"}));
        ASSERT_TRUE(state.value("guideOpen", false)) << state.dump();
        EXPECT_EQ(state.value("guideTip", 0), 1);
        // A bonus word: its magnifier sweep runs, then tip 2; continuing shows tip 3.
        EventDispatcher::TriggerEvent<EventKey::FindWord>(FindWordParam("ZZZ", WordType::Bonus, false, true));
        state = nlohmann::json::parse(DailyStateText());
        EXPECT_EQ(state.value("guideTip", -1), 0) << "nothing while the sweep runs";
        EventDispatcher::TriggerEvent<EventKey::E_DailySpyglassFinished>(false);
        run("frames 2\n");
        EXPECT_EQ(DailyState().value("guideTip", 0), 2);
        run("press " + kGuide + "/Tips2/Continue\nframes 2\n");
        EXPECT_EQ(DailyState().value("guideTip", 0), 3);
    }
    {
        // After a restart the tutorial resumes at the stored step.
        DriverSession run(data);
        run(kStart);
        ASSERT_TRUE(ClearDailyPopups(run));
        run("press " + kDaily + "\nwait 6\n");
        nlohmann::json state = DailyState();
        ASSERT_TRUE(state.value("guideOpen", false)) << state.dump();
        EXPECT_EQ(state.value("guideTip", 0), 3);
        EXPECT_EQ(state.value("playLevel", 0), 100001) << "the day keeps its level";

        // An answer: tip 4 once it has flown to the list; closing it waits for a marking sweep.
        DumpedBoard board = ParseDump(run("dump " + kBoard + "\nprefs\n"));
        std::vector<std::string> left = Remaining(board);
        ASSERT_GT(left.size(), 1u);
        std::optional<std::string> swipe = board.TakeReadable(left);
        ASSERT_TRUE(swipe);
        run(*swipe + "wait 3\n");
        EXPECT_EQ(DailyState().value("guideTip", 0), 4);
        run("press " + kGuide + "/Tips4/Close\nframes 2\n");
        EXPECT_EQ(DailyState().value("guideTip", -1), 0);
        EventDispatcher::TriggerEvent<EventKey::E_DailySpyglassFinished>(false);
        run("frames 2\n");
        EXPECT_EQ(DailyState().value("guideTip", -1), 0) << "a sweep that marks nothing does not finish";
        EventDispatcher::TriggerEvent<EventKey::E_DailySpyglassFinished>(true);
        run("frames 2\n");
        EXPECT_EQ(DailyState().value("guideTip", 0), 5);
        EXPECT_TRUE(DataManager::Instance()->GetBool("GuideDailyLevelGuideFinished", false));

        // The rest of the answers: the day is won.
        int finished = 0;
        std::string finishedDate;
        EventDispatcher::AddEventListener(EventKey::E_FinishDailyLevel, Callback<std::string>::Make([&](const std::string& date) {
                                              ++finished;
                                              finishedDate = date;
                                          }));
        board = ParseDump(run("dump " + kBoard + "\nprefs\n"));
        left = Remaining(board);
        ASSERT_FALSE(left.empty()) << board.prefs.dump().substr(0, 3000);
        while (!left.empty()) {
            swipe = board.TakeReadable(left);
            ASSERT_TRUE(swipe) << "no answer readable";
            run(*swipe + (left.empty() ? "wait 6\n" : "wait 2\n"));
            if (left.empty()) break;
            board = ParseDump(run("dump " + kBoard + "\n"));
        }
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(finishedDate, "03/10/2026");
        state = DailyState();
        EXPECT_EQ(state.value("completed", 0), 1);
        EXPECT_EQ(state["days"].value("03/10/2026", ""), "03/10/2026&100001&1");
        const auto queued = Queued("DailyData/Dates/03_10_2026");
        ASSERT_FALSE(queued.empty());
        EXPECT_EQ(queued.back(), "03/10/2026&100001&1");

        // The level-complete view opens the calendar on the completed day, with Next (main levels left).
        run("wait 12\n");
        ASSERT_TRUE(ClearDailyPopups(run));
        state = DailyState();
        ASSERT_TRUE(state.value("calendarOpen", false)) << state.dump();
        EXPECT_EQ(state.value("selected", ""), "03/10/2026");
        EXPECT_TRUE(state.value("next", false));
        const std::string cell = kCalendar + "/Panel/Months/Month0/Days/Day10/StarRoot/StarLight";
        EXPECT_TRUE(Active(run("dump " + cell + "\nscreenshot " + shot + "\n"), cell)) << "the day's star is lit";
        // The day before shows the frame of a star not won, not a lit star.
        const std::string earlier = kCalendar + "/Panel/Months/Month0/Days/Day9/StarRoot";
        const std::string stars = run("dump " + earlier + "\ndump " + cell + "\n");
        auto sprite = [&stars](const std::string& path) {
            std::istringstream lines(stars);
            for (std::string line; std::getline(lines, line);) {
                auto j = nlohmann::json::parse(line, nullptr, false);
                if (j.is_object() && j.value("path", "") == path && j["sprite"].is_string()) return j["sprite"].get<std::string>();
            }
            return std::string();
        };
        EXPECT_TRUE(Active(stars, earlier));
        EXPECT_FALSE(Active(stars, earlier + "/StarLight"));
        EXPECT_FALSE(sprite(earlier).empty());
        EXPECT_NE(sprite(earlier), sprite(cell)) << "an unplayed day's star looks unlike a won day's";
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/daily-calendar.png", std::filesystem::copy_options::overwrite_existing, ec);
}

TEST(DailyScriptTest, APastDayCostsOneHundredCoinsOnceAndWithoutTheCoinsTheShopOpensAndNothingChanges) {
    TempDir dir;
    const std::string data = FirstStart(dir, [](SQLite3Operate& archive) {
        // Today's level won already: the daily button opens the calendar.
        EXPECT_TRUE(archive.Exec("INSERT INTO DailyLevelDayLocalData VALUES('03/10/2026', 100001, 1)"));
        EXPECT_TRUE(archive.Exec("UPDATE DailyLevelLocalData SET UnlockDate = '03/01/2026', CurrentPlayDate = '03/10/2026', "
                                 "LevelRandomIndex = 0, AppearedLevels = '100001'"));
    });
    DriverSession run(data);
    run(kStart);
    ASSERT_TRUE(ClearDailyPopups(run));
    run("press " + kDaily + "\nwait 2\n");
    nlohmann::json state = DailyState();
    ASSERT_TRUE(state.value("calendarOpen", false)) << state.dump();
    EXPECT_TRUE(state.value("play", false));
    EXPECT_FALSE(state.value("cost", true)) << "the play date costs nothing";

    // Short of coins: the shop opens, the day stays unplayed and the play date stays.
    PlayerData& player = *DataManager::Player;
    player.UseProp(kCoinItemId, player.GetBalance());
    player.AddProp(kCoinItemId, 99);
    const std::string day9 = kCalendar + "/Panel/Months/Month0/Days/Day9";
    run("press " + day9 + "\nframes 2\n");
    state = DailyState();
    EXPECT_EQ(state.value("selected", ""), "03/09/2026");
    EXPECT_TRUE(state.value("cost", false));
    run("press " + kCalendar + "/Panel/Bottom/Play\nwait 1\n");
    EXPECT_TRUE(Active(run("dump UIRoot/PageRoot/LexoraShop\n"), "UIRoot/PageRoot/LexoraShop"));
    state = DailyState();
    EXPECT_EQ(state.value("playDate", ""), "03/10/2026");
    EXPECT_FALSE(state["days"].contains("03/09/2026"));
    EXPECT_EQ(player.GetBalance(), 99);

    // With the coins: charged once, and the day is dealt the next opening level.
    player.AddProp(kCoinItemId, 201);
    run("open DailyCalendar\nwait 1\npress " + day9 + "\nframes 2\npress " + kCalendar + "/Panel/Bottom/Play\nwait 4\n");
    state = DailyState();
    EXPECT_EQ(state.value("playDate", ""), "03/09/2026");
    EXPECT_TRUE(state.value("isBuy", false));
    EXPECT_EQ(state.value("playLevel", 0), 100002);
    EXPECT_EQ(player.GetBalance(), 200);
}

// The month list steps one month at a time by its cards' arrows: no left arrow on the unlock month, no
// right arrow on the server's month, and the card in view shows its month.
TEST(DailyScriptTest, TheMonthListStepsAMonthAtATimeBetweenTheUnlockMonthAndTheServersMonth) {
    TempDir dir;
    const std::string data = FirstStart(dir, [](SQLite3Operate& archive) {
        EXPECT_TRUE(archive.Exec("INSERT INTO DailyLevelDayLocalData VALUES('03/10/2026', 100001, 1)"));
        EXPECT_TRUE(archive.Exec("UPDATE DailyLevelLocalData SET UnlockDate = '01/20/2026', CurrentPlayDate = '03/10/2026', "
                                 "LevelRandomIndex = 0, AppearedLevels = '100001'"));
    });
    DriverSession run(data);
    run(kStart);
    ASSERT_TRUE(ClearDailyPopups(run));
    run("open DailyCalendar\nwait 1\n");
    nlohmann::json state = DailyState();
    ASSERT_TRUE(state.value("calendarOpen", false)) << state.dump();
    EXPECT_EQ(state.value("months", 0), 3) << "January to March";
    EXPECT_EQ(state.value("monthIndex", -1), 2) << "the play date's month";
    auto card = [](int i) { return kCalendar + "/Panel/Months/Month" + std::to_string(i); };
    auto monthShown = [&](int i) {
        const std::string dump = run("dump " + card(i) + "\n");
        std::istringstream lines(dump);
        for (std::string line; std::getline(lines, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j.is_object() && j.value("path", "") == card(i) + "/MonthNumber") return j.value("text", "");
        }
        return std::string();
    };
    EXPECT_EQ(monthShown(2), "3");
    EXPECT_TRUE(Active(run("dump " + card(2) + "\n"), card(2) + "/Left"));
    EXPECT_FALSE(Active(run("dump " + card(2) + "\n"), card(2) + "/Right")) << "the server's month is the last";

    struct Step {
        std::string arrow;
        int index;
    };
    for (const Step& step : {Step{card(2) + "/Left", 1}, Step{card(1) + "/Left", 0}, Step{card(0) + "/Right", 1}}) {
        SCOPED_TRACE(step.arrow);
        run("press " + step.arrow + "\nwait 1\n");
        EXPECT_EQ(DailyState().value("monthIndex", -1), step.index);
        EXPECT_EQ(monthShown(step.index), std::to_string(step.index + 1));
    }
    run("press " + card(1) + "/Left\nwait 1\n");
    EXPECT_EQ(DailyState().value("monthIndex", -1), 0);
    EXPECT_FALSE(Active(run("dump " + card(0) + "\n"), card(0) + "/Left")) << "nothing before the unlock month";
}

}  // namespace
}  // namespace lexora::testing
