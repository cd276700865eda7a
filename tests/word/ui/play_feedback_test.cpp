// The play page's answers to swipes: the found answer's letters land in the answer list at 0.5 s and
// reveal it, the display ends with E_AnswerFlyAndShowFinish at 1.4 s (1.6 s with bee coins), also for
// an answer the list could not lay out; combo pictures, the swipe bubble and the white frame.
#include <gtest/gtest.h>

#include "PlayPageFixture.h"
#include "app/resources/ObjectGroupManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/pages/PageManager.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"

namespace lexora::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;

using FeedbackTest = PlayPageTest;

TEST_F(FeedbackTest, AFoundAnswerShowsWhenItsLettersLandAndItsDisplayEndsAtOnePointFourSeconds) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    ASSERT_TRUE(Item("DOG") && Item("CAT"));
    EXPECT_FALSE(Shown("DOG"));

    const double erased = SwipeNow(0, 0, 2, 0);
    RunUntil(erased + 0.45);
    EXPECT_FALSE(Shown("DOG"));
    RunUntil(erased + 0.55);
    EXPECT_TRUE(Shown("DOG"));
    EXPECT_FALSE(Shown("CAT"));
    RunUntil(erased + 1.35);
    EXPECT_TRUE(finishes.empty());
    RunUntil(erased + 1.45);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].answer, "DOG");
    EXPECT_FALSE(finishes[0].allFound);
    EXPECT_NEAR(finishes[0].at - erased, 1.4, 2 * kFrame);

    // The last answer: all found.
    finishes.clear();
    const double last = SwipeNow(0, 0, 2, 0);
    RunUntil(last + 1.5);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].answer, "CAT");
    EXPECT_TRUE(finishes[0].allFound);
    EXPECT_NEAR(finishes[0].at - last, 1.4, 2 * kFrame);
    EXPECT_TRUE(Page()->AnswerList()->AllAnswersFound());
}

TEST_F(FeedbackTest, ABeeAnswerPaysItsCoinsAndEndsItsDisplayAtOnePointSixSeconds) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    const std::vector<WordAnswer> bees = Board()->GetBeeAnswers(1);
    ASSERT_EQ(bees.size(), 1u);
    const std::string bee = bees[0].Answer;
    const int coins = DataManager::Player->GetBalance();
    const double erased = bee == "DOG" ? SwipeNow(0, 0, 2, 0) : SwipeNow(0, 1, 2, 1);
    RunUntil(erased + 1.55);
    EXPECT_TRUE(finishes.empty());
    RunUntil(erased + 1.65);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_NEAR(finishes[0].at - erased, 1.6, 2 * kFrame);
    // Param2 of the bee item pays per letter after the first.
    auto item = DataManager::Instance()->GetItemConfigById(10013);
    ASSERT_TRUE(item);
    EXPECT_EQ(DataManager::Player->GetBalance() - coins, 2 * std::stoi(item->Param2));
    EXPECT_FALSE(Board()->IsBeeCoinAnswer(bee));
}

TEST_F(FeedbackTest, ARepeatedAnswerIsRefusedByTheListYetEveryAnswerEndsItsDisplay) {
    // The answers sort to CAT, CAT, DOGS: the second CAT stops the layout, DOGS gets no item.
    StartBoard({"CAT.", "CAT.", "DOGS"}, {"CAT", "DOGS", "CAT"});
    SettleStart();
    EXPECT_TRUE(log.Contains("Error: Repeated Answer => CAT"));
    ASSERT_EQ(PageManager::Instance()->GetCurrentUIName(), "UIWindowTips");
    EXPECT_TRUE(Item("CAT"));
    EXPECT_FALSE(Item("DOGS"));
    PageManager::Instance()->CloseCurrentPage();
    Frames(30);

    const double erased = SwipeNow(0, 0, 3, 0);  // DOGS
    RunUntil(erased + 1.45);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].answer, "DOGS");
    EXPECT_FALSE(finishes[0].allFound);
    EXPECT_NEAR(finishes[0].at - erased, 1.4, 2 * kFrame);
    Swipe(0, 0, 2, 0);
    const double last = SwipeNow(0, 0, 2, 0);
    RunUntil(last + 1.45);
    ASSERT_EQ(finishes.size(), 3u);
    EXPECT_TRUE(finishes.back().allFound);
    EXPECT_TRUE(Scene()->CurrentLevelData->MapData->remainAnswers.empty());
}

TEST_F(FeedbackTest, LettersWithoutTheirArtStillLandOnTime) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    // The pooled flying letter loses its canvas group.
    engine::GameObject* fly = ObjectGroupManager::Instance()->ObtainFlyCellPrefab();
    ASSERT_TRUE(fly);
    engine::DestroyImmediate(fly->GetComponent<engine::CanvasGroup>());
    ObjectGroupManager::Instance()->ReleaseFlyCellPrefab(fly);
    const double erased = SwipeNow(0, 0, 2, 0);
    RunUntil(erased + 0.6);
    EXPECT_TRUE(Shown("DOG"));
    RunUntil(erased + 1.45);
    ASSERT_EQ(finishes.size(), 1u);
}

TEST_F(FeedbackTest, AFlightOfAnEarlierLevelLandsWithoutEffectOnTheNextOne) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    Swipe(0, 0, 2, 0);
    // The next level starts while DOG's letters are in the air; its items come from the same pool.
    StartBoard({"OWL", "EMU"}, {"OWL", "EMU"});
    Frames(120);
    EXPECT_FALSE(Shown("OWL"));
    EXPECT_FALSE(Shown("EMU"));
    EXPECT_TRUE(finishes.empty());
}

TEST_F(FeedbackTest, ComboPicturesNameTheAnswersFoundInARow) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    const auto& pictures = Page()->Interjections();
    ASSERT_EQ(pictures.size(), 6u);
    auto shown = [&]() -> std::string {
        std::string names;
        for (const auto& p : pictures) {
            if (p && p->ActiveSelf()) names += p->Name();
        }
        return names;
    };
    const std::vector<std::pair<int, std::string>> cases = {
        {1, ""}, {2, "Good"}, {3, "Wonderful"}, {4, "Awesome"}, {5, "Perfect"}, {6, "Amazing"}, {7, "Incredible"}, {10, "Incredible"}};
    for (const auto& [combo, name] : cases) {
        Page()->ShowInterjection(combo, 0);
        EXPECT_EQ(shown(), name) << combo;
        Frames(130);  // the picture hides after 2 s
        EXPECT_EQ(shown(), "") << combo;
    }
    // Two answers in a row on the board.
    Swipe(0, 0, 2, 0);
    Swipe(0, 0, 2, 0);
    EXPECT_EQ(shown(), "Good");
}

TEST_F(FeedbackTest, TheBubbleGoesAtOnceForOneLetterOrAWordAndLingersForAWrongSwipe) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    struct Case {
        std::string letters;
        bool isAnswer;
        bool shownAfterRelease;
    };
    for (const Case& c : {Case{"C", false, false}, Case{"DOG", true, false}, Case{"CTA", false, true}}) {
        Page()->OnSelectChar(c.letters, false, false);
        ASSERT_TRUE(Page()->selectRectTrans->ActiveSelf());
        Page()->OnSelectChar(c.letters, true, c.isAnswer);
        EXPECT_EQ(Page()->selectRectTrans->ActiveSelf(), c.shownAfterRelease) << c.letters;
        Frames(36);  // 0.6 s
        EXPECT_EQ(Page()->selectRectTrans->ActiveSelf(), c.shownAfterRelease) << c.letters;
        Frames(12);  // 0.8 s
        EXPECT_FALSE(Page()->selectRectTrans->ActiveSelf()) << c.letters;
    }
}

TEST_F(FeedbackTest, TheWhiteFrameFollowsTheFindableAnswersOnlyOnceTheListHintWasUsed) {
    // CAT and DOG can be swiped, EMU cannot (its letters do not run straight).
    StartBoard({"E.U", "CATM", "DOG."}, {"DOG", "CAT", "EMU"});
    SettleStart();
    auto frames = [&] {
        std::string on;
        for (const char* a : {"CAT", "DOG", "EMU"}) on += Item(a)->WhiteFrameOn() ? std::string(a) : "";
        return on;
    };
    Page()->TryMoveWhiteFrame();
    EXPECT_EQ(frames(), "");
    Board()->isHint3UsedInThisLevel = 1;
    Page()->TryMoveWhiteFrame();
    EXPECT_EQ(frames(), "CATDOG");
    // DOG found: its frame goes when the letters land, the ones findable then stay.
    const double erased = SwipeNow(0, 0, 2, 0);
    RunUntil(erased + 0.45);
    EXPECT_EQ(frames(), "CATDOG");
    RunUntil(erased + 0.55);
    EXPECT_EQ(frames(), "CAT");
    RunUntil(erased + 1.05);
    EXPECT_EQ(frames(), "CAT");
    // The frames that are on breathe together.
    engine::Vec2 phase;
    bool enlarge = false;
    Page()->GetBreathWhiteFrameCurSpace(phase, enlarge);
    EXPECT_GT(phase.x + phase.y, 0);
}

// The white frame breathes in half cycles of breathSpeed times half the frame rate: 105 frames at 60
// frames per second, from its own size to the full breath and back, exactly.
TEST_F(FeedbackTest, TheWhiteFrameTurnsEvery105Frames) {
    StartBoard({"CATM", "DOG."}, {"DOG", "CAT"});
    SettleStart();
    Board()->isHint3UsedInThisLevel = 1;
    Page()->TryMoveWhiteFrame();
    TextBgAdapter* item = Item("CAT");
    ASSERT_TRUE(item->WhiteFrameOn());
    std::vector<int> turns;
    bool expanding = item->BreathExpanding();
    for (int frame = 1; frame <= 5 * 105 + 10; ++frame) {
        Frames(1);
        if (item->BreathExpanding() != expanding) {
            expanding = item->BreathExpanding();
            turns.push_back(frame);
        }
    }
    ASSERT_GE(turns.size(), 4u);
    for (size_t i = 1; i < turns.size(); ++i) EXPECT_EQ(turns[i] - turns[i - 1], 105) << i;
}

TEST_F(FeedbackTest, ABonusWordFliesItsLettersToTheButtonAndGivesThemBack) {
    StartBoard({"TEN..", "CATZZ"}, {"CAT"});
    SettleStart();
    ObjectGroup* pool = ObjectGroupManager::Instance()->Group("FlyCell");
    ASSERT_TRUE(pool);
    Swipe(0, 1, 2, 1);  // TEN
    Frames(30);
    const int made = pool->Pool()->Count();
    EXPECT_GE(made, 3);
    // The three letters are idle again: obtaining three makes no new object.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ObjectGroupManager::Instance()->ObtainFlyCellPrefab());
    EXPECT_EQ(pool->Pool()->Count(), made);
}

}  // namespace
}  // namespace lexora::testing
