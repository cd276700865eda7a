// A player past the last main level plays an endless level through the automation driver: entering it
// counts the master-times task, the level-complete view pays its medal with the badge pop-up
// "UIBadgeShow", the favourite button stores the favourite and reports "BadgeFavorite", the granted
// medal waits for the cloud at "AchivimentData/MedalOwned/ID_87", the won level's master-level badge
// follows once the first has closed, and a second start pays nothing again. A game killed while the home
// page's badge pop-up shows has paid that medal once: the next start pays it no more, and, online again,
// puts it in the loopback cloud's achievement module.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/driver/ScriptDriver.h"
#include "main/GameRoot.h"
#include "meta/achievements/AchievementsRegistration.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "meta/achievements/AchievementPlayer.h"
#include "support/EngineOnlyFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/PlayDump.h"
#include "support/Process.h"
#include "meta/achievements/ui/UIBadgeShow.h"
#include "ui/framework/pages/PageManager.h"
#include "word/WordGameApi.h"
#include "support/ArchivePrefs.h"

namespace lexora::testing {
namespace {

const std::string kBoard = "Root/Game/Board/CellRoot";
const std::string kFavourite = "UIRoot/PageRoot/UIBadgeShow/Panel/ButtonFavorite";
const std::string kBadgeOk = "UIRoot/PageRoot/UIBadgeShow/Panel/Button";
constexpr int kMasterTimesTask = 211;  // shipped: medal 87 at endless entries 1, 2, 3, ...
constexpr int kMasterTimesMedal = 87;
constexpr int kMasterLevelMedal = 86;  // task 210: medal 86 at endless levels won 1, 2, 3, ...


class RecordingFavourites : public AnalyticsApi::Absent {
public:
    explicit RecordingFavourites(std::shared_ptr<std::vector<std::string>> rows) : rows_(std::move(rows)) {}
    void PutBadgeFavorite(int newlyClaimed, int fromId, const std::string& fromName, int toId, const std::string& toName) override {
        rows_->push_back(std::to_string(newlyClaimed) + " " + std::to_string(fromId) + " " + fromName + " " + std::to_string(toId) + " " + toName);
    }

private:
    std::shared_ptr<std::vector<std::string>> rows_;
};

// A player who finished every main level, whose achievement guide is done and who has seen the endless
// introduction.
std::string MakeEndlessPlayer(const TempDir& dir) {
    const std::string data = (dir.Path() / "data").string();
    RunGame(data, "clock 2026-01-11T10:00:00Z\nframes 120\n");
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        // The last main level finished.
        EXPECT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = ?", {Value(40499)}));
        EXPECT_TRUE(PutArchivePrefs(archive, {{"FinishAllLevels", 1}, {"EndlessNeedShowBeginPage", 0}}));
        // The first guides of the events that run in the same week were seen.
        EXPECT_TRUE(PutArchivePrefs(archive, {{"MiningGame_StartPopup", 1},
                                                   {"MiningGame_BoardFinishedGuideStep", 4},
                                                   {"CollectionEventGuideActivityOpen", 1},
                                                   {"CollectionEventGuideHelp", 1},
                                                   {"CollectionEventGuideReward", 2},
                                                   {"CollectionEventGuideStarExchange", 1}}));
    }
    QuietSignInReminder(data);
    // The mini pass of the week these runs play in was introduced.
    QuietMiniPassPopUps(data, "2026-01-12T10:00:00");
    engine::PlayerPrefsStore prefs(data + "/prefs.db");
    prefs.SetInt("GuideMedalShowed", 2);
    prefs.SetInt("GuideCollectFinish", 1);
    prefs.SetInt("GuideFirstCollect", 1);
    prefs.Save();
    return data;
}

TEST(AchievementMasterScriptTest, AnEndlessEntryPaysTheMasterMedalOnceWithItsBadgePage) {
    TempDir dir;
    const std::string data = MakeEndlessPlayer(dir);
    auto favourites = std::make_shared<std::vector<std::string>>();

    engine::EngineOptions options;
    options.dataDir = data;
    options.assetsDir = LEXORA_BUILD_ASSETS;
    {
        engine::Engine eng(options);
        eng.LoadSceneNow(ComposeGame(eng));
        // The report rows of the favourite, heard where the analytics would send them.
        AnalyticsApi::Install(std::make_shared<RecordingFavourites>(favourites));
        std::ostringstream out, err;
        engine::ScriptDriver driver(eng, out, err);
        auto run = [&](const std::string& script) {
            out.str("");
            std::istringstream in(script);
            EXPECT_EQ(driver.Run(in), 0) << script << err.str().substr(0, 3000);
            return out.str();
        };
        // The home page's play button, pressed while the start-up pop-ups of the week may still cover it.
        run("clock 2026-01-12T11:00:00Z\nframes 400\n");
        WordGameApi::Current().PlayCurrentLevel(true, false);
        const std::string entered = run("wait 4\ndump UIRoot/PageRoot\n");
        ASSERT_NE(entered.find("\"path\":\"UIRoot/PageRoot/UIGameMenu\",\"active\":true"), std::string::npos) << entered.substr(0, 3000);
        nlohmann::json state = nlohmann::json::parse(AchievementsStateText());
        const nlohmann::json* master = TaskOf(state, kMasterTimesTask);
        ASSERT_TRUE(master) << state.dump();
        EXPECT_EQ(master->value("loginDays", 0), 1) << "the entry into endless play counts";
        EXPECT_EQ(master->value("complete", 0), 1);
        EXPECT_EQ(master->value("rewarded", 0), 0);

        // The level played to its end.
        std::string dump = run("dump " + kBoard + "\n");
        DumpedBoard board = ParseDump(dump);
        ASSERT_FALSE(board.letters.empty()) << dump.substr(0, 2000);
        auto remaining = [] {
            std::vector<std::string> left;
            const std::vector<std::string> found = WordGameApi::Current().FoundAnswers();
            for (const std::string& w : WordGameApi::Current().LevelAnswers()) {
                if (std::find(found.begin(), found.end(), w) == found.end()) left.push_back(w);
            }
            return left;
        };
        const size_t answers = remaining().size();
        ASSERT_GT(answers, 0u);
        for (size_t i = 0; i < answers; ++i) {
            std::vector<std::string> left = remaining();
            const std::optional<std::string> swipe = board.TakeReadable(left);
            ASSERT_TRUE(swipe) << "no answer readable: " << ::testing::PrintToString(remaining());
            board = ParseDump(run(*swipe + "wait 3\ndump " + kBoard + "\n"));
        }
        // The level-complete view pays the master medal and shows its badge.
        bool shown = false;
        for (int i = 0; i < 30 && !shown; ++i) {
            run("wait 1\n");
            shown = PageManager::Instance()->CheckPageIsOpen("UIBadgeShow");
        }
        ASSERT_TRUE(shown) << "the badge pop-up opened over the level-complete view";
        const std::string shot = (dir.Path() / "achievements-master-badge.png").string();
        run("wait 1\nscreenshot " + shot + "\n");
        std::error_code ec;
        std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/achievements-master-badge.png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
        state = nlohmann::json::parse(AchievementsStateText());
        EXPECT_EQ(MedalCount(state, kMasterTimesMedal), 1);
        EXPECT_EQ(state.value("medalPoints", 0), 20);
        EXPECT_EQ(TaskOf(state, kMasterTimesTask)->value("rewarded", 0), 1);
        bool queued = false;
        for (const UploadData& d : FirebaseSyncManager::Instance()->uploadQueue()) {
            queued = queued || (d.key == "AchivimentData/MedalOwned/ID_87" && d.data.value("Count", 0) == 1);
        }
        EXPECT_TRUE(queued) << "the medal waits for the cloud";

        auto shownBadge = [] {
            for (const auto& page : PageManager::Instance()->ActivePages()) {
                if (auto* badge = dynamic_cast<UIBadgeShow*>(page.Get())) return badge->data() ? badge->data()->achiveId : 0;
            }
            return 0;
        };
        EXPECT_EQ(shownBadge(), kMasterTimesMedal);
        run("press " + kFavourite + "\nwait 1\npress " + kBadgeOk + "\nwait 2\n");
        EXPECT_EQ(DataManager::Instance()->GetInt("FavourAchiveId", 0), kMasterTimesMedal);
        // The won endless level also completed the master-level task: its badge comes second, once the
        // first has closed.
        EXPECT_EQ(shownBadge(), kMasterLevelMedal);
        run("press " + kBadgeOk + "\nwait 2\nsettle 20\n");
        EXPECT_FALSE(PageManager::Instance()->CheckPageIsOpen("UIBadgeShow"));
        state = nlohmann::json::parse(AchievementsStateText());
        EXPECT_EQ(MedalCount(state, kMasterLevelMedal), 1);
        EXPECT_EQ(state.value("medalPoints", 0), 40);
        eng.Shutdown();
    }
    // The game's end: its state goes with the one reset.
    Registrations::ResetAll();
    // The first favourite, from a pop-up that came by itself.
    EXPECT_EQ(*favourites, (std::vector<std::string>{"1 -1 -1 87 Challenger Medal"}));

    // The next start pays nothing again.
    const std::string again = RunGame(data, "clock 2026-01-12T12:00:00Z\nframes 400\nachievements state\n");
    nlohmann::json state;
    std::istringstream lines(again);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"achievements\"", 0) == 0) state = nlohmann::json::parse(line, nullptr, false);
    }
    EXPECT_EQ(MedalCount(state, kMasterTimesMedal), 1);
    EXPECT_EQ(MedalCount(state, kMasterLevelMedal), 1);
    EXPECT_EQ(state.value("medalPoints", 0), 40);
}

// Entered endless play, then left: the next start's home page pays the master-times medal and shows its
// badge. Killed while the badge shows, the game has paid it once; the start after pays nothing again.
TEST(AchievementMasterScriptTest, AKillWhileTheMasterBadgeShowsPaysItsMedalOnce) {
    TempDir dir;
    const std::string data = MakeEndlessPlayer(dir);
    {
        engine::EngineOptions options;
        options.dataDir = data;
        options.assetsDir = LEXORA_BUILD_ASSETS;
        engine::Engine eng(options);
        eng.LoadSceneNow(ComposeGame(eng));
        std::ostringstream out, err;
        engine::ScriptDriver driver(eng, out, err);
        std::istringstream start("clock 2026-01-12T11:00:00Z\nframes 400\n");
        ASSERT_EQ(driver.Run(start), 0) << err.str().substr(0, 2000);
        WordGameApi::Current().PlayCurrentLevel(true, false);
        std::istringstream play("wait 4\n");
        ASSERT_EQ(driver.Run(play), 0);
        const nlohmann::json state = nlohmann::json::parse(AchievementsStateText());
        ASSERT_TRUE(TaskOf(state, kMasterTimesTask));
        EXPECT_EQ(TaskOf(state, kMasterTimesTask)->value("rewarded", -1), 0);
        eng.Shutdown();
    }
    Registrations::ResetAll();

    ChildInput child = StartProcessWithInput(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"});
    ASSERT_GT(child.pid, 0);
    const std::string script = "clock 2026-01-12T12:00:00Z\nframes 400\nwait 3\ndump UIRoot/PageRoot\nprefs\n";
    ASSERT_EQ(write(child.writeFd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    bool badgeShown = false;
    nlohmann::json marker;
    for (std::string line; !marker.is_object() && ReadLine(child.readFd, line, 120);) {
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("path", "") == "UIRoot/PageRoot/UIBadgeShow") {
            badgeShown = j.value("active", false);
        } else if (j.is_object() && !j.contains("path")) {
            marker = j;
        }
    }
    const int status = Kill(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";
    ASSERT_TRUE(badgeShown) << "the home page showed the master badge";

    // Online again, with the game server and the cloud on loopback (their clock at the run's hour).
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(1768222800000);  // 2026-01-12 13:00:00 UTC
    const std::string after =
        RunGame(data, "clock 2026-01-12T13:00:00Z\nframes 400\nwait 3\ndump UIRoot/PageRoot\nsettle 5\nframes 30\nsettle 5\nachievements state\n");
    nlohmann::json state = StateOf(after);
    ASSERT_TRUE(TaskOf(state, kMasterTimesTask)) << after.substr(0, 2000);
    EXPECT_EQ(TaskOf(state, kMasterTimesTask)->value("rewarded", -1), 1);
    EXPECT_EQ(MedalCount(state, kMasterTimesMedal), 1) << "the medal, once";
    EXPECT_EQ(state.value("medalPoints", 0), 20);
    EXPECT_EQ(after.find("\"path\":\"UIRoot/PageRoot/UIBadgeShow\",\"active\":true"), std::string::npos) << "no second badge pop-up";
    // The medal reached the cloud user's achievement module.
    ASSERT_FALSE(server.Cloud().Secrets().empty());
    const std::string uid = server.Cloud().UidOfSecret(server.Cloud().Secrets()[0]);
    const nlohmann::json medal = server.Cloud().Get("Product/Users/" + uid + "/Android/AchivimentData/MedalOwned/ID_87");
    ASSERT_TRUE(medal.is_object()) << server.Cloud().Get("Product/Users/" + uid + "/Android").dump().substr(0, 2000);
    EXPECT_EQ(medal.value("Count", 0), 1);
}

}  // namespace
}  // namespace lexora::testing
