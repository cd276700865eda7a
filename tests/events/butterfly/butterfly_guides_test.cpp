// The butterfly tutorials' flags: the combo guides' buttons (their delays and the flags each writes),
// the level-start reset that puts the entry flags back until a combo guide was pressed, and the record
// that keeps the stored scene and season ids current.
#include <gtest/gtest.h>

#include "ButterflyFixture.h"
#include "data/archive/DataManager.h"
#include "events/butterfly/ButterFlyManager.h"
#include "events/butterfly/UIButterScene.h"

namespace lexora::testing {
namespace {

// Drives the tutorial flags through ButterFlyManager, the one instance that the guides, the level
// start and these tests all read and write. WriteFlags stands for a pressed guide button, and
// TakeLevelStartSnapshot for the start of a level. Constructing a ButterflyupgradeMax is itself
// the act that stores the scene and season ids, so some tests build one and drop it at once.
class ButterflyGuidesTest : public ButterflyTest {
protected:
    bool Flag(const char* key) { return ButterFlyManager::Instance()->GuideFlag(key); }
};

TEST_F(ButterflyGuidesTest, ComboGuidesShowTheirButtonLateAndWriteTheirFlags) {
    using K = UIGuideButterflyCombo::Kind;
    EXPECT_EQ(UIGuideButterflyCombo::ButtonDelay(K::Combo), 13.0f);
    EXPECT_EQ(UIGuideButterflyCombo::ButtonDelay(K::Combox), 12.0f);
    EXPECT_EQ(UIGuideButterflyCombo::ButtonDelay(K::Combo1x), 13.0f);

    // Set beforehand so that the later false proves WriteFlags cleared it.
    ButterFlyManager::Instance()->SetGuideFlag(ButterFlyManager::kGuideButterflyEntry, true);
    // Kinds and flags do not pair by name: Combo1 sets the Combo2 flag, and the Combo1 flag stays
    // off until Combox is written.
    UIGuideButterflyCombo::WriteFlags(K::Combo1);
    EXPECT_TRUE(Flag(ButterFlyManager::kIsGuideButterflyDone));
    EXPECT_TRUE(Flag(ButterFlyManager::kHasJoinButterfly));
    EXPECT_TRUE(Flag(ButterFlyManager::kGuideButteflyCombo2));
    EXPECT_FALSE(Flag(ButterFlyManager::kGuideButterflyEntry));
    EXPECT_FALSE(Flag(ButterFlyManager::kGuideButteflyCombo1));
    UIGuideButterflyCombo::WriteFlags(K::Combox);
    EXPECT_TRUE(Flag(ButterFlyManager::kGuideButteflyCombo1));
}

TEST_F(ButterflyGuidesTest, ALevelStartResetsTheEntryFlagsUntilAComboGuideWasPressed) {
    ButterFlyManager& f = *ButterFlyManager::Instance();
    f.SetIsGuideButterflyEntryDone(true);
    f.TakeLevelStartSnapshot();
    EXPECT_TRUE(Flag(ButterFlyManager::kGuideButterflyEntry));
    EXPECT_FALSE(Flag(ButterFlyManager::kIsGuideButterflyEntryDone)) << "the entry guide is offered again";
    // The done flag is what stops the reset. With it set, the same snapshot call that cleared the
    // entry flag above now leaves it alone.
    f.SetIsGuideButterflyDone(true);
    f.SetIsGuideButterflyEntryDone(true);
    f.TakeLevelStartSnapshot();
    EXPECT_TRUE(Flag(ButterFlyManager::kIsGuideButterflyEntryDone)) << "a pressed combo guide ends the resets";
}

TEST_F(ButterflyGuidesTest, TheUpgradeRecordStoresANewSceneWithItsSeasonAndANewSeasonAlone) {
    DataManager& data = *DataManager::Instance();
    EXPECT_EQ(ButterFlyManager::Instance()->ButterflySceneId(), 101) << "the season's activation made one";
    // A count of 3 makes a reset visible, and the default of -1 in the reads below tells a stored
    // 0 from a missing value.
    data.SetInt(ButterflyupgradeMax::kSucceedShowTime, 3);
    ButterflyupgradeMax(102, 2);
    EXPECT_EQ(ButterFlyManager::Instance()->ButterflySceneId(), 102);
    EXPECT_EQ(ButterFlyManager::Instance()->ButterflyConfigId(), 2);
    EXPECT_EQ(data.GetInt(ButterflyupgradeMax::kSucceedShowTime, -1), 0);
    data.SetInt(ButterflyupgradeMax::kSucceedShowTime, 3);
    // Scene 102 is already stored, so only the season moves, from 2 to 3, and the count is kept.
    // The object is named because its own answer is asked for below.
    const ButterflyupgradeMax same(102, 3);
    EXPECT_EQ(ButterFlyManager::Instance()->ButterflyConfigId(), 3);
    EXPECT_EQ(data.GetInt(ButterflyupgradeMax::kSucceedShowTime, -1), 3) << "the same scene keeps its count";
    EXPECT_FALSE(same.IsNeedHideInSucceed());
}

}  // namespace
}  // namespace lexora::testing
