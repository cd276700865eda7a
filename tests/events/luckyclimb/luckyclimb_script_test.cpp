// The lucky climb played through the automation driver on 2026-01-12 by a player past its unlock level:
// the home entrance shows the run's countdown and opens the start page, which deals and stores a climb
// of 25 levels and offers the day's free climb; a started climb is offered again by the interrupt page
// at the next home visit; without a network the entrance reads "OFFLINE". The start page's buttons
// follow the free climb, the day's advert and the advert climb; the claim page grants the props of a
// finished climb at the end of its entrance with the input given back; the confirm and interrupt pages
// end or drop the climb. A climb's rewards to collect survive a kill.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "app/startup/GameManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/luckyclimb/LuckyClimbRegistration.h"
#include "events/luckyclimb/MtLuckEventManager.h"
#include "events/luckyclimb/UIMtLuckEventPages.h"
#include "support/EngineOnlyFixture.h"
#include "events/luckyclimb/LuckyClimbScript.h"
#include "support/DriverSession.h"
#include "support/Process.h"
#include "support/ScreenDump.h"
#include "platform/Reachability.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "support/ArchivePrefs.h"

namespace lexora::testing {
namespace {

using namespace luckyclimbscript;

TEST_F(LuckyClimbScriptTest, TheEntranceOpensTheStartPageWhichDealsAClimbThatTheNextVisitOffersAgain) {
    const std::string shot = (dir.Path() / "luckyclimb-start.png").string();
    nlohmann::json state = State();
    ASSERT_TRUE(state.value("open", false)) << state.dump();
    EXPECT_EQ(state.value("case", 0), 30);
    EXPECT_EQ(state.value("freePlay", -1), 1) << "a fresh install's first free climb";
    EXPECT_TRUE(state["climb"].is_null());
    ASSERT_TRUE(ClearPopups(run));

    // The entrance: shown, counting down to the run's end.
    std::string home = run("open UIHomePage\nwait 1\ndump " + kEntry + "\n");
    ASSERT_TRUE(Active(home, kEntry)) << home.substr(0, 1500);
    const std::string countdown = Node(home, kEntry + "/MtLuckEventEntryView/CountDown").value("text", "");
    EXPECT_FALSE(countdown.empty());
    EXPECT_NE(countdown, "OFFLINE");

    // Its tap opens the start page, which deals and stores the climb and offers the free climb.
    const std::string start = run("press " + kEntry + "\nwait 1\nscreenshot " + shot + "\ndump " + kStart + "\n");
    ASSERT_TRUE(Active(start, kStart)) << start.substr(0, 1500);
    EXPECT_TRUE(std::filesystem::exists(shot));
    state = State();
    ASSERT_TRUE(state["climb"].is_object()) << state.dump();
    EXPECT_EQ(state["climb"].value("levels", 0), 25);
    EXPECT_EQ(state["climb"].value("golden", ""), "....G....G....G....G....G");
    EXPECT_FALSE(state["climb"].value("isStart", true));
    EXPECT_TRUE(state.value("hasFreeChance", false));
    EXPECT_TRUE(Active(start, kStart + "/Panel/Play"));
    EXPECT_EQ(Node(start, kStart + "/Panel/Play/Text").value("text", ""), "Free");
    EXPECT_FALSE(Active(start, kStart + "/Panel/Continue"));
    EXPECT_FALSE(Active(start, kStart + "/Panel/Play/Coin"));
    // One title: the event's name in the title bar.
    EXPECT_EQ(Node(start, kStart + "/Panel/TitleBg/Title").value("text", ""), "Lucky Climb");
    // The jackpot previews show a face of the deals of levels 15, 20 and 25.
    EXPECT_TRUE(Active(start, kStart + "/Panel/Level25Button/Reward/RewardItem"));
    // As a screen: one title, the free climb's caption centred in its button, the previews filling their
    // cells, every label and button on the screen apart from the others and saying what it does.
    const DumpNodes nodes = AllNodes(start);
    int titles = 0;
    for (const auto& [path, node] : nodes) titles += VisibleNode(nodes, path) && node.value("text", nlohmann::json()) == "Lucky Climb";
    EXPECT_EQ(titles, 1);
    DumpRect play, caption;
    ASSERT_TRUE(RectOf(Node(start, kStart + "/Panel/Play"), &play) && RectOf(Node(start, kStart + "/Panel/Play/Text"), &caption));
    EXPECT_NEAR(caption.x + caption.width / 2, play.x + play.width / 2, 2) << "Free is centred in its button";
    for (const RewardIconRects& icon : RewardIcons(nodes, kStart)) EXPECT_TRUE(icon.FillsCell()) << icon.Describe();
    std::string report;
    for (const std::string& cut : OffScreen(nodes, kStart)) report += "  off the screen: " + cut + "\n";
    for (const std::string& pair : OverlappingLabels(nodes, kStart)) report += "  overlapping: " + pair + "\n";
    for (const std::string& bare : UnlabelledButtons(nodes, kStart)) report += "  unlabelled: " + bare + "\n";
    EXPECT_EQ(report, "") << report;
    EXPECT_EQ(Node(start, kStart + "/Panel/Time/Label").value("text", ""), "Next free climb in");
    // Opening it again shows the same climb.
    const std::string stored = DataManager::Instance()->GetString(M::kGameState, "");
    run("press " + kStart + "/Panel/Close\nwait 1\nopen UIMtLuckEventStart\nwait 1\n");
    EXPECT_EQ(DataManager::Instance()->GetString(M::kGameState, ""), stored);

    // The free climb is paid and started (as the main page does at its first level-up); the next home
    // visit offers the started climb.
    run("luckyclimb start free\n");
    state = State();
    EXPECT_TRUE(state["climb"].value("isStart", false));
    EXPECT_FALSE(state.value("hasFreeChance", true));
    EXPECT_EQ(state.value("freePlay", -1), 0);
    Restart();
    ASSERT_TRUE(ComesUp("UIMtLuckEventInterrupt", {"UIGameMenu", "UIHomePage", "UIMtLuckEventInterrupt"}));
    // Giving it up drops the climb.
    run("press " + kRoot + "UIMtLuckEventInterrupt/Panel/Cancel\nwait 1\n");
    EXPECT_TRUE(State()["climb"].is_null());
    EXPECT_FALSE(IsOpen(run, "UIMtLuckEventInterrupt"));

    // Without a network the entrance reads "OFFLINE" and hides its marks.
    run("luckyclimb network off\n");
    Restart();
    home = run("dump " + kEntry + "\n");
    EXPECT_EQ(Node(home, kEntry + "/MtLuckEventEntryView/CountDown").value("text", ""), "OFFLINE");
    EXPECT_TRUE(Active(home, kEntry + "/MtLuckEventEntryView/NoInternet"));
    EXPECT_FALSE(Active(home, kEntry + "/MtLuckEventEntryView/RedDot"));
    run("luckyclimb network on\n");
    EXPECT_EQ(InputLocks(), 0);
}

TEST_F(LuckyClimbScriptTest, TheStartPageButtonsFollowTheFreeClimbTheDaysAdvertAndTheAdvertClimb) {
    ASSERT_TRUE(ClearPopups(run));
    DataManager& archive = *DataManager::Instance();
    M& m = *M::Instance();
    const std::string today = std::to_string(GameManager::ServerSeconds());
    // The advert climb's flag was never written: it reads false, so a player who never watched an
    // advert is offered the paid climb, not the advert climb.
    m.RecordDrawCard();
    archive.SetBool(M::kHasFreeChance, false);
    run("open UIMtLuckEventStart\nwait 1\n");
    ASSERT_TRUE(OpenPage<UIMtLuckEventStart>());
    EXPECT_TRUE(OpenPage<UIMtLuckEventStart>()->playButton->gameObject()->ActiveSelf());
    EXPECT_FALSE(OpenPage<UIMtLuckEventStart>()->continueButton->gameObject()->ActiveSelf());
    run("press " + kStart + "/Panel/Close\nwait 1\n");
    struct Case {
        bool freeChance, advertToday, adFreeChance;
        bool play, advert, again, coin;
        const char* text;
    };
    const std::vector<Case> cases = {
        {true, false, false, true, false, false, false, "Free"},  {true, true, true, true, false, false, false, "Free"},
        {false, false, false, true, false, false, true, "Play"},  {false, true, false, true, true, false, true, "Play"},
        {false, false, true, false, false, true, true, "Play"},   {false, true, true, false, false, true, true, "Play"},
    };
    for (const Case& c : cases) {
        // No free climb is due today: the flag alone decides.
        m.RecordDrawCard();
        archive.SetBool(M::kHasFreeChance, c.freeChance);
        archive.SetBool(M::kHasAdFreeChance, c.adFreeChance);
        archive.SetString(M::kCanWatchAd, c.advertToday ? today : "");
        run("open UIMtLuckEventStart\nwait 1\n");
        UIMtLuckEventStart* page = OpenPage<UIMtLuckEventStart>();
        ASSERT_TRUE(page);
        const std::string what = std::string("free ") + (c.freeChance ? "1" : "0") + " advert " + (c.advertToday ? "1" : "0") + " ad climb " +
                                 (c.adFreeChance ? "1" : "0");
        EXPECT_EQ(page->playButton->gameObject()->ActiveSelf(), c.play) << what;
        EXPECT_EQ(page->adVideoButton->gameObject()->ActiveSelf(), c.advert) << what;
        EXPECT_EQ(page->continueButton->gameObject()->ActiveSelf(), c.again) << what;
        EXPECT_EQ(page->coinObj->ActiveSelf(), c.coin) << what;
        EXPECT_EQ(page->playButtonText->text(), c.text) << what;
        run("press " + kStart + "/Panel/Close\nwait 1\n");
    }
    // An advert reward of the event sets the advert climb and opens its page; another reason nothing.
    archive.SetBool(M::kHasAdFreeChance, false);
    run("open UIMtLuckEventStart\nwait 1\n");
    EventDispatcher::TriggerEvent<EventKey::E_ADVideoGetReward>(AdAddress::ShopFree);
    EXPECT_FALSE(archive.GetBool(M::kHasAdFreeChance, false));
    archive.SetString(M::kCanWatchAd, today);
    EventDispatcher::TriggerEvent<EventKey::E_ADVideoGetReward>(kMtLuckEventAdvert);
    EXPECT_TRUE(archive.GetBool(M::kHasAdFreeChance, false));
    EXPECT_EQ(archive.GetString(M::kCanWatchAd, "x"), "");
    run("wait 1\n");
    EXPECT_TRUE(IsOpen(run, "UIMtLuckEventWatchedAds"));
    // Too few coins for a paid climb: the shop instead.
    PageManager::CurrentInstance()->ClosePage(OpenPage<UIMtLuckEventWatchedAds>());
    run("wait 1\n");
    ASSERT_TRUE(ClearPopups(run, {"UIGameMenu", "UIHomePage"}, 4));
    archive.SetBool(M::kHasFreeChance, false);
    archive.SetBool(M::kHasAdFreeChance, false);
    DataManager::Player->UseProp(kCoinItemId, DataManager::Player->GetBalance());
    run("open UIMtLuckEventStart\nwait 1\npress " + kStart + "/Panel/Play\nwait 1\n");
    EXPECT_TRUE(IsOpen(run, "LexoraShop"));
    EXPECT_EQ(InputLocks(), 0);
}

TEST_F(LuckyClimbScriptTest, TheClaimPageGrantsTheLeftPropsAtTheEndOfItsEntranceAndGivesTheInputBack) {
    ASSERT_TRUE(ClearPopups(run));
    // A climb dealt, paid with coins, climbed to its summit: its rewards wait.
    DataManager::Player->AddProp(kCoinItemId, 5000);
    run("luckyclimb seed 3\nluckyclimb deal\nluckyclimb start coin\nluckyclimb climb 25\n");
    nlohmann::json state = State();
    EXPECT_TRUE(state["climb"].is_null()) << "the summit ends the climb";
    ASSERT_FALSE(state["unclaimed"]["props"].empty()) << state.dump();
    const int coins = DataManager::Player->GetBalance();
    int coinsWon = 0, views = 0;
    for (auto& [id, count] : state["unclaimed"]["props"].items()) {
        if (id == "10010") coinsWon = count.get<int>();
        ++views;
    }
    // The home page queues the claim page at the next visit, which grants the props once.
    Restart();
    ASSERT_TRUE(ComesUp("UIMtLuckEventClaimRewards", {"UIGameMenu", "UIHomePage", "UIMtLuckEventClaimRewards"}));
    run("wait 5\n");
    UIMtLuckEventClaimRewards* page = OpenPage<UIMtLuckEventClaimRewards>();
    ASSERT_TRUE(page);
    EXPECT_EQ(static_cast<int>(page->Views().size()), views);
    EXPECT_TRUE(page->claimButton->gameObject()->ActiveSelf());
    EXPECT_EQ(InputLocks(), 0);
    EXPECT_EQ(DataManager::Player->GetBalance(), coins + coinsWon) << "granted before the button is pressed";
    EXPECT_FALSE(M::Instance()->HasUnclaimedPropRewards());
    run("press " + kRoot + "UIMtLuckEventClaimRewards/Claim\nwait 1\n");
    EXPECT_FALSE(IsOpen(run, "UIMtLuckEventClaimRewards"));
    EXPECT_EQ(DataManager::Player->GetBalance(), coins + coinsWon) << "once";

    // The entrance of a second climb's props: locked, the button hidden, the props waiting, until its end.
    run("luckyclimb deal\nluckyclimb start coin\nluckyclimb climb 3\nluckyclimb end keep\n");
    ASSERT_TRUE(M::Instance()->HasUnclaimedPropRewards());
    const int before = DataManager::Player->GetBalance();
    const int second = M::Instance()->GetUnclaimedRewards().PropRewards.Get(kCoinItemId);
    PageManager::CurrentInstance()->OpenUI("UIMtLuckEventClaimRewards",
                                           UIMtLuckEventClaimRewardsParam(M::Instance()->GetUnclaimedRewards(), {}, {}, {}));
    run("wait 0.5\n");
    page = OpenPage<UIMtLuckEventClaimRewards>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->Entering());
    EXPECT_GE(InputLocks(), 1);
    EXPECT_FALSE(page->claimButton->gameObject()->ActiveSelf());
    EXPECT_TRUE(M::Instance()->HasUnclaimedPropRewards());
    run("wait 5\n");
    EXPECT_FALSE(page->Entering());
    EXPECT_TRUE(page->claimButton->gameObject()->ActiveSelf());
    EXPECT_EQ(InputLocks(), 0);
    EXPECT_EQ(DataManager::Player->GetBalance(), before + second);
    // The views stand on the half circle; one view alone at its top.
    EXPECT_NEAR(UIMtLuckEventClaimRewards::ViewPosition(0, 1).x, 0, 1e-3);
    EXPECT_NEAR(UIMtLuckEventClaimRewards::ViewPosition(0, 1).y, 300, 1e-3);
    EXPECT_NEAR(UIMtLuckEventClaimRewards::ViewPosition(0, 3).x, 300, 1e-3);
    EXPECT_NEAR(UIMtLuckEventClaimRewards::ViewPosition(1, 3).y, 300, 1e-3);
    EXPECT_NEAR(UIMtLuckEventClaimRewards::ViewPosition(2, 3).x, -300, 1e-3);
}

TEST_F(LuckyClimbScriptTest, TheConfirmAndHelpPagesAnswerTheirButtons) {
    ASSERT_TRUE(ClearPopups(run));
    std::vector<bool> finishes;
    auto listener = Callback<bool>::Make([&](bool keep) { finishes.push_back(keep); });
    EventDispatcher::AddEventListener(EventKey::E_MtLuckEventFinish, listener);
    PageManager* pages = PageManager::CurrentInstance();
    ASSERT_TRUE(pages);
    const std::string confirm = kRoot + "UIMtLuckEventConfirm/Panel/";
    for (MtLuckConfirmOpenType type : {MtLuckConfirmOpenType::NotStart, MtLuckConfirmOpenType::Normal, MtLuckConfirmOpenType::Fail}) {
        pages->OpenUI("UIMtLuckEventConfirm", UIMtLuckEventConfirmParam{type, 2});
        run("wait 1\npress " + confirm + "Quit\nwait 1\n");
        EXPECT_FALSE(IsOpen(run, "UIMtLuckEventConfirm"));
    }
    pages->OpenUI("UIMtLuckEventConfirm", UIMtLuckEventConfirmParam{MtLuckConfirmOpenType::Normal, 2});
    run("wait 1\npress " + confirm + "Continue\nwait 1\n");
    EXPECT_FALSE(IsOpen(run, "UIMtLuckEventConfirm"));
    EXPECT_EQ(finishes, (std::vector<bool>{true, true, false})) << "leaving keeps the rewards; giving up after a stone loses them";
    EventDispatcher::RemoveEventListener(EventKey::E_MtLuckEventFinish, listener);

    // Help: the rules or the rewards panel; the rewards panel's close closes the page.
    const std::string help = kRoot + "UIMtLuckEventHelp/";
    pages->OpenUI("UIMtLuckEventHelp", UIMtLuckEventHelpParam(MtLuckHelpType::reward));
    std::string dump = run("wait 1\ndump " + kRoot + "UIMtLuckEventHelp\n");
    EXPECT_TRUE(Active(dump, help + "Sub"));
    EXPECT_FALSE(Active(dump, help + "Main"));
    run("press " + help + "Sub/Close\nwait 1\n");
    EXPECT_FALSE(IsOpen(run, "UIMtLuckEventHelp"));
    pages->OpenUI("UIMtLuckEventHelp", UIMtLuckEventHelpParam(MtLuckHelpType::rule));
    dump = run("wait 1\npress " + help + "Main/Rewards\nwait 0.5\ndump " + kRoot + "UIMtLuckEventHelp\n");
    EXPECT_TRUE(Active(dump, help + "Main"));
    EXPECT_TRUE(Active(dump, help + "Sub"));
    dump = run("press " + help + "Sub/Close\nwait 0.5\ndump " + kRoot + "UIMtLuckEventHelp\n");
    EXPECT_FALSE(Active(dump, help + "Sub"));
    EXPECT_TRUE(IsOpen(run, "UIMtLuckEventHelp"));
    EXPECT_EQ(InputLocks(), 0);
}

TEST(LuckyClimbScriptKillTest, ADamagedStoredClimbIsDroppedAndTheRewardsToCollectSurviveAKill) {
    TempDir dir;
    const std::string data = FirstStart(dir);
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(PutArchivePrefs(archive, {{"MtLuckEventGameStateCache", 0, R"({"level":)"}}));
    }
    // The game starts; the damaged climb is dropped when asked for, and a new one is dealt.
    const nlohmann::json printed = KilledAfter(data, "luckyclimb deal\nluckyclimb start free\nluckyclimb climb 1\nluckyclimb end keep\n");
    ASSERT_TRUE(printed.is_object());
    EXPECT_TRUE(printed["climb"].is_null());
    ASSERT_FALSE(printed["unclaimed"]["props"].empty() && printed["unclaimed"]["chips"].empty()) << printed.dump();
    // After the kill the rewards wait, as they were printed.
    auto after = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, kOpenRun + "luckyclimb state\n");
    ASSERT_EQ(after.exitCode, 0) << after.err;
    nlohmann::json state;
    std::istringstream lines(after.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("unclaimed")) state = j;
    }
    ASSERT_TRUE(state.is_object()) << after.out.substr(0, 2000);
    EXPECT_EQ(state["unclaimed"]["props"], printed["unclaimed"]["props"]);
    EXPECT_EQ(state["unclaimed"]["chips"], printed["unclaimed"]["chips"]);
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(archive.Handle(), "SELECT TextValue FROM PlayerPrefsData WHERE PrefsKey = 'MtLuckEventGameStateCache_Damaged'", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW) << "the damaged climb was kept aside";
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "{\"level\":");
    sqlite3_finalize(stmt);
}

}  // namespace
}  // namespace lexora::testing
