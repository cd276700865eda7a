// The cocoon road played through the automation driver at 2026-01-12 10:00 (the first season, scene 101)
// by a player past the butterfly's unlock level: a new main level carries its cocoons on distinct cells,
// the top counter counts each one found, the win adds them to the scene's eggs and the level-complete
// view's hand-over ends by itself, and a main level played again carries none; a game killed mid-level
// brings the cocoons, the level's progress record and the counter back.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/Callback.h"
#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/core/Registrations.h"
#include "app/time/TimeUtils.h"
#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Engine.h"
#include "engine/driver/ScriptDriver.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "framework/activities/ActivityKinds.h"
#include "main/GameRoot.h"
#include "support/EngineFixture.h"
#include "support/EngineOnlyFixture.h"
#include "support/PlayDump.h"
#include "support/Process.h"
#include "word/WordGameApi.h"
#include "CocoonPlaySupport.h"

namespace lexora::testing::cocoon_road_script_test {
namespace {

using namespace cocoon_play;

const std::string kCounter = "UIRoot/PageRoot/UIGameMenu/Panel/Butterfly/Butterfly_TopCocoonCount";

// The last "butterfly state" line of the output.
nlohmann::json StateOf(const std::string& out) {
    nlohmann::json state;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"activityId\"", 0) != 0) continue;
        state = nlohmann::json::parse(line, nullptr, false);
    }
    return state;
}

// The board and the preferences of the output (its state lines left out).
DumpedBoard BoardOf(const std::string& out) {
    std::string kept;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"activityId\"", 0) != 0) kept += line + "\n";
    }
    return ParseDump(kept);
}

// Board cells whose cocoon picture shows.
size_t ShownCocoons(const std::string& out) {
    size_t n = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        const std::string path = j.value("path", "");
        if (path.size() > 7 && path.compare(path.size() - 7, 7, "/Cocoon") == 0 && path.rfind(kBoard, 0) == 0 && j.value("active", false)) ++n;
    }
    return n;
}

void ForgetGame() {
    Registrations::ResetAll();
}

TEST(CocoonRoadScriptTest, ANewMainLevelCarriesCocoonsThatTheCounterCountsAndTheWinHandsToTheScene) {
    TempDir dir;
    const std::string data = MakePlayer(dir);
    engine::EngineOptions options;
    options.dataDir = data;
    options.assetsDir = LEXORA_BUILD_ASSETS;
    LogCapture log;
    {
        engine::Engine eng(options);
        eng.LoadSceneNow(ComposeGame(eng));
        std::ostringstream out, err;
        engine::ScriptDriver driver(eng, out, err);
        auto run = [&](const std::string& script) {
            out.str("");
            std::istringstream in(script);
            EXPECT_EQ(driver.Run(in), 0) << script << err.str();
            return out.str();
        };
        std::vector<int> handedOver;
        EventDispatcher::AddEventListener(EventKey::E_ButterflyGetCocoon,
                                          Callback<int32_t>::Make([&handedOver](int32_t n) { handedOver.push_back(n); }));
        const std::string start = run(kStart + "dump " + kBoard + "\ndump " + kCounter + "\nprefs\n");
        DumpedBoard board = ParseDump(start);
        ASSERT_FALSE(board.letters.empty()) << start.substr(0, 2000) << err.str().substr(0, 3000);
        Cocoons cocoons = SavedCocoons(board);
        ButterflySceneManager* scenes = ButterflySceneManager::Instance();
        ASSERT_TRUE(scenes->IsActivityRunningAndCollectable());
        const int carried = scenes->GetButterflyOutputCount(static_cast<int>(cocoons.remain.size()));
        ASSERT_GT(carried, 0);
        // One cocoon a cell, on distinct cells, shown on the board; the counter counts from 0.
        EXPECT_EQ(cocoons.total, carried);
        EXPECT_EQ(static_cast<int>(cocoons.cells.size()), carried);
        EXPECT_EQ(ShownCocoons(start), static_cast<size_t>(carried));
        EXPECT_EQ(TextOf(start, kCounter + "/Count"), "0/" + std::to_string(carried));
        const std::string shot = (dir.Path() / "cocoon-counter.png").string();

        std::vector<std::string> left = cocoons.remain;
        int found = 0;
        while (!left.empty()) {
            const std::optional<std::string> swipe = board.TakeReadable(left);
            ASSERT_TRUE(swipe) << "no answer readable on level " << kLevel;
            if (left.empty()) {
                // The last answer wins the level: the view hands the cocoons over.
                run(*swipe + "wait 12\n");
                break;
            }
            const std::string after = run(*swipe + "wait 2\ndump " + kBoard + "\ndump " + kCounter + "\nprefs\n");
            board = ParseDump(after);
            found = scenes->LevelProgressData.totalCocoonNum;
            EXPECT_EQ(TextOf(after, kCounter + "/Count"), std::to_string(found) + "/" + std::to_string(carried));
            EXPECT_EQ(board.prefs.value("UIHitWordCocoonCountNoCombo", -1), found);
            EXPECT_EQ(SavedCocoons(board).total, carried - found) << "the cells of found answers are gone";
            if (found > 0 && !std::filesystem::exists(shot)) {
                run("screenshot " + shot + "\n");
                std::error_code ec;
                std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/cocoon-counter.png",
                                           std::filesystem::copy_options::overwrite_existing, ec);
            }
        }
        ButterflyScene* scene = scenes->GetScene(101);
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->LocalData.Egg, carried) << "the win adds every cocoon to the scene";
        EXPECT_EQ(scenes->LevelProgressDataOnLevelFinish.totalCocoonNum, carried);
        EXPECT_EQ(scenes->LevelProgressData.level, 0) << "the level's record is emptied";
        const std::string end = run("prefs\n");
        EXPECT_EQ(ParseDump(end).prefs.value("UIHitWordCocoonCountNoCombo", -1), 0) << "the counter ran down";
        EXPECT_EQ(log.Count("the cocoon flight did not end"), 0u) << "the hand-over ends by itself";
        EXPECT_EQ(handedOver, (std::vector<int>{carried})) << "the cocoon tasks hear the count handed over";

        // A main level played again from the chapter map carries none, and the counter stays hidden.
        SQLite3Operate levels(std::string(LEXORA_BUILD_ASSETS) + "/LevelConfig.db", SQLite3OpenFlags::ReadOnly);
        auto replay = levels.SelectTbyId<LevelConfig>(Value(40010));
        ASSERT_TRUE(replay);
        WordGameApi::Current().InitLevel(*replay);
        const std::string again = run("wait 4\ndump " + kBoard + "\ndump " + kCounter + "\nprefs\n");
        const DumpedBoard replayed = ParseDump(again);
        ASSERT_FALSE(replayed.letters.empty()) << again.substr(0, 1000);
        EXPECT_EQ(SavedCocoons(replayed).total, 0);
        EXPECT_EQ(ShownCocoons(again), 0u);
        EXPECT_EQ(again.find("{\"path\":\"" + kCounter + "\",\"active\":true"), std::string::npos) << "the counter is hidden";
        eng.Shutdown();
    }
    ForgetGame();
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    auto record = archive.SelectTbyId<ButterflySceneLocalData>(Value(101));
    ASSERT_TRUE(record);
    EXPECT_GT(record->Egg, 0);
    EXPECT_EQ(record->ActivityId, 1);
}

TEST(CocoonRoadScriptTest, AGameKilledMidLevelBringsBackTheCocoonsTheRecordAndTheCounter) {
    TempDir dir;
    const std::string data = MakePlayer(dir);
    ChildInput child = StartProcessWithInput(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"});
    ASSERT_GT(child.pid, 0);
    auto send = [&](const std::string& script) { ASSERT_EQ(write(child.writeFd, script.data(), script.size()), static_cast<ssize_t>(script.size())); };
    // Reads the child's output up to its next state line.
    auto upToState = [&] {
        std::string out, line;
        while (ReadLine(child.readFd, line, 120)) {
            out += line + "\n";
            if (line.rfind("{\"activityId\"", 0) == 0) break;
        }
        return out;
    };
    // The cocoons are laid at random: a seed whose cocoons are not all on the level's last answer.
    send("random 1\n" + kStart + "dump " + kBoard + "\nprefs\nbutterfly state\n");
    const std::string start = upToState();
    DumpedBoard board = BoardOf(start);
    ASSERT_FALSE(board.letters.empty()) << start.substr(0, 2000);
    const Cocoons laid = SavedCocoons(board);
    ASSERT_GT(laid.total, 0);
    // Answers over a cocoon when one reads straight, else any readable one, until a cocoon is found
    // (the level's last answer is never swiped: the level stays unfinished).
    std::string played;
    for (int earnedSoFar = 0; earnedSoFar == 0;) {
        const std::optional<std::string> swipe = SwipeTowardACocoon(board);
        ASSERT_TRUE(swipe) << "no cocoon found before the last answer";
        send(*swipe + "wait 3\ndump " + kBoard + "\nprefs\nbutterfly state\n");
        played = upToState();
        board = BoardOf(played);
        earnedSoFar = StateOf(played)["progress"].value("totalCocoonNum", 0);
    }
    const nlohmann::json before = StateOf(played);
    const int earned = before["progress"].value("totalCocoonNum", -1);
    const int counter = BoardOf(played).prefs.value("UIHitWordCocoonCountNoCombo", -1);
    const int onBoard = SavedCocoons(BoardOf(played)).total;
    // The state is read within a frame; its writes reach the file at that frame's end. A state read a
    // frame later shows that end has passed, so the kill meets them on disk, as a player's would.
    send("frames 1\nbutterfly state\n");
    upToState();
    Kill(child);
    EXPECT_GT(earned, 0) << "the answer crossed a cocoon";
    EXPECT_EQ(counter, earned);
    EXPECT_EQ(onBoard, laid.total - earned);

    auto again = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"},
                            kStart + "dump " + kBoard + "\ndump " + kCounter + "\nprefs\nbutterfly state\n");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const nlohmann::json after = StateOf(again.out);
    const DumpedBoard resumed = BoardOf(again.out);
    EXPECT_EQ(after["progress"], before["progress"]) << "\"ButterflyBQData\" comes back";
    EXPECT_EQ(resumed.prefs.value("UIHitWordCocoonCountNoCombo", -1), earned);
    EXPECT_EQ(SavedCocoons(resumed).total, laid.total - earned) << "the board keeps its cocoons and gets no new ones";
    EXPECT_EQ(ShownCocoons(again.out), static_cast<size_t>(laid.total - earned));
    EXPECT_EQ(TextOf(again.out, kCounter + "/Count"), std::to_string(earned) + "/" + std::to_string(laid.total));
}

}  // namespace
}  // namespace lexora::testing::cocoon_road_script_test
