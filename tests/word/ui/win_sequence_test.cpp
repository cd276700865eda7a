// The play page at the end of a level and around rewards handed out during play: the win sequence
// and its hold of the input lock, the reward claim (bees spent on the board's answers, the purchase
// path, the flights from a centred row, claims that end without flights), and the idle interstitial.
#include <gtest/gtest.h>

#include "RewardFixture.h"
#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Selectable.h"
#include "home/UiMain.h"
#include "word/GameSceneController.h"
#include "app/core/IntertitialAdTriggerId.h"
#include "word/ScriptedFeatures.h"
#include "word/ui/UiGameReward.h"

namespace lexora::testing {
namespace {

constexpr int kCoins = kCoinItemId, kHint = 10002, kShuffle = 10003, kBee = 10013, kFrameCoins = 10015;

class WinSequence : public RewardTest {
protected:
    // A board whose two answers can both be read.
    void StartTwoAnswers() {
        StartBoard({"CAT", "DOG"}, {"CAT", "DOG"});
        SettleStart();
    }
    // Closes the open reward page by its claim button and runs until it has gone.
    void ClaimRewardPage() {
        Frames(30);
        auto* page = dynamic_cast<UiGameReward*>(PageManager::Instance()->CurrentPage());
        ASSERT_NE(page, nullptr);
        page->claimButton->Press();
        for (int i = 0; i < 120 && IsOpen(UiGameReward::kPageName); ++i) Frames(1);
        ASSERT_FALSE(IsOpen(UiGameReward::kPageName));
    }
};

TEST_F(WinSequence, ABeeRewardGoesToTheBoardsAnswersAndOnlyTheBeesLeftAreKept) {
    struct Case {
        const char* name;
        bool fromPurchase;  // the purchase granted the 3 bees already
        int beesAfter;      // more than before
        bool pageOpens;
    };
    const Case cases[] = {{"granted by the claim", false, 1, true}, {"granted by a purchase", true, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bees in stock would fly into the fresh level at its start.
        if (const int owned = Player().GetBee()) Player().AddProp(kBee, -owned);
        StartTwoAnswers();
        const int bees = Player().GetBee();
        if (c.fromPurchase) Player().AddProp(kBee, 3);
        reports.clear();
        Page()->GetGameRewards(GameRewardParam(kBee, 3, PropFrom::Endlessgift, 0), nullptr, c.fromPurchase, false);
        EXPECT_EQ(Player().GetBee() - bees, c.beesAfter);
        ASSERT_EQ(Page()->BeeWordAnswer().size(), 2u);
        for (const WordAnswer& a : Page()->BeeWordAnswer()) EXPECT_TRUE(Board()->IsBeeCoinAnswer(a.Answer)) << a.Answer;
        ASSERT_EQ(Page()->OldRewardData().size(), 1u);
        EXPECT_EQ(Page()->OldRewardData()[0].Count, 1);
        EXPECT_EQ(IsOpen(UiGameReward::kPageName), c.pageOpens);
        if (!c.fromPurchase) {
            // One report row, of the bees as they came.
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].from, PropFrom::Endlessgift);
            EXPECT_EQ(reports[0].items, (std::map<int, int>{{kBee, 3}}));
            // The page only shows: it neither grants nor keeps a record.
            EXPECT_EQ(DataManager::Instance()->GetString("rewardsProp", ""), "");
            ClaimRewardPage();
            EXPECT_EQ(Player().GetBee() - bees, c.beesAfter);
        }
        // The bees were saved with the level.
        auto saved = ArchiveUtility::ParseArchive(UPlayerPrefs::GetString(ArchiveUtility::kNormalKey, ""));
        ASSERT_TRUE(saved);
        ASSERT_TRUE(saved->beeAnswers);
        EXPECT_EQ(saved->beeAnswers->size(), 2u);
        Frames(20 * 60);  // any claim is over
    }
}

TEST_F(WinSequence, ClaimedRewardsFlyFromARowCentredOnTheMiddleAndTheLastLandingEndsTheClaim) {
    StartTwoAnswers();
    struct Flight {
        int id;
        engine::Vec3 start;
        bool icon;
    };
    std::vector<Flight> flights;
    for (int id : {kHint, kShuffle, kBee}) {
        Page()->rewardFlights[id] = [&](const PropLocalData& record, engine::GameObject* icon, engine::Vec3 start) {
            flights.push_back({record.Id, start, icon != nullptr});
        };
    }
    int called = 0;
    const int lock = LockCount();
    Page()->GetGameRewards(GameRewardParam({{kCoins, 20}, {kHint, 1}, {kShuffle, 1}, {kBee, 1}}, PropFrom::Exchange, 0),
                           [&] { ++called; }, false, false);
    ClaimRewardPage();
    EXPECT_TRUE(flights.empty());  // the copies wait 0.2 s
    Frames(15);
    ASSERT_EQ(flights.size(), 3u);  // coins do not fly
    const float xs[] = {-180, 0, 180};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(flights[i].start.x, xs[i]);
        EXPECT_TRUE(flights[i].icon) << flights[i].id;
    }
    EXPECT_EQ(flights[2].id, kBee);
    ASSERT_NE(Page()->CloneContentRewards(), nullptr);
    EXPECT_EQ(Page()->CloneContentRewards()->Parent(), Page()->gameObject());
    EXPECT_EQ(LockCount(), lock + 1);
    Page()->RewardMoveToTargetPositonEnd();
    Page()->RewardMoveToTargetPositonEnd();
    EXPECT_EQ(called, 0);
    Page()->RewardMoveToTargetPositonEnd();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(LockCount(), lock);
    Frames(1);
    EXPECT_EQ(Page()->CloneContentRewards(), nullptr);
    // A late report, and another reward page closing, change nothing.
    Page()->RewardMoveToTargetPositonEnd();
    EXPECT_EQ(LockCount(), lock);
    PageManager::Instance()->OpenUI(UiGameReward::kPageName, GameRewardParam(kHint, 1, PropFrom::Shop, 0));
    ClaimRewardPage();
    Frames(30);
    EXPECT_EQ(flights.size(), 3u);
    EXPECT_EQ(called, 1);
}

TEST_F(WinSequence, EveryClaimEndsAndGivesTheLockBackAlsoWithoutFlights) {
    struct Case {
        const char* name;
        std::vector<PropLocalData> rewards;
        bool neverLands;  // a flight is registered for the hint and never reports
        bool locks;       // input is locked while the claim flies
        float endsAfter;  // seconds after the page closed
    };
    const Case cases[] = {
        {"only coins", {{kCoins, 50}}, false, false, 0.2f},
        {"kinds without a flight", {{kFrameCoins, 5}, {kHint, 1}}, false, false, 0.2f},
        {"a bee without a flight", {{kBee, 1}}, false, false, 0.2f},
        {"a flight that never lands", {{kHint, 1}}, true, true, 10.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartTwoAnswers();
        Page()->rewardFlights.clear();
        if (c.neverLands) Page()->rewardFlights[kHint] = [](const PropLocalData&, engine::GameObject*, engine::Vec3) {};
        int called = 0;
        const int lock = LockCount();
        log.Clear();
        Page()->GetGameRewards(GameRewardParam(c.rewards, PropFrom::Exchange, 0), [&] { ++called; }, false, false);
        ClaimRewardPage();
        int maxLock = LockCount();
        double waited = 0;
        while (called == 0 && waited < 12) {
            Frames(1);
            waited += 1.0 / 60;
            maxLock = std::max(maxLock, LockCount());
        }
        EXPECT_EQ(called, 1);
        EXPECT_NEAR(waited, c.endsAfter, 0.05);
        EXPECT_EQ(maxLock > lock, c.locks);
        EXPECT_EQ(LockCount(), lock);
        EXPECT_EQ(log.Contains("reward flights landed within 10 s"), c.neverLands);
        if (c.rewards[0].Id == kBee) {
            // The bee still lands on its answer.
            ASSERT_EQ(Page()->BeeWordAnswer().size(), 1u);
            EXPECT_TRUE(Board()->IsBeeCoinAnswer(Page()->BeeWordAnswer()[0].Answer));
        }
    }
}

TEST_F(WinSequence, ANewClaimReplacesOneStillFlyingAndGivesItsLockBack) {
    StartTwoAnswers();
    Page()->rewardFlights[kHint] = [](const PropLocalData&, engine::GameObject*, engine::Vec3) {};  // never lands
    const int lock = LockCount();
    int first = 0, second = 0;
    Page()->GetGameRewards(GameRewardParam(kHint, 1, PropFrom::Exchange, 0), [&] { ++first; }, false, false);
    ClaimRewardPage();
    Frames(15);
    ASSERT_EQ(LockCount(), lock + 1);
    // Only coins: nothing flies, and the claim ends at once with the one it replaced.
    Page()->GetGameRewards(GameRewardParam(kCoins, 10, PropFrom::Exchange, 0), [&] { ++second; }, false, false);
    ClaimRewardPage();
    Frames(15);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);  // its callback was replaced
    EXPECT_EQ(LockCount(), lock);
    Frames(11 * 60);  // the first claim's watchdog finds nothing left to end
    EXPECT_EQ(LockCount(), lock);
    EXPECT_EQ(second, 1);
}

TEST_F(WinSequence, TheWinLeavesThePageWonAndGivesTheLockBackAroundTheTrackingCheck) {
    StartTwoAnswers();
    std::vector<int> locksDuringCheck;
    bool checking = false;
    Scripted<scripted::Account>().checkAuthOnFinishLevel = [&]() -> engine::Routine {
        checking = true;
        for (int i = 0; i < 30; ++i) {
            locksDuringCheck.push_back(LockCount());
            co_await engine::NextFrame();
        }
        checking = false;
    };
    const int lock = LockCount();
    Scene()->Succeed();
    EventDispatcher::TriggerEvent<EventKey::E_AnswerFlyAndShowFinish>(std::string("DOG"), true);
    for (int i = 0; i < 10 && !checking; ++i) Frames(1);
    ASSERT_TRUE(checking);
    Frames(40);
    ASSERT_FALSE(locksDuringCheck.empty());
    for (int during : locksDuringCheck) EXPECT_EQ(during, lock);  // the success task's hold is given back
    EXPECT_TRUE(Page()->PanelObject()->GetComponent<engine::Animator>()->GetBool("Success"));
    EXPECT_TRUE(Page()->uiSucceedRoot->ActiveSelf());
    EXPECT_EQ(Board()->BlackSpotPage(), 3);
    EXPECT_TRUE(Shown("CAT"));
    EXPECT_TRUE(Shown("DOG"));
    auto* bar = dynamic_cast<UiMain*>(PageManager::Instance()->GetUiMain());
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->backShown);
    // The level-complete view follows and the success task's hold ends with it; its next-level button
    // starts the next level, which resets the page.
    FinishWin();
    EXPECT_EQ(LockCount(), lock);
    PressNextLevel();
    EXPECT_FALSE(Page()->PanelObject()->GetComponent<engine::Animator>()->GetBool("Success"));
}

TEST_F(WinSequence, TheIdleInterstitialComesAfterThreeMinutesWithoutActionThenEvery180Seconds) {
    struct Case {
        const char* name;
        bool shows;                 // the advert answers that one started
        double focusAt;             // a regained focus (seconds), or -1
        std::vector<double> tries;  // when the interstitial is tried (seconds, within 600)
    };
    const Case cases[] = {
        {"none shown", false, -1, {180, 360, 540}},
        {"one shown each time", true, -1, {180, 360, 540}},
        {"focus regained at 100 s", false, 100, {280, 460}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> tries;
        const double start = engine::Time::RealtimeSinceStartup();
        Scripted<scripted::Adverts>().tryShowInterstitial = [&](int trigger) {
            if (trigger == static_cast<int>(IntertitialAdTriggerId::LongTimeNoOperation)) {
                tries.push_back(engine::Time::RealtimeSinceStartup() - start);
            }
            return c.shows;
        };
        Page()->ApplicationFocus(true);  // the count starts now
        bool focused = c.focusAt < 0;
        for (int frame = 0; frame < 600 * 10; ++frame) {
            Frames(1, 0.1f);
            if (!focused && engine::Time::RealtimeSinceStartup() - start >= c.focusAt) {
                Page()->ApplicationFocus(true);
                focused = true;
            }
        }
        ASSERT_EQ(tries.size(), c.tries.size());
        for (size_t i = 0; i < tries.size(); ++i) EXPECT_NEAR(tries[i], c.tries[i], 0.25) << i;
        Scripted<scripted::Adverts>().tryShowInterstitial = nullptr;
    }
}

}  // namespace
}  // namespace lexora::testing
