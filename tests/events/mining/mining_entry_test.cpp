// The mining entrance on a host node: when it shows (the running event, and once more after it stopped
// for a player who saw it in this run), its badge ("!" while the lollipops held can uncover every candy
// left or before the first dig, else the number of unopened boxes, else nothing) and its settle on the
// level-complete view, which zeroes the level's lollipop count.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "events/mining/MiningService.h"
#include "events/mining/UIMiningEntry.h"
#include "events/mining/MiningFixture.h"

namespace lexora::testing {
namespace {

class MiningEntryTest : public MiningTest {
protected:
    MiningEntryTest() { host = engine::GameObject::Create("Mining"); }
    UIMiningEntry& Entry() {
        UIMiningEntry* entry = UIMiningEntry::On(host);
        EXPECT_TRUE(entry);
        return *entry;
    }
    bool Shown() const { return host->ActiveSelf(); }
    void Break(int row, int column) {
        MiningCellData* cell = Manager().GetCurrentLayout()->Cell(row, column);
        ASSERT_TRUE(cell);
        cell->broken = true;
        Manager().BreakOneCell(cell);
    }

    engine::GameObject* host = nullptr;
};

TEST_F(MiningEntryTest, ShowsWhileTheEventRunsAndOnceMoreAfterItStoppedForAPlayerWhoSawIt) {
    // Nothing open and nothing seen in this run: hidden.
    Entry().RefreshEntryState();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Manager().hasJoinActivity);
    auto activity = Open(Row(1));
    Entry().RefreshEntryState();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Manager().hasJoinActivity);
    EXPECT_TRUE(host->FindChild(UIMiningEntry::kViewName)) << "the look built under the host";
    EXPECT_TRUE(host->GetComponent<ActivityEntrance>()) << "the level-complete view finds it on the host";
    // The event closes: shown at the first refresh that notices, hidden at the next.
    Manager().ActivityCloseEvent(1);
    Entry().RefreshEntryState();
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(Manager().hasJoinActivity);
    Entry().RefreshEntryState();
    EXPECT_FALSE(Shown());
    // The interface builds the entrance once on the host and refreshes it.
    MiningService service;
    Open(Row(1));
    service.RefreshEntryState(host);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(host->GetComponents<UIMiningEntry>().size(), 1u);
    service.RefreshEntryState(nullptr);
}

TEST_F(MiningEntryTest, TheBadgeShowsTheMarkTheUnopenedBoxesOrNothing) {
    Open(Row(1));
    const std::string two = "[{\"Key\":true,\"Value\":false},{\"Key\":true,\"Value\":false},{\"Key\":false,\"Value\":false},"
                            "{\"Key\":false,\"Value\":false},{\"Key\":false,\"Value\":false}]";
    struct Case {
        const char* what;
        bool dig;
        int lollipops;
        std::string boxes;
        std::string number;
        bool mark, sparkle;
    };
    // Stage 1's fixed board: four candy cells; the dig at [2, 2] leaves three.
    const std::vector<Case> cases = {
        {"no dig yet", false, 0, "", "", true, true},
        {"enough lollipops for every candy cell left", true, 3, two, "", true, true},
        {"fewer lollipops, two boxes waiting", true, 2, two, "2", false, true},
        {"fewer lollipops, no box waiting", true, 2, "", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Manager().Reset();
        ASSERT_TRUE(Manager().GetCurrentLayout());
        Manager().SetLollipopCount(5);
        if (c.dig) Break(2, 2);
        Manager().SetLollipopCount(c.lollipops);
        Archive().SetString(MiningGameManager::kClaims, c.boxes);
        Entry().RefreshEntryState();
        ASSERT_TRUE(Shown());
        EXPECT_EQ(Entry().BadgeText(), c.number);
        EXPECT_EQ(Entry().MarkShown(), c.mark);
        EXPECT_EQ(Entry().SparkleOn(), c.sparkle);
    }
    // Every stage found and every box opened: nothing, and the sparkle off.
    Manager().SetStage(5);
    ClearStage();
    Archive().SetString(MiningGameManager::kClaims, std::string("[") + "{\"Key\":true,\"Value\":true}," + "{\"Key\":true,\"Value\":true}," +
                                                        "{\"Key\":true,\"Value\":true}," + "{\"Key\":true,\"Value\":true}," +
                                                        "{\"Key\":true,\"Value\":true}]");
    ASSERT_TRUE(Manager().Complete());
    Entry().RefreshEntryState();
    EXPECT_EQ(Entry().BadgeText(), "");
    EXPECT_FALSE(Entry().MarkShown());
    EXPECT_FALSE(Entry().SparkleOn());
}

TEST_F(MiningEntryTest, TheSettleZeroesTheLevelsLollipopsOnceAndTheFastSettleDoesTooWhenNotBegun) {
    Open(Row(1));
    Entry().RefreshEntryState();
    ASSERT_TRUE(Shown());
    Manager().OutputCount = 1;
    EXPECT_TRUE(Entry().HasCollcetProgress());
    Entry().Settle();
    EXPECT_EQ(Manager().OutputCount, 0);
    EXPECT_TRUE(Entry().HasBeginRefreshSucceedProgress());
    // The skip button's fast settle does nothing once the entrance's own settle began.
    Manager().OutputCount = 1;
    Entry().FastSettle();
    Frames(120);
    EXPECT_EQ(Manager().OutputCount, 1);
    EXPECT_EQ(host->LocalScale().x, 1.0f) << "the settle's bounce is back at rest";
    Entry().ResetState();
    Entry().FastSettle();
    Frames(120);
    EXPECT_EQ(Manager().OutputCount, 0) << "the fast settle's refresh zeroes the count";
    // Not running: no settle.
    Manager().OutputCount = 1;
    Manager().ActivityCloseEvent(1);
    Entry().ResetState();
    Entry().Settle();
    EXPECT_EQ(Manager().OutputCount, 1);
    EXPECT_FALSE(Entry().HasBeginRefreshSucceedProgress());
}

}  // namespace
}  // namespace lexora::testing
