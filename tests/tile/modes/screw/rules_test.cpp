// The screw rules on small levels: the hole slots and the extra slot, which box a screw goes to and the
// per-frame slot pass, the box queue with the extra box, the failure test, the success hand-shake, and
// when boards hang and fall.
#include <gtest/gtest.h>

#include "ScrewFixture.h"

namespace lexora::screw::testing {
namespace {

std::vector<bool> OpenSlots(const GameRules& rules) {
    std::vector<bool> open;
    for (const HoleInfo& h : rules.holeSlotInfos) open.push_back(h.isEnabled);
    return open;
}

TEST(ScrewRulesTest, SlotsOneToFiveOpenThenTheExtraSlotOpensSixThenZeroThenNothing) {
    Recorder out;
    GameRules rules(&out);
    rules.Init(MakeLevel({{0, 0, 0}}, {{0, 3}}));
    EXPECT_EQ(OpenSlots(rules), (std::vector<bool>{false, true, true, true, true, true, false}));
    EXPECT_TRUE(rules.CheckCanExtraSlotUse());
    EXPECT_TRUE(rules.AddHoleSlot());
    EXPECT_EQ(OpenSlots(rules), (std::vector<bool>{false, true, true, true, true, true, true}));
    EXPECT_TRUE(rules.AddHoleSlot());
    EXPECT_EQ(OpenSlots(rules), (std::vector<bool>(7, true)));
    EXPECT_FALSE(rules.CheckCanExtraSlotUse());
    EXPECT_FALSE(rules.AddHoleSlot()) << "a third extra slot opens nothing";
    EXPECT_EQ(out.extraSlot, 2) << "only an opened slot reports its completion (and costs a prop)";
}

TEST(ScrewRulesTest, ATapGoesToTheCurrentBoxOfItsColourOrToTheLowestFreeSlot) {
    Recorder out;
    GameRules rules(&out);
    rules.Init(MakeLevel({{0, 1, 0, 0}, {1, 1}}, {{0, 3}, {1, 3}}));
    EXPECT_TRUE(rules.ElimiateScrew(0, 0));
    EXPECT_TRUE(rules.ElimiateScrew(1, 0));
    EXPECT_EQ(out.Take(), (std::vector<std::string>{"box 0 from screw 0 hole 0", "slot 1 takes screw 1"}));
    // The current box counts a screw at once, before its flight ends: two moves never overfill it.
    EXPECT_EQ(rules.boxInfos[0].curNum, 1);
    EXPECT_FALSE(rules.boxAnimationDone);
}

TEST(ScrewRulesTest, AMatchingScrewDuringASlideWaitsInASlotAndMovesOnWhenSlideAndLandingHaveEnded) {
    Recorder out;
    GameRules rules(&out);
    rules.Init(MakeLevel({{0, 0, 0}, {1, 1, 1}}, {{0, 3}, {1, 3}}));
    for (int s : {0, 1, 2}) rules.ElimiateScrew(s, 0);
    rules.SetBoxAnimationDone();
    rules.Update();  // the full box leaves: the queue slides
    ASSERT_FALSE(rules.boxEntryAnimationDone);
    out.Take();
    rules.ElimiateScrew(3, 1);  // blue, the new current box's colour, while the boxes slide
    EXPECT_EQ(out.Take(), (std::vector<std::string>{"slot 1 takes screw 3"}));
    rules.Update();
    rules.BoxEntryAnimationDone();
    rules.Update();
    EXPECT_TRUE(out.Take().empty()) << "the screw is still flying into its slot";
    rules.SetHoleSlotAnimationDone(1);
    rules.Update();
    EXPECT_EQ(out.Take(), (std::vector<std::string>{"slot 1 empties", "box 1 from slot 1 hole 0"}));
}

TEST(ScrewRulesTest, TwoWaitingScrewsWithOneHoleLeftMoveInSlotOrderAndTheSecondWaitsForTheNextBox) {
    Recorder out;
    GameRules rules(&out);
    // Box 0 red with 3 holes; two red screws wait in slots while one hole is left.
    rules.Init(MakeLevel({{0, 0, 0, 0, 0, 0}}, {{0, 3}, {0, 3}}));
    rules.boxEntryAnimationDone = false;  // a slide: both go to slots
    rules.ElimiateScrew(0, 0);
    rules.ElimiateScrew(1, 0);
    rules.SetHoleSlotAnimationDone(1);
    rules.SetHoleSlotAnimationDone(2);
    rules.boxEntryAnimationDone = true;
    rules.boxInfos[0].curNum = 2;  // one hole left
    out.Take();
    rules.Update();
    EXPECT_EQ(out.Take(), (std::vector<std::string>{"slot 1 empties", "box 0 from slot 1 hole 2 full"}));
    EXPECT_EQ(rules.holeSlotInfos[2].colorIndex, 0) << "the other screw waits";
    rules.SetBoxAnimationDone();
    rules.Update();  // the queue moves on
    EXPECT_EQ(out.Take(), (std::vector<std::string>{"refresh 1 -1"}));
    rules.BoxEntryAnimationDone();
    rules.Update();
    EXPECT_EQ(out.Take(), (std::vector<std::string>{"slot 2 empties", "box 1 from slot 2 hole 0"}));
}

TEST(ScrewRulesTest, TheExtraBoxFillsFirstAndBothBoxesLeaveTogether) {
    Recorder out;
    GameRules rules(&out);
    rules.Init(MakeLevel({{0, 0, 1, 1, 0}, {2, 2}}, {{0, 3}, {1, 2}, {2, 2}}));
    rules.OnClickToolbox();
    EXPECT_FALSE(rules.boxEntryAnimationDone) << "the boxes slide";
    rules.AddBox();
    rules.BoxEntryAnimationDone();
    EXPECT_TRUE(rules.extraBoxEnabled);
    EXPECT_EQ(out.extraBox, 1);
    out.Take();
    for (int s : {0, 1, 2, 3}) rules.ElimiateScrew(s, 0);
    EXPECT_EQ(out.Take(), (std::vector<std::string>{"box 0 from screw 0 hole 0", "box 0 from screw 1 hole 1", "box 1 extra from screw 2 hole 0",
                                                    "hang 0", "box 1 extra from screw 3 hole 1 full"}));
    rules.SetBoxAnimationDone();
    rules.Update();
    EXPECT_TRUE(out.Take().empty()) << "the full extra box stays until the current one fills";
    EXPECT_EQ(rules.curBoxIndex, 0);
    rules.ElimiateScrew(4, 0);
    rules.SetBoxAnimationDone();
    rules.Update();
    EXPECT_EQ(out.Take(), (std::vector<std::string>{"fall 0", "box 0 from screw 4 hole 2 full", "refresh 2 -1"}));
    EXPECT_EQ(rules.curBoxIndex, 2);
    EXPECT_FALSE(rules.extraBoxEnabled);
    // A second use while the extra box is in use does nothing.
}

TEST(ScrewRulesTest, TheExtraBoxOnTheLastBoxDoesNothingAndTheCurrentBoxKeepsTakingScrews) {
    Recorder out;
    GameRules rules(&out);
    rules.Init(MakeLevel({{0, 0, 0}}, {{0, 3}}));
    rules.OnClickToolbox();
    rules.AddBox();
    EXPECT_TRUE(rules.boxEntryAnimationDone) << "nothing slides without a next box, so nothing may wait for a slide";
    EXPECT_FALSE(rules.extraBoxEnabled);
    EXPECT_EQ(out.extraBox, 0) << "no completion: no prop is spent";
    EXPECT_TRUE(rules.ElimiateScrew(0, 0));
    EXPECT_EQ(out.Take().back(), "box 0 from screw 0 hole 0");
    // While the extra box is in use, a second use reports nothing either.
    GameRules two(&out);
    two.Init(MakeLevel({{0, 1}}, {{0, 1}, {1, 1}}));
    two.OnClickToolbox();
    two.AddBox();
    two.BoxEntryAnimationDone();
    two.OnClickToolbox();
    two.AddBox();
    EXPECT_EQ(out.extraBox, 1);
    EXPECT_TRUE(two.boxEntryAnimationDone);
}

TEST(ScrewRulesTest, TheFailureTable) {
    // Slots 1 to 5 by colour (-1 empty), the current box (colour, filled of 3), the next box colour
    // (-1 none), and whether the level is lost.
    struct Case {
        const char* what;
        std::vector<int> slots;
        int curColour, curFilled, nextColour;
        bool failed;
    };
    const Case cases[] = {
        {"a free slot", {1, 1, 2, 2, -1}, 0, 0, 1, false},
        {"all taken by other colours", {1, 1, 2, 2, 3}, 0, 0, 1, true},
        {"the current box's colour waits in a slot", {0, 1, 2, 2, 3}, 0, 1, 1, false},
        {"the current box is full and the next colour waits", {1, 2, 2, 3, 3}, 0, 3, 1, false},
        {"the current box is full and the next colour does not wait", {2, 2, 2, 3, 3}, 0, 3, 1, true},
        {"the last box is full", {2, 2, 2, 3, 3}, 0, 3, -1, true},
    };
    for (const Case& c : cases) {
        GameRules rules;
        std::vector<std::pair<int, int>> boxes = {{c.curColour, 3}};
        if (c.nextColour >= 0) boxes.push_back({c.nextColour, 3});
        rules.Init(MakeLevel({{0}}, boxes));
        for (int i = 0; i < 5; ++i) rules.holeSlotInfos[static_cast<size_t>(i + 1)].colorIndex = c.slots[static_cast<size_t>(i)];
        rules.boxInfos[0].curNum = c.curFilled;
        EXPECT_EQ(rules.CheckIsFailed(), c.failed) << c.what;
    }
}

TEST(ScrewRulesTest, SlotsStillReceivingCountAsTakenAndTheLossComesAtTheNextStep) {
    Recorder out;
    GameRules rules(&out);
    rules.Init(MakeLevel({{1, 1, 2, 2, 3, 3, 0}}, {{0, 1}, {1, 2}, {2, 2}, {3, 2}}));
    for (int s : {0, 1, 2, 3, 4}) ASSERT_TRUE(rules.ElimiateScrew(s, 0));
    EXPECT_FALSE(rules.ElimiateScrew(5, 0)) << "no free slot and no box of the colour takes it";
    EXPECT_EQ(out.failed, 0);
    rules.Update();  // none has landed yet: they still count as taken
    EXPECT_EQ(out.failed, 1);
    EXPECT_TRUE(rules.isFailed);
    rules.Update();
    EXPECT_EQ(out.failed, 1) << "the step stops while the level is lost";
    // A continue clears the failure; the extra slot opens and play goes on.
    rules.OnTriggerReplay();
    EXPECT_TRUE(rules.AddHoleSlot());
    EXPECT_TRUE(rules.ElimiateScrew(5, 0));
    EXPECT_EQ(rules.holeSlotInfos[6].colorIndex, 3);
}

TEST(ScrewRulesTest, TheWinningMoveIsReadyToSucceedOnceAndSucceedsOnceAfterTheBoxAnimation) {
    Recorder out;
    GameRules rules(&out);
    rules.Init(MakeLevel({{0, 0}}, {{0, 2}}));
    rules.ElimiateScrew(0, 0);
    rules.SetBoxAnimationDone();
    EXPECT_EQ(out.readyToSuccess, 0);
    rules.ElimiateScrew(1, 0);
    EXPECT_EQ(out.readyToSuccess, 1);
    EXPECT_TRUE(rules.isSuccess);
    EXPECT_EQ(out.success, 0) << "success waits for the box animation";
    rules.Update();
    rules.SetBoxAnimationDone();
    rules.SetBoxAnimationDone();
    rules.Update();
    EXPECT_EQ(out.readyToSuccess, 1);
    EXPECT_EQ(out.success, 1);
    EXPECT_EQ(out.failed, 0);
}

TEST(ScrewRulesTest, ABoardOfThreeScrewsHangsAfterTheSecondTapAndFallsAfterTheThird) {
    Recorder out;
    GameRules rules(&out);
    rules.Init(MakeLevel({{0, 0, 0}, {}, {1}}, {{0, 3}, {1, 1}}));
    EXPECT_EQ(rules.boardInfos[1].screwStartIndex, -1) << "a board without screws is never addressed";
    rules.ElimiateScrew(0, 0);
    EXPECT_EQ(out.Take(), (std::vector<std::string>{"box 0 from screw 0 hole 0"}));
    rules.ElimiateScrew(1, 0);
    EXPECT_EQ(out.Take().front(), "hang 0");
    rules.ElimiateScrew(2, 0);
    EXPECT_EQ(out.Take().front(), "fall 0");
    // A broken board's screw reaches the rules without its board: no board changes.
    rules.SetBoxAnimationDone();
    rules.Update();
    rules.BoxEntryAnimationDone();
    out.Take();
    rules.ElimiateScrew(3, -1);
    EXPECT_EQ(out.Take(), (std::vector<std::string>{"box 1 from screw 3 hole 0 full"}));
    EXPECT_EQ(rules.boardInfos[2].remain, 1);
    // The tutorial's direct removal finds the board by its range.
    GameRules direct(&out);
    direct.Init(MakeLevel({{0}, {0, 0}}, {{0, 3}}));
    direct.EliminateScrewDirectly(2);
    EXPECT_EQ(direct.boardInfos[1].remain, 1);
    EXPECT_EQ(direct.boardInfos[0].remain, 1);
}

}  // namespace
}  // namespace lexora::screw::testing
