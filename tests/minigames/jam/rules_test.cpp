// The jam puzzle's item kinds on fixture maps of 5 x 5 cells (the exit row is the last), played tap by
// tap through the driver with the states after each step: how an opening spreads, the spawner, the pin,
// keys and locks, ice and twins, and the revert. (A route must end on a free exit cell: the build opens
// the exit row's item cells only when it reaches them, after the cells above.)
#include <gtest/gtest.h>

#include "JamSceneFixture.h"
#include "minigames/jam/JamItems.h"

namespace lexora::jam {
namespace {

class JamRulesTest : public testing::JamSceneTest {
protected:
    JamRulesTest() { RegisterJamKinds(); }

    template <class T>
    T* At(int cell) {
        return dynamic_cast<T*>(manager->GetTileItem(cell));
    }
    void Start(int id) { ASSERT_TRUE(manager->StartGame({id})) << "map " << id; }
    // Enough frames for any walk of these maps and the move into the tray.
    void Settle() { Frames(90); }
};

TEST_F(JamRulesTest, ADirectOpeningWakesItsNeighboursAndAPassedOnOneStopsAtTheItems) {
    // L (12) walks out down column 2. Right next to it: the disguised F1 (11) and the key K1 (13).
    // Cell 7 is empty and shut; beyond it stand the disguised F2 (6), the key K2 (8) and A (2).
    maps[1] = Draw({"xxoxx",
                    "xfokx",
                    "xfokx",
                    "xl.lx",
                    "xo.ox"},
                   2);
    // Cell 7 is free, not a figure: redraw it.
    maps[1].map.items.erase(std::remove_if(maps[1].map.items.begin(), maps[1].map.items.end(), [](const MapItem& i) { return i.index == 7; }),
                            maps[1].map.items.end());
    ItemAt(1, 8).keysColor = 1;
    ItemAt(1, 16).keysColor = 1;
    Start(1);
    EXPECT_EQ(StateAt(2), VirusState::Born);
    EXPECT_EQ(StateAt(6), VirusState::Fake);
    EXPECT_EQ(StateAt(11), VirusState::Fake);
    EXPECT_EQ(StateAt(12), VirusState::Idle);
    EXPECT_FALSE(Walkable(7));
    EXPECT_EQ(At<KeyItem>(13)->lockItem, At<LockItem>(18));
    EXPECT_EQ(At<KeyItem>(8)->lockItem, At<LockItem>(16));

    Tap(12);
    // Direct: the cover comes off F1, K1 is collected and its lock (with a way out through 17) opens.
    EXPECT_EQ(StateAt(11), VirusState::Idle);
    EXPECT_FALSE(At<FakeItem>(11)->covered);
    EXPECT_EQ(StateAt(13), VirusState::Dead);
    EXPECT_TRUE(Walkable(13));
    EXPECT_EQ(StateAt(18), VirusState::Dead);
    EXPECT_TRUE(Walkable(18));
    EXPECT_EQ(std::count(At<LockItem>(18)->played.begin(), At<LockItem>(18)->played.end(), "Lock_Open"), 1);
    // Passed on: 7 opens, A stands up but keeps its cell shut; F2 and K2 two cells away stay as they were.
    EXPECT_TRUE(Walkable(7));
    EXPECT_EQ(StateAt(2), VirusState::Idle);
    EXPECT_FALSE(Walkable(2));
    EXPECT_EQ(StateAt(6), VirusState::Fake);
    EXPECT_TRUE(At<FakeItem>(6)->covered);
    EXPECT_EQ(StateAt(8), VirusState::Born);
    EXPECT_FALSE(Walkable(8));
    EXPECT_EQ(StateAt(16), VirusState::Born);
    // A disguised figure that is still covered only logs a warning when tapped.
    lexora::testing::LogCapture log;
    Tap(6);
    EXPECT_EQ(log.Count("click no stand up item : 6 state :Fake"), 1u);
    EXPECT_EQ(StateAt(6), VirusState::Fake);
}

TEST_F(JamRulesTest, ASpawnerOfThreeCountsDownAndItsRevertPutsTheSuccessorBack) {
    // The spawner (7) feeds 12 downwards; the figure on 17 opens the way to the fed cell.
    maps[2] = Draw({"xxxxx",
                    "xxsxx",
                    "xx.xx",
                    "xxoxx",
                    "xo.ox"},
                   2);
    ItemAt(2, 7).direction = static_cast<int>(Direction::Down);
    Start(2);
    auto* spawner = At<SpawnItem>(7);
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->Counter(), 3);
    EXPECT_EQ(spawner->CurrentIndex(), 3);
    EXPECT_FALSE(Walkable(12));
    EXPECT_EQ(manager->FigureAt(12), nullptr);
    // The colours of the queue came from the deal: the first three of the map.
    EXPECT_EQ(spawner->VirusColors(), (std::vector<int>{0, 0, 0}));

    // The figure on 17 leaves: the opening reaches the fed cell and the last of the queue steps out.
    Tap(17);
    const std::vector<VirusItem*> held = spawner->Held();
    EXPECT_EQ(held[2]->State(), VirusState::Idle);
    EXPECT_EQ(spawner->Current(), held[2]);
    EXPECT_EQ(spawner->Counter(), 2);
    EXPECT_EQ(spawner->CurrentIndex(), 1);
    EXPECT_FALSE(Walkable(12));
    Tap(21);
    Tap(23);
    Settle();  // the triple of the other colour vanishes
    EXPECT_EQ(manager->GetHandCardCount(), 0);

    Tap(12);
    EXPECT_EQ(held[1]->State(), VirusState::Idle);
    EXPECT_EQ(spawner->Counter(), 1);
    EXPECT_EQ(spawner->CurrentIndex(), 2);
    EXPECT_FALSE(Walkable(12));
    Settle();
    ASSERT_EQ(held[2]->State(), VirusState::Place);

    // Revert: the figure in the tray comes back onto the fed cell, its successor goes back inside.
    ASSERT_TRUE(manager->Undo());
    Frames(20);
    EXPECT_EQ(held[1]->State(), VirusState::Hide);
    EXPECT_EQ(held[2]->State(), VirusState::Idle);
    EXPECT_EQ(spawner->Counter(), 2);
    EXPECT_EQ(spawner->CurrentIndex(), 1);
    Frames(31);

    for (int expected : {1, 0}) {
        Tap(12);
        EXPECT_EQ(spawner->Counter(), expected);
        EXPECT_EQ(spawner->CurrentIndex(), 3 - expected);
        EXPECT_FALSE(Walkable(12));
    }
    EXPECT_EQ(spawner->State(), VirusState::Born);
    // The last one leaves: the spawner is spent and the fed cell opens.
    Tap(12);
    EXPECT_EQ(spawner->State(), VirusState::Dead);
    EXPECT_TRUE(Walkable(12));
    Settle();
    EXPECT_EQ(events.back(), "success 1");
}

TEST_F(JamRulesTest, APinHoldsItsTwoCellsAndSlidesOutWhenTheCellBehindItOpens) {
    // The pin on 5 points right with range 2 (far cell 7); its back cell is 4, the last cell of the row
    // above (left of column 0 wraps), where B stands and leaves down column 4. With a way out, the far
    // cell reaches the exit down column 2; without one, it opens when C below it leaves.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"far cell with a way out", {"xxxxo", "p....", "xx.x.", "xx.x.", "o..o."}},
        {"far cell without one", {"xxoxo", "px.x.", "xxox.", "xx.x.", "xx.x."}},
    };
    int id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool wayOut = id == 30;
        maps[id] = Draw(c.rows, 1);
        ItemAt(id, 5).yaw = 0;
        ItemAt(id, 5).affectRange = 2;
        Start(id);
        auto* pin = At<PinItem>(5);
        ASSERT_NE(pin, nullptr);
        EXPECT_EQ(pin->direction, Direction::Right);
        EXPECT_FALSE(Walkable(5));
        EXPECT_FALSE(Walkable(7));
        EXPECT_EQ(manager->GetTerrainTile(7)->tileItem, 5);

        Tap(4);
        EXPECT_EQ(pin->State(), VirusState::Dead);
        EXPECT_TRUE(Walkable(5));
        EXPECT_EQ(Walkable(7), wayOut);
        Frames(40);
        EXPECT_FALSE(pin->shown) << "hidden once it has slid out";
        if (!wayOut) {
            Tap(12);
            EXPECT_TRUE(Walkable(7)) << "the opening of 12 reached the far cell";
        }
        ++id;
    }
}

TEST(JamPinTest, APinPointsByItsYaw) {
    const std::pair<float, Direction> cases[] = {{0, Direction::Right},   {45, Direction::Right}, {90, Direction::Down},
                                                 {90.5f, Direction::Down}, {180, Direction::Left}, {270, Direction::Up},
                                                 {-90, Direction::Up},     {92, Direction::Right}};
    for (auto [yaw, direction] : cases) EXPECT_EQ(PinItem::DirectionOfYaw(yaw), direction) << yaw;
}

TEST_F(JamRulesTest, AKeyOpensTheFirstLockOfItsColourOnceTheLockHasAWayOut) {
    // L (12) leaves; the keys on 11 and 13 (both colour 0) are right next to it. The first lock of
    // colour 0 (2) has no way out until M (7) leaves; the second (18) is linked with no key.
    maps[5] = Draw({"xxlxx",
                    "xxoxx",
                    "xkokx",
                    "xx.lx",
                    "xo.xx"},
                   1);
    Start(5);
    auto* first = At<LockItem>(2);
    auto* second = At<LockItem>(18);
    EXPECT_EQ(At<KeyItem>(11)->lockItem, first);
    EXPECT_EQ(At<KeyItem>(13)->lockItem, first);
    EXPECT_EQ(first->keyItem, At<KeyItem>(13));  // the key dealt last
    EXPECT_EQ(second->keyItem, nullptr);

    Tap(12);
    EXPECT_EQ(StateAt(11), VirusState::Dead);
    EXPECT_EQ(StateAt(13), VirusState::Dead);
    // The lock plays its opening but has no way out: it stays, its cell shut.
    EXPECT_NE(std::find(first->played.begin(), first->played.end(), "Lock_Open"), first->played.end());
    EXPECT_EQ(first->State(), VirusState::Born);
    EXPECT_FALSE(Walkable(2));
    Frames(70);  // its delayed hand-out call (no spawner here) changes nothing
    EXPECT_FALSE(Walkable(2));
    EXPECT_EQ(second->State(), VirusState::Born);

    Tap(7);
    EXPECT_EQ(first->State(), VirusState::Dead);
    EXPECT_TRUE(Walkable(2));
    EXPECT_EQ(second->State(), VirusState::Born);
}

TEST_F(JamRulesTest, IceWithTwoHitsNeedsTwoArrivalsAtTheTray) {
    // I (12) stands under ice of 2 hits, with a way out.
    maps[6] = Draw({"xxoxx",
                    "xxxxx",
                    "xxoxx",
                    "xx.xx",
                    "oo.oo"},
                   2);
    maps[6].map.blockers.push_back({"Ice", 12, 2, 0, -1, 0});
    Start(6);
    EXPECT_EQ(StateAt(12), VirusState::Idle);
    Tap(12);
    EXPECT_EQ(StateAt(12), VirusState::Idle) << "held by the ice";
    Tap(21);
    Settle();
    EXPECT_EQ(manager->JamGridMono()->GetBlockersByType(BlockerType::Ice)[0]->blood, 1);
    Tap(12);
    EXPECT_EQ(StateAt(12), VirusState::Idle) << "one hit left";
    Tap(23);
    Settle();
    EXPECT_EQ(manager->JamGridMono()->GetBlockersByType(BlockerType::Ice)[0]->blood, 0);
    Tap(12);
    EXPECT_NE(StateAt(12), VirusState::Idle);
}

TEST_F(JamRulesTest, ATwinsPartnerFollowsAFifthOfASecondLaterAndTheBandBreaksOnce) {
    // Twins on 22 and 23 (horizontal): tapping the right one sends the left one 0.2 s later.
    maps[7] = Draw({"xxxxx",
                    "xxxxx",
                    "xxxxx",
                    "xxxxx",
                    "xxooo"},
                   1);
    maps[7].map.blockers.push_back({"Twins", 22, 1, static_cast<int>(BlockerDirection::Horizontal), -1, 0});
    Start(7);
    auto* band = dynamic_cast<TwinsBlocker*>(manager->JamGridMono()->GetBlockersByType(BlockerType::Twins)[0]);
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->adhesionsShown);
    manager->FigureAt(23)->OnItemClick();
    Frames(6);  // 0.1 s
    EXPECT_EQ(StateAt(22), VirusState::Idle);
    Frames(9);  // 0.25 s
    EXPECT_NE(StateAt(22), VirusState::Idle);
    Settle();
    EXPECT_EQ(band->blood, 0);
    EXPECT_EQ(band->effectPlays, 1);
    EXPECT_FALSE(band->adhesionsShown);
    EXPECT_TRUE(band->ClearBlockerEffect()) << "a broken band answers true and changes nothing";
    EXPECT_EQ(band->effectPlays, 1);
}

TEST_F(JamRulesTest, ATwinPairInsideASpawnerSendsTheSecondTwinStandingOnTheFedCell) {
    // The spawner (7) feeds 12 with three figures; its first two handed out are twins (band at the
    // spawner's cell, vertical: the fed cell is the partner cell).
    maps[8] = Draw({"xxxxx",
                    "xxsxx",
                    "xx.xx",
                    "xxoxx",
                    "xo.ox"},
                   2);
    ItemAt(8, 7).direction = static_cast<int>(Direction::Down);
    maps[8].map.blockers.push_back({"Twins", 7, 1, static_cast<int>(BlockerDirection::Vertical), 1, 7});
    Start(8);
    auto* spawner = At<SpawnItem>(7);
    const std::vector<VirusItem*> held = spawner->Held();
    Tap(17);
    ASSERT_EQ(held[2]->State(), VirusState::Idle);
    Tap(12, 15);  // the first twin leaves; 0.25 s later its partner has followed
    EXPECT_NE(held[1]->State(), VirusState::Idle);
    EXPECT_NE(held[1]->State(), VirusState::Hide);
    // The figure after the pair came out onto the fed cell and stays there, visible.
    EXPECT_EQ(held[0]->State(), VirusState::Idle);
    EXPECT_EQ(spawner->Current(), held[0]);
    EXPECT_GT(static_cast<FigureItem*>(held[0])->scale, 0.0f);
    Settle();
    auto* band = dynamic_cast<TwinsBlocker*>(manager->JamGridMono()->GetBlockersByType(BlockerType::Twins)[0]);
    EXPECT_EQ(band->blood, 0) << "the band breaks once the pair is out";
    EXPECT_EQ(band->effectPlays, 1);
}

TEST_F(JamRulesTest, ARevertShutsTheCellAgainAndDisguisesTheUncoveredNeighbour) {
    // L (12) leaves; the disguised F (11) next to it is uncovered and N (7) stands up.
    maps[9] = Draw({"xxxxx",
                    "xxoxx",
                    "xfoxx",
                    "xx.xx",
                    "xx.xx"},
                   1);
    Start(9);
    EXPECT_EQ(StateAt(7), VirusState::Born);
    Tap(12);
    EXPECT_EQ(StateAt(11), VirusState::Idle);
    EXPECT_EQ(StateAt(7), VirusState::Idle);
    Settle();
    ASSERT_EQ(StateAt(12), VirusState::Place);

    ASSERT_TRUE(manager->Undo());
    EXPECT_FALSE(Walkable(12));
    EXPECT_EQ(StateAt(11), VirusState::Fake);
    EXPECT_TRUE(At<FakeItem>(11)->covered);
    EXPECT_EQ(StateAt(7), VirusState::Born);
    Frames(15);
    EXPECT_EQ(StateAt(12), VirusState::Idle);
    EXPECT_EQ(At<FigureItem>(12)->undoCount, 1) << "the revert runs the item's undo once";
    EXPECT_EQ(manager->GetHandCardCount(), 0);
}

}  // namespace
}  // namespace lexora::jam
