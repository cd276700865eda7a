// The medal missions as the player sees them, played through the automation driver by a player at level
// 40021 whose achievement guide is done, in the week of 2026-01-12 (the shipped word mission 1003, 5;10;20
// words): the new mission is announced once on the home page; the medal button opens the mission list,
// which claims a finished stage with the badge pop-up, the medal flight and the reward page (coins and
// medal points, doubling offered on stage 0), writes its claim row and gives the input lock back; a
// video of another placement doubles nothing; a won level moves the entry, and the level-complete view
// opens the list, which claims (doubled by a watched video) and closes itself before the win goes on.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/AdvertsApi.h"
#include "app/core/AdAddress.h"
#include "app/core/EventDispatcher.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/PlayerPrefs.h"
#include "engine/driver/ScriptDriver.h"
#include "meta/achievements/AchievementsRegistration.h"
#include "meta/achievements/AchievementPlayer.h"
#include "meta/achievements/AchivimentManager.h"
#include "meta/achievements/ui/UIAchivimentEntry.h"
#include "meta/achievements/ui/UIMedalNewBegin.h"
#include "support/DriverSession.h"
#include "support/EngineOnlyFixture.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing {
namespace {

const std::string kPages = "UIRoot/PageRoot";
const std::string kHomeMedal = "UIRoot/PageRoot/UIHomePage/MainUI/Top/Medal/Medal_Root";
const std::string kHomeEntry = "UIRoot/PageRoot/UIHomePage/Panel/Right/AchivimentRoot";
const std::string kPlayMedal = "UIRoot/MainUI/Top/Medal/Medal_Root";
const std::string kList = "UIRoot/PageRoot/UIMedalNewList";
const std::string kBadge = "UIRoot/PageRoot/UIBadgeShow";
const std::string kReward = "UIRoot/PageRoot/GameReward";
const std::string kHomePlay = "UIRoot/PageRoot/UIHomePage/Panel/Center/Play";
constexpr int kWeekTask = 1003;

// The pages open on the screen, bottom to top.
std::vector<std::string> OpenPages(DriverSession& run) {
    std::vector<std::string> pages;
    std::istringstream lines(run("dump " + kPages + "\n"));
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.value("active", false)) continue;
        const std::string path = j.value("path", "");
        if (path.size() <= kPages.size() + 1) continue;
        const std::string rest = path.substr(kPages.size() + 1);
        if (rest.find('/') == std::string::npos) pages.push_back(rest);
    }
    return pages;
}

bool IsOpen(DriverSession& run, const std::string& page) {
    const std::vector<std::string> pages = OpenPages(run);
    return std::find(pages.begin(), pages.end(), page) != pages.end();
}

// The texts of the dumped nodes under a path, in order.
std::vector<std::string> TextsUnder(const std::string& dump, const std::string& suffix) {
    std::vector<std::string> texts;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.value("active", false) || !j["text"].is_string()) continue;
        const std::string path = j.value("path", "");
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
            texts.push_back(j["text"].get<std::string>());
        }
    }
    return texts;
}

nlohmann::json State() { return nlohmann::json::parse(AchievementsStateText()); }

int Locks() { return InputLockManager::Instance()->LockTimes(); }

UIAchivimentEntry* EntryAt(const std::string& host) { return UIAchivimentEntry::Find(engine::ScriptDriver::FindPath(host)); }

// Rewarded videos always ready; a video of a placement ends rewarded, as the player watched it.
class WatchedVideos : public AdvertsApi::Absent {
public:
    bool IsRewardedVideoReady() override { return true; }
    void ShowRewardVideo(AdAddress placement) override {
        ++shown;
        EventDispatcher::TriggerEvent<EventKey::E_ADVideoGetReward>(placement);
        EventDispatcher::TriggerEvent<EventKey::E_AD_Video_Closed>(placement);
    }
    bool AchievementRewardsDouble() override { return true; }
    int shown = 0;
};

TEST(AchievementMissionsScriptTest, TheMedalButtonOpensTheMissionWhichClaimsItsFinishedStage) {
    TempDir dir;
    const std::string data = MakePlayer(dir);
    const std::string shot = (dir.Path() / "medal-missions.png").string();
    {
        DriverSession run(data);
        run("clock 2026-01-12T10:00:00Z\nframes 400\n");
        // The week's mission opened in this run: the home page announces it once.
        ASSERT_TRUE(IsOpen(run, "UIMedalNewBegin")) << run("dump " + kPages + "\n").substr(0, 3000);
        EXPECT_FALSE(AchivimentManager::NewTaskPromptFlag) << "the pop-up clears the prompt";
        auto* begin = dynamic_cast<UIMedalNewBegin*>(engine::ScriptDriver::FindPath(kPages + "/UIMedalNewBegin")->GetComponent<PageBase>());
        ASSERT_TRUE(begin);
        EXPECT_GT(begin->ShownSeconds(), 23 * 3600) << "the first stage's time left";
        run("press " + kPages + "/UIMedalNewBegin/Panel/CloseButton\nwait 1\n");
        EXPECT_FALSE(IsOpen(run, "UIMedalNewBegin"));

        // The mission shows on the entries; five words complete its first stage and mark the reward.
        UIAchivimentEntry* medal = EntryAt(kHomeEntry);
        ASSERT_TRUE(medal) << "the home page's own entry";
        UIAchivimentEntry* bar = EntryAt(kHomeMedal);
        EXPECT_FALSE(bar && bar->gameObject()->ActiveInHierarchy() && bar->MissionShown()) << "no second entry in the top bar";
        run("frames 20\n");
        EXPECT_TRUE(medal->MissionShown());
        EXPECT_EQ(medal->CurShowMissionId(), kWeekTask);
        EXPECT_FALSE(medal->RedPointShown());
        for (const char* word : {"APPLE", "BREAD", "CHAIR", "DANCE", "EAGLE"}) AchivimentManager::Instance()->CheckWord(word, false, true, false);
        run("frames 5\n");
        EXPECT_TRUE(medal->RedPointShown());
        EXPECT_FALSE(medal->ChestGlow()) << "a medal mission glows as a medal";
        EXPECT_EQ(medal->ShownPercent(), 0) << "the bar shows the next stage, just begun";

        // A tap: the list animates the stage, then the badge pop-up shows.
        const int locks = Locks();
        const int coins = DataManager::Player->GetBalance();
        run("press " + kHomeEntry + "/AchivimentEntry/Root/Button\nwait 3\n");
        ASSERT_TRUE(IsOpen(run, "UIMedalNewList"));
        ASSERT_TRUE(IsOpen(run, "UIBadgeShow")) << run("dump " + kPages + "\n").substr(0, 3000);
        EXPECT_EQ(Locks(), locks) << "the pop-ups take touches";
        run("press " + kBadge + "/Panel/Button\nwait 2\n");
        // The medal flew; the reward page lists the stage's coins and the medal's points.
        ASSERT_TRUE(IsOpen(run, "GameReward")) << run("dump " + kPages + "\n").substr(0, 3000);
        const std::string reward = run("dump " + kReward + "\n");
        EXPECT_EQ(TextsUnder(reward, "/Count/Text"), (std::vector<std::string>{"x50", "x10"})) << reward.substr(0, 3000);
        EXPECT_TRUE(Active(reward, kReward + "/Panel/DoubleButton")) << "stage 0 offers doubling";
        // A video watched for another placement doubles nothing.
        EventDispatcher::TriggerEvent<EventKey::E_ADVideoGetReward>(AdAddress::BuyCoin);
        EventDispatcher::TriggerEvent<EventKey::E_AD_Video_Closed>(AdAddress::BuyCoin);
        run("press " + kReward + "/Panel/ClaimButton\nwait 3\n");
        EXPECT_FALSE(IsOpen(run, "GameReward"));
        EXPECT_EQ(DataManager::Player->GetBalance(), coins + 50);
        nlohmann::json state = State();
        ASSERT_TRUE(TaskOf(state, kWeekTask));
        EXPECT_EQ(TaskOf(state, kWeekTask)->value("rewarded", 0), 1);
        EXPECT_EQ(state.value("medalPoints", 0), 10);
        const std::vector<nlohmann::json> claims = ReportRowsOf("BadgeRewardClaim");
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0].value("source", ""), "Achievement_1003_1");
        EXPECT_EQ(claims[0].value("AccessScene", ""), "login");
        EXPECT_EQ(claims[0].value("Stage", 0), 1);
        EXPECT_EQ(claims[0].value("BadgeId", 0), 2) << "the Word Hunter mission pays the Word Medal";
        EXPECT_EQ(claims[0].value("BadgeNum", 0), 1);
        EXPECT_EQ(claims[0].value("BadgePoint", 0), 10);

        // Opened by the button the list stays, with its stage bars and countdown; the lock is back.
        ASSERT_TRUE(IsOpen(run, "UIMedalNewList"));
        EXPECT_EQ(Locks(), locks);
        const std::string list = run("dump " + kList + "\nscreenshot " + shot + "\n");
        EXPECT_FALSE(TextsUnder(list, "/Banner/Time/LeftTime").empty());
        EXPECT_NE(TextsUnder(list, "/Banner/Time/LeftTime").front(), "") << "the time left";
        EXPECT_EQ(TextsUnder(list, "/TextTaskName"), (std::vector<std::string>{"Word Hunter"}));
        EXPECT_TRUE(Active(list, kList + "/Panel/Scroll View/Viewport/Content/BadgeCell/StageGroup/Stage2"));
        EXPECT_FALSE(medal->RedPointShown()) << "nothing more to claim";
        run("press " + kList + "/Panel/CloseButton\nwait 1\n");
        EXPECT_FALSE(IsOpen(run, "UIMedalNewList"));
        EXPECT_EQ(Locks(), locks);

        // A second home visit does not announce the mission again.
        run("press " + kHomePlay + "\nwait 4\n");
        EXPECT_TRUE(IsOpen(run, "UIGameMenu"));
        PageManager::Instance()->BackToHomeUI();
        run("wait 3\n");
        EXPECT_TRUE(IsOpen(run, "UIHomePage"));
        EXPECT_FALSE(IsOpen(run, "UIMedalNewBegin"));
    }
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/medal-missions.png", std::filesystem::copy_options::overwrite_existing, ec);
    EXPECT_FALSE(ec) << ec.message();
}

TEST(AchievementMissionsScriptTest, AWonLevelMovesTheEntryAndTheLevelCompleteViewClaimsDoubledAndGoesOn) {
    TempDir dir;
    const std::string data = MakePlayer(dir);
    DriverSession run(data);
    run("clock 2026-01-12T10:00:00Z\nframes 400\n");
    if (IsOpen(run, "UIMedalNewBegin")) run("press " + kPages + "/UIMedalNewBegin/Panel/CloseButton\nwait 1\n");

    run("press " + kHomePlay + "\nwait 4\n");
    ASSERT_TRUE(IsOpen(run, "UIGameMenu"));
    ASSERT_TRUE(ClearPopups(run));
    UIAchivimentEntry* medal = EntryAt(kPlayMedal);
    ASSERT_TRUE(medal) << "the top bar's medal entry on the play page";
    EXPECT_EQ(medal->ShownPercent(), 0);
    // The level's five answers: the entry moves with them, and the level-complete view opens the list.
    DumpedBoard board = ParseDump(run("dump Root/Game/Board/CellRoot\nprefs\n"));
    auto save = nlohmann::json::parse(board.prefs.value("NormalArchiveProgress", std::string("{}")), nullptr, false);
    std::vector<std::string> left = save.value("remainAnswers", std::vector<std::string>{});
    ASSERT_EQ(left.size(), 5u);
    int found = 0;
    while (!left.empty()) {
        const std::optional<std::string> swipe = board.TakeReadable(left);
        ASSERT_TRUE(swipe) << "no answer readable";
        board = ParseDump(run(*swipe + "wait 3\ndump Root/Game/Board/CellRoot\nprefs\n"));
        if (++found == 1) { EXPECT_EQ(medal->ShownPercent(), 20) << "one word of five"; }
    }
    const int locks = Locks();
    bool badge = false;
    for (int i = 0; i < 20 && !badge; ++i) {
        run("wait 1\n");
        badge = IsOpen(run, "UIBadgeShow");
    }
    ASSERT_TRUE(badge) << run("dump " + kPages + "\n").substr(0, 3000);
    EXPECT_TRUE(IsOpen(run, "UIMedalNewList"));
    run("press " + kBadge + "/Panel/Button\nwait 2\n");
    ASSERT_TRUE(IsOpen(run, "GameReward"));
    // From here a rewarded video is ready and watched to its end (installed late: a ready video opens
    // other offers on the play page).
    auto videos = std::make_shared<WatchedVideos>();
    AdvertsApi::Install(videos);
    const int coins = DataManager::Player->GetBalance();
    run("press " + kReward + "/Panel/DoubleButton\nwait 3\n");
    EXPECT_EQ(videos->shown, 1);
    EXPECT_FALSE(IsOpen(run, "GameReward"));
    EXPECT_EQ(DataManager::Player->GetBalance() - coins, 100) << "the watched video doubles the stage";
    run("wait 2\n");
    EXPECT_FALSE(IsOpen(run, "UIMedalNewList")) << "the list closes itself after its refresh";
    const std::vector<nlohmann::json> claims = ReportRowsOf("BadgeRewardClaim");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].value("AccessScene", ""), "login") << "no tap set another source this run";
    EXPECT_EQ(TaskOf(State(), kWeekTask)->value("rewarded", 0), 1);
    // The win goes on: the level-complete view ends its settlement with the touches given back.
    run("wait 8\n");
    EXPECT_EQ(Locks(), 0) << run("dump " + kPages + "\n").substr(0, 2000);
    (void)locks;
    AdvertsApi::Install(nullptr);
}


// The game killed while the badge pop-up shows, while the reward page shows, and right after the claim:
// the stage is paid only by the claim, and a later start pays what is left once.
TEST(AchievementMissionsScriptTest, AKillAnywhereInTheClaimPaysTheStageOnce) {
    struct Trial {
        const char* name;
        std::string steps;
        bool paidBeforeKill;
    };
    const std::string badge = "press " + kBadge + "/Panel/Button\nwait 2\n";
    const Trial trials[] = {
        {"badge pop-up", "", false},
        {"reward page", badge, false},
        {"claimed", badge + "press " + kReward + "/Panel/ClaimButton\nframes 1\n", true},
    };
    for (const Trial& trial : trials) {
        SCOPED_TRACE(trial.name);
        TempDir dir;
        const std::string data = MakePlayer(dir);
        // The week's mission opens; its first stage is then complete in the archive.
        RunGame(data, "clock 2026-01-12T10:00:00Z\nframes 200\n");
        {
            SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
            ASSERT_TRUE(archive.Exec("UPDATE PlayerAchivimentData SET CompleteNum = 1, CurPhase = 1, ValideWordCount = '5;0', "
                                     "CompleteTime = '2026-01-12 10:30:00' WHERE AchivimentId = ?",
                                     {Value(kWeekTask)}));
        }
        // The home page opens the list for the waiting reward and its claim begins.
        ChildInput child = StartProcessWithInput(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"});
        ASSERT_GT(child.pid, 0);
        const std::string script = "clock 2026-01-12T11:00:00Z\nframes 400\nwait 3\n" + trial.steps + "prefs\n";
        ASSERT_EQ(write(child.writeFd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
        nlohmann::json shown;
        for (std::string line; !shown.is_object() && ReadLine(child.readFd, line, 120);) shown = nlohmann::json::parse(line, nullptr, false);
        const int status = Kill(child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";
        ASSERT_TRUE(shown.is_object());

        nlohmann::json after = StateOf(RunGame(data, "clock 2026-01-12T11:30:00Z\nframes 200\nachievements state\n"));
        ASSERT_TRUE(TaskOf(after, kWeekTask));
        EXPECT_EQ(TaskOf(after, kWeekTask)->value("rewarded", -1), trial.paidBeforeKill ? 1 : 0);
        EXPECT_EQ(MedalCount(after, 2), trial.paidBeforeKill ? 1 : 0);

        // The next start claims what is left, once.
        const std::string finish = trial.paidBeforeKill ? "" : badge + "press " + kReward + "/Panel/ClaimButton\nwait 2\n";
        nlohmann::json last = StateOf(RunGame(data, "clock 2026-01-12T12:00:00Z\nframes 400\nwait 3\n" + finish + "achievements state\n"));
        ASSERT_TRUE(TaskOf(last, kWeekTask));
        EXPECT_EQ(TaskOf(last, kWeekTask)->value("rewarded", -1), 1);
        EXPECT_EQ(MedalCount(last, 2), 1) << "the stage's medal, once";
        EXPECT_EQ(last.value("medalPoints", 0), 10);
    }
}

}  // namespace
}  // namespace lexora::testing
