// The level-complete view after a won level: the settlement table and the pages each kind of level
// settles, the level-gift rewards (the chapter's last level, every tenth endless level), the skip
// button and its rule, the next-level button, the waits that end without their page, the tournament
// stars, the collect flights and the registry of flying objects.
#include <gtest/gtest.h>

#include <optional>

#include "PlayPageFixture.h"
#include "data/archive/ArchiveUtility.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "support/PageStubs.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "word/LevelOutputData.h"
#include "word/MapData.h"
#include "word/ui/GameSucceedParam.h"
#include "word/ui/UiGameSucceed.h"

namespace lexora::testing {
namespace {

constexpr int kDaily = 100001;
constexpr int kEndless = 9000001;

// The view's tests with pages of their own choosing.
class SucceedTest : public PlayPageTest {
protected:
    UiGameSucceed* View() const { return Page()->SucceedView(); }
    static bool Shown(const engine::Handle<engine::GameObject>& go) { return go && go->ActiveInHierarchy(); }
    bool LevelGiftShown() const { return Shown(engine::Handle<engine::GameObject>(View()->gameObject()->FindChild("Panel/Sliders/LevelGift"))); }
    PageBase* OpenPage(const std::string& name) const {
        for (const auto& page : PageManager::Instance()->ActivePages()) {
            if (page && page->PageName() == name) return page.Get();
        }
        return nullptr;
    }

    // Plays a one-answer board of the level (its answer letters carrying that many collect items of the
    // kind) and finds its answer; the success task then runs the view.
    void Win(int levelId, bool makeCurrent = true, CellCollectType collect = CellCollectType::None, int collected = 0) {
        StartBoard({"CAT"}, {"CAT"}, levelId, makeCurrent);
        if (collected > 0) {
            MapData& map = *Scene()->CurrentLevelData->MapData;
            map.LevelOutputData = std::make_shared<LevelOutputData>(map, collect, 1);
            LevelOutputArchiveCache items;
            items.OutputTotalCount = collected;
            items.CellCollectType = static_cast<int>(collect);
            map.LevelOutputData->ApplyArchive(items);
        }
        SettleStart();
        Swipe(0, 0, 2, 0);
    }
    // One frame; a page above the play page is then recorded and closed.
    void Step(std::vector<std::string>* shown = nullptr) {
        Frames(1);
        PageManager* pages = PageManager::Instance();
        const std::string top = pages->GetCurrentUIName();
        if (top.empty() || top == UiGameMenu::kPageName) return;
        if (shown) shown->push_back(top);
        pages->CloseCurrentPage();
    }
    // Runs the win to its end, every page above the play page closed a frame after it opened; the
    // pages in the order they were shown.
    std::vector<std::string> RunSequence() {
        std::vector<std::string> shown;
        for (int i = 0; i < 60 * 60 && Board()->isOnSucceed; ++i) Step(&shown);
        EXPECT_FALSE(Board()->isOnSucceed) << "the level-complete view did not end within a minute";
        return shown;
    }

    std::optional<PageStubs> stubs;
};

// Every page a settlement may wait for can open (and close).
class LevelComplete : public SucceedTest {
protected:
    LevelComplete() {
        stubs.emplace(false);
        for (const std::string& name : UiGameSucceed::SettleWaitPages()) {
            if (name != "UITextTips") stubs->Add(name);  // a page of the game
        }
        stubs->Add("UICollectionEventGuideActivityOpen");
    }
    // The parameter of the reward page opened last.
    const GameRewardParam* RewardShown() const {
        const GameRewardParam* shown = nullptr;
        for (const auto& opened : stubs->OpenedPages()) {
            if (opened.name == "GameReward") shown = opened.param.As<GameRewardParam>();
        }
        return shown;
    }
};

TEST_F(LevelComplete, TheSettlementTableKeepsTheOrderOfFirstRegistration) {
    Win(40001);
    RunSequence();
    using T = SettlementType;
    std::vector<std::pair<T, size_t>> table;
    for (const auto& [type, list] : View()->SettlementTable()) table.emplace_back(type, list.size());
    const std::vector<std::pair<T, size_t>> expected = {
        {T::NewMainLevel, 3}, {T::EveryLevel, 9},        {T::EndlessLevel, 1},        {T::DailyLevel, 1},
        {T::Portrait, 1},     {T::MiniBPActivityOpen, 1}, {T::MiniBPRewardCollect, 1}, {T::MiningGamePopup, 1},
        {T::CollectionEventActivityOpen, 1}};
    EXPECT_EQ(table, expected);

    // A type without entries is an error, and nothing is settled.
    View()->StartRoutine(View()->SettlementByType(T::AfterShowLevelButton));
    EXPECT_TRUE(log.Contains("AfterShowLevelButton is not exist in Collection!!!!!"));
}

TEST_F(LevelComplete, EachKindOfLevelSettlesItsStepsInOrder) {
    struct Kind {
        const char* name;
        int level;
        int current;  // the player's current main level
        bool endless;
        std::vector<std::string> pages;  // with the features' flags on
    };
    const std::vector<Kind> kinds = {
        {"new_main", 40001, 40001, false,
         {"UIChampionshipRank", "UIPropConsumeTask", "UIMiniBP_GuideActivityOpen", "UICollectionEventGuideActivityOpen",
          "UIPortraitPopups"}},
        {"endless", kEndless, 40499, true,
         {"UIChampionshipRank", "UIPropConsumeTask", "UIMiniBP_GuideActivityOpen", "UICollectionEventGuideActivityOpen",
          "UIPortraitPopups"}},
        {"replay", 40001, 40005, false, {"UIMiniBP_GuideActivityOpen", "UICollectionEventGuideActivityOpen", "UIPortraitPopups"}},
        {"daily", kDaily, 40001, false, {"UIPortraitPopups"}},
    };
    for (bool flags : {false, true}) {
        auto yes = [flags] { return flags; };
        Scripted<scripted::Competition>().systemOpened = yes;
        Scripted<scripted::Competition>().unclaimedReward = yes;
        Scripted<scripted::Competition>().propTaskComplete = yes;
        Scripted<scripted::Competition>().propTaskButtonShown = yes;
        Scripted<scripted::Passes>().opening = yes;
        Scripted<scripted::Passes>().activityId = [] { return 7; };
        Scripted<scripted::Cards>().opening = yes;
        Scripted<scripted::Portrait>().needPopups = yes;
        Scripted<scripted::Portrait>().unlocked = yes;
        Scripted<scripted::Portrait>().open = yes;
        int cleared = 0;
        Scripted<scripted::Portrait>().clearPopups = [&cleared] { ++cleared; };
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(k.name) + (flags ? " with the flags on" : " with the flags off"));
            DataManager::Player->CurrentLevel = k.current;
            DataManager::Player->AllCommonLevelFinish = k.endless;
            cleared = 0;
            Win(k.level, false);
            const std::vector<std::string> pages = RunSequence();
            std::vector<std::string> expected = flags ? k.pages : std::vector<std::string>{};
            // A won daily level ends on the calendar, whatever the features.
            if (std::string(k.name) == "daily") {
                expected.push_back("DailyCalendar");
                Frames(60);  // the calendar's switch from the play page ends
            }
            EXPECT_EQ(pages, expected);
            EXPECT_EQ(cleared, flags ? 1 : 0);
            EXPECT_TRUE(Shown(View()->levelButton) || std::string(k.name) == "daily");
            EXPECT_FALSE(LevelGiftShown() && !(k.endless || std::string(k.name) == "new_main"));
            EXPECT_EQ(LockCount(), 0);
        }
    }
}

TEST_F(LevelComplete, AnEndlessLevelThatFindsNewMainLevelsShowsTheTipWhichStartsTheNextLevel) {
    DataManager::Player->CurrentLevel = 40003;
    DataManager::Player->AllCommonLevelFinish = false;
    Win(kEndless, false);
    for (int i = 0; i < 60 * 20 && PageManager::Instance()->GetCurrentUIName() != "UITextTips"; ++i) Frames(1);
    ASSERT_EQ(PageManager::Instance()->GetCurrentUIName(), "UITextTips");
    // Closing the tip starts the newest main level.
    PageManager::Instance()->CloseCurrentPage();
    for (int i = 0; i < 120 && Scene()->CurrentLevelData->LevelID() != 40003; ++i) Frames(1);
    EXPECT_EQ(Scene()->CurrentLevelData->LevelID(), 40003);
    SettleStart();
    EXPECT_EQ(LockCount(), 0);
}

TEST_F(LevelComplete, TheLevelGiftFollowsTheChapterOrEveryTenthEndlessLevel) {
    struct Case {
        const char* name;
        int level;
        int chapter;
        int endlessIndex;  // after the win
        int before, current, total;
        bool collect;
        const char* ids;
        const char* counts;
    };
    const std::vector<Case> cases = {
        {"chapter start", 40000, 1, 0, 0, 1, 10, false, "10010", "50"},
        {"chapter end", 40009, 1, 0, 9, 10, 10, true, "10010", "50"},
        {"ninth endless", kEndless, 0, 9, 8, 9, 10, false, "10010", "25"},
        {"tenth endless", kEndless, 0, 10, 9, 10, 10, true, "10010", "25"},
        {"twentieth endless", kEndless, 0, 20, 9, 10, 10, true, "10010", "25"},
        {"no chapter row", 40003, 99, 0, 0, 0, 1, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelConfig row = Row(c.level == kEndless ? kEndless : 40000);
        row.Id = c.level;
        row.ChapterId = c.chapter;
        DataManager::Player->EndlessLevelIndex = c.endlessIndex;
        const GameSucceedParam param(row, true);
        EXPECT_EQ(param.isEndlessLevel, c.level == kEndless);
        EXPECT_EQ(param.levelRewardBeforeValue, c.before);
        EXPECT_EQ(param.levelRewardCurrentValue, c.current);
        EXPECT_EQ(param.levelRewardTotalLevelCount, c.total);
        EXPECT_EQ(param.levelRewardCanCollect, c.collect);
        EXPECT_EQ(param.levelRewardIDs, c.ids);
        EXPECT_EQ(param.levelRewardCounts, c.counts);
    }
    EXPECT_TRUE(log.Contains("Get ChapterConfig by id 99 return null!!!"));
    // A level that is not new has no level gift.
    const GameSucceedParam replay(Row(40000), false);
    EXPECT_EQ(replay.levelRewardTotalLevelCount, 0);
    EXPECT_FALSE(replay.levelRewardCanCollect);
}

TEST_F(LevelComplete, AFullLevelGiftOpensTheRewardPageAndNeverTheSkipButton) {
    struct Case {
        const char* name;
        int level;
        int current;
        int endlessIndex;  // before the win
        int coins;
        const char* tips;  // what the gift is for
    };
    for (const Case& c : std::vector<Case>{{"tenth endless", kEndless, 40499, 9, 25, "Endless gift: 10 endless levels won!"},
                                           {"chapter end", 40009, 40009, 0, 50, "Chapter gift: all 10 levels of this chapter won!"}}) {
        SCOPED_TRACE(c.name);
        DataManager::Player->CurrentLevel = c.current;
        DataManager::Player->AllCommonLevelFinish = c.level == kEndless;
        DataManager::Player->EndlessLevelIndex = c.endlessIndex;
        Win(c.level, false);
        bool skipSeen = false;
        for (int i = 0; i < 60 * 60 && Board()->isOnSucceed; ++i) {
            Step();
            skipSeen = skipSeen || Shown(View()->skipButton);
        }
        const GameRewardParam* reward = RewardShown();
        ASSERT_NE(reward, nullptr);
        ASSERT_EQ(reward->rewards.size(), 1u);
        EXPECT_EQ(reward->rewards[0].Id, 10010);
        EXPECT_EQ(reward->rewards[0].Count, c.coins);
        EXPECT_EQ(reward->propFrom, PropFrom::Chapter);
        EXPECT_EQ(reward->tips, c.tips);
        EXPECT_FALSE(skipSeen);
        EXPECT_FALSE(Board()->isOnSucceed);
        EXPECT_EQ(LockCount(), 0);
    }
}

TEST_F(SucceedTest, ARewardPageThatCannotOpenGrantsTheRewardAndTheViewGoesOn) {
    // No reward page in this game: nothing could show the chapter's coins, so they are granted without it.
    SQLite3Operate writer(DataManager::Instance()->ConfigSQLite3Operate->Path(), SQLite3OpenFlags::ReadWrite);
    ASSERT_TRUE(writer.Exec("DELETE FROM UISystemConfig WHERE Name = 'GameReward'"));
    DataManager::Player->CurrentLevel = 40009;
    const int coins = DataManager::Player->GetBalance();
    Win(40009, false);
    RunSequence();
    EXPECT_TRUE(log.Contains("the reward page GameReward cannot open"));
    EXPECT_EQ(DataManager::Player->GetBalance(), coins + 50);
    EXPECT_TRUE(Shown(View()->levelButton));
    EXPECT_EQ(LockCount(), 0);
}

TEST_F(LevelComplete, TheSkipButtonShowsUnderItsRuleAndEndsEveryWait) {
    // The quick way on is open from level 40005: a plain win there offers it from the start.
    Win(40005);
    ASSERT_TRUE(Board()->isOnSucceed);
    for (int i = 0; i < 600 && !View()->PlayCurrentSettleAni; ++i) Step();
    ASSERT_TRUE(View()->PlayCurrentSettleAni);
    EXPECT_TRUE(Shown(View()->skipButton));
    // Pressed during the opening wait: the later timed steps take no time, and the sequence ends
    // within a few frames.
    Tap(View()->skipButton.Get());
    EXPECT_FALSE(View()->PlayCurrentSettleAni);
    EXPECT_FALSE(Shown(View()->skipButton));
    int frames = 0;
    for (; Board()->isOnSucceed && frames < 600; ++frames) Step();
    EXPECT_LT(frames, 60);
    EXPECT_TRUE(Shown(View()->levelButton));
    EXPECT_EQ(LockCount(), 0);

    // A check that holds keeps it hidden; so does a daily level, and a level below its unlock level.
    struct Case {
        const char* name;
        int level;
        int current;
        bool festival;
    };
    for (const Case& c : std::vector<Case>{{"festival", 40006, 40006, true}, {"daily", kDaily, 40006, false}, {"early", 40003, 40003, false}}) {
        SCOPED_TRACE(c.name);
        Scripted<scripted::Festival>().canJoin = [&c] { return c.festival; };
        DataManager::Player->CurrentLevel = c.current;
        Win(c.level, false);
        bool seen = false;
        for (int i = 0; i < 60 * 60 && Board()->isOnSucceed; ++i) {
            Step();
            seen = seen || Shown(View()->skipButton);
        }
        EXPECT_FALSE(seen);
    }
}

TEST_F(LevelComplete, TheNextLevelButtonStartsTheNextLevelOnTheSamePage) {
    Win(40001);
    UiGameMenu* page = Page();
    FinishWin();
    EXPECT_TRUE(Scene()->IsInGameSucceed);
    PressNextLevel();
    EXPECT_FALSE(Scene()->IsInGameSucceed);
    EXPECT_EQ(Scene()->CurrentLevelData->LevelID(), 40002);
    EXPECT_EQ(Page(), page);
    EXPECT_FALSE(View()->gameObject()->ActiveSelf());
    SettleStart();
    EXPECT_EQ(LockCount(), 0);
}

TEST_F(SucceedTest, APageWaitEndsWhenItsPageCannotOpenOrCloses) {
    // The championship's rank page without its row: the wait ends at once, logged.
    Scripted<scripted::Competition>().systemOpened = [] { return true; };
    Scripted<scripted::Competition>().unclaimedReward = [] { return true; };
    bool receiving = false;
    Scripted<scripted::Competition>().propTaskComplete = [] { return true; };
    Scripted<scripted::Competition>().propTaskButtonShown = [] { return true; };
    Scripted<scripted::Competition>().propTaskReceivingAward = [&receiving] { return receiving; };
    Scripted<scripted::Competition>().setPropTaskReceivingAward = [&receiving](bool v) { receiving = v; };
    stubs.emplace(false);
    stubs->Remove("UIChampionshipRank");
    stubs->Add("UIPropConsumeTask");
    stubs->Add("GameReward");
    Win(40001);
    PageManager* pages = PageManager::Instance();
    for (int i = 0; i < 60 * 20 && pages->GetCurrentUIName() != "UIPropConsumeTask"; ++i) Frames(1);
    ASSERT_EQ(pages->GetCurrentUIName(), "UIPropConsumeTask");
    EXPECT_TRUE(log.Contains("no page is open that could end the wait"));

    // The prop task hands out its award through the reward page: its closing does not end the wait,
    // the reward page's does.
    receiving = true;
    pages->ClosePage(OpenPage("UIPropConsumeTask"));
    pages->OpenUI("GameReward");
    Frames(30);
    ASSERT_EQ(pages->GetCurrentUIName(), "GameReward");
    EXPECT_TRUE(View()->ShowingReward());
    pages->ClosePage(OpenPage("GameReward"));
    Frames(2);
    EXPECT_FALSE(View()->ShowingReward());
    RunSequence();
    EXPECT_EQ(LockCount(), 0);
}

TEST_F(LevelComplete, TournamentStarsFlyIntoTheEntryAndTheSkipStopsThem) {
    Scripted<scripted::Competition>().Running();
    Scripted<scripted::Competition>().joined = [] { return true; };
    int resets = 0;
    Scripted<scripted::Competition>().resetCurrentLevelScore = [&resets] { ++resets; };
    // The flights launched when the score shown is reset (the view's own, not the play page's).
    std::vector<int> scoreAt;
    auto listener = Callback<int32_t>::Make([this, &scoreAt](int32_t) {
        if (View() && View()->gameObject()->ActiveInHierarchy()) scoreAt.push_back(View()->flyIndex);
    });
    EventDispatcher::AddEventListener(EventKey::E_UpdateTourPlayingScore, listener);
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped after three stars" : "all stars");
        resets = 0;
        Win(40001);
        scoreAt.clear();
        int most = 0;
        for (int i = 0; i < 60 * 60 && Board()->isOnSucceed; ++i) {
            Step();
            most = std::max(most, View()->flyIndex);
            if (skip && most == 3 && View()->PlayCurrentSettleAni) View()->OnClickSkipButton();
        }
        EXPECT_EQ(most, skip ? 3 : 11);  // ten stars and the trail
        EXPECT_EQ(scoreAt, std::vector<int>{skip ? 0 : 4});
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(View()->flyIndex, 0);
        EXPECT_EQ(View()->FlyingObjectCount(), 0u);
        EXPECT_EQ(LockCount(), 0);
    }
    EventDispatcher::RemoveEventListener(EventKey::E_UpdateTourPlayingScore, listener);
}

TEST_F(LevelComplete, ThePaidMiniPassDoublesTheLevelsShellsOnTheirWay) {
    Scripted<scripted::Passes>().flyCollectItems = [] { return true; };
    Scripted<scripted::Passes>().paid = [] { return true; };
    int refreshed = 0;
    Scripted<scripted::Passes>().refreshEntry = [&refreshed](engine::GameObject*, bool, bool) { ++refreshed; };
    int flown = 0;
    auto counted = Callback<int32_t>::Make([&flown](int32_t n) { flown = n; });
    EventDispatcher::AddEventListener(EventKey::E_ItemTopCollectStateChange, counted);
    Win(40001, true, CellCollectType::Shell, 3);

    // The middle count as it changes: three shells gather, the count doubles in green, six fly on.
    const auto* count = UGUIUtility::FindComponent<engine::Text>(View()->gameObject(), "Panel/MiddleCollect/Count");
    ASSERT_NE(count, nullptr);
    std::vector<std::string> counts;
    bool green = false;
    for (int i = 0; i < 60 * 60 && Board()->isOnSucceed; ++i) {
        Step();
        if (!count->text().empty() && (counts.empty() || counts.back() != count->text())) counts.push_back(count->text());
        if (count->text() == "X6") green = count->color().g == 1 && count->color().r == 0;
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"X1", "X2", "X3", "X6", "X5", "X4", "X3", "X2", "X1"}));
    EXPECT_TRUE(green);
    EXPECT_EQ(flown, 3);
    EXPECT_EQ(refreshed, 1 + 1);  // the view's refresh when it opens, then the flight's
    EXPECT_FALSE(Shown(engine::Handle<engine::GameObject>(View()->gameObject()->FindChild("Panel/MiddleCollect"))));
    EXPECT_EQ(View()->FlyingObjectCount(), 0u);
    EXPECT_EQ(LockCount(), 0);
    EventDispatcher::RemoveEventListener(EventKey::E_ItemTopCollectStateChange, counted);
}

TEST_F(LevelComplete, SkippingThePortraitFlightStopsItsAcornsAndStillFreesTheView) {
    Scripted<scripted::Portrait>().flyCollectItems = [] { return true; };
    int refreshed = 0;
    Scripted<scripted::Portrait>().refreshEntry = [&refreshed](engine::GameObject*, bool) { ++refreshed; };
    int flown = 0;
    auto counted = Callback<int32_t>::Make([&flown](int32_t n) { flown = n; });
    EventDispatcher::AddEventListener(EventKey::E_ItemTopCollectStateChange, counted);
    Win(40001, true, CellCollectType::Acron, 8);
    for (int i = 0; i < 60 * 20 && flown < 2; ++i) Step();
    ASSERT_EQ(flown, 2);
    EXPECT_GT(View()->FlyingObjectCount(), 0u);
    View()->OnClickSkipButton();
    EXPECT_EQ(View()->FlyingObjectCount(), 0u);
    RunSequence();
    EXPECT_EQ(flown, 2);
    EXPECT_EQ(refreshed, 0);  // the flight does not refresh the entry once skipped
    EXPECT_TRUE(Shown(engine::Handle<engine::GameObject>(View()->gameObject()->FindChild("Panel/Top/LevelText"))));
    EXPECT_EQ(LockCount(), 0);
    EventDispatcher::RemoveEventListener(EventKey::E_ItemTopCollectStateChange, counted);
}

TEST_F(LevelComplete, ACocoonFlightThatNeverReportsHoldsTheViewTenSecondsAtMost) {
    Scripted<scripted::Butterfly>().gotCocoon = [] { return true; };
    Scripted<scripted::Butterfly>().cocoonFlightDone = [] { return false; };
    int cocoons = 0;
    auto raised = Callback<int32_t>::Make([&cocoons](int32_t) { ++cocoons; });
    EventDispatcher::AddEventListener(EventKey::E_ButterflyGetRewardCocoon, raised);
    Win(40001);
    RunSequence();
    EXPECT_EQ(cocoons, 1);
    EXPECT_TRUE(log.Contains("the cocoon flight did not end within 10 s"));
    EXPECT_EQ(LockCount(), 0);
    EventDispatcher::RemoveEventListener(EventKey::E_ButterflyGetRewardCocoon, raised);
}

TEST_F(LevelComplete, TheRegistryReplacesForgetsAndRecyclesFlyingObjects) {
    Win(40001);
    RunSequence();
    UiGameSucceed* view = View();
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    std::vector<std::string> recycled;
    view->AddFlyingObjects(a, [&recycled] { recycled.push_back("a1"); });
    view->AddFlyingObjects(a, [&recycled] { recycled.push_back("a2"); });  // replaces the first
    view->AddFlyingObjects(b, {});
    view->AddFlyingObjects(nullptr, [&recycled] { recycled.push_back("none"); });
    EXPECT_EQ(view->FlyingObjectCount(), 2u);
    view->RemoveFlyingObjects(b);  // no action: simply forgotten
    view->RemoveFlyingObjects(b);  // not registered: nothing
    EXPECT_EQ(view->FlyingObjectCount(), 1u);
    view->DestoryAllFlyingObjects();
    EXPECT_EQ(recycled, std::vector<std::string>{"a2"});
    EXPECT_EQ(view->FlyingObjectCount(), 0u);
    engine::Destroy(a);
    engine::Destroy(b);
}

}  // namespace
}  // namespace lexora::testing
