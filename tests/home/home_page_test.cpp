// The home page itself: pending rewards granted once at creation, the bee counter, the theme progress,
// the rank-list button and its red dot, the entrances of absent features, the listeners a closed page
// keeps, and the crown fly.
#include <gtest/gtest.h>

#include "meta/competition/CompetitionApi.h"
#include "meta/passes/PassesApi.h"
#include "meta/profile/ProfileApi.h"
#include "online/AccountApi.h"
#include "word/WordGameApi.h"
#include "HomeFixture.h"
#include "data/archive/UPlayerPrefs.h"
#include "online/AccountService.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/widgets/AnimatedSlider.h"

namespace lexora::testing {
namespace {

using HomePageTest = HomeTest;

TEST_F(HomePageTest, PendingRewardsAreGrantedOnceAtCreationAndCleared) {
    struct Case {
        const char* name;
        std::string pending;
        int coins, shuffles;  // granted
        bool logsDrop;
    };
    const Case cases[] = {
        {"a map of items", R"({"10010": 50, "10003": 2})", 50, 2, false},
        {"not a JSON object", "[1, 2", 0, 0, true},
        {"entries that are not item counts are skipped", R"({"10010": 5, "x": 1, "10003": "two"})", 5, 0, true},
        {"counts of none or less take nothing", R"({"10010": -500, "10003": 0})", 0, 0, true},
        {"nothing pending", "", 0, 0, false},
    };
    // The record is kept in the archive; an older version kept it in the preferences, and either is
    // granted once.
    for (bool inPreferences : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(inPreferences ? "preferences" : "archive");
            DataManager* data = DataManager::Instance();
            if (inPreferences) {
                UPlayerPrefs::SetString("rewardsProp", c.pending);
                UPlayerPrefs::SetInt("rewardsFrom", 5);
                UPlayerPrefs::SetInt("rewardsGainId", 3);
            } else {
                data->SetString("rewardsProp", c.pending);
                data->SetInt("rewardsFrom", 5);
                data->SetInt("rewardsGainId", 3);
            }
            const int coins = Player().GetBalance(), shuffles = Player().GetPropCount(10003);
            LogCapture log;
            for (int creation = 0; creation < 2; ++creation) {  // the second creation finds nothing pending
                PageBase* page = manager->Factory()->CreatePage("UIHomePage", manager->hiddenPageRoot.Get());
                ASSERT_NE(page, nullptr);
                page->PageAwake();
                engine::DestroyImmediate(page->gameObject());
            }
            EXPECT_EQ(Player().GetBalance() - coins, c.coins) << c.name;
            EXPECT_EQ(Player().GetPropCount(10003) - shuffles, c.shuffles) << c.name;
            EXPECT_EQ(data->GetString("rewardsProp", "x"), "") << c.name;
            EXPECT_EQ(data->GetInt("rewardsFrom", 0), -1) << c.name;
            EXPECT_EQ(data->GetInt("rewardsGainId", 9), 0) << c.name;
            EXPECT_EQ(UPlayerPrefs::GetString("rewardsProp", ""), "") << c.name;
            EXPECT_EQ(log.Contains("[HomePage] pending reward"), c.logsDrop) << c.name;
        }
    }
}

// The preferences are another file than the archive's grant: a kill after an older version's record was
// paid but before the preferences were written without it leaves the record there for the next start,
// which must not pay it again.
TEST_F(HomePageTest, AnOlderPreferencesRecordIsPaidOnceWhenItsClearingWasLost) {
    const std::string pending = R"({"10010": 50})";
    auto leaveRecord = [&] {
        UPlayerPrefs::SetString("rewardsProp", pending);
        UPlayerPrefs::SetInt("rewardsFrom", 5);
        UPlayerPrefs::SetInt("rewardsGainId", 3);
    };
    auto createHome = [&] {
        PageBase* page = manager->Factory()->CreatePage("UIHomePage", manager->hiddenPageRoot.Get());
        ASSERT_NE(page, nullptr);
        page->PageAwake();
        engine::DestroyImmediate(page->gameObject());
    };
    const int coins = Player().GetBalance();
    leaveRecord();
    createHome();
    EXPECT_EQ(Player().GetBalance() - coins, 50);
    leaveRecord();  // the clearing never reached the file
    createHome();
    EXPECT_EQ(Player().GetBalance() - coins, 50);
    EXPECT_EQ(UPlayerPrefs::GetString("rewardsProp", "x"), "");
}

TEST_F(HomePageTest, BeeCounterFollowsTheBeeCountWhileThePageIsOpen) {
    UIHomePage* home = OpenedHome();
    engine::GameObject* bee = home->beeGo.Get();
    ASSERT_NE(bee, nullptr);
    EXPECT_FALSE(bee->ActiveSelf());
    Player().AddProp(10013, 3);
    EXPECT_TRUE(bee->ActiveSelf());
    EXPECT_EQ(bee->FindChild("Text")->GetComponent<engine::Text>()->text(), "3");
    auto* skeleton = bee->FindChild("BeeAni")->GetComponent<engine::SkeletonAnimation>();
    EXPECT_EQ(skeleton->CurrentAnimation(0), "flight2");
    EXPECT_TRUE(skeleton->IsPlaying(0));
    Player().UseProp(10013, 3);
    EXPECT_FALSE(bee->ActiveSelf());
}

TEST_F(HomePageTest, ThemeProgressFillsTheSliderOrShowsCurrentMinusOne) {
    auto profile = std::make_shared<FakeProfile>();
    ProfileApi::Install(profile);
    profile->theme = ProfileApi::ThemeProgress{10, 4, false};
    UIHomePage* home = OpenedHome();
    AnimatedSlider* slider = home->themeSlider.Get();
    ASSERT_NE(slider, nullptr);
    engine::GameObject* textParent = slider->text->gameObject()->Parent();
    EXPECT_FLOAT_EQ(slider->imageSlider->fillAmount(), 0.3f);
    EXPECT_TRUE(textParent->ActiveSelf());

    profile->theme = ProfileApi::ThemeProgress{10, 7, true};
    home->OnUpdateUI();
    EXPECT_FLOAT_EQ(slider->imageSlider->fillAmount(), 1.0f);
    EXPECT_FALSE(textParent->ActiveSelf());
    // The button opens the theme page: it shows only when the game has that page.
    EXPECT_EQ(home->themeButton->ActiveSelf(), PageFactory::HasPage("UITheme"));
}

TEST_F(HomePageTest, AbsentFeaturesLeaveTheirButtonsAndEntrancesHidden) {
    // The online services are part of the game; without them the sign-in buttons stay hidden too.
    AccountApi::Install(nullptr);
    // So is the profile; without it the theme and info buttons stay hidden.
    ProfileApi::Install(nullptr);
    UIHomePage* home = OpenedHome();
    for (auto* part : {&home->themeButton, &home->infoBtn, &home->rankListButton, &home->dailyButton, &home->fbButton,
                       &home->fbButton1, &home->moreGame, &home->attButton, &home->tileGameEntrance,
                       &home->festivalEntrance, &home->miniBPEntry, &home->battlePassEntry, &home->butterFlyEntry}) {
        ASSERT_TRUE(*part);
        EXPECT_FALSE((*part)->ActiveSelf()) << (*part)->GetPath();
    }
    home->OnPlayClick();  // nobody plays: nothing happens

    auto word = std::make_shared<FakeWordGame>();
    WordGameApi::Install(word);
    home->OnPlayClick();
    EXPECT_EQ(word->calls, (std::vector<std::string>{"play menu"}));
}

TEST_F(HomePageTest, TheSignInButtonOpensTheConnectPageOrTheChoiceOnceFacebookIsBound) {
    // The game's own online services answer: no cloud account, so no Facebook bound yet.
    ASSERT_NE(AccountApi::IfInstalled(), nullptr);
    Pages({{"ProgressSync_Connect", 60}, {"UISignInChoice", 60}});
    UIHomePage* home = OpenedHome();
    EXPECT_FALSE(home->fbButton->ActiveSelf());
    EXPECT_TRUE(home->fbButton1->ActiveSelf());
    home->OnSignInClick();
    EXPECT_EQ(OpenedCount("ProgressSync_Connect"), 1);

    // A cloud sign-in sets the buttons again.
    struct FbBoundAccount : AccountService {
        bool IsFbHadLogin() override { return true; }
    };
    AccountApi::Install(std::make_shared<FbBoundAccount>());
    EventDispatcher::TriggerEvent<EventKey::E_FIREBASE_LOGIN_AUTH>();
    EXPECT_TRUE(home->fbButton->ActiveSelf());
    EXPECT_FALSE(home->fbButton1->ActiveSelf());
    home->OnSignInClick();
    EXPECT_EQ(OpenedCount("UISignInChoice"), 1);

    // Signed in to Facebook: neither button.
    UPlayerPrefs::SetBool("IsFbLogin", true);
    EventDispatcher::TriggerEvent<EventKey::E_FIREBASE_LOGIN_AUTH>();
    EXPECT_FALSE(home->fbButton->ActiveSelf());
    EXPECT_FALSE(home->fbButton1->ActiveSelf());
}

TEST_F(HomePageTest, RankListButtonWaitsForItsUnlockLevelAndItsRedDotForANewWeek) {
    auto competitions = std::make_shared<FakeCompetitions>();
    CompetitionApi::Install(competitions);
    Player().CurrentLevel = 40015;  // below the rank list's 40016
    UIHomePage* home = OpenedHome();
    EXPECT_FALSE(home->rankListButton->ActiveSelf());

    Player().CurrentLevel = 40016;
    home->OnOpened(false);
    EXPECT_TRUE(home->rankListButton->ActiveSelf());
    engine::GameObject* red = home->rankListButton->FindChild("RedPoint");
    struct Case {
        bool available, opened, newWeek, finished, shown;
    };
    const Case cases[] = {
        {true, false, false, false, true},  // never opened from this page
        {true, true, true, false, true},    // opened, but an unfinished new week began
        {true, true, true, true, false},    // the new week is finished
        {true, true, false, false, false},  // opened in the same week
        {false, false, true, false, false}, // no weekly contest
    };
    for (const Case& c : cases) {
        competitions->weeklyAvailable = c.available;
        competitions->newWeek = c.newWeek;
        competitions->finished = c.finished;
        home->openedRankList = c.opened;
        EventDispatcher::TriggerEvent<EventKey::E_RefreshRankList>();
        EXPECT_EQ(red->ActiveSelf(), c.shown) << c.available << c.opened << c.newWeek << c.finished;
    }
}

TEST_F(HomePageTest, AClosedPageKeepsItsKeptListenersOnceAndReopeningRefreshesEverything) {
    auto passes = std::make_shared<FakePasses>();
    PassesApi::Install(passes);
    stubs->Add("Full", true);
    UIHomePage* home = OpenedHome();
    manager->OpenUI("Full");
    Frames(30);
    ASSERT_FALSE(home->isOpen);

    int refreshes = passes->wheelRefreshes;
    EventDispatcher::TriggerEvent<EventKey::E_RefreshHomeUI>();  // the level-complete view's end, while closed
    EXPECT_EQ(passes->wheelRefreshes, refreshes + 1);
    EventDispatcher::TriggerEvent<EventKey::E_FIREBASE_SYNC_SUCCESS>();  // not kept
    EXPECT_EQ(passes->wheelRefreshes, refreshes + 1);

    manager->CloseCurrentPage();  // back home: the full refresh and the checks
    Frames(30);
    ASSERT_TRUE(home->isOpened);
    EXPECT_EQ(passes->wheelRefreshes, refreshes + 2);
    refreshes = passes->wheelRefreshes;
    EventDispatcher::TriggerEvent<EventKey::E_RefreshHomeUI>();
    EXPECT_EQ(passes->wheelRefreshes, refreshes + 1);  // attached once, not once per opening
    EventDispatcher::TriggerEvent<EventKey::E_FIREBASE_SYNC_SUCCESS>();
    EXPECT_EQ(passes->wheelRefreshes, refreshes + 2);
}

struct CrownCompetitions : FakeCompetitions {
    bool exchange = true;
    std::optional<SeasonCrown> CurSeasonData() override { return SeasonCrown{2, 3}; }
    bool TrigerTourEndExchange() override { return exchange; }
    void ClearTourEndExchange() override { exchange = false; }
};

TEST_F(HomePageTest, CrownFlyHoldsTheInputLockAndEndsWithTheExchange) {
    auto competitions = std::make_shared<CrownCompetitions>();
    CompetitionApi::Install(competitions);
    Pages({{"UIFlyCrown", 0}, {"UIExchange", 0}});
    UIHomePage::FlyCrownFlag = true;
    UIHomePage* home = OpenHome();
    EXPECT_FALSE(UIHomePage::FlyCrownFlag);  // cleared when the page object was made
    EXPECT_EQ(OpenedCount("UIFlyCrown"), 0);
    EXPECT_EQ(OpenedCount("UIExchange"), 1);  // the exchange was due and no crown was to fly

    Frames(60);
    manager->CloseCurrentPage();
    Frames(30);
    UIHomePage::FlyCrownFlag = true;
    competitions->exchange = true;
    home->RunCheck(HomePopupCheck::CrownAndExchange);
    EXPECT_FALSE(UIHomePage::FlyCrownFlag);
    EXPECT_EQ(OpenedCount("UIFlyCrown"), 1);
    EXPECT_EQ(OpenedCount("UIExchange"), 1);  // it waits for the crown
    Frames(5);
    EXPECT_GT(InputLockManager::Instance()->LockTimes(), 0);
    EXPECT_FALSE(home->crownRoot->gameObject()->ActiveSelf());
    Frames(60 * 2);  // the fly lands 1.8 s in
    EXPECT_TRUE(home->crownRoot->gameObject()->ActiveSelf());
    EXPECT_TRUE(home->infoBtn->FindChild("effect_wangguan_baodian")->ActiveSelf());
    Frames(60 * 2);  // 3.5 s: the fly page closes, input comes back, the exchange opens
    EXPECT_FALSE(manager->CheckPageIsOpen("UIFlyCrown"));
    EXPECT_EQ(OpenedCount("UIExchange"), 2);
    EXPECT_FALSE(competitions->exchange);
    Frames(30);
    EXPECT_EQ(InputLockManager::Instance()->LockTimes(), 0);
}

}  // namespace
}  // namespace lexora::testing
