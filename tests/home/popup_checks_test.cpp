// The home page's pop-up checks against fake features: one pass queues the expected pages in the order
// of the checks with the pages' priorities, the queue shows them by priority, and every pop-up closing
// onto the home page runs the checks again without offering a page twice. Then the checks one by one:
// deep links, the daily sign-in gift, the sign-in prompt, butterflies, mining, the lucky climb, the
// tracking-permission gift and the kept priority of a page queued again.
#include <gtest/gtest.h>

#include <algorithm>

#include "events/butterfly/ButterflyApi.h"
#include "events/cards/CardCollectionApi.h"
#include "events/festival/FestivalApi.h"
#include "events/mining/MiningApi.h"
#include "events/portrait/PortraitApi.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/daily/DailyApi.h"
#include "meta/gifts/GiftsApi.h"
#include "meta/passes/PassesApi.h"
#include "online/AccountApi.h"
#include "shop/ShopApi.h"
#include "tile/TileApi.h"
#include "HomeFixture.h"
#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "home/UIHomePageParams.h"
#include "ui/framework/widgets/GameRewardParam.h"

namespace lexora::testing {
namespace {

// Fixture for driving the home page's checks with fakes. A test installs its fakes and registers
// the pages with their priorities before the home page opens, because opening runs the first pass.
// It then either reads the queue as that pass left it, drains it with ShowAll, or removes entries
// by hand and runs one check at a time.
class PopupChecksTest : public HomeTest {
protected:
    PopupChecksTest() {
        Player().CurrentLevel = 40010;  // past the daily gift's unlock level (40006)
        // Today() and the sign-in cooldown both work from server time, so it is synced before a
        // test body asks for either.
        SyncServerTime();
    }

    // The day is derived from server time and written by the same helper that produces the
    // expected dates, so results can be compared with stored preferences such as LastSignTime as
    // plain strings.
    std::string Today() {
        return CommonMethod::DateTimeToShortString(GameManager::Instance()->LocalTimeConvertFromServerTime());
    }

    // Runs frames, closing each pop-up once it has opened, until the queue is empty and nothing covers the
    // home page; the pop-ups in the order they opened.
    std::vector<std::string> ShowAll(int maxFrames = 3000) {
        // Each turn advances one frame and then looks at the top page. A page still opening is
        // left alone until isOpened is set, so a name is recorded once, at the moment the page is
        // closed. Running out of maxFrames is not reported here: the list is simply returned as it
        // stands, and the caller's comparison has to notice.
        std::vector<std::string> shown;
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1);
            PageBase* top = manager->CurrentPage();
            if (top && top->PageName() != "UIHomePage" && top->isOpened) {
                shown.push_back(top->PageName());
                top->Close();
            }
            // An empty queue alone is not the end, as the last page may still cover the home page;
            // hence the count of one active page. The bound on i keeps the loop going for at least
            // 32 frames, so a queue that is empty at the start does not end it at once.
            if (Queue().empty() && manager->ActivePageCount() == 1 && i > 30) break;
        }
        return shown;
    }
};

// Twelve features offer a page in the same pass. The priorities are deliberately out of step with
// the order of the checks, so the queue's order and the order of showing give different lists: the
// wheel (40) is queued first but shown seventh, and the tile guide (15) is queued seventh but
// shown first.
TEST_F(PopupChecksTest, OnePassQueuesInCheckOrderShowsByPriorityAndRerunsWithoutRepeats) {
    auto passes = std::make_shared<FakePasses>();
    passes->wheelBegin = true;
    passes->passInit = passes->passBegin = true;
    passes->miniOpening = true;
    passes->miniActivity = 7;
    auto competitions = std::make_shared<FakeCompetitions>();
    competitions->propTask = true;
    auto butterflies = std::make_shared<FakeButterflies>();
    OpenButterflyRow(1);
    auto tile = std::make_shared<FakeTile>();
    tile->guide = true;
    auto portraits = std::make_shared<FakeLuckyClimb>();
    portraits->cache = portraits->started = true;
    PassesApi::Install(passes);
    CompetitionApi::Install(competitions);
    ButterflyApi::Install(butterflies);
    TileApi::Install(tile);
    LuckyClimbApi::Install(portraits);
    FestivalApi::Install(std::make_shared<FakeFestival>());
    MiningApi::Install(std::make_shared<FakeMining>());
    CardCollectionApi::Install(std::make_shared<FakeCards>());
    DailyApi::Install(std::make_shared<DailyApi::Absent>());
    AchievementsApi::Install(std::make_shared<FakeAchievements>());
    AccountApi::Install(std::make_shared<FakeOnline>());
    Pages({{"UIWheelBegin", 40}, {"UIBattlePassBegin", 45}, {"DailyReward", 30}, {"UIPropConsumeTask", 50},
           {"ProgressSync_Connect", 60}, {"Butterfly_Popup_Event", 35}, {"UITileGameGuideActivityOpen", 15},
           {"UIBingoPopup", 38}, {"UIMiniBP_GuideActivityOpen", 42}, {"UIMiningStartGuide", 33},
           {"UICollectionEventGuideActivityOpen", 36}, {"UIMtLuckEventInterrupt", 55}});
    // Each feature's page records that it was shown when it opens.
    onOpen["UIWheelBegin"] = [&] { passes->wheelBegin = false; };
    // Without such a hook the fake would go on asking for its page after each close. Pages without
    // a hook include the butterflies' and the sign-in prompt: their checks write their own mark
    // when they queue the page, an activity id and a cooldown time. The hooks refer to locals of
    // this test, so they may run only while its body does.
    onOpen["UIBattlePassBegin"] = [&] { passes->passBegin = false; };
    // Both values are needed to count as taken today. A flag of 1 with yesterday's date is reset
    // and offered again, as the cases of the daily gift's own test show.
    onOpen["DailyReward"] = [&] {
        UPlayerPrefs::SetInt("GiftIsGet", 1);
        UPlayerPrefs::SetString("LastSignTime", Today());
    };
    onOpen["UITileGameGuideActivityOpen"] = [&] { tile->guide = false; };
    // The archive receives the number the fake gives as miniActivity, not a plain yes, so the two
    // 7s have to change together.
    onOpen["UIMiniBP_GuideActivityOpen"] = [&] { Archive().SetInt("MiniBP_GuideActivityOpen", 7); };
    onOpen["UIMiningStartGuide"] = [&] { Archive().SetBool("MiningGame_StartPopup", true); };
    onOpen["UICollectionEventGuideActivityOpen"] = [&] { Archive().SetInt("CollectionEventGuideActivityOpen", 1); };
    onOpen["UIMtLuckEventInterrupt"] = [&] { portraits->started = false; };

    OpenHome();
    // Nothing has been shown yet, so this is the order in which the checks made their requests.
    // The comparison is exact: a check that offers one more page, or moves, breaks it.
    EXPECT_EQ(Queue(), (std::vector<Queued>{{"UIWheelBegin", 40},
                                            {"UIBattlePassBegin", 45},
                                            {"DailyReward", 30},
                                            {"UIPropConsumeTask", 50},
                                            {"ProgressSync_Connect", 60},
                                            {"Butterfly_Popup_Event", 35},
                                            {"UITileGameGuideActivityOpen", 15},
                                            {"UIBingoPopup", 38},
                                            {"UIMiniBP_GuideActivityOpen", 42},
                                            {"UIMiningStartGuide", 33},
                                            {"UICollectionEventGuideActivityOpen", 36},
                                            {"UIMtLuckEventInterrupt", 55}}));

    // The baseline is read after the opening pass, so the difference counts only the passes that
    // the closings cause: twelve pages closed, twelve more refreshes.
    const int wheelRefreshes = passes->wheelRefreshes;
    std::vector<std::string> shown = ShowAll();
    // The smallest number comes first: 15, 30, 33, 35, 36, 38, 40, 42, 45, 50, 55, 60. Passes run
    // between the closings, so the list also proves that none of them put a page in twice.
    EXPECT_EQ(shown, (std::vector<std::string>{"UITileGameGuideActivityOpen", "DailyReward", "UIMiningStartGuide",
                                               "Butterfly_Popup_Event", "UICollectionEventGuideActivityOpen",
                                               "UIBingoPopup", "UIWheelBegin", "UIMiniBP_GuideActivityOpen",
                                               "UIBattlePassBegin", "UIPropConsumeTask", "UIMtLuckEventInterrupt",
                                               "ProgressSync_Connect"}));
    // Every close ran the checks again (the wheel's entrance refreshes first in each pass).
    EXPECT_EQ(passes->wheelRefreshes, wheelRefreshes + 12);
    EXPECT_TRUE(Queue().empty());
}

// Two kinds of repeated request are told apart. The butterflies' page is already waiting with
// priority 7 when the home page opens, although the page table gives it 35; its new request moves
// it to the end of the queue but leaves the 7.
TEST_F(PopupChecksTest, AnIdenticalRequestIsRefusedAndARequeuedPageKeepsItsPriority) {
    auto passes = std::make_shared<FakePasses>();
    passes->wheelBegin = true;  // a wheel that never records its page: only the queue stops the repeat
    auto butterflies = std::make_shared<FakeButterflies>();
    OpenButterflyRow(1);
    PassesApi::Install(passes);
    ButterflyApi::Install(butterflies);
    Pages({{"UIWheelBegin", 40}, {"Butterfly_Popup_Event", 35}});
    manager->AddOpenTask("Butterfly_Popup_Event", {}, "UIHomePage", 7);
    // The sign-in reminder was shown a moment ago.
    UPlayerPrefs::SetLong("FBRecomondTime", GameManager::ServerSeconds() + 365 * 24 * 3600);
    // FBRecomondTime holds the time from which the sign-in prompt may come again. Set a year
    // ahead, it keeps that prompt out of the queue, which is compared as a whole below.
    UIHomePage* home = OpenHome();
    // The wheel's check runs first; the butterflies' page goes to the end with the priority it had.
    EXPECT_EQ(Queue(), (std::vector<Queued>{{"UIWheelBegin", 40}, {"Butterfly_Popup_Event", 7}}));
    // A second pass: the wheel's identical request is refused, the butterflies' page queued again.
    OpenButterflyRow(2);
    // The new activity row makes the butterflies' check ask once more while its first entry still
    // waits. The queue must come out unchanged: two entries, no duplicate, and still 7 instead of
    // the table's 35.
    home->tryShowPopups();
    EXPECT_EQ(Queue(), (std::vector<Queued>{{"UIWheelBegin", 40}, {"Butterfly_Popup_Event", 7}}));
}

// A link is carried in the home page's parameter and used up by clearing the value there. The
// priority tells who asked for a page: a link queues it with -2, ahead of the table's priorities
// here, while a plain check uses the table's own number.
TEST_F(PopupChecksTest, DeepLinksAreHandledOnceAndUnknownValuesAreNotSupported) {
    auto festival = std::make_shared<FakeFestival>();
    auto tile = std::make_shared<FakeTile>();
    tile->mode = 5;
    tile->newActivity = true;
    FestivalApi::Install(festival);
    TileApi::Install(tile);
    Pages({{"UIBingoPopup", 38}, {"UIJam3DGameNewStart", 20}});
    stubs->Add("Full", true);

    {
        LogCapture log;
        UIHomePage* home = OpenedHome(UIHomePageParams("bingo_event_page"));
        EXPECT_TRUE(log.Contains("[HomePage] check bingo_event_page"));
        const PageManager::OpenTask* bingo = QueuedTask("UIBingoPopup");
        ASSERT_NE(bingo, nullptr);
        EXPECT_EQ(bingo->priority, -2);
        // The link only queues the page; it opens later from the queue like the others.
        EXPECT_EQ(OpenedCount("UIBingoPopup"), 0);
        // The value is cleared in the parameter the page keeps. Reopening with the stored
        // parameter would otherwise handle the same link a second time.
        EXPECT_TRUE(home->pageParam.As<UIHomePageParams>()->deepLinkValue.empty());
    }
    // The link's entry must be shown and gone before the next part, or its -2 would be found there
    // in place of the plain check's 38.
    ShowAll();
    EXPECT_EQ(OpenedCount("UIBingoPopup"), 1);

    // Back from a full page with the stored parameter: the link is not handled again.
    {
        LogCapture log;
        Archive().SetBool("BingoCanGuidePopUp", true);
        manager->OpenUI("Full");
        Frames(30);
        manager->CloseCurrentPage();  // the home page begins to open again before this returns
        EXPECT_FALSE(log.Contains("check bingo_event_page"));
        const PageManager::OpenTask* bingo = QueuedTask("UIBingoPopup");
        ASSERT_NE(bingo, nullptr);
        EXPECT_EQ(bingo->priority, 38);  // the plain check's request
    }

    struct Case {
        const char* link;
        const char* logged;
        bool jamQueued;
    };
    // The fake tile feature is in mode 5 with a new activity. So the link for the tile event finds
    // it not open, while the jam link finds it open, and the bare number 5 is taken as another
    // spelling of the jam link. The number 3 has no such meaning and ends like any unknown word.
    const Case cases[] = {
        {"NONE", "[HomePage] deeplink : NONE not support", false},
        {"3", "[HomePage] deeplink : 3 not support", false},
        {"banana", "[HomePage] deeplink : banana not support", false},
        {"tile_event_page", "[HomePage] tile_event_page is not open", false},
        {"jam_lexora_event_page", "[HomePage] jam_lexora_event_page is open", true},
        {"5", "[HomePage] jam_lexora_event_page is open", true},
    };
    for (const Case& c : cases) {
        UIHomePage* home = dynamic_cast<UIHomePage*>(manager->CachedPage("UIHomePage"));
        ASSERT_NE(home, nullptr);
        // An entry left by the case before would satisfy the next one: both jam cases expect the
        // page in the queue, and the second must earn it by itself.
        manager->RemoveOpenTask("UIJam3DGameNewStart");
        home->pageParam = UIHomePageParams(c.link);
        LogCapture log;
        // The opening step is called directly, with no frames run, so what is logged and queued
        // comes from this one call. The closing step follows to pair with it before the next case
        // opens the same cached page.
        home->OnBeginOpen(false);
        home->OnBeginClose();
        EXPECT_TRUE(log.Contains(c.logged)) << c.link;
        const PageManager::OpenTask* jam = QueuedTask("UIJam3DGameNewStart");
        // Being queued is not enough: a plain check may ask for the same page with its table
        // priority of 20, and that does not count as the link being followed.
        EXPECT_EQ(jam && jam->priority == -2, c.jamQueued) << c.link;
    }
}

// Each case sets the stored date and flag, the network, the server time and the achievements, runs
// the one check, and compares the queue, both preferences and the upload to the account. The reset
// and the offer are separate results: with achievements not started the flag still falls from 1 to
// 0, but no page is queued.
TEST_F(PopupChecksTest, DailySignInGiftResetsOnANewDayAndCountsA2078DateAsYesterday) {
    auto online = std::make_shared<FakeOnline>();
    auto achievements = std::make_shared<FakeAchievements>();
    DailyApi::Install(std::make_shared<DailyApi::Absent>());
    AccountApi::Install(online);
    AchievementsApi::Install(achievements);
    Pages({{"DailyReward", 30}});
    UIHomePage* home = OpenedHome();
    // The pass at opening may already have queued the gift, which would hide what the first case
    // does.
    manager->RemoveOpenTask("DailyReward");
    const engine::DateTime today = GameManager::Instance()->LocalTimeConvertFromServerTime().Date();
    const std::string yesterday = CommonMethod::DateTimeToShortString(today.AddDays(-1));

    struct Case {
        const char* name;
        std::string lastSign;
        int giftIsGet;
        bool reachable, synced, started;
        bool queued;
        int giftAfter;
        std::string lastSignAfter;
    };
    // After the name come the date and flag before the check, then reachable, synced and started;
    // the last three values are what is expected: queued, the flag and the date afterwards. The
    // reset changes the flag and leaves the date alone, except for the 2078 date, which is
    // rewritten as yesterday's.
    const Case cases[] = {
        {"2078 counts as yesterday", "12/31/2078", 1, true, true, true, true, 0, yesterday},
        {"taken today", Today(), 1, true, true, true, false, 1, Today()},
        {"taken yesterday", yesterday, 1, true, true, true, true, 0, yesterday},
        {"never taken", "", 0, true, true, true, true, 0, ""},
        {"achievements not started", yesterday, 1, true, true, false, false, 0, yesterday},
        {"offline: no reset", yesterday, 1, false, true, true, false, 1, yesterday},
        {"no server time: no reset", yesterday, 1, true, false, true, false, 1, yesterday},
    };
    for (const Case& c : cases) {
        UPlayerPrefs::SetString("LastSignTime", c.lastSign);
        UPlayerPrefs::SetInt("GiftIsGet", c.giftIsGet);
        // This flag outlives a single case, so every case sets it. The last one is reachable,
        // which leaves the network on when the loop ends.
        platform::Reachability::notReachable = !c.reachable;
        // The sync of the previous case is dropped first; otherwise the case without server time
        // would still have the time of the one before it.
        TimeUtils::Reset();
        if (c.synced) SyncServerTime();
        achievements->started = c.started;
        online->userFields.clear();
        home->RunCheck(HomePopupCheck::DailySignInGift);
        EXPECT_EQ(QueuedTask("DailyReward") != nullptr, c.queued) << c.name;
        EXPECT_EQ(UPlayerPrefs::GetInt("GiftIsGet", -1), c.giftAfter) << c.name;
        EXPECT_EQ(UPlayerPrefs::GetString("LastSignTime"), c.lastSignAfter) << c.name;
        // A reset shows either as a changed flag or, when the flag was 0 already, as the page
        // being queued. For "never taken" the flag goes from 0 to 0, yet the page is offered and
        // one field is uploaded; for "offline" it stays 1 and nothing is sent.
        const bool reset = c.giftIsGet != c.giftAfter || (c.giftIsGet == 0 && c.queued);
        EXPECT_EQ(online->userFields.size(), reset ? 1u : 0u) << c.name;
        // The size check above does not stop the test when it fails, so the list is checked again
        // before its first element is read.
        if (reset && !online->userFields.empty()) {
            EXPECT_EQ(online->userFields[0], std::make_pair(std::string("DailyReward/IsGetDailyReward"), std::string("0")));
        }
        manager->RemoveOpenTask("DailyReward");
    }
}

// No hook is set for the gift's page, so closing it leaves the date and the flag as they were, and
// by those two alone the gift would still be due. What holds it back is a third preference,
// kDailyGiftSetAside, with the day on which it was put aside.
TEST_F(PopupChecksTest, ASignInGiftClosedWithoutAPickIsNotOfferedAgainThatDay) {
    DailyApi::Install(std::make_shared<DailyApi::Absent>());
    AccountApi::Install(std::make_shared<FakeOnline>());
    AchievementsApi::Install(std::make_shared<FakeAchievements>());
    Pages({{"DailyReward", 30}});
    stubs->Add("UIMap", true, 0);
    UPlayerPrefs::SetString("LastSignTime", "");
    UPlayerPrefs::SetInt("GiftIsGet", 0);
    UIHomePage* home = OpenedHome();
    std::vector<std::string> shown = ShowAll();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "DailyReward"), 1) << "closed untaken, it does not open again at once";
    EXPECT_EQ(UPlayerPrefs::GetString(UIHomePage::kDailyGiftSetAside, ""), Today());
    // Run directly, the check still refuses, so it is the stored day that decides and not merely
    // the end of the queue.
    home->RunCheck(HomePopupCheck::DailySignInGift);
    EXPECT_EQ(QueuedTask("DailyReward"), nullptr);
    // Another visit the same day leaves it away (a new start reads the same preference); the next day
    // offers it again.
    manager->OpenUI("UIMap");
    Frames(60);
    home = OpenedHome();
    EXPECT_EQ(QueuedTask("DailyReward"), nullptr);
    // The next day is reached by moving the stored day back by one while the clock stays where it
    // is; the check only has to find the two days different.
    UPlayerPrefs::SetString(UIHomePage::kDailyGiftSetAside,
                            CommonMethod::DateTimeToShortString(GameManager::Instance()->LocalTimeConvertFromServerTime().Date().AddDays(-1)));
    home->RunCheck(HomePopupCheck::DailySignInGift);
    EXPECT_NE(QueuedTask("DailyReward"), nullptr);
    manager->RemoveOpenTask("DailyReward");
}

// Repeats within one visit are the subject here. The wheel never stops asking, and the gift is
// asked for again while it is still on the screen, yet each page is shown once and the others keep
// their order by priority.
TEST_F(PopupChecksTest, APageOfferedAgainInTheSameVisitWaitsForTheNextVisitAndTheRestKeepsItsOrder) {
    auto passes = std::make_shared<FakePasses>();
    passes->wheelBegin = true;  // a wheel that never records its page: each pass offers it again
    PassesApi::Install(passes);
    DailyApi::Install(std::make_shared<DailyApi::Absent>());
    AccountApi::Install(std::make_shared<FakeOnline>());
    AchievementsApi::Install(std::make_shared<FakeAchievements>());
    Pages({{"UIWheelBegin", 40}, {"DailyReward", 30}, {"ProgressSync_Connect", 60}});
    stubs->Add("UIMap", true, 0);
    UPlayerPrefs::SetString("LastSignTime", "");
    UPlayerPrefs::SetInt("GiftIsGet", 0);
    // A cloud sync while the gift shows runs the checks over it: the gift is offered again meanwhile.
    onOpen["DailyReward"] = [] { EventDispatcher::TriggerEvent<EventKey::E_FIREBASE_SYNC_SUCCESS>(); };
    OpenedHome();
    // The gift (30) opens first and its hook sets off another pass over it. The wheel (40) and the
    // sign-in prompt (60) must still follow, each once, although every pass finds the wheel
    // wanting its page.
    EXPECT_EQ(ShowAll(), (std::vector<std::string>{"DailyReward", "UIWheelBegin", "ProgressSync_Connect"}));
    // The next visit offers the wheel's page again; the gift set aside for the day stays away.
    manager->OpenUI("UIMap");
    Frames(60);
    OpenedHome();
    // The sign-in prompt is missing as well, because its cooldown began in the first visit and
    // only a few frames have passed since.
    EXPECT_EQ(ShowAll(), (std::vector<std::string>{"UIWheelBegin"}));
}

// The check is taken through its conditions in turn: the player's tag, the cooldown, and an
// account that is already signed in.
TEST_F(PopupChecksTest, SignInPromptSkipsFreePlayersAndWaitsItsCooldown) {
    auto shop = std::make_shared<FakeShop>();
    AccountApi::Install(std::make_shared<FakeOnline>());
    ShopApi::Install(shop);
    Pages({{"ProgressSync_Connect", 60}});
    shop->tag = 1001;  // user_free
    UIHomePage* home = OpenedHome();
    EXPECT_EQ(QueuedTask("ProgressSync_Connect"), nullptr);
    home->RunCheck(HomePopupCheck::SignInPrompt);
    EXPECT_EQ(QueuedTask("ProgressSync_Connect"), nullptr);
    // A skipped prompt must not start the cooldown, or a player whose tag changes later would wait
    // a day for nothing.
    EXPECT_EQ(UPlayerPrefs::GetLong("FBRecomondTime", 0), 0);

    shop->tag = 1004;
    home->RunCheck(HomePopupCheck::SignInPrompt);
    ASSERT_NE(QueuedTask("ProgressSync_Connect"), nullptr);
    // The cooldown starts when the page is queued, not when it is shown: 1440 * 60 = 86400
    // seconds, one day, is added to the server's time and stored as the end of the wait.
    EXPECT_EQ(UPlayerPrefs::GetLong("FBRecomondTime", 0), GameManager::ServerSeconds() + 1440 * 60);
    manager->RemoveOpenTask("ProgressSync_Connect");
    home->RunCheck(HomePopupCheck::SignInPrompt);
    EXPECT_EQ(QueuedTask("ProgressSync_Connect"), nullptr);  // within the 1440 minutes

    // One minute more than the cooldown. Moving the clock is followed by a new sync because the
    // check compares against server time.
    Eng().Virtual()->SetUtcNow(engine::Clock::UtcNow() + engine::TimeSpan::FromMinutes(1441));
    SyncServerTime();
    home->RunCheck(HomePopupCheck::SignInPrompt);
    EXPECT_NE(QueuedTask("ProgressSync_Connect"), nullptr);
    manager->RemoveOpenTask("ProgressSync_Connect");

    UPlayerPrefs::SetBool("IsFbLogin", true);
    // With the cooldown cleared, only the login flag is left to hold the prompt back.
    UPlayerPrefs::SetLong("FBRecomondTime", 0);
    home->RunCheck(HomePopupCheck::SignInPrompt);
    EXPECT_EQ(QueuedTask("ProgressSync_Connect"), nullptr);
}

// Keeps the arguments of each lollipop report in order of arrival, so a test can see both the
// values and that no second report came.
class LollipopReports : public ReportSink {
public:
    std::vector<std::pair<int, int>> rows;
    void PutMiningLollipopOutput(int getType, int outputCount) override { rows.emplace_back(getType, outputCount); }
};

TEST_F(PopupChecksTest, ButterflyMiningAndLuckyClimbOfferTheirPagesOnce) {
    auto butterflies = std::make_shared<FakeButterflies>();
    OpenButterflyRow(1);
    auto mining = std::make_shared<FakeMining>();
    auto portraits = std::make_shared<FakeLuckyClimb>();
    auto reports = std::make_shared<LollipopReports>();
    ReportSink::Install(reports);
    ButterflyApi::Install(butterflies);
    MiningApi::Install(mining);
    LuckyClimbApi::Install(portraits);
    Pages({{"Butterfly_Popup_Event", 35}, {"UIMiningStartGuide", 33}, {"UIMiningStart", 34},
           {"UIMtLuckEventInterrupt", 55}, {"UIMtLuckEventClaimRewards", 56}, {"UIMtLuckEventGetPortraits", 57}});
    UIHomePage* home = OpenHome();

    // A new butterfly activity once; the next pass finds the same id.
    EXPECT_NE(QueuedTask("Butterfly_Popup_Event"), nullptr);
    EXPECT_EQ(butterflies->activeId, 1);
    manager->RemoveOpenTask("Butterfly_Popup_Event");
    // The first pass stored the row's id in activeId. Finding 1 again, the check makes no request
    // even though its page has left the queue.
    home->RunCheck(HomePopupCheck::Butterflies);
    EXPECT_EQ(QueuedTask("Butterfly_Popup_Event"), nullptr);

    // The first opening of the mining event gives two lollipops and its tutorial; later the start page.
    EXPECT_EQ(mining->lollipops, 2);
    // Exactly one report, for the two lollipops just given. The later size check of 1 shows that
    // further runs give nothing more.
    EXPECT_EQ(reports->rows, (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_NE(QueuedTask("UIMiningStartGuide"), nullptr);
    mining->firstOpen = false;
    home->RunCheck(HomePopupCheck::Mining);
    EXPECT_NE(QueuedTask("UIMiningStart"), nullptr);
    EXPECT_EQ(reports->rows.size(), 1u);
    manager->RemoveOpenTask("UIMiningStart");
    // The same archive flag that the mining guide's page sets in the first test; once it is set,
    // the start page is not offered either.
    Archive().SetBool("MiningGame_StartPopup", true);
    home->RunCheck(HomePopupCheck::Mining);
    EXPECT_EQ(QueuedTask("UIMiningStart"), nullptr);

    // A cached, started lucky-climb game offers its interruption; the rewards an earlier climb left wait
    // for their pages beside it.
    portraits->cache = portraits->started = true;
    // The two rewards are independent: props stands behind the claim page and chips behind the
    // portraits page. The steps below switch them one at a time.
    portraits->props = portraits->chips = true;
    home->RunCheck(HomePopupCheck::LuckyClimb);
    EXPECT_NE(QueuedTask("UIMtLuckEventInterrupt"), nullptr);
    EXPECT_NE(QueuedTask("UIMtLuckEventClaimRewards"), nullptr);
    EXPECT_NE(QueuedTask("UIMtLuckEventGetPortraits"), nullptr);
    // Not started: the interruption is taken back; a dealt climb does not hide the waiting rewards.
    portraits->started = false;
    home->RunCheck(HomePopupCheck::LuckyClimb);
    // Nobody removed this entry by hand: the check itself withdraws a page whose reason has gone.
    // The same holds for the two reward pages further down.
    EXPECT_EQ(QueuedTask("UIMtLuckEventInterrupt"), nullptr);
    EXPECT_NE(QueuedTask("UIMtLuckEventClaimRewards"), nullptr);
    // No cache: the reward pages follow their rewards.
    portraits->cache = false;
    portraits->props = false;
    home->RunCheck(HomePopupCheck::LuckyClimb);
    EXPECT_EQ(QueuedTask("UIMtLuckEventClaimRewards"), nullptr);
    portraits->props = true;
    home->RunCheck(HomePopupCheck::LuckyClimb);
    EXPECT_NE(QueuedTask("UIMtLuckEventClaimRewards"), nullptr);
    EXPECT_NE(QueuedTask("UIMtLuckEventGetPortraits"), nullptr);
    portraits->chips = false;
    home->RunCheck(HomePopupCheck::LuckyClimb);
    EXPECT_EQ(QueuedTask("UIMtLuckEventGetPortraits"), nullptr);
    // The sink is installed through a static call and would otherwise stay in place after this
    // test.
    ReportSink::Install(nullptr);
}

// The config row is given two ids but a single amount. Only the first pair is complete, so 10010
// is given 100 times and 10002 is left out.
TEST_F(PopupChecksTest, TrackingPermissionGiftPairsItsIdsAndCountsUpToTheShorterList) {
    {
        // The block closes this writing connection before the home page opens and its checks read
        // the configuration.
        SQLite3Operate writer(DataManager::Instance()->ConfigSQLite3Operate->Path(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(writer.Exec("UPDATE ATTRewardConfig SET RewardIds = '10010&10002', RewardNums = '100' WHERE Id = 1"));
    }
    UIHomePage* home = OpenedHome();
    EXPECT_EQ(QueuedTask("UICommonGiftBox"), nullptr);  // no tracking answer is waiting

    // A waiting answer of 2 is what lets the gift through. The check uses it up, setting it back
    // to 0, and notes the gift in AppAdTraceReward.
    UPlayerPrefs::SetInt("AppAdTraceWaittingAuthState", 2);
    home->RunOpeningCheck(HomeOpeningCheck::TrackingPermissionGift);
    const PageManager::OpenTask* gift = QueuedTask("UICommonGiftBox");
    ASSERT_NE(gift, nullptr);
    auto* reward = gift->openParams.As<GameRewardParam>();
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->rewards.size(), 1u);
    EXPECT_EQ(reward->rewards[0].Id, 10010);
    EXPECT_EQ(reward->rewards[0].Count, 100);
    EXPECT_EQ(reward->propFrom, PropFrom::ATTAgreeReward);
    EXPECT_TRUE(reward->needAddProp);
    EXPECT_EQ(UPlayerPrefs::GetInt("AppAdTraceReward"), 1);
    EXPECT_EQ(UPlayerPrefs::GetInt("AppAdTraceWaittingAuthState"), 0);

    // Given once.
    manager->RemoveOpenTask("UICommonGiftBox");
    // The answer is made to wait once more, so the note in AppAdTraceReward is the only thing that
    // can stop a second gift.
    UPlayerPrefs::SetInt("AppAdTraceWaittingAuthState", 2);
    home->RunOpeningCheck(HomeOpeningCheck::TrackingPermissionGift);
    EXPECT_EQ(QueuedTask("UICommonGiftBox"), nullptr);
}

// The return reward and the compensation are the gifts' questions: the home page asks the gifts, with or
// without the daily levels in the game, and offers each page with what the gifts answered.
TEST_F(PopupChecksTest, TheReturnRewardAndTheCompensationAreAskedOfTheGifts) {
    // Each answer is a distinct string, so the parameter found in the queue shows which question
    // it came from and that the two were not swapped.
    struct FakeGifts : GiftsApi::Absent {
        PageParam GetCanReceiveConfig() override { return std::string("return reward"); }
        PageParam CompensationToGive() override { return std::string("compensation"); }
    };
    UIHomePage* home = OpenedHome();
    // Whatever the opening pass queued is cleared, since each round starts by expecting neither
    // page.
    manager->RemoveOpenTask("UIRewardBox");
    manager->RemoveOpenTask("UICompensateGift");
    for (bool daily : {true, false}) {
        SCOPED_TRACE(daily ? "daily levels in the game" : "no daily levels");
        DailyApi::Install(daily ? std::make_shared<DailyApi::Absent>() : nullptr);
        // With no gifts installed both checks must stay silent. Running this half first shows that
        // the pages found afterwards come from the fake.
        GiftsApi::Install(nullptr);
        home->RunOpeningCheck(HomeOpeningCheck::ReturnReward);
        home->RunOpeningCheck(HomeOpeningCheck::Compensation);
        EXPECT_EQ(QueuedTask("UIRewardBox"), nullptr);
        EXPECT_EQ(QueuedTask("UICompensateGift"), nullptr);

        GiftsApi::Install(std::make_shared<FakeGifts>());
        home->RunOpeningCheck(HomeOpeningCheck::ReturnReward);
        home->RunOpeningCheck(HomeOpeningCheck::Compensation);
        const PageManager::OpenTask* reward = QueuedTask("UIRewardBox");
        const PageManager::OpenTask* compensation = QueuedTask("UICompensateGift");
        ASSERT_NE(reward, nullptr);
        ASSERT_NE(compensation, nullptr);
        ASSERT_NE(reward->openParams.As<std::string>(), nullptr);
        ASSERT_NE(compensation->openParams.As<std::string>(), nullptr);
        EXPECT_EQ(*reward->openParams.As<std::string>(), "return reward");
        EXPECT_EQ(*compensation->openParams.As<std::string>(), "compensation");
        // Entries left here would fail the second round, which expects an empty place for both
        // pages before the fake is installed again.
        manager->RemoveOpenTask("UIRewardBox");
        manager->RemoveOpenTask("UICompensateGift");
    }
}

}  // namespace
}  // namespace lexora::testing
