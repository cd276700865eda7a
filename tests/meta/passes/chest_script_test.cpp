// The personal treasure chest played through the automation driver on Tuesday 2026-03-10 10:00, in the
// default weekly window, by a player at the unlock level 40003: the home page queues the description
// page once and then shows the chest; won levels fill it; the level that fills a stage plays the gain in
// the level-complete view and opens "GameRewardNew" with that stage's reward, granted once by the
// manager; a level that fills two stages opens two reward pages in order; the input lock is given back.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/driver/ScriptDriver.h"
#include "framework/tasks/TaskManager.h"
#include "meta/passes/PassesRegistration.h"
#include "meta/passes/chest/PersonalTreasureChestManager.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/Process.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "meta/passes/chest/UIPersonalTreasureChestDescription.h"
#include "word/ui/UIGameRewardNew.h"
#include "word/ui/UiGameSucceed.h"

namespace lexora::testing {
namespace {

// These tests drive the game through text commands to a DriverSession and judge it from three
// sides: the JSON lines that a dump prints for the UI tree, the chest's own state text, and live
// components looked up in the same process. The path constants build on each other and serve both
// as press targets and as keys into a dump. The usual round is to win a level, let ClaimGain press
// through whatever pages follow, then compare the collected pages with a freshly read State().
// Steps depend on the screen left by the step before, so their order matters.
const std::string kRoot = "UIRoot/PageRoot/";
const std::string kHome = kRoot + "UIHomePage";
const std::string kPlay = kHome + "/Panel/Center/Play";
const std::string kHomeChest = kHome + "/Panel/Side/TreasureChest";
const std::string kDescription = kRoot + "UIPersonalTreasureChestDescription";
const std::string kReward = kRoot + "GameRewardNew";
const std::string kSucceed = kRoot + "UIGameMenu/Panel/SucceedRoot/UIGameSucceed/Panel";
const std::string kNextLevel = kSucceed + "/Buttons/LevelButton";
const std::string kSucceedChest = kSucceed + "/Entries/PersonalTreasureChest";
// Ends in a newline, so a test can append further commands directly. The clock is set before any
// frame runs, which makes the weekly window and the countdown texts predictable.
const std::string kStart = "clock 2026-03-10T10:00:00Z\nframes 2\nframes 400\n";

// Scans the dump line by line and returns the first object whose path matches exactly. Lines that
// are not JSON are skipped, because the parse is told not to throw. A path that is not found gives
// a null value, and calling value() on that throws, so a missing node fails the test instead of
// yielding the default text.
nlohmann::json Node(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.value("path", "") == path) return j;
    }
    return nlohmann::json();
}

nlohmann::json State() { return nlohmann::json::parse(TreasureChestStateText()); }
// Returns -1 while no player is loaded, so that case differs from a balance of zero.
int Coins() { return DataManager::Player ? DataManager::Player->GetPropCount(kCoinItemId) : -1; }

// One reward page as the gain opened it.
struct RewardPage {
    std::vector<std::pair<int, int>> rewards;
    bool canDouble = false;
    PropFrom from = PropFrom::Unknown;
    // Starts as true, the opposite of what the tests expect, so a page whose parameters could not
    // be read fails the check instead of passing by default.
    bool grantsItself = true;
    int barTotal = 0;
    int coinsDuringClaim = 0;  // coins gained by pressing its claim button
    std::string tips;          // the line the page shows under its title
};

// After the level's last answer: claims every reward page the level-complete view opens until its
// next-level button shows.
std::vector<RewardPage> ClaimGain(DriverSession& run) {
    std::vector<RewardPage> pages;
    for (int round = 0; round < 40; ++round) {
        const std::string dump = run("dump " + kRoot + "\n");
        if (Active(dump, kReward)) {
            const std::string shown = run("wait 1.5\ndump " + kReward + "\n");
            RewardPage page;
            page.tips = Node(shown, kReward + "/Panel/Head/Tips").value("text", "");
            engine::GameObject* node = engine::ScriptDriver::FindPath(kReward);
            const auto* reward = node ? node->GetComponent<UIGameRewardNew>() : nullptr;
            // If the page or its parameters cannot be found, the record keeps its defaults but is
            // still pushed, so the number of pages stays right and the content checks fail.
            if (reward && reward->Param()) {
                for (const PropLocalData& p : reward->Param()->rewards) page.rewards.emplace_back(p.Id, p.Count);
                page.canDouble = reward->Param()->canDouble;
                page.from = reward->Param()->propFrom;
                page.grantsItself = reward->Param()->needAddProp;
            }
            // Read before the claim is pressed, so each record holds the bar total that belongs to
            // its own page, for example 5 for the first and 8 for the second of a double gain.
            page.barTotal = State()["succeedView"].value("total", -1);
            const int before = Coins();
            run("press " + kReward + "/Panel/ClaimButton\nwait 2\n");
            page.coinsDuringClaim = Coins() - before;
            pages.push_back(page);
            continue;
        }
        // The button alone is not enough: the input lock count must also be back to 0. A missing
        // count reads as -1 and keeps the loop waiting.
        if (Active(dump, kNextLevel) && State().value("inputLocks", -1) == 0) break;
        run("wait 1\n");
    }
    return pages;
}

class ChestScript : public ::testing::Test {
protected:
    // The player data is written before a test body creates its DriverSession on the same
    // directory. The session is local to the test, so it ends before the fixture's directory
    // member is destroyed.
    ChestScript() {
        data = (dir.Path() / "data").string();
        FirstRunPlayer(data, 40003);
        LetTreasureChestPlay(data);
    }
    TempDir dir;
    std::string data;
};

TEST_F(ChestScript, TheDescriptionShowsOnceWonLevelsFillTheStagesAndEachPaysOnceThroughItsRewardPage) {
    DriverSession run(data);
    const std::string shot = (dir.Path() / "chest_description.png").string();
    std::string home = run(kStart + "dump UIRoot/PageRoot\nscreenshot " + shot + "\n");
    ASSERT_TRUE(Active(home, kDescription)) << home.substr(0, 3000);
    EXPECT_EQ(Node(home, kDescription + "/Panel/Description").value("text", ""), "Win 3 levels to open the next chest.");
    EXPECT_FALSE(Active(home, kHomeChest)) << "hidden until its page was seen";
    // Copies the screenshot out of the temporary directory only when the environment variable is
    // set. An existing target is overwritten, and a failed copy throws.
    if (const char* keep = std::getenv("LEXORA_CHEST_SHOT")) std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
    nlohmann::json state = State();
    EXPECT_TRUE(state.value("open", false));
    EXPECT_EQ(state["id"], 115);
    EXPECT_EQ(state["progress"], 1);
    EXPECT_EQ(state["length"], 0);

    home = run("press " + kDescription + "/Panel/CloseButton\nwait 1\ndump UIRoot/PageRoot\n");
    EXPECT_FALSE(Active(home, kDescription));
    ASSERT_TRUE(ClearPopups(run));
    home = run("wait 1\ndump UIRoot/PageRoot\n");
    EXPECT_TRUE(Active(home, kHomeChest)) << "shown once its page was seen";
    EXPECT_EQ(Node(home, kHomeChest + "/PersonalChest/Progress/Text").value("text", ""), "0/3");
    // Opening the home page a second time would bring the description back if it were queued on
    // every visit.
    home = run("open UIHomePage\nwait 2\ndump UIRoot/PageRoot\n");
    EXPECT_FALSE(Active(home, kDescription)) << "queued once";

    // Three won levels fill stage 1 (coins on their own): its page shows the 50 coins the manager paid.
    run("press " + kPlay + "\nwait 4\n");
    // Declared outside the loop so that the third level's pages are still there for the checks
    // below.
    std::vector<RewardPage> pages;
    for (int level = 0; level < 3; ++level) {
        ASSERT_TRUE(ClearPopups(run, {"UIGameMenu", "UIHomePage"}));
        WinWordLevel(run);
        pages = ClaimGain(run);
        // The count goes 0, 1, 2 without a page, and the third win reaches 3 of 3. The next-level
        // button is pressed only after the first two wins, so the test stays on the level-complete
        // view until the later press starts the fourth level.
        if (level < 2) {
            EXPECT_TRUE(pages.empty()) << level;
            EXPECT_EQ(State()["length"], level + 1);
            run("press " + kNextLevel + "\nwait 4\n");
        }
    }
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].rewards, (std::vector<std::pair<int, int>>{{10010, 50}}));
    EXPECT_FALSE(pages[0].grantsItself) << "the manager granted it";
    // The 50 coins were already in the balance when the page opened, so pressing claim must add
    // nothing. A gain here would mean the stage was paid twice.
    EXPECT_EQ(pages[0].coinsDuringClaim, 0);
    EXPECT_EQ(pages[0].from, PropFrom::Solorewards) << "the doubling list has an entry for stage 1";
    EXPECT_FALSE(pages[0].canDouble) << "its entry is 0";
    EXPECT_EQ(pages[0].tips, "Treasure Chest") << "the page says what its rewards are for";
    state = State();
    EXPECT_EQ(state["progress"], 2);
    EXPECT_EQ(state["length"], 0);
    EXPECT_EQ(state["inputLocks"], 0);
    const auto rows = ReportRowsOf("SoloReward");
    ASSERT_EQ(rows.size(), 2u) << "the first progress and stage 1";
    EXPECT_EQ(rows[1].value("stage", 0), 1);
    EXPECT_EQ(rows[1].value("processDone", 0), 3);

    // The task counted twelve more events since: the next level reads 13 and fills stages 2 (5) and 3
    // (8), whose pages open in order, the bar restarting between them.
    TaskBase* task = TaskManager::Instance()->GetTask(state["taskId"].get<int>());
    ASSERT_NE(task, nullptr);
    // Raises the task's count directly instead of playing twelve levels. It has to happen before
    // the next win, whose own event makes 13.
    task->OnEventTriggered(12);
    run("press " + kNextLevel + "\nwait 4\n");
    ASSERT_TRUE(ClearPopups(run, {"UIGameMenu", "UIHomePage"}));
    WinWordLevel(run);
    pages = ClaimGain(run);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].rewards, (std::vector<std::pair<int, int>>{{10010, 100}, {10002, 1}}));
    EXPECT_TRUE(pages[0].canDouble) << "stage 2's entry is 1";
    EXPECT_EQ(pages[0].barTotal, 5);
    EXPECT_EQ(pages[1].rewards, (std::vector<std::pair<int, int>>{{10010, 150}, {10003, 1}}));
    EXPECT_FALSE(pages[1].canDouble);
    EXPECT_EQ(pages[1].barTotal, 8);
    state = State();
    // 13 wins less 5 for stage 2 and 8 for stage 3 leave 0, so the chest stands at the start of
    // stage 4.
    EXPECT_EQ(state["progress"], 4);
    EXPECT_EQ(state["length"], 0);
    EXPECT_EQ(state["succeedView"].value("bar", -1), 0);
    EXPECT_EQ(state["succeedView"].value("total", -1), 10) << "the next stage's bar";
    EXPECT_EQ(state["inputLocks"], 0);
    // Back home, the home widget and the description's widget show the manager's count of the stage it is in.
    {
        const std::string back = run("open UIHomePage\nwait 2\ndump UIRoot/PageRoot\n");
        EXPECT_EQ(Node(back, kHomeChest + "/PersonalChest/Progress/Text").value("text", ""), "0/10");
        const std::string page = run("press " + kHomeChest + "/PersonalChest/DescriptionButton\nwait 1\ndump UIRoot/PageRoot\n");
        EXPECT_EQ(Node(page, kDescription + "/Panel/Chest/PersonalChest/Progress/Text").value("text", ""), "0/10");
        EXPECT_EQ(Node(page, kDescription + "/Panel/Description").value("text", ""), "Win 10 levels to open the next chest.");
    }
}

TEST_F(ChestScript, SkippingAStageFillingGainEndsInTheStateWatchingReaches) {
    DriverSession run(data);
    run(kStart + "press " + kDescription + "/Panel/CloseButton\nwait 1\n");
    ASSERT_TRUE(ClearPopups(run));
    // Two levels of stage 1 won: the next one fills it.
    UPlayerPrefs::SetInt(PersonalTreasureChestManager::CHEST_CURRENT_PROGRESS_LENGTH, 2);
    run("press " + kPlay + "\nwait 4\n");
    ASSERT_TRUE(ClearPopups(run, {"UIGameMenu", "UIHomePage"}));
    DumpedBoard board = ParseDump(run("dump Root/Game/Board/CellRoot\nprefs\n"));
    const auto save = nlohmann::json::parse(board.prefs.value("NormalArchiveProgress", std::string("{}")), nullptr, false);
    std::vector<std::string> left = save.value("remainAnswers", std::vector<std::string>{});
    ASSERT_FALSE(left.empty());
    // The answers are swiped one by one here so that the test regains control half a second after
    // the last one, early enough to skip. The loop ends because TakeReadable takes the answer it
    // plays out of the list, and the board is dumped again after each swipe because the next one
    // is chosen from it.
    while (!left.empty()) {
        const std::optional<std::string> swipe = board.TakeReadable(left);
        ASSERT_TRUE(swipe);
        run(*swipe + (left.empty() ? "wait 0.5\n" : "wait 2\n"));
        if (left.empty()) break;
        ASSERT_TRUE(ClearPopups(run, {"UIGameMenu", "UIHomePage"}));
        board = ParseDump(run("dump Root/Game/Board/CellRoot\n"));
    }
    engine::GameObject* view = engine::ScriptDriver::FindPath(kRoot + "UIGameMenu/Panel/SucceedRoot/UIGameSucceed");
    ASSERT_NE(view, nullptr);
    UiGameSucceed* succeed = view->GetComponent<UiGameSucceed>();
    ASSERT_NE(succeed, nullptr);
    // Skipped as soon as the view plays its settlement, before the chest's step.
    for (int frame = 0; frame < 600 && !succeed->PlayCurrentSettleAni; ++frame) run("frames 1\n");
    ASSERT_TRUE(succeed->PlayCurrentSettleAni);
    succeed->OnClickSkipButton();
    // No page may appear, yet the call still waits until the next-level button shows and the input
    // lock is released.
    const std::vector<RewardPage> pages = ClaimGain(run);
    EXPECT_TRUE(pages.empty()) << "the stage was paid; its page is skipped";
    const nlohmann::json state = State();
    EXPECT_EQ(state["progress"], 2);
    EXPECT_EQ(state["length"], 0);
    EXPECT_EQ(state["succeedView"].value("type", -1), 1) << "stage 2's gift box";
    EXPECT_EQ(state["succeedView"].value("bar", -1), 0);
    EXPECT_EQ(state["succeedView"].value("total", -1), 5);
    EXPECT_EQ(state["inputLocks"], 0);
    EXPECT_EQ(ReportRowsOf("SoloReward").size(), 1u) << "stage 1 paid once";
}

// The page is opened first by the home page and again by command, so a listener added on each
// opening would show up as a count of 2.
TEST_F(ChestScript, TheDescriptionPageOpenedTwiceKeepsOneListenerAButtonAndItsCountdownClosesIt) {
    DriverSession run(data);
    run(kStart + "press " + kDescription + "/Panel/CloseButton\nwait 1\n");
    ASSERT_TRUE(ClearPopups(run));
    const std::string page = run("open UIPersonalTreasureChestDescription\nwait 1\ndump " + kDescription + "\n");
    ASSERT_TRUE(Active(page, kDescription));
    EXPECT_TRUE(Active(page, kDescription + "/Panel/TimeGo"));
    EXPECT_FALSE(Active(page, kDescription + "/Panel/Chest/PersonalChest/TimeRoot")) << "the widget's own countdown hides";
    // From Tuesday 10:00 to Friday 05:00 is 2 days 19 hours. A few seconds have already run, so
    // the whole hours left are 18.
    EXPECT_EQ(Node(page, kDescription + "/Panel/TimeGo/Time").value("text", ""), "2d 18h");
    engine::GameObject* node = engine::ScriptDriver::FindPath(kDescription);
    auto* description = node ? node->GetComponent<UIPersonalTreasureChestDescription>() : nullptr;
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->closeBtn->onClick.ListenerCount(), 1u);
    EXPECT_EQ(description->startBtb->onClick.ListenerCount(), 1u);

    // The window ends on Friday 05:00: the page closes, and the home page's chest hides.
    const std::string after = run("clock 2026-03-13T04:59:58Z\nwait 5\ndump UIRoot/PageRoot\n");
    EXPECT_FALSE(Active(after, kDescription));
    EXPECT_FALSE(Active(after, kHomeChest));
}

}  // namespace
}  // namespace lexora::testing
