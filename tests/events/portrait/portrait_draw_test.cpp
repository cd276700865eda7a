// The chip draw on the packaged case 7 (twelve portraits of 3 chips, rarities 1 to 4, the special
// 100713): stage by chip rate, repeats, the cool-down and pity pattern, the special box, seeded boxes to
// the complete case, and boxes outside the window.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "engine/Random.h"
#include "events/portrait/PortraitFixture.h"

namespace lexora::testing {
namespace {

class PortraitDrawTest : public PortraitTest {
protected:
    PortraitDrawTest() {
        Open(Row(1));
        engine::Random::InitState(20260112);
    }
    // The stage rows replaced, then the tables read again.
    void Stages(const std::string& values) {
        ChangeConfig("DELETE FROM PortraitRateConfig; INSERT INTO PortraitRateConfig VALUES " + values + ";");
        Manager().InitData();
    }
};

TEST_F(PortraitDrawTest, TheStageIsTheFirstRowWhoseRangeHoldsTheChipRate) {
    Stages("(1,1,0,20,40,30,20,10,0,0,0,0,0,0,0,0,20,3,1,0),(2,2,20,50,40,30,20,10,0,0,0,0,0,0,0,0,40,4,2,0),"
           "(3,3,50,100,40,30,20,10,0,0,0,0,0,0,0,0,60,5,2,0)");
    SetChips({3, 3, 3, 3, 3, 3});  // 18 chips: rate 0.5
    EXPECT_EQ(Manager().GetStage(Manager().GetValidChipRate()), 1);
    SetChips({3, 3, 3, 3, 3, 3, 1});  // 19 chips
    EXPECT_EQ(Manager().GetStage(Manager().GetValidChipRate()), 2);
    EXPECT_EQ(Manager().GetStage(0), 0);
    // A rate above every row serves from the last row (logged), never from none.
    EXPECT_EQ(Manager().GetStage(1.5f), 2);
}

TEST_F(PortraitDrawTest, AfterANewChipTwoCoolDownBoxesThenFourCountedOnesForceTheSecondChip) {
    // Every roll repeats while a complete portrait is left; cool-down 2, pity 3.
    Stages("(1,1,0,1000,40,30,20,10,0,0,0,0,0,0,0,0,101,3,2,0)");
    SetChips({3, 3, 3});  // three complete portraits of class 1
    Record().AcornCount = 100;
    std::vector<std::pair<int, int>> counters;
    std::vector<bool> secondNew;
    for (int box = 0; box < 6; ++box) {
        std::set<int> before;
        for (const auto& e : Manager().GetItemDatasByCaseID(kCase, true)) {
            if (e.IsComplete()) before.insert(e.PortraitID);
        }
        ASSERT_TRUE(Manager().GetChipNormal());
        const std::vector<int> drawn = Manager().ResultChips();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_TRUE(before.count(drawn[0])) << "box " << box << ": the first chip repeats";
        secondNew.push_back(!before.count(drawn[1]));
        counters.emplace_back(Manager().cdCounter, Manager().safety);
    }
    EXPECT_EQ(counters, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {0, 0}}));
    EXPECT_EQ(secondNew, (std::vector<bool>{false, false, false, false, false, true})) << "the fourth counted box forces a new chip";
    EXPECT_EQ(Record().ExcessChip, 11) << "every repeat became an excess chip";
    EXPECT_TRUE(Record().ShowExcessChip);
    EXPECT_EQ(Record().Safety, 0);
    EXPECT_EQ(Record().CdCounter, 0);
    EXPECT_EQ(Record().AcornCount, 40);
}

TEST_F(PortraitDrawTest, LeftoverPityWithoutALimitForcesTheNextBoxWithoutANewChip) {
    Stages("(1,1,0,1000,40,30,20,10,0,0,0,0,0,0,0,0,101,0,0,0)");
    SetChips({3, 3, 3});
    Manager().safety = 2;
    Record().AcornCount = 10;
    ASSERT_TRUE(Manager().GetChipNormal());
    const std::vector<int> drawn = Manager().ResultChips();
    EXPECT_GT(drawn[1], 100703) << "the second chip is drawn by class, away from the complete class";
    EXPECT_EQ(Manager().safety, 0);
}

TEST_F(PortraitDrawTest, WithEveryClassExcludedTheClassDrawStillReachesAnIncompletePortrait) {
    // Class 1 complete, and one complete portrait in each of classes 2 to 4: every weight is 0. Pity
    // forces the second chip at once (limit 0 and a leftover count), which must land on a new chip
    // rather than repeat class 1 for ever.
    Stages("(1,1,0,1000,40,30,20,10,0,0,0,0,0,0,0,0,101,0,0,0)");
    SetChips({3, 3, 3, 3, 3, 0, 0, 3, 0, 0, 3, 0});
    for (int box = 0; box < 5; ++box) {
        Manager().safety = 1;
        Record().AcornCount = 10;
        const int excess = Record().ExcessChip;
        ASSERT_TRUE(Manager().GetChipNormal());
        EXPECT_EQ(Record().ExcessChip, excess + 1) << "box " << box << ": only the first chip repeats";
        EXPECT_GT(Manager().ResultChips()[1], 100705) << "a portrait of an incomplete class";
    }
}

TEST_F(PortraitDrawTest, TheSpecialBoxNeverRaisesTheCountersButANewChipResetsThem) {
    Stages("(1,1,0,1000,40,30,20,10,0,0,0,0,0,0,0,0,101,3,2,0)");
    SetChips({3, 3, 3});
    Record().ExcessChip = 20;
    Manager().cdCounter = 1;
    Manager().safety = 0;
    ASSERT_TRUE(Manager().GetChipSpecial());
    EXPECT_EQ(Manager().cdCounter, 1) << "a repeat in the cool-down raises nothing";
    EXPECT_EQ(Record().ExcessChip, 11) << "10 spent, the repeat adds one";
    Stages("(1,1,0,1000,40,30,20,10,0,0,0,0,0,0,0,0,0,3,0,0)");
    ASSERT_TRUE(Manager().GetChipSpecial());
    EXPECT_EQ(Manager().cdCounter, 0) << "a new chip resets";
    ASSERT_EQ(rows->pieces.size(), 2u);
    EXPECT_EQ(rows->pieces[0].substr(0, 2), "2 ") << "pick type 2";
}

TEST_F(PortraitDrawTest, SeededBoxesCompleteTheCaseUnlockTheSpecialAndNeverRepeatWithinABox) {
    Record().AcornCount = 100000;
    int boxes = 0;
    while (!Manager().IsCurCaseComplete && boxes < 500) {
        const int chipsBefore = ChipTotal();
        ASSERT_TRUE(Manager().GetChipNormal());
        ++boxes;
        const std::vector<int> drawn = Manager().ResultChips();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_NE(drawn[0], drawn[1]) << "box " << boxes;
        for (int id : drawn) EXPECT_TRUE(id >= 100701 && id <= 100712) << id;
        EXPECT_EQ(ChipTotal(), chipsBefore + 2) << "each chip lands on a portrait or becomes an excess chip";
    }
    ASSERT_TRUE(Manager().IsCurCaseComplete) << boxes << " boxes";
    EXPECT_TRUE(Manager().GetItemDataByAvatarID(100713)->IsComplete()) << "the special portrait unlocked";
    EXPECT_EQ(board->cleared, 1) << "the board's acorns cleared once";
    EXPECT_FALSE(Manager().IsShowInGamePlay());
    EXPECT_FALSE(BasicOutputManager::Instance()->IsOpened());
    EXPECT_EQ(Manager().GetComplete(), 12);
    EXPECT_EQ(Manager().GetLastNewlyPortraits().size(), 12u);
    // Repeat rows carry the excess count they produce.
    int repeats = 0;
    for (const std::string& row : rows->pieces) {
        std::istringstream fields(row);
        int pick = 0, id = 0, newPiece = -1;
        fields >> pick >> id >> newPiece;
        repeats += newPiece == 0 ? 1 : 0;
    }
    EXPECT_EQ(repeats, Record().ExcessChip);
}

TEST_F(PortraitDrawTest, ABoxOutsideTheWindowDrawsNothing) {
    Record().AcornCount = 30;
    Record().ExcessChip = 10;
    Open(Row(1), ActiveType::Settle);
    EXPECT_TRUE(Manager().GetChipNormal()) << "a settling window still pays its boxes";
    Manager().OnCloseActivity(1);
    EXPECT_FALSE(Manager().GetChipNormal());
    EXPECT_FALSE(Manager().GetChipSpecial());
    EXPECT_EQ(Record().AcornCount, 20);
    EXPECT_EQ(ChipTotal(), 12) << "two chips from the one box that was paid, plus the 10 excess chips";
}

}  // namespace
}  // namespace lexora::testing
