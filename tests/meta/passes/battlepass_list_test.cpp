// The pass page's list as its model builds it: one cell per slot with the cumulative level count and the
// flags, the items of both sides, nothing for inconsistent tracks, and the progress bar's fill.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "meta/passes/battlepass/BattlePassListModel.h"
#include "meta/passes/battlepass/BattlePassPages.h"
#include "meta/passes/BattlePassFixture.h"

namespace lexora::testing {
namespace {

// The packaged season asks 2, 2, 3, 3 and 5 wins for its slots, so the cumulative counts are 2, 4,
// 7, 10 and 15. Four wins reach the first two and fall short of 7, which is why the unlock flag is
// expected just for i < 2.
TEST_F(BattlePassTest, TheListHasOneCellPerSlotWithItsCumulativeCountFlagsAndItems) {
    JoinAndWin(4);
    BattlePassListModel model = BattlePassListModel::Build(Manager());
    ASSERT_TRUE(model.consistent);
    ASSERT_EQ(model.cells.size(), 5u);
    EXPECT_EQ(model.total, 15);
    EXPECT_EQ(model.done, 4);
    const int cumulative[] = {2, 4, 7, 10, 15};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(model.cells[i].Index, static_cast<int>(i));
        EXPECT_EQ(model.cells[i].ShowLvNum, cumulative[i]);
        EXPECT_EQ(model.cells[i].IsUnlock, i < 2) << i;
        EXPECT_FALSE(model.cells[i].HasPay);
    }
    // Ids and counts are parallel lists: the entry at one index of the first belongs to the same
    // index of the second. Free slot 2 therefore holds 100 of item 10010 and 1 of 10002.
    EXPECT_EQ(model.cells[2].FreeItemIdList, (std::vector<std::string>{"10010", "10002"}));
    EXPECT_EQ(model.cells[2].FreeItemNumList, (std::vector<int>{100, 1}));
    EXPECT_EQ(model.cells[3].PayItemIdList, (std::vector<std::string>{"10002", "20002"}));
    EXPECT_EQ(model.cells[3].PayItemNumList, (std::vector<int>{3, 60}));
    // The purchase and the free claim of slot 1 show that the flags are kept per side: the paid
    // claim flag of that slot must stay false. The model is built again to pick up the new state.
    Buy();
    ASSERT_TRUE(Manager().Claim(1, BattlePassSide::Free));
    model = BattlePassListModel::Build(Manager());
    EXPECT_TRUE(model.cells[0].HasPay);
    EXPECT_TRUE(model.cells[1].FreeHasClaim);
    EXPECT_FALSE(model.cells[1].PayHasClaim);
}

// The season has three slots and the fixture's player (level 40110, tag 1001) matches both tracks
// where they are well formed, so each case fails for the one reason in its name.
TEST_F(BattlePassTest, InconsistentTracksShowNoCells) {
    const char* season = "1, '2026/1/1 00:00:00', '2026/2/1 00:00:00', 40005, 0, '1&1&1'";
    struct Case {
        const char* name;
        std::vector<std::string> tracks;
    };
    const Case cases[] = {
        {"no paid track", {"1, '', '0,99999', '-1', '-1', '-1', '10010,1_10010,2_10010,3', '', '', '', 1"}},
        {"no free track", {"2, 'p', '1001', '-1', '-1', '-1', '10010,1_10010,2_10010,3', '', '', '', 2"}},
        {"a short paid track",
         {"1, '', '0,99999', '-1', '-1', '-1', '10010,1_10010,2_10010,3', '', '', '', 1", "2, 'p', '1001', '-1', '-1', '-1', '10010,1_10010,2', '', '', '', 2"}},
        {"a free row of another type only",
         {"1, '', '0,99999', '-1', '-1', '-1', '10010,1_10010,2_10010,3', '', '', '', 4", "2, 'p', '1001', '-1', '-1', '-1', '10010,1_10010,2_10010,3', '', '', '', 2"}},
        {"a free row with one bound",
         {"1, '', '0', '-1', '-1', '-1', '10010,1_10010,2_10010,3', '', '', '', 1", "2, 'p', '1001', '-1', '-1', '-1', '10010,1_10010,2_10010,3', '', '', '', 2"}},
    };
    // The season and track rows go in before Check, so the model is built from the tables of this
    // case.
    for (const Case& c : cases) {
        Seasons({season});
        Tracks(c.tracks);
        Manager().Check();
        BattlePassListModel model = BattlePassListModel::Build(Manager());
        EXPECT_FALSE(model.consistent) << c.name;
        EXPECT_TRUE(model.cells.empty()) << c.name;
    }
}

TEST_F(BattlePassTest, TheSeasonBannerIsAPlainPictureNameUnderItsFolder) {
    struct Case {
        const char* name;
        bool loaded;
    };
    // Just the bare name may load. The names with a folder part, the lone ".." and the empty name
    // must leave the image without a sprite.
    for (const Case& c : {Case{"Season1", true}, Case{"../Battle/Season1", false}, Case{"/Season1", false}, Case{"..", false}, Case{"", false}}) {
        ChangeConfig(std::string("UPDATE BattlePassConfig SET battleBg = '") + c.name + "'");
        Manager().InitData();
        JoinAndWin(0);
        // A new node for each name, so a sprite loaded for an earlier name cannot make a later
        // check pass or fail.
        engine::GameObject* go = engine::CreateUINode("Banner");
        auto* image = go->AddComponent<engine::Image>();
        SetBattleBanner(image);
        EXPECT_EQ(image->sprite() != nullptr, c.loaded) << c.name;
        engine::Destroy(go);
    }
}

TEST(BattlePassListModelTest, TheBarFillsByTheLevelsWonAndIsFullPastTheTotal) {
    struct Case {
        int total, done;
        float filled;
    };
    // Length is width x done / total: 930 x 3 / 15 = 186. At 40 of 15 it stops at the full 930,
    // and a total of 0 gives 0, not a division by zero.
    for (const Case& c : {Case{15, 0, 0}, Case{15, 3, 186}, Case{15, 15, 930}, Case{15, 40, 930}, Case{0, 5, 0}}) {
        BattlePassListModel model;
        model.total = c.total;
        model.done = c.done;
        EXPECT_FLOAT_EQ(model.FilledLength(930), c.filled) << c.total << " " << c.done;
    }
}

TEST(BattlePassSlotItemsTest, AnItemWithFewerThanTwoNumbersIsLeftOut) {
    // The text splits at "&" into "10010,50", "10003", "", "20002,60,9" and "x,2". The second and
    // third have fewer than two numbers and drop out, leaving three items; the extra 9 does not
    // disqualify the fourth piece, whose count stays 60.
    const auto items = BattlePassManager::SlotItems("10010,50&10003&&20002,60,9&x,2");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Id, 10010);
    EXPECT_EQ(items[1].Id, 20002);
    EXPECT_EQ(items[1].Count, 60);
    EXPECT_EQ(items[2].Id, 0) << "an id that is not a number is 0";
}

}  // namespace
}  // namespace lexora::testing
