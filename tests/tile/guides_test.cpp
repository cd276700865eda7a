// The tile activity's one-time guides: the flags (pending on a fresh install, the early ones closed past
// level 11 without a write and open again in a new week from level 1, repeat play off in triples, the
// continue check's modes, the barrier kinds), the add-level stages of the two table fixtures, the guide
// overlay's steps (order of a one-step tutorial, waiting, background, drag, circle and full-screen
// shapes, the top mask, the message offset; a guide without steps or whose target is gone finishes at
// once; the zoom lock comes back after 0.5 s also when the overlay goes first), the start page's
// tutorials and the triple rule's rules and props guides on the play page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/helpers/LocalLanguage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tile/StartPageFixture.h"
#include "tile/TileService.h"
#include "tile/guide/TileAddLevelStages.h"
#include "tile/guide/TileGuidePages.h"
#include "tile/guide/UITileGameGuide.h"

namespace lexora::testing {
namespace {

// Deletes the keys instead of writing true, because an absent key reads as pending and the first
// flags test also checks that reading creates none of them. The cast loop relies on the
// enumerators running from 0 up to Count.
void PendEveryGuide() {
    for (int g = 0; g < static_cast<int>(TileGuide::Count); ++g) UPlayerPrefs::DeleteKey(TileGuideFlags::Key(static_cast<TileGuide>(g)));
}

// Starts with three plain levels and no guide key stored, but opens no week: a test first sets the
// constants, level tables or joined ids it needs and then calls OpenWeek itself.
class GuideFlagsTest : public TileHubTest {
protected:
    GuideFlagsTest() {
        SetLevels({{1, 0, "1001"}, {2, 0, "1002"}, {3, 0, "1003"}});
        PendEveryGuide();
    }
    // Asks the hub again on each call and returns the flags by value. A Set on one returned copy
    // is seen by the next because the state lives in the stored preferences, not in the object.
    TileGuideFlags Flags() { return Hub().Guides(); }
};

TEST_F(GuideFlagsTest, AFreshInstallHasEveryFlagPendingAndTheEarlyOnesCloseAfterLevelElevenUntilANewWeek) {
    UPlayerPrefs::SetString(TileGameManager::kJoinedIds, "[1]");
    OpenWeek();
    ASSERT_EQ(Hub().PlayMode(), 0);
    for (int i = 0; i < static_cast<int>(TileGuide::Count); ++i) {
        const auto g = static_cast<TileGuide>(i);
        // The mode 0 asserted above makes RepeatPlay the exception: its key is as absent as the
        // others, yet it reads false. The message names the key, since the loop index alone would
        // not tell which guide failed.
        EXPECT_EQ(Flags().Can(g), g != TileGuide::RepeatPlay) << TileGuideFlags::Key(g);
    }
    // The two sides of the boundary: with the rules key still absent, level 11 offers the guide
    // and level 12 does not.
    Hub().SetCurLevelIndex(11);
    EXPECT_TRUE(Flags().CanGuideRules()) << "level 11 is still an early level";
    Hub().SetCurLevelIndex(12);
    for (int i = 0; i < static_cast<int>(TileGuide::Count); ++i) {
        const auto g = static_cast<TileGuide>(i);
        // At level 12 a guide stays open only if it is neither an early one nor RepeatPlay. Rules,
        // for example, is expected false here although its key is absent.
        const bool expected = !TileGuideFlags::EarlyLevels(g) && g != TileGuide::RepeatPlay;
        EXPECT_EQ(Flags().Can(g), expected) << TileGuideFlags::Key(g);
        // The level closes a guide at the moment it is read. Had the read stored false, the new
        // week below could not offer the early guides again, because a stored false outlasts the
        // week.
        EXPECT_FALSE(UPlayerPrefs::HasKey(TileGuideFlags::Key(g))) << "read, never written: " << TileGuideFlags::Key(g);
    }
    // A new week starts again from level 1: the early guides are offered again.
    UPlayerPrefs::SetString(TileGameManager::kJoinedIds, "[2]");
    OpenWeek();
    ASSERT_EQ(Hub().CurLevelIndex(), 1);
    EXPECT_TRUE(Flags().CanGuideRules());
    EXPECT_TRUE(Flags().CanGuideQuickEnterLevel());
    // A flag written false stays so across weeks.
    Flags().Set(TileGuide::Rules, false);
    UPlayerPrefs::SetString(TileGameManager::kJoinedIds, "[3]");
    OpenWeek();
    EXPECT_FALSE(Flags().CanGuideRules());
    // Props was never written, so it is still pending next to the closed Rules flag: closing one
    // guide leaves the other early ones alone.
    EXPECT_TRUE(Flags().CanGuideProps());
}

TEST_F(GuideFlagsTest, RepeatPlayIsOffInTriplesAndTheContinueCheckCountsOnlyTriplesPebblixAndJamGuides) {
    OpenWeek();
    EXPECT_FALSE(Flags().CanGuideRepeatPlay()) << "mode 0, key unset";
    // Mode 0: pending while the rules or the props guide is.
    EXPECT_TRUE(Hub().CheckGuide());
    // One change at a time in mode 0: with Rules closed the check still holds through Props, with
    // both closed it fails, with Props reopened it holds again, and at level 12 it fails although
    // Props is stored as true.
    Flags().Set(TileGuide::Rules, false);
    EXPECT_TRUE(Hub().CheckGuide());
    Flags().Set(TileGuide::Props, false);
    EXPECT_FALSE(Hub().CheckGuide());
    Flags().Set(TileGuide::Props, true);
    Hub().SetCurLevelIndex(12);
    EXPECT_FALSE(Hub().CheckGuide()) << "the props guide is an early one";
    // Back to an early level, so that the level limit plays no part in the mode checks that
    // follow.
    Hub().SetCurLevelIndex(1);

    // Modes 1, 2, 3, 4 and 7 count as pending even with every guide shown.
    for (int g = 0; g < static_cast<int>(TileGuide::Count); ++g) Flags().Set(static_cast<TileGuide>(g), false);
    FakeEngine fake;
    // The same suffix ties an engine to its level rows, "_M3" in both places for mode 3. Engines
    // and rows are set up before a week is opened in one of these modes.
    for (int mode : {3, 4, 5, 7}) TileEngines::Register(mode, fake.Make("_M" + std::to_string(mode)));
    for (int mode : {3, 4, 5, 7}) SetLevels({{1, 0, "1"}, {2, 0, "2"}}, "_M" + std::to_string(mode));
    for (int mode : {1, 2, 3, 4, 7}) {
        // Constant 21 carries the play mode, and the week is opened again after each change so
        // that the hub takes it up. The failure message prints PlayMode as well, since the mode
        // played need not equal the constant.
        SetConstant(21, std::to_string(mode));
        OpenWeek();
        EXPECT_TRUE(Hub().CheckGuide()) << "mode " << mode << " (played as " << Hub().PlayMode() << ")";
        // The counterpart of the check above: in these modes the pending guide goes together with
        // a refused continue.
        EXPECT_FALSE(Hub().CheckCanContinue()) << mode;
    }
    SetConstant(21, "2");
    OpenWeek();
    ASSERT_EQ(Hub().PlayMode(), 2);
    // The loop above stored false for every guide, so the flag has to be written true again before
    // mode 2 can show that it offers this guide.
    Flags().Set(TileGuide::RepeatPlay, true);
    EXPECT_TRUE(Flags().CanGuideRepeatPlay()) << "other modes offer the repeat-play guide";
    // Mode 5 counts the jam guides.
    SetConstant(21, "5");
    OpenWeek();
    ASSERT_EQ(Hub().PlayMode(), 5);
    // RepeatPlay is still stored as true from the mode 2 step, so this false also shows that mode
    // 5 does not count it. Reopening Jam3DProps alone then turns the check true.
    EXPECT_FALSE(Hub().CheckGuide());
    Flags().Set(TileGuide::Jam3DProps, true);
    EXPECT_TRUE(Hub().CheckGuide());
}

// A barrier's key is a common prefix followed by the kind's name, so Bomb and Freeze are closed
// separately. None has no flag of its own: it reads false, and setting it must not leave a
// "TileGameCanGuideNone" key behind.
TEST_F(GuideFlagsTest, TheBarrierGuidesKeepAFlagPerKindAndNoneReadsFalseAndWritesNothing) {
    OpenWeek();
    EXPECT_FALSE(Flags().CanGuidePebblixBarrier(BarrierType::None));
    Flags().SetGuidePebblixBarrier(BarrierType::None);
    EXPECT_FALSE(UPlayerPrefs::HasKey("TileGameCanGuideNone"));
    EXPECT_EQ(TileGuideFlags::BarrierKey(BarrierType::None), "");
    EXPECT_EQ(TileGuideFlags::BarrierKey(BarrierType::Bomb), "TileGameCanGuideBomb");
    EXPECT_EQ(TileGuideFlags::BarrierKey(BarrierType::Stone), "TileGameCanGuideStone");
    // A number without a barrier kind is expected to give the same key as None, so a cast from
    // unchecked table data does not reach another kind's flag.
    EXPECT_EQ(TileGuideFlags::BarrierKey(static_cast<BarrierType>(11)), "");
    EXPECT_TRUE(Flags().CanGuidePebblixBarrier(BarrierType::Bomb));
    // The setter takes no value: calling it closes the guide, which is why Bomb reads true before
    // this line and false after it, while Freeze stays pending.
    Flags().SetGuidePebblixBarrier(BarrierType::Bomb);
    EXPECT_FALSE(Flags().CanGuidePebblixBarrier(BarrierType::Bomb));
    EXPECT_TRUE(Flags().CanGuidePebblixBarrier(BarrierType::Freeze));
}

// --- Add-level stages --------------------------------------------------------------------------------

std::vector<AddLevelRow> Rows(const std::string& kinds) {
    // A letter's position plus one becomes the level id, and 'A' marks an add level while another
    // letter gives a normal one. "NNA" gives the ids 1, 2, 3 with the marks 0, 0, 1, so the ids
    // are positions, as CheckIdsArePositions asks.
    std::vector<AddLevelRow> rows;
    for (size_t i = 0; i < kinds.size(); ++i) rows.push_back({static_cast<int>(i) + 1, kinds[i] == 'A' ? 1 : 0});
    return rows;
}

// A stage is an unbroken run of levels of one kind, numbered from 1 in table order. The lists,
// lengths and visibility are computed from the rows and a view alone, so this test needs no hub
// and no open week.
TEST(AddLevelStagesTest, TheTwoTableFixturesGiveTheirStagesListsVisibilityAndLengths) {
    using S = TileAddLevelStages;
    // Normal 1 to 3, add 4 and 5, normal 6 and 7, add 8: interleaved.
    const auto mixed = Rows("NNNAANNA");
    const auto stages = S::InitStageLevelDic(mixed);
    const std::map<int, std::vector<int>> expected{{1, {1, 2, 3}}, {2, {4, 5}}, {3, {6, 7}}, {4, {8}}};
    EXPECT_EQ(stages, expected);
    // Both lists cover the add runs only. The single level 8 is a run of its own and therefore
    // stands in both, while the run 4 to 5 gives 4 to the first list and 5 to the second.
    EXPECT_EQ(S::StageFirst(mixed), (std::vector<int>{4, 8}));
    EXPECT_EQ(S::StageEnd(mixed), (std::vector<int>{5, 8}));
    // Three normal levels stand before the first add run, and 3 + 2 = 5 normal levels exist in
    // all.
    EXPECT_EQ(S::FirstAddLevelInitLength(mixed), 3);
    EXPECT_EQ(S::NormalLength(mixed), 5);
    // In both samples the result is the last level of the run that holds the current one: 4 lies
    // in the run 4 to 5 and gives 5, 6 lies in the run 6 to 7 and gives 7.
    EXPECT_EQ(S::CurNormalLength(mixed, 4), 5);
    EXPECT_EQ(S::CurNormalLength(mixed, 6), 7);
    AddLevelView view;
    view.modelIsOpen = true;
    // Special means that normal levels follow the first add run, which makes the two lengths
    // differ: 3 against 5 here. In the trailing table below both are 3, so the view there stays
    // without the mark.
    view.special = S::FirstAddLevelInitLength(mixed) != S::NormalLength(mixed);
    EXPECT_TRUE(view.special);
    for (int cur = 1; cur <= 8; ++cur) {
        view.curLevelIndex = cur;
        for (int i = 1; i <= 8; ++i) EXPECT_TRUE(S::IsCanShowLevel(stages, 3, view, i)) << cur << " " << i;
    }

    // Normal 1 to 3, add 4 and 5: the add run shows after its introduction only.
    const auto trailing = Rows("NNNAA");
    const auto trailingStages = S::InitStageLevelDic(trailing);
    EXPECT_EQ(S::FirstAddLevelInitLength(trailing), S::NormalLength(trailing));
    struct Case {
        int cur;
        bool introPending;
        int lastShown;
    };
    // The add run 4 to 5 appears only when both conditions hold: the current level has reached it
    // and its introduction is over. The last case shows that a finished introduction is not enough
    // at level 2, where level 3 stays the last one shown.
    for (const Case& c : {Case{2, true, 3}, Case{4, true, 3}, Case{4, false, 5}, Case{2, false, 3}}) {
        AddLevelView v;
        v.modelIsOpen = true;
        v.curLevelIndex = c.cur;
        v.introPending = c.introPending;
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(S::IsCanShowLevel(trailingStages, 3, v, i), i <= c.lastShown) << c.cur << " " << c.introPending << " " << i;
        }
    }
    // The mode not listed: every level shows.
    AddLevelView closed;
    closed.curLevelIndex = 4;
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(S::IsCanShowLevel(trailingStages, 3, closed, i));

    // A leading add run belongs to no stage and has no end; ids that are not positions are named.
    const auto leading = Rows("AANNA");
    // Numbering begins at the first normal run, so levels 3 and 4 form stage 1 and levels 1 and 2
    // appear nowhere in the map.
    EXPECT_EQ(S::InitStageLevelDic(leading), (std::map<int, std::vector<int>>{{1, {3, 4}}, {2, {5}}}));
    EXPECT_EQ(S::StageEnd(leading), (std::vector<int>{5}));
    EXPECT_EQ(S::CheckIdsArePositions(mixed), "");
    auto shifted = mixed;
    // The third row keeps its place but takes the id 30, so its id and its position no longer
    // agree.
    shifted[2].id = 30;
    EXPECT_NE(S::CheckIdsArePositions(shifted).find("level 3"), std::string::npos);
}

// The same shape as the interleaved table above, this time through the configuration: rows, add
// marks and constant 33 are all in place before OpenWeek, because the hub's stages are checked
// right after it.
TEST_F(GuideFlagsTest, TheHubReadsItsStagesFromTheWeeksTableWhenConstant33ListsTheMode) {
    SetLevels({{1, 0, "1"}, {2, 0, "1"}, {3, 0, "1"}, {4, 0, "1"}, {5, 0, "1"}, {6, 0, "1"}, {7, 0, "1"}, {8, 0, "1"}});
    ChangeConfig("UPDATE Tile_LevelConfig SET isAddLevel = 1 WHERE Id IN (4, 5, 8)");
    SetConstant(33, "0");
    OpenWeek();
    ASSERT_TRUE(Hub().IsHaveAddLevel());
    EXPECT_EQ(Hub().levelStageDic().size(), 4u);
    // Both lookups answer with the level itself when it is the first or last of an add run, and
    // with 0 otherwise. Level 5 ends the run 4 to 5, so it gives 0 as a first and 5 as an end.
    EXPECT_EQ(Hub().IsAddLevelStageFirst(4), 4);
    EXPECT_EQ(Hub().IsAddLevelStageFirst(5), 0);
    EXPECT_EQ(Hub().IsAddLevelStageEnd(5), 5);
    EXPECT_TRUE(Hub().IsAddLevelSpecial());
    EXPECT_TRUE(Hub().CanGuideAddLevel());
    EXPECT_FALSE(Hub().CanGuideAddLevelInit()) << "special add levels have no introduction";
    // Level 8 is the first of an add run that is not the first add level: its stage animation may play.
    Hub().SetCurLevelIndex(8);
    EXPECT_TRUE(Hub().CanAddLevelInitStageFirst());
    Hub().SetCurLevelIndex(6);
    EXPECT_TRUE(Hub().CanAddLevelInitStageEnd()) << "level 5 ended an add run";
    // Stored as false beforehand and read later with the default false, so a true can only have
    // been written by LevelFinish. Level 7 is both current and playing, and it ends no add run;
    // those end at 5 and 8.
    UPlayerPrefs::SetBool(TileGameManager::kAddLevelInitStageEnd, false);
    Hub().SetCurLevelIndex(7);
    Hub().SetPlayingLevelIndex(7);
    Hub().LevelFinish();
    EXPECT_TRUE(UPlayerPrefs::GetBool(TileGameManager::kAddLevelInitStageEnd, false)) << "a win away from a run's end resets it";
    // Without constant 33 the week has no add level and every level shows.
    SetConstant(33, "");
    OpenWeek();
    EXPECT_FALSE(Hub().IsHaveAddLevel());
    // The three marked rows drop out of the count when the mode is not listed: 8 - 3 = 5.
    EXPECT_EQ(Hub().EndLevelIndex(), 5);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(Hub().IsCanShowLevel(i));
        EXPECT_TRUE(Hub().IsCanShowAddLevel(i));
    }
}

// --- The overlay ------------------------------------------------------------------------------------

class GuideOverlayTest : public StartPageTest {
protected:
    // The host fills its parent, and targets are anchored to its centre, so the position given to
    // Target is an offset from the middle of the screen area.
    GuideOverlayTest() {
        host = engine::CreateUINode("Host", root);
        engine::RectTransform::Of(host)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    }
    // The image is what a guide step takes its opening from, and the default size of 120 by 80 is
    // the mask size that the one-step test expects.
    engine::GameObject* Target(const std::string& name, engine::Vec2 at, engine::Vec2 size = {120, 80}) {
        engine::GameObject* go = engine::CreateUINode(name, host);
        engine::RectTransform::Of(go)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
        go->AddComponent<engine::Image>();
        return go;
    }
    // A missing template is recorded as a failure with its name, but the helper cannot stop the
    // test: gtest's ASSERT macros need a function returning void. The null pointer then goes back
    // to the caller.
    UITileGameGuide* Guide(const char* name = "UITileGameGuideStartGame") {
        UITileGameGuide* guide = UITileGameGuide::Create(name, host);
        EXPECT_NE(guide, nullptr) << name;
        return guide;
    }
    static void TapMask(UITileGameGuide* g) { g->mask->GetComponent<engine::Button>()->Press(); }
    static void TapBackground(UITileGameGuide* g) { g->background->GetComponent<engine::Button>()->Press(); }
    static engine::Vec2 MaskSize(UITileGameGuide* g) { return engine::RectTransform::Of(g->mask.Get())->SizeDelta(); }
    // Reads the parent of the message text, because a step's yOffset moves the whole box and not
    // the text inside it.
    static engine::Vec2 MessageBox(UITileGameGuide* g) {
        return engine::RectTransform::Of(g->messageText->gameObject()->Parent())->AnchoredPosition();
    }
    engine::GameObject* host = nullptr;
};

TEST_F(GuideOverlayTest, AOneStepTutorialRunsTheStepActionThenTheFinishActionThenGoes) {
    std::vector<std::string> order;
    UITileGameGuide* guide = Guide();
    // A handle instead of a plain pointer, so that the test can still ask about the overlay after
    // it has been destroyed.
    engine::Handle<engine::GameObject> overlay(guide->gameObject());
    engine::GameObject* target = Target("Button", {100, -200});
    // The seven flags are positional. As the tests here use them, the first shows the arrow, the
    // second lets a background tap advance, the sixth keeps the step until its owner moves on and
    // the seventh asks for the top mask.
    guide->AddGuideStep(TileGameGuideStepData("Tap it", target->GetComponent<engine::Image>(), [&] { order.push_back("step"); }, true,
                                              false, false, false, false, false, false));
    // The text recorded depends on whether the overlay still exists, so the expected "finish" also
    // proves that the action runs before the destruction.
    guide->StartGuide([&] {
        order.push_back(overlay.Get() ? "finish" : "finish after destruction");
    });
    EXPECT_EQ(guide->messageText->text(), "Tap it");
    EXPECT_TRUE(guide->arrowImage->ActiveSelf());
    EXPECT_EQ(MaskSize(guide), engine::Vec2(120, 80)) << "the image's rectangle";
    EXPECT_FLOAT_EQ(guide->mask->Position().x, target->Position().x);
    EXPECT_FLOAT_EQ(guide->mask->Position().y, target->Position().y);
    TapMask(guide);
    EXPECT_EQ(order, (std::vector<std::string>{"step", "finish"}));
    // The overlay is gone only once a frame has run, so the handle is checked after it.
    Frames(1);
    EXPECT_EQ(overlay.Get(), nullptr) << "destroyed after its finish action";
    EXPECT_EQ(Locks(), 0);
}

TEST_F(GuideOverlayTest, AGuideWithoutStepsOrWhoseTargetsAreGoneFinishesAtOnceSoItsOwnerGoesOn) {
    int guiding = 0;
    // Counts the way an owner does: up before the start, down in the finish action. The order
    // matters because a guide without steps finishes inside StartGuide; the count goes 0, 1, 0 and
    // never drops to -1.
    auto start = [&](UITileGameGuide* g) {
        ++guiding;
        g->StartGuide([&] { --guiding; });
    };
    UITileGameGuide* empty = Guide();
    engine::Handle<engine::GameObject> emptyObject(empty->gameObject());
    start(empty);
    EXPECT_EQ(guiding, 0) << "no steps: finished at once";
    // The target destroyed before the guide starts: its step is skipped, the next one shows.
    UITileGameGuide* guide = Guide();
    engine::GameObject* gone = Target("Gone", {0, 0});
    engine::GameObject* kept = Target("Kept", {0, 300});
    bool goneTapped = false;
    guide->AddGuideStep(TileGameGuideStepData("gone", gone->GetComponent<engine::Image>(), [&] { goneTapped = true; }, true, false,
                                              false, false, false, false, false));
    guide->AddGuideStep(TileGameGuideStepData("kept", kept->GetComponent<engine::Image>(), {}, true, false, false, false, false,
                                              false, false));
    // The target goes after its step was added, and the frame completes the destruction, so
    // StartGuide meets a step whose target existed once.
    engine::Destroy(gone);
    Frames(1);
    start(guide);
    // A skipped step keeps its index, so the second step is still number 1. Its action is skipped
    // too, as goneTapped shows at the end.
    EXPECT_EQ(guide->CurStep(), 1);
    EXPECT_EQ(guide->messageText->text(), "kept");
    EXPECT_EQ(guiding, 1);
    TapMask(guide);
    EXPECT_EQ(guiding, 0);
    EXPECT_FALSE(goneTapped);
    // Only steps without targets: finished at once.
    UITileGameGuide* lost = Guide();
    // The cast gives the null a type and so picks the constructor that takes an image.
    lost->AddGuideStep(TileGameGuideStepData("none", static_cast<engine::Image*>(nullptr), {}, true, false, false, false, false,
                                             false, false));
    start(lost);
    EXPECT_EQ(guiding, 0);
    Frames(1);
    EXPECT_EQ(emptyObject.Get(), nullptr);
    EXPECT_EQ(Locks(), 0);
}

// Three steps on one target: 0 waits, 1 also accepts the background, 2 waits as the last one. A
// tap on a waiting step runs its action, so taps rises to 1 while the step stays at 0 until
// StartGuideByStep moves it.
TEST_F(GuideOverlayTest, AWaitingStepStaysUntilItsOwnerMovesOnAndTheBackgroundCountsWhenAsked) {
    UITileGameGuide* guide = Guide();
    engine::GameObject* a = Target("A", {0, 0});
    int taps = 0;
    TileGameGuideStepData wait("wait", a->GetComponent<engine::Image>(), [&] { ++taps; }, true, false, false, false, false, true, false);
    guide->AddGuideStep(wait);
    TileGameGuideStepData back("back", a->GetComponent<engine::Image>(), [&] { ++taps; }, false, true, false, false, false, false,
                               false);
    // A negative offset lowers the box by 100 for this step only; the next step is expected to put
    // it back where it started.
    back.yOffset = -100;
    guide->AddGuideStep(back);
    guide->AddGuideStep(TileGameGuideStepData("last wait", a->GetComponent<engine::Image>(), [&] { ++taps; }, true, false, false,
                                              false, false, true, false));
    bool finished = false;
    const engine::Vec2 home = MessageBox(guide);
    guide->StartGuide([&] { finished = true; });
    TapBackground(guide);
    EXPECT_EQ(taps, 0) << "the background does not count on this step";
    TapMask(guide);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(guide->CurStep(), 0) << "a waiting step stays";
    guide->StartGuideByStep(1);
    EXPECT_EQ(guide->messageText->text(), "back");
    EXPECT_FALSE(guide->arrowImage->ActiveSelf());
    EXPECT_EQ(MessageBox(guide), home + engine::Vec2(0, -100));
    TapBackground(guide);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(guide->CurStep(), 2);
    EXPECT_EQ(MessageBox(guide), home) << "the offset is the step's own";
    // A waiting last step still finishes on its tap.
    TapMask(guide);
    EXPECT_EQ(taps, 3);
    EXPECT_TRUE(finished);
    // Asking past the last step shows nothing new.
    guide->StartGuideByStep(7);
}

// Four steps by index: 0 is a circle, 1 the full screen, 2 a drag and 3 wants a top mask. The
// value 200 becomes both sides of the circle's mask, and the full-screen step takes the UI size
// and drops the sprite.
TEST_F(GuideOverlayTest, CircleFullScreenDragAndTopMaskStepsShapeTheOpening) {
    UITileGameGuide* guide = Guide("UITileGameGuideRules");
    ASSERT_EQ(guide->topMask.Get(), nullptr) << "the rules template has no top mask";
    engine::GameObject* a = Target("A", {50, 50});
    guide->AddCircleGuideStep("circle", a, 200, {}, false, false, false, 0, false);
    guide->AddFullScreenGuideStep("full", {}, 0);
    guide->AddGuideStep(TileGameGuideStepData("drag", a, nullptr, {80, 80}, {}, true, false, false, true, true));
    guide->AddGuideStep(TileGameGuideStepData("top", a->GetComponent<engine::Image>(), {}, true, true, false, false, false, false,
                                              true));
    guide->StartGuide();
    EXPECT_EQ(MaskSize(guide), engine::Vec2(200, 200));
    EXPECT_EQ(guide->mask->GetComponent<engine::Image>()->sprite(), guide->circleMash->sprite());
    TapMask(guide);
    EXPECT_EQ(MaskSize(guide), engine::Vec2(PageManager::Instance()->GetUIWidth(), PageManager::Instance()->GetUIHeight()));
    EXPECT_FALSE(guide->arrowImage->ActiveSelf());
    EXPECT_EQ(guide->mask->GetComponent<engine::Image>()->sprite(), nullptr);
    TapMask(guide);
    EXPECT_FALSE(guide->background->ActiveSelf()) << "a drag step lets touches through";
    EXPECT_FALSE(guide->mask->GetComponent<engine::Image>()->RaycastTarget());
    // Moved on by index instead of by a tap: the drag step has its background off and its mask
    // takes no touches.
    guide->StartGuideByStep(3);
    EXPECT_FALSE(guide->mask->ActiveSelf()) << "no top mask on this template: no highlight";
    EXPECT_TRUE(guide->background->ActiveSelf());
    bool done = false;
    // The first start was given no finish action, so the guide is started again with one before
    // jumping to the last step.
    guide->StartGuide([&] { done = true; });
    guide->StartGuideByStep(3);
    TapBackground(guide);
    EXPECT_TRUE(done) << "the background still advances";
}

TEST_F(GuideOverlayTest, TheZoomLockComesBackAfterHalfASecondAlsoWhenTheOverlayGoesFirst) {
    UITileGameGuide* guide = Guide();
    engine::GameObject* a = Target("A", {0, 0});
    // The second flag after the action asks for the zoom, which starts at ten times the size, ends
    // at 1 and holds one input lock for its duration.
    guide->AddCircleGuideStep("zoom", a, 200, {}, false, true, false, 0, false);
    guide->StartGuide();
    EXPECT_EQ(Locks(), 1);
    EXPECT_FLOAT_EQ(guide->mask->LocalScale().x, 10);
    engine::Destroy(guide->gameObject());
    // 0.3 s lies inside the zoom of 0.5 s and 0.3 + 0.4 = 0.7 s lies past it. The lock must be
    // released on time although its overlay is gone; otherwise the input would stay blocked.
    Seconds(0.3);
    EXPECT_EQ(Locks(), 1) << "held for the whole zoom";
    Seconds(0.4);
    EXPECT_EQ(Locks(), 0);
    // Tapped through after the zoom: nothing left held.
    UITileGameGuide* second = Guide();
    second->AddCircleGuideStep("zoom", a, 200, {}, false, true, false, 0, false);
    second->StartGuide();
    Seconds(0.7);
    EXPECT_FLOAT_EQ(second->mask->LocalScale().x, 1);
    TapMask(second);
    EXPECT_EQ(Locks(), 0);
}

// --- The start page's tutorials --------------------------------------------------------------------

class StartGuidesTest : public StartPageTest {
protected:
    static void TapMask(UITileGameGuide* g) { g->mask->GetComponent<engine::Button>()->Press(); }
    // Looks the overlay up by its template name below the page and gives null when there is none,
    // which the tests read as "no guide shown".
    UITileGameGuide* Overlay(UITileGameStart* page, const char* name) {
        engine::GameObject* go = page->gameObject()->FindChild(name);
        return go ? go->GetComponent<UITileGameGuide>() : nullptr;
    }
};

TEST_F(StartGuidesTest, TheActivityOpenGuideLeadsIntoTheLevelAndIsClearedOnlyOnceTappedThrough) {
    Week(20);
    UPlayerPrefs::DeleteKey(TileGuideFlags::Key(TileGuide::ActivityOpen));
    UITileGameStart* page = Open(OpenReason::Guide);
    Seconds(0.1);
    UITileGameGuide* guide = Overlay(page, "UITileGameGuideStartGame");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(page->isGuiding, 1);
    EXPECT_EQ(guide->messageText->text(), LocalLanguage::Instance()->Item(95027));
    EXPECT_TRUE(Hub().Guides().CanGuideActivityOpen()) << "still pending while shown";
    Seconds(1);
    EXPECT_EQ(Opened("UITileGameMain"), 0) << "no gift opener nor level meanwhile";
    TapMask(guide);
    // No frame runs between the tap and these checks: entering the level, closing the flag,
    // lowering the counter and leaving no lock all happen within the tap.
    EXPECT_EQ(Opened("UITileGameMain"), 1);
    EXPECT_FALSE(Hub().Guides().CanGuideActivityOpen());
    EXPECT_EQ(page->isGuiding, 0);
    EXPECT_EQ(Locks(), 0);
}

TEST_F(StartGuidesTest, QuickEnterAfterANormalOpeningPastLevelOneAndNoneAtLevelOne) {
    Week(20);
    UPlayerPrefs::DeleteKey(TileGuideFlags::Key(TileGuide::QuickEnterLevel));
    UITileGameStart* page = Open(OpenReason::Normal);
    Seconds(0.1);
    EXPECT_EQ(Overlay(page, "UITileGameGuideStartGame"), nullptr) << "level 1: not yet";
    EXPECT_EQ(page->isGuiding, 0);
    manager->BackToHomeUI();
    Progress(3, 3);
    // A static member, so its value outlives the page that was just closed; it is set to the level
    // given to Progress before the page opens again.
    UITileGameStart::showingLevelId = 3;
    page = Open(OpenReason::Normal);
    Seconds(0.1);
    UITileGameGuide* guide = Overlay(page, "UITileGameGuideStartGame");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->messageText->text(), LocalLanguage::Instance()->Item(95038));
    Seconds(1);
    EXPECT_EQ(Locks(), 0) << "before the tap";
    TapMask(guide);
    EXPECT_FALSE(Hub().Guides().CanGuideQuickEnterLevel());
    EXPECT_EQ(page->isGuiding, 0);
    EXPECT_EQ(Locks(), 0);
}

TEST_F(StartGuidesTest, ABroughtBackPageWithItsGuideStillUpOffersNoSecondOne) {
    Week(20);
    UPlayerPrefs::DeleteKey(TileGuideFlags::Key(TileGuide::ActivityOpen));
    UITileGameStart* page = Open(OpenReason::Normal);
    Seconds(0.1);
    ASSERT_EQ(page->isGuiding, 1);
    page->tryShowGuide();
    int overlays = 0;
    // Counts the page's children by component, because a lookup by name would return one overlay
    // even if two were there.
    for (size_t i = 0; i < page->gameObject()->ChildCount(); ++i) {
        overlays += page->gameObject()->GetChild(i)->GetComponent<UITileGameGuide>() ? 1 : 0;
    }
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(page->isGuiding, 1);
}

TEST_F(StartGuidesTest, TheEntranceGuidePageOpensTheStartPageWithReasonGuide) {
    Week(20);
    // Two guides in a row need two pending flags: the first for the entrance page, the second for
    // the map that its tap opens.
    UPlayerPrefs::DeleteKey(TileGuideFlags::Key(TileGuide::ClickEntrance));
    UPlayerPrefs::DeleteKey(TileGuideFlags::Key(TileGuide::ActivityOpen));
    TileService service;
    EXPECT_TRUE(service.CanGuideClickEntrance());
    engine::GameObject* entrance = engine::CreateUINode("Tile", root);
    // Placed away from the centre, so that equal positions show the mask was really moved onto the
    // entrance.
    engine::RectTransform::Of(entrance)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {250, -300}, {160, 160});
    auto* guidePage = dynamic_cast<UITileGameGuideActivityOpen*>(
        manager->OpenUI(UITileGameGuideActivityOpen::kPageName, service.GuideActivityOpenParams(entrance)));
    ASSERT_NE(guidePage, nullptr);
    EXPECT_FLOAT_EQ(guidePage->maskPosition->Position().x, entrance->Position().x);
    EXPECT_FLOAT_EQ(guidePage->maskPosition->Position().y, entrance->Position().y);
    EXPECT_TRUE(service.CanGuideClickEntrance()) << "cleared when tapped, not when shown";
    guidePage->maskImage->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(service.CanGuideClickEntrance());
    Frames(30);
    EXPECT_FALSE(manager->CheckPageIsOpen(UITileGameGuideActivityOpen::kPageName)) << "the map closes it";
    auto* page = dynamic_cast<UITileGameStart*>(manager->GetCurrentFullPage());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->startParams, nullptr);
    EXPECT_EQ(page->startParams->reason, OpenReason::Guide);
    Seconds(0.1);
    EXPECT_NE(Overlay(page, "UITileGameGuideStartGame"), nullptr) << "the activity-open guide";
}

TEST_F(StartGuidesTest, AfterWinningTheFirstCheckpointTheGiftGuidePointsAtItsNodeAndOpensTheGift) {
    Week(20);
    UPlayerPrefs::DeleteKey(TileGuideFlags::Key(TileGuide::CheckPointGift));
    // Level 6 is current while level 5 is both the checkpoint and the level just played, which
    // together with the reason LevelPass describes a return from winning the checkpoint.
    Progress(6, 6);
    Hub().SetCurCheckLevelIndex(5);
    Hub().SetPlayingLevelIndex(5);
    UITileGameStart::showingLevelId = 6;
    UITileGameStart* page = Open(OpenReason::LevelPass);
    Seconds(0.1);
    UITileGameGuide* guide = Overlay(page, "UITileGameGuideCheckPoint");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->messageText->text(), LocalLanguage::Instance()->Item(95039));
    auto* node = dynamic_cast<UIMapItemCheck*>(page->getMapItemByLevelIndex(5));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(guide->Step(0)->MaskPositionTransform.Get(), node->MaskImage.Get());
    TapMask(guide);
    Seconds(2);
    EXPECT_EQ(Hub().OpenedGifts(), std::vector<int>{5}) << "the gift opened";
    EXPECT_FALSE(Hub().Guides().CanGuideCheckPointGift());
    EXPECT_EQ(page->isGuiding, 0);
    EXPECT_EQ(Locks(), 0);
}

TEST_F(StartGuidesTest, AfterAWinTheRepeatPlayGuideScrollsToTheFirstNodeWithOneOrTwoStarsAndPointsAtIt) {
    // A mahjong week (the triples have no repeat-play guide) whose level 3 was won with two stars. No
    // mode records stars yet, so they are written here.
    SetConstant(21, "2");
    std::vector<Row> rows;
    for (int i = 1; i <= 20; ++i) rows.push_back({i, i % 5 == 0 ? 1 : 0, "1001"});
    SetLevels(rows, "_Majiang");
    ChangeConfig("DELETE FROM TowerTopConfig");
    OpenWeek();
    Hub().JoinActivity();
    // Stars by level id. Levels 1 and 2 have all three, so level 3 with two stars is the first
    // node the guide may choose.
    UPlayerPrefs::SetString(TileGameManager::kLevelRewards, R"({"1":3,"2":3,"3":2})");
    UPlayerPrefs::DeleteKey(TileGuideFlags::Key(TileGuide::RepeatPlay));
    Progress(4, 4);
    Hub().SetPlayingLevelIndex(3);
    UITileGameStart::showingLevelId = 4;
    UITileGameStart* page = Open(OpenReason::LevelPass);
    Seconds(0.1);
    // 0.1 s after opening, the scroll is still running: the guide already counts and the input is
    // locked, but no overlay exists. 0.4 s later the overlay is up and the lock has been given
    // back.
    EXPECT_EQ(page->isGuiding, 1) << "counted from the scroll on";
    EXPECT_GT(Locks(), 0) << "the scroll holds the input";
    EXPECT_EQ(Overlay(page, "UITileGameGuideRepeatPlay"), nullptr) << "shown once the scroll ends";
    Seconds(0.4);
    UITileGameGuide* guide = Overlay(page, "UITileGameGuideRepeatPlay");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->messageText->text(), LocalLanguage::Instance()->Item(95064));
    EXPECT_EQ(guide->Step(0)->MaskPositionTransform.Get(), page->getMapItemByLevelIndex(3)->MaskImage.Get());
    EXPECT_EQ(Locks(), 0);
    EXPECT_TRUE(Hub().Guides().CanGuideRepeatPlay()) << "pending until tapped";
    TapMask(guide);
    Frames(2);
    EXPECT_FALSE(Hub().Guides().CanGuideRepeatPlay());
    EXPECT_EQ(page->isGuiding, 0);
    EXPECT_EQ(Locks(), 0);
}

TEST_F(StartGuidesTest, TheGiftClearPageLeadsToTheMapWhileTheWeekIsOpenOnly) {
    Week(20);
    auto* clear = dynamic_cast<UITileGameGuideGiftClear*>(manager->OpenUI(UITileGameGuideGiftClear::kPageName));
    ASSERT_NE(clear, nullptr);
    clear->ClaimButton->Press();
    auto* page = dynamic_cast<UITileGameStart*>(manager->GetCurrentFullPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->startParams->reason, OpenReason::Normal);
    // Closes the map opened by the first tap and gives it frames to go, so that the last check
    // cannot find that earlier page.
    manager->BackToHomeUI();
    Frames(30);
    clear = dynamic_cast<UITileGameGuideGiftClear*>(manager->OpenUI(UITileGameGuideGiftClear::kPageName));
    ASSERT_NE(clear, nullptr);
    // The clock moves after the page was opened, so the second tap shows that the week is checked
    // when the button is pressed.
    SetServerTime(Monday(6, 4));  // Friday 06:00: the week has ended
    ASSERT_FALSE(Hub().IsDuringOpenTime());
    clear->ClaimButton->Press();
    Frames(5);
    EXPECT_FALSE(manager->CheckPageIsOpen(UITileGameStart::kPageName)) << "after the end the tap does nothing more";
}

}  // namespace
}  // namespace lexora::testing
