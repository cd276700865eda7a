// The bingo page played through the automation driver at 2026-01-12 10:00 by a joined player: the
// tutorial walks steps 2, 3, 4 (the starter tokens), 5, 9, 10 and 6 with a single spin and then a MAX
// spin, a half-played board is photographed, and full presses slide completed boards to the next one;
// the page then shows the saved record. Each press grants once, when it is made: the replay, skipped or
// cut short by the page closing, adds nothing, and every input lock is given back.
#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/helpers/CommonMethod.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Engine.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/BingoPlanners.h"
#include "events/festival/FestivalEntrance.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalTaskManager.h"
#include "events/festival/UIBingoMain.h"
#include "framework/activities/ActivityKinds.h"
#include "framework/tasks/TaskBase.h"
#include "main/GameRoot.h"
#include "online/ServerConfigManager.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/Process.h"
#include "support/ScreenDump.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing {
namespace {

constexpr int kToken = 80001;
const std::string kRoot = "UIRoot/PageRoot/";
const std::string kMain = kRoot + "UIBingoMain";
const std::string kGuide = kMain + "/Guide/";

BingoGameDataManager& Bingo() { return *BingoGameDataManager::Instance(); }
int Locks() { return InputLockManager::Instance()->LockTimes(); }
bool Open(const char* page) { return PageManager::Instance()->CheckPageIsOpen(page); }
UIBingoMain* MainPage() { return dynamic_cast<UIBingoMain*>(PageManager::Instance()->GetCurrentFullPage()); }

class BingoPageScript {
public:
    explicit BingoPageScript(const std::string& data) : session(data) {}

    std::string Run(const std::string& script) { return session(script); }
    bool Shown(const std::string& path) {
        engine::GameObject* node = engine::GameObject::Find(path);
        return node && node->ActiveInHierarchy();
    }
    // A tap on the node once the input is free (a tap under the input lock reaches nothing).
    void Press(const std::string& path) {
        for (int i = 0; i < 160 && Locks() > 0; ++i) Run("frames 3\n");
        EXPECT_EQ(Locks(), 0) << path;
        Run("press " + path + "\nframes 2\n");
    }

    // What of the open guide a player would see cut by the screen's edge.
    std::string CutByTheScreen(const std::string& guide) {
        const std::string root = kGuide + guide;
        std::string cut;
        for (const DumpNodes& nodes : DumpsOf(Run("dump " + root + "\n"), root)) {
            for (const std::string& node : OffScreen(nodes, root)) cut += node + "\n";
        }
        return cut;
    }

    // What of the open guide a player would find off the control it means: its message over the
    // control, its highlight off it or over another control (the bingo's guides dim the page whole).
    std::string OffItsControl(const std::string& guide, const std::string& control) {
        const std::string root = kGuide + guide;
        const DumpNodes nodes = AllNodes(Run("dump " + kMain + "\n"));
        std::string faults;
        for (const std::string& f : GuideFaults(nodes, {kMain, root, root + "/Panel/Button", root + "/Panel/Message", "", control, false})) {
            faults += f + "\n";
        }
        return faults;
    }

    // Claims the reward page once it takes taps (its claim closes it).
    void ClaimRewardPage(int* rewardPages = nullptr) {
        const std::string claim = kRoot + "GameReward/Panel/ClaimButton";
        for (int i = 0; i < 160 && (Locks() > 0 || !Shown(claim)); ++i) {
            if (!Open("GameReward")) return;
            Run("frames 3\n");
        }
        if (rewardPages) ++*rewardPages;
        Press(claim);
        Run("wait 0.5\n");
    }

    // Runs on in half seconds, claiming every reward page that comes up, until the node is shown (or
    // the page's settlement has ended when the path is empty); false after `seconds`.
    bool Until(const std::string& path, double seconds, int* rewardPages = nullptr) {
        for (double t = 0; t < seconds; t += 0.5) {
            if (Open("GameReward")) {
                ClaimRewardPage(rewardPages);
                continue;
            }
            if (path.empty() ? MainPage() && !MainPage()->IsInSettlement() && Locks() == 0 : Shown(path)) return true;
            Run("wait 0.5\n");
        }
        ADD_FAILURE() << "waited for '" << path << "': locks " << Locks() << ", reward page " << Open("GameReward") << ", walk "
                      << BingoGuideProcess::isInGuide << ", settling " << (MainPage() && MainPage()->IsInSettlement()) << "\n"
                      << Run("dump " + kMain + "/Guide\n").substr(0, 1500);
        return false;
    }

    DriverSession session;
};

// A data folder made by a first run, with the player past the festival's unlock level.
std::string MakePlayer(TempDir& dir) {
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 300\n");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
    EXPECT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40030"));
    QuietSignInReminder(data);
    // The mini pass of the week these runs play in was introduced.
    QuietMiniPassPopUps(data, "2026-01-12T10:00:00");
    QuietTreasureChest(data, 2026, 1, 12);
    // The day's festival check-in is taken, so its page does not come up over the bingo board.
    engine::PlayerPrefsStore prefs(data + "/prefs.db");
    prefs.SetString("CheckInRewardLastGetTime", "01/12/2026");
    prefs.Save();
    return data;
}

// The game started to the home page at the festival's time.
void Start(BingoPageScript& s) { s.Run("clock 2026-01-12T10:00:00Z\nframes 600\n"); }

// Joins (the first-visit pop-up does) and opens the bingo page.
void JoinAndOpen(BingoPageScript& s) {
    s.Run("open UIBingoPopup\nframes 30\npress " + kRoot + "UIBingoPopup/Panel/Close\nframes 60\nopen UIBingoMain\nframes 10\n");
}

// Closes the bingo page and opens it again.
void Reopen(BingoPageScript& s) {
    MainPage()->Close();
    s.Run("wait 1\nopen UIBingoMain\nframes 10\n");
    ASSERT_TRUE(s.Until("", 5));
}

// The shown cells of the current board view against the saved record: the board id and every state.
void ExpectPageMatchesRecord() {
    BingoBoardView* view = UIBingoMain::BingoBoard;
    ASSERT_NE(view, nullptr);
    auto game = Bingo().GameData();
    ASSERT_TRUE(game);
    EXPECT_EQ(view->TempDataId(), game->tempDataId);
    auto saved = Bingo().CurrentBoard();
    ASSERT_TRUE(saved);
    const auto grid = BingoColumns::ReadGrid(saved->layout);
    for (int r = 0; r < saved->sizeType; ++r) {
        for (int c = 0; c < saved->sizeType; ++c) {
            EXPECT_EQ(view->ShownState({r, c}), grid[static_cast<size_t>(r)][static_cast<size_t>(c)]) << r << "," << c;
        }
    }
    UIBingoMain* page = MainPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->DisplayedTokens(), Bingo().GetTokenHold(kToken));
    EXPECT_EQ(page->BingoSlider()->ShownSpins(), game->totalSpinCount);
}

TEST(BingoPageScriptTest, TheTutorialWalksItsStepsThenPressesSlideCompletedBoardsToTheNext) {
    TempDir dir;
    const std::string data = MakePlayer(dir);
    BingoPageScript s(data);
    Start(s);
    JoinAndOpen(s);
    ASSERT_TRUE(Open("UIBingoMain"));
    ASSERT_TRUE(FestivalOpenManager::Instance()->IsJoinedAndNotEnd());
    const int coinsStart = DataManager::Player->GetBalance();

    // 2: the rules page, its close live after 4 s.
    ASSERT_TRUE(s.Until(kRoot + "UIBingoHelp", 3));
    s.Run("wait 4.2\n");
    s.Press(kRoot + "UIBingoHelp/Panel/Close");
    // 3: the progress bar runs to its end under the guide, whose copy of the last gift then shows with
    // that stage's rewards; its button comes only after the bar has run.
    const std::string slider = kGuide + "UIBingoSliderGuide";
    ASSERT_TRUE(s.Until(slider, 4));
    BingoProgressSlider* bar = MainPage()->BingoSlider();
    ASSERT_TRUE(bar && bar->LastGift() && bar->fill);
    EXPECT_FALSE(bar->LastGift()->ActiveSelf()) << "the guide's own gift stands there";
    EXPECT_FALSE(s.Shown(slider + "/Panel/Button"));
    EXPECT_FALSE(s.Shown(slider + "/Gift"));
    s.Run("wait 1\n");
    EXPECT_FALSE(s.Shown(slider + "/Panel/Button")) << "not while the bar runs";
    EXPECT_GT(bar->fill->fillAmount(), 0.1f);
    EXPECT_LT(bar->fill->fillAmount(), 1.0f);
    for (int i = 0; i < 20 && !s.Shown(slider + "/Panel/Button"); ++i) s.Run("wait 0.25\n");
    ASSERT_TRUE(s.Shown(slider + "/Panel/Button"));
    EXPECT_FLOAT_EQ(bar->fill->fillAmount(), 1.0f) << "the bar ran to its end";
    EXPECT_TRUE(s.Shown(slider + "/Gift"));
    EXPECT_TRUE(s.Shown(slider + "/Gift/Bubble/Root"));
    const auto stages = BingoConfigManager::Instance()->GetStageRewards(Bingo().GameInfo().ProgressGroupId);
    ASSERT_FALSE(stages.empty());
    engine::GameObject* items = engine::GameObject::Find(slider + "/Gift/Bubble/Root/Panel/Layout");
    ASSERT_TRUE(items);
    EXPECT_EQ(items->Children().size(), stages.rbegin()->second.size()) << "the last stage's rewards";
    const engine::Vec3 lastGift = bar->LastGift()->Position(), copy = engine::GameObject::Find(slider + "/Gift")->Position();
    EXPECT_NEAR(copy.x, lastGift.x, 0.5f);
    EXPECT_NEAR(copy.y, lastGift.y, 0.5f);
    EXPECT_EQ(s.CutByTheScreen("UIBingoSliderGuide"), "");
    // The bubble stands whole on the screen.
    for (const DumpNodes& nodes : DumpsOf(s.Run("dump " + slider + "/Gift/Bubble\n"), slider + "/Gift/Bubble")) {
        EXPECT_EQ(OffScreen(nodes, slider + "/Gift/Bubble"), std::vector<std::string>{});
        for (const auto& [path, node] : nodes) {
            if (path != slider + "/Gift/Bubble/Root/Panel" || !node["rect"].is_array()) continue;
            const float left = node["rect"][0].get<float>(), right = left + node["rect"][2].get<float>();
            EXPECT_TRUE(left >= 0 && right <= 720) << left << " to " << right;
        }
    }
    s.Press(slider + "/Panel/Button");
    EXPECT_TRUE(bar->LastGift()->ActiveSelf()) << "the bar's own gift is back";
    EXPECT_FLOAT_EQ(bar->fill->fillAmount(), BingoPlan::Fill(bar->StageKeys(), bar->ShownSpins()));
    // 4: the starter tokens, granted with their mark before the pop-up shows.
    ASSERT_TRUE(s.Until(kRoot + "UIBingoRewardPopup", 3));
    EXPECT_EQ(Bingo().GetTokenHold(kToken), 30);
    EXPECT_TRUE(Bingo().IsGetGuideCoin());
    s.Press(kRoot + "UIBingoRewardPopup/Panel/Button");
    EXPECT_EQ(Bingo().GetTokenHold(kToken), 30) << "the pop-up's reward page grants nothing";
    // 5: a single spin.
    ASSERT_TRUE(s.Until(kGuide + "UIBingoSpinGuide", 10));
    EXPECT_EQ(MainPage()->selectedMagnificationGear(), 1);
    EXPECT_EQ(s.CutByTheScreen("UIBingoSpinGuide"), "");
    s.Press(kGuide + "UIBingoSpinGuide/Panel/Button");
    EXPECT_EQ(Bingo().GetTotalSpinCount(), 1);
    EXPECT_EQ(BingoColumns::ReadMap(Bingo().GameData()->tokenConsume)[std::to_string(kToken)], 10);
    // 9: the multiplier switched to MAX.
    ASSERT_TRUE(s.Until(kGuide + "UIBingoSpinMagnificationGuide", 20));
    EXPECT_EQ(s.CutByTheScreen("UIBingoSpinMagnificationGuide"), "");
    EXPECT_EQ(s.OffItsControl("UIBingoSpinMagnificationGuide", kMain + "/Bottom/Magnification"), "");
    s.Press(kGuide + "UIBingoSpinMagnificationGuide/Panel/Button");
    EXPECT_EQ(MainPage()->selectedMagnificationGear(), 2);
    // 10: a MAX spin of what the tokens pay for.
    ASSERT_TRUE(s.Until(kGuide + "UIBingoSpin2Guide", 5));
    const int held = Bingo().GetTokenHold(kToken);
    EXPECT_EQ(s.CutByTheScreen("UIBingoSpin2Guide"), "");
    s.Press(kGuide + "UIBingoSpin2Guide/Panel/Button");
    EXPECT_EQ(Bingo().GetTotalSpinCount(), 1 + BingoPlan::Magnification(2, held / 10));
    // 6: the task entrance; the walk is over when it is pressed.
    ASSERT_TRUE(s.Until(kGuide + "UIBingoTaskEntranceGuide", 25));
    EXPECT_EQ(s.CutByTheScreen("UIBingoTaskEntranceGuide"), "");
    s.Press(kGuide + "UIBingoTaskEntranceGuide/Panel/Button");
    EXPECT_TRUE(Bingo().IsGuideFinished());
    EXPECT_EQ(Bingo().GetGuideStepFinishRecord(), (std::vector<int>{2, 3, 4, 5, 9, 10, 6}));
    EXPECT_FALSE(BingoGuideProcess::isInGuide);
    ASSERT_TRUE(s.Until("", 10));
    EXPECT_EQ(Locks(), 0);
    ExpectPageMatchesRecord();
    const std::string shot = (dir.Path() / "bingo-board.png").string();
    s.Run("screenshot " + shot + "\n");
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/bingo-board.png",
                               std::filesystem::copy_options::overwrite_existing, ec);

    // Full presses until a board completes and the next slides in.
    const int boardsBefore = Bingo().BingoBoardFinishCount();
    // Tokens from elsewhere; the page shows them when it opens again.
    CommonMethod::AddItem({.id = kToken, .count = 400, .from = PropFrom::Bingo});
    Reopen(s);
    const int spinsBefore = Bingo().GetTotalSpinCount();
    for (int press = 0; press < 8 && Bingo().BingoBoardFinishCount() == boardsBefore; ++press) {
        ASSERT_TRUE(s.Until("", 5));
        // What the press granted is all that is granted: the replay and its reward pages add nothing.
        s.Press(kMain + "/Bottom/Spin");
        const int tokens = Bingo().GetTokenHold(kToken), coins = DataManager::Player->GetBalance();
        int pages = 0;
        ASSERT_TRUE(s.Until("", 120, &pages)) << "press " << press;
        EXPECT_EQ(Bingo().GetTokenHold(kToken), tokens);
        EXPECT_EQ(DataManager::Player->GetBalance(), coins);
        EXPECT_EQ(Locks(), 0);
    }
    EXPECT_GT(Bingo().BingoBoardFinishCount(), boardsBefore) << "a board completed";
    // Every stage the presses crossed was presented once, in ascending order.
    std::vector<int> crossed;
    for (int key : MainPage()->BingoSlider()->StageKeys()) {
        if (key > spinsBefore && key <= Bingo().GetTotalSpinCount()) crossed.push_back(key);
    }
    EXPECT_FALSE(crossed.empty());
    EXPECT_EQ(MainPage()->BingoSlider()->Presented(), crossed);
    ExpectPageMatchesRecord();
    EXPECT_GE(DataManager::Player->GetBalance(), coinsStart);
    const std::string slid = (dir.Path() / "bingo-next-board.png").string();
    s.Run("screenshot " + slid + "\n");
    std::filesystem::copy_file(slid, std::string(LEXORA_BINARY_DIR) + "/bingo-next-board.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
}

TEST(BingoPageScriptTest, ASkippedOrCutShortReplayGrantsNothingMoreAndGivesEveryLockBack) {
    TempDir dir;
    const std::string data = MakePlayer(dir);
    BingoPageScript s(data);
    Start(s);
    // The tutorial is done, so the page's own starter path grants the tokens once.
    Bingo().SetGuideStepOrder(BingoPlan::GuideOrder());
    for (int id : BingoPlan::GuideOrder()) Bingo().RecordGuideStepFinished(id);
    JoinAndOpen(s);
    ASSERT_TRUE(s.Until(kRoot + "UIBingoRewardPopup", 3));
    s.Press(kRoot + "UIBingoRewardPopup/Panel/Button");
    ASSERT_TRUE(s.Until("", 10));
    EXPECT_EQ(Bingo().GetTokenHold(kToken), 30);
    EXPECT_EQ(MainPage()->selectedMagnificationGear(), 2) << "the starter path sets MAX";
    CommonMethod::AddItem({.id = kToken, .count = 200, .from = PropFrom::Bingo});
    Reopen(s);

    // The flash skipped by a tap on the board after its first half second.
    s.Press(kMain + "/Bottom/Spin");
    int tokens = Bingo().GetTokenHold(kToken), coins = DataManager::Player->GetBalance(), spins = Bingo().GetTotalSpinCount();
    EXPECT_EQ(spins, 10);
    s.Run("wait 0.7\npress " + kMain + "/BoardRoot\nwait 0.4\n");  // the flash run holds no lock
    EXPECT_TRUE(UIBingoMain::IsSkipAnim) << "the tap skipped the run";
    EXPECT_FALSE(UIBingoMain::BingoBoard->Flashing());
    ASSERT_TRUE(s.Until("", 120));
    EXPECT_EQ(Bingo().GetTokenHold(kToken), tokens);
    EXPECT_EQ(DataManager::Player->GetBalance(), coins);
    EXPECT_EQ(Locks(), 0);

    // The page closed in the middle of a replay: every lock comes back, nothing more is granted, and the
    // page opened again shows the saved record.
    s.Press(kMain + "/Bottom/Spin");
    tokens = Bingo().GetTokenHold(kToken);
    coins = DataManager::Player->GetBalance();
    EXPECT_EQ(Bingo().GetTotalSpinCount(), spins + 10);
    s.Run("wait 3\n");
    EXPECT_GT(Locks(), 0) << "the unlocking holds the input";
    MainPage()->Close();
    s.Run("wait 2\n");
    for (int i = 0; i < 4 && Open("GameReward"); ++i) s.ClaimRewardPage();
    EXPECT_EQ(Locks(), 0);
    EXPECT_EQ(Bingo().GetTokenHold(kToken), tokens);
    EXPECT_EQ(DataManager::Player->GetBalance(), coins);
    s.Run("open UIBingoMain\nframes 10\n");
    ASSERT_TRUE(s.Until("", 5));
    ExpectPageMatchesRecord();
}

TEST(BingoPageScriptTest, AStaleFinishedBoardIsRebuiltAloneAndAPageClosedMidWalkFreesTheWalk) {
    TempDir dir;
    const std::string data = MakePlayer(dir);
    BingoPageScript s(data);
    Start(s);
    JoinAndOpen(s);
    // The walk's rules page, then the page closed under the progress bar step.
    ASSERT_TRUE(s.Until(kRoot + "UIBingoHelp", 3));
    s.Run("wait 4.2\n");
    s.Press(kRoot + "UIBingoHelp/Panel/Close");
    ASSERT_TRUE(s.Until(kGuide + "UIBingoSliderGuide", 4));
    EXPECT_TRUE(BingoGuideProcess::isInGuide);
    // The page's close button, pressed as a player would over the guide, leaves the page.
    s.Press(kMain + "/TopButtons/Close");
    s.Run("wait 1\n");
    EXPECT_FALSE(Open("UIBingoMain")) << "the close button leaves the page during the guide";
    EXPECT_FALSE(BingoGuideProcess::isInGuide) << "the walk went with its page";
    EXPECT_EQ(Locks(), 0);
    // Opened again, the walk resumes after the recorded steps: the starter tokens come next.
    s.Run("open UIBingoMain\nframes 10\n");
    ASSERT_TRUE(s.Until(kRoot + "UIBingoRewardPopup", 4));
    EXPECT_EQ(Bingo().GetGuideStepFinishRecord(), (std::vector<int>{2, 3, 4}));
    s.Press(kRoot + "UIBingoRewardPopup/Panel/Button");
    ASSERT_TRUE(s.Until(kGuide + "UIBingoSpinGuide", 15));
    s.Press(kMain + "/TopButtons/Close");
    s.Run("wait 1\n");
    EXPECT_FALSE(Open("UIBingoMain")) << "the close button leaves the page during the spin guide";

    // The current board used up without the festival moving on (an archive left so), beside another
    // festival's board: a press rebuilds the current board only and spends nothing.
    auto game = Bingo().GameData();
    ASSERT_TRUE(game);
    auto board = Bingo().CurrentBoard();
    ASSERT_TRUE(board);
    board->currentStep = static_cast<int>(BingoColumns::ReadGrid(board->steps).size());
    SQLite3Operate& db = *DataManager::Instance()->LocalSQLite3Operate;
    ASSERT_TRUE(db.UpdateOrInsert(*board));
    BingoGameTempData other = *board;
    other.Id = 20001;
    ASSERT_TRUE(db.UpdateOrInsert(other));
    BingoGuideProcess::isInGuide = false;
    for (int id : BingoPlan::GuideOrder()) {
        if (!Bingo().CheckGuideStep(id)) Bingo().RecordGuideStepFinished(id);
    }
    s.Run("open UIBingoMain\nframes 10\n");
    ASSERT_TRUE(s.Until("", 10));
    const int tokens = Bingo().GetTokenHold(kToken);
    ASSERT_GE(tokens, 10);
    s.Press(kMain + "/Bottom/Spin");
    ASSERT_TRUE(s.Until("", 10));
    EXPECT_EQ(Bingo().GetTokenHold(kToken), tokens) << "nothing spent";
    EXPECT_TRUE(db.SelectTbyId<BingoGameTempData>(Value(20001))) << "another festival's board stays";
    auto fresh = Bingo().CurrentBoard();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Id, game->tempDataId);
    EXPECT_EQ(fresh->currentStep, 0) << "a fresh board under the same id";
    ExpectPageMatchesRecord();
    // And it spins.
    const int spins = Bingo().GetTotalSpinCount();
    s.Press(kMain + "/Bottom/Spin");
    EXPECT_GT(Bingo().GetTotalSpinCount(), spins);
    ASSERT_TRUE(s.Until("", 120));
    EXPECT_EQ(Locks(), 0);

    // The page opened shortly before midnight brings up the new day's check-in when the day turns.
    MainPage()->Close();
    s.Run("wait 1\nclock 2026-01-12T23:59:55Z\nopen UIBingoMain\nframes 10\n");
    ASSERT_TRUE(s.Until("", 3));
    EXPECT_FALSE(Open("UICheckInReward")) << "today's check-in was taken";
    s.Run("wait 7\nframes 10\n");
    EXPECT_TRUE(Open("UICheckInReward")) << "opened at the midnight";
    // The day to take pulses its reward icons.
    engine::GameObject* props = engine::GameObject::Find(kRoot + "UICheckInReward/Panel/Days/Day1/Props");
    ASSERT_NE(props, nullptr);
    ASSERT_GT(props->ChildCount(), 0u);
    s.Run("wait 0.25\n");
    EXPECT_GT(props->GetChild(0)->LocalScale().x, 1.05f) << "pulsing";

    // Taking the day opens the reward page; its claim closes it and the check-in comes back: the tap
    // hint shrinks away, then the come-back hint grows in, then the check-in closes.
    const std::string checkIn = kRoot + "UICheckInReward/Panel/";
    const int checkInTokens = Bingo().GetTokenHold(kToken);
    s.Press(checkIn + "Collect");
    ASSERT_TRUE(Open("GameReward"));
    EXPECT_GT(Bingo().GetTokenHold(kToken), checkInTokens) << "the collection pays";
    const int paid = Bingo().GetTokenHold(kToken);
    const std::string claim = kRoot + "GameReward/Panel/ClaimButton";
    for (int i = 0; i < 160 && (Locks() > 0 || !s.Shown(claim)); ++i) s.Run("frames 3\n");
    s.Press(claim);
    for (int i = 0; i < 120 && Open("GameReward"); ++i) s.Run("frames 1\n");
    ASSERT_FALSE(Open("GameReward")) << "the claim closes the reward page";
    ASSERT_TRUE(Open("UICheckInReward")) << "back on the check-in";
    engine::GameObject* tap = engine::GameObject::Find(checkIn + "Tap");
    engine::GameObject* comeback = engine::GameObject::Find(checkIn + "Comeback");
    ASSERT_TRUE(tap && comeback);
    EXPECT_TRUE(tap->ActiveSelf() && comeback->ActiveSelf());
    EXPECT_GT(tap->LocalScale().x, 0.8f) << "the tap hint starts whole";
    EXPECT_LT(comeback->LocalScale().x, 0.01f) << "the come-back hint starts from nothing";
    s.Run("wait 0.15\n");
    EXPECT_GT(tap->LocalScale().x, 0.05f);
    EXPECT_LT(tap->LocalScale().x, 0.95f) << "shrinking";
    EXPECT_LT(comeback->LocalScale().x, 0.01f) << "the come-back hint waits for the tap hint";
    s.Run("wait 0.3\n");
    EXPECT_LT(tap->LocalScale().x, 0.01f) << "the tap hint is gone";
    EXPECT_GT(comeback->LocalScale().x, 0.05f);
    EXPECT_LT(comeback->LocalScale().x, 0.95f) << "growing";
    ASSERT_TRUE(Open("UICheckInReward"));
    for (int i = 0; i < 60 && Open("UICheckInReward"); ++i) s.Run("frames 1\n");
    EXPECT_FALSE(Open("UICheckInReward")) << "closed once the come-back hint is whole";
    EXPECT_EQ(Bingo().GetTokenHold(kToken), paid) << "the reward page adds nothing";
    // The bingo page counts the tokens up under the input lock, then gives it back.
    for (int i = 0; i < 40 && Locks() > 0; ++i) s.Run("wait 0.25\n");
    EXPECT_EQ(Locks(), 0);

    // The task button counts the claimable tasks, anew whenever a claim (or the tasks' opening) is
    // announced; its trail shows while some task is still to be claimed.
    const std::string ani = kMain + "/Bottom/Task/ani/";
    FestivalTaskManager& tasks = *FestivalTaskManager::Instance();
    const int before = tasks.GetCompleteTaskCount();
    EXPECT_EQ(s.Shown(ani + "Count"), before > 0);
    EXPECT_TRUE(s.Shown(ani + "TuoWei"));
    ASSERT_FALSE(tasks.IsFinished(1));
    TaskBase* task = tasks.GetTaskByPlacementId(1);
    ASSERT_NE(task, nullptr);
    task->OnEventTriggered(task->CurrentStageMax());
    EventDispatcher::TriggerEvent<EventKey::E_AfterBingoTaskItemClaimed>();
    s.Run("frames 2\n");
    EXPECT_TRUE(s.Shown(ani + "Count"));
    auto* count = engine::GameObject::Find(ani + "Count/Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetComponent<engine::Text>()->text(), std::to_string(before + 1));
}

TEST(BingoPageScriptTest, TheLeftoverTipPageOnTheHomePagePaysOnceAndClosesItself) {
    TempDir dir;
    const std::string data = MakePlayer(dir);
    {
        // Festival 1 ended holding 57 tokens after 25 spins, stages 5 and 15 paid: 5 spins reach stage 30.
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("DELETE FROM BingoGameData"));
        BingoGameData g;
        g.festivalId = 1;
        g.tempDataId = 10001;
        g.tokenHold = "{\"80001\":57}";
        g.stageRewards = "[5,15]";
        g.totalSpinCount = 25;
        ASSERT_TRUE(archive.UpdateOrInsert(g));
    }
    int coins = 0;
    {
        BingoPageScript s(data);
        s.Run("clock 2026-01-17T10:00:00Z\nframes 600\n");
        ASSERT_TRUE(s.Until(kRoot + "UIBingoFinishTips", 20)) << "queued by the home page's festival check";
        EXPECT_NE(engine::GameObject::Find(kRoot + "UIBingoFinishTips/Panel/Count"), nullptr);
        coins = DataManager::Player->GetBalance();
        s.Run("press " + kRoot + "UIBingoFinishTips/Panel/Button\nframes 1\n");
        if (s.Shown(kRoot + "UIBingoFinishTips/Panel/Button")) s.Run("press " + kRoot + "UIBingoFinishTips/Panel/Button\nframes 1\n");
        const int paid = DataManager::Player->GetBalance();
        EXPECT_GE(paid, coins + 150) << "stage 30's coins at least";
        s.Run("wait 2\n");
        EXPECT_FALSE(Open("UIBingoFinishTips")) << "the page closes itself";
        EXPECT_TRUE(Open("GameReward"));
        s.ClaimRewardPage();
        s.Run("wait 2\n");
        EXPECT_EQ(DataManager::Player->GetBalance(), paid) << "the reward page and a second press add nothing";
        EXPECT_TRUE(Bingo().IsFestivalSettled(1));
        auto g = DataManager::Instance()->LocalSQLite3Operate->SelectTbyId<BingoGameData>(Value(1));
        ASSERT_TRUE(g);
        EXPECT_EQ(BingoColumns::ReadMap(g->tokenHold)["80001"], 0);
        EXPECT_EQ(BingoColumns::ReadMap(g->tokenConsume)["80001"], 57);
        coins = paid;
    }
    {
        // The next start finds the festival settled.
        BingoPageScript s(data);
        s.Run("clock 2026-01-17T11:00:00Z\nframes 900\n");
        EXPECT_FALSE(Open("UIBingoFinishTips"));
        EXPECT_EQ(DataManager::Player->GetBalance(), coins);
    }
}

TEST(BingoPageScriptTest, TheHomePagesEntranceShowsTheTimeLeftAndTheSpinsHeldAndEntersTheFestival) {
    EXPECT_EQ(FestivalEntrance::BadgeCount(0, false, 27, 10), 2);
    EXPECT_EQ(FestivalEntrance::BadgeCount(0, false, 27, 0), 0);
    TempDir dir;
    const std::string data = MakePlayer(dir);
    BingoPageScript s(data);
    Start(s);
    const std::string entrance = kRoot + "UIHomePage/Panel/Right/Festival";
    ASSERT_TRUE(s.Shown(entrance)) << "a joinable festival shows its entrance";
    // Joined, a level won, 27 tokens, the day's check-in taken: the entrance counts two spins.
    FestivalGameManager::Instance()->JoinGame();
    Bingo().RecordAccomplishLevel();
    Bingo().GainToken(kToken, 27);
    EventDispatcher::TriggerEvent<EventKey::E_FestivalActivityOpen>();
    s.Run("frames 5\n");
    ASSERT_TRUE(s.Shown(entrance + "/FestivalEntranceView/RedPoint"));
    auto* count = engine::GameObject::Find(entrance + "/FestivalEntranceView/RedPoint/Count")->GetComponent<engine::Text>();
    EXPECT_EQ(count->text(), "2");
    EXPECT_NE(engine::GameObject::Find(entrance + "/FestivalEntranceView/Time")->GetComponent<engine::Text>()->text(), "");
    // The first-visit pop-up the home page showed for the joinable festival goes first.
    if (Open("UIBingoPopup")) s.Press(kRoot + "UIBingoPopup/Panel/Close");
    s.Run("wait 1\n");
    // So does the one-time entrance guide of a festival met and then played.
    EXPECT_TRUE(Open("UIFestivalGuideEntrance"));
    PageManager::Instance()->CloseAndRemoveFromHistory("UIFestivalGuideEntrance");
    s.Run("wait 1\n");
    ASSERT_EQ(PageManager::Instance()->GetCurrentUIName(), "UIHomePage");
    s.Press(entrance);
    s.Run("frames 30\n");
    EXPECT_TRUE(Open("UIBingoMain")) << "a player who won a level enters the bingo page";
}

}  // namespace
}  // namespace lexora::testing
