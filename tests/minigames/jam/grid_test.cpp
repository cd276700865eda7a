// The jam grid's build (closed dead ends, the exit row, start states, the colour deal), its queries, the
// shuffle prop, the terrain pool, the map checks of the content build, the steps exchange and the
// camera's numbers.
#include <gtest/gtest.h>

#include <random>

#include "JamFixture.h"
#include "app/core/Registrations.h"
#include "minigames/jam/JamMapData.h"

namespace lexora::jam {
namespace {

using testing::FiguresAt;
using testing::FullTerrain;
using testing::RegisterTestKinds;

class JamGridTest : public ::testing::Test {
protected:
    JamGridTest() { RegisterTestKinds(); }
    ~JamGridTest() override { Registrations::ResetAll(); }
    std::shared_ptr<TerrainPool> pool = std::make_shared<TerrainPool>();
    std::shared_ptr<JamClock> clock = std::make_shared<JamClock>();
    std::mt19937 random{7};

    std::unique_ptr<JamGrid> Build(MapData map, const GridConfig& terrain) {
        auto grid = std::make_unique<JamGrid>(std::move(map), pool, clock, &random);
        std::string error;
        EXPECT_TRUE(grid->Construct(terrain, &error)) << error;
        return grid;
    }
};

TEST_F(JamGridTest, ADeadEndIsClosedAndTheExitRowStaysOpen) {
    // 4 x 4: cell 5 is free but boxed in by the figures on 1, 4, 6 and 9; a figure stands on exit cell 13.
    auto grid = Build(FiguresAt(4, {1, 4, 6, 9, 13}), FullTerrain(4, 1));
    EXPECT_FALSE(grid->GetGridSpot(5)->walkable);
    EXPECT_TRUE(grid->GetGridSpot(13)->walkable);
    EXPECT_EQ(grid->GetGridSpot(13)->tileItem, 13);
    EXPECT_EQ(grid->GetTileItem(13)->State(), VirusState::Idle);
    EXPECT_EQ(grid->GetGridSpot(5)->tileItem, 0);
    // No route runs through the closed cell: from 4 the way out goes left and down.
    EXPECT_EQ(grid->FindPath(4), (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(grid->GridItemCount(), 5);
}

TEST_F(JamGridTest, AFigureWithoutAWayOutStaysBorn) {
    // 3 x 3 with no cells beside the column: the figure on 1 stands behind the one on 4.
    GridConfig terrain;
    terrain.uniqueColorsCount = 1;
    for (int i : {1, 4, 7}) terrain.cellInfo.push_back({i, true});
    auto grid = Build(FiguresAt(3, {1, 4, 7}), terrain);
    EXPECT_EQ(grid->GetTileItem(1)->State(), VirusState::Born);
    EXPECT_EQ(grid->GetTileItem(4)->State(), VirusState::Born);
    EXPECT_EQ(grid->GetTileItem(7)->State(), VirusState::Idle);
}

TEST_F(JamGridTest, TheDealGoesInTriplesAndKeepsItsOrderWithoutScrambling) {
    std::vector<int> cells;
    for (int i = 0; i < 12; ++i) cells.push_back(48 + i);  // rows 3 and 4 of an 8 x 8 field
    for (SwapSetting swap : {SwapSetting{4, 0}, SwapSetting{1, 5}, SwapSetting{0, 3}}) {
        MapData map = FiguresAt(8, cells);
        map.swapSetting = swap;
        auto grid = Build(map, FullTerrain(8, 3));
        std::vector<int> colours;
        for (TileItem* item : grid->TileItems()) colours.push_back(item->virusColor);
        EXPECT_EQ(colours, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0})) << swap.swapStep << "," << swap.swapTimer;
        EXPECT_EQ(grid->GridGroupCount(), 4);
    }
    // A wide scramble moves colours but keeps their counts.
    MapData map = FiguresAt(8, cells);
    map.swapSetting = {6, 3};
    auto grid = Build(map, FullTerrain(8, 3));
    std::vector<int> counts(3);
    for (TileItem* item : grid->TileItems()) counts[static_cast<size_t>(item->virusColor)]++;
    EXPECT_EQ(counts, (std::vector<int>{6, 3, 3}));
}

TEST_F(JamGridTest, QueriesAndTheBuildsRefusals) {
    MapData map = FiguresAt(16, {37});
    map.hasPin = true;
    map.hasFake = true;
    auto grid = Build(map, FullTerrain(16, 1));
    EXPECT_EQ(grid->GetLevelElementInfo(), "1_3");
    EXPECT_EQ(grid->TilePositionToIndex(grid->TileIndexToPosition(37)), 37);
    EXPECT_EQ(grid->TilePositionToIndex(engine::Vec3(8.5f, 0, 0)), -1);
    // Column 0's left neighbour is the last cell of the row above.
    EXPECT_EQ(grid->GetLeftGridSpot(32), grid->GetGridSpot(31));

    auto twice = std::make_unique<JamGrid>(FiguresAt(4, {5, 5}), pool, clock, &random);
    std::string error;
    EXPECT_FALSE(twice->Construct(FullTerrain(4, 1), &error));
    EXPECT_NE(error.find("two items"), std::string::npos);
    MapData unknown = FiguresAt(4, {5});
    unknown.items[0].kind = "Pin";  // no pin kind is registered here
    auto missing = std::make_unique<JamGrid>(unknown, pool, clock, &random);
    EXPECT_FALSE(missing->Construct(FullTerrain(4, 1), &error));
}

TEST_F(JamGridTest, ShuffleSwapsPairsAndLocksForOneAndAHalfSeconds) {
    auto two = Build(FiguresAt(4, {12, 13}), FullTerrain(4, 1));
    TileItem* a = two->GetTileItem(12);
    TileItem* b = two->GetTileItem(13);
    ASSERT_TRUE(two->Shuffle());
    EXPECT_EQ(two->GetTileItem(12), b);
    EXPECT_EQ(two->GetTileItem(13), a);
    EXPECT_EQ(a->index, 13);
    EXPECT_EQ(a->State(), VirusState::Shuffle);
    EXPECT_FALSE(two->Shuffle());
    clock->Advance(1.5);
    a->SetState(VirusState::Idle);
    b->SetState(VirusState::Idle);
    EXPECT_TRUE(two->Shuffle());

    auto three = Build(FiguresAt(4, {12, 13, 14}), FullTerrain(4, 1));
    TileItem* first = three->GetTileItem(12);
    ASSERT_TRUE(three->Shuffle());
    int moved = 0;
    for (int cell : {12, 13, 14}) {
        EXPECT_EQ(three->GetTileItem(cell)->State(), VirusState::Shuffle);
        moved += three->GetTileItem(cell)->index == cell ? 0 : 1;
    }
    EXPECT_EQ(moved, 0);  // indexes follow their entries
    EXPECT_NE(three->GetTileItem(12), first);

    auto one = Build(FiguresAt(4, {12}), FullTerrain(4, 1));
    EXPECT_FALSE(one->Shuffle());
}

// A key that counts the openings that reach it.
class CountingKey : public testing::TestFixed {
public:
    int unlocks = 0;
    void Unlock() override { ++unlocks; }
};

TEST_F(JamGridTest, OpeningsSpreadThroughEmptyCellsAndWakeTheItemsThatHoldThem) {
    JamKinds::RegisterItem("Key", [](const MapItem&, JamGrid&) -> std::unique_ptr<TileItem> {
        auto key = std::make_unique<CountingKey>();
        key->tileItemType = TileItemType::Key;
        return key;
    });
    // A column 1, 5, 9, 13 with figures on 1, 9 and 13 (5 is a dead end, closed at the build); keys on
    // 4 (next to 5) and 8 (next to 9).
    GridConfig terrain;
    terrain.uniqueColorsCount = 1;
    for (int cell : {1, 4, 5, 8, 9, 13}) terrain.cellInfo.push_back({cell, true});
    MapData map = FiguresAt(4, {1, 9, 13});
    map.items.push_back({"Key", 4, 0, 0, 0, 2, 0});
    map.items.push_back({"Key", 8, 0, 0, 0, 2, 0});
    auto grid = Build(map, terrain);
    TileItem* top = grid->GetTileItem(1);
    TileItem* middle = grid->GetTileItem(9);
    auto* far = static_cast<CountingKey*>(grid->GetTileItem(4));
    auto* near = static_cast<CountingKey*>(grid->GetTileItem(8));
    ASSERT_EQ(top->State(), VirusState::Born);
    ASSERT_EQ(middle->State(), VirusState::Born);
    ASSERT_FALSE(grid->GetGridSpot(5)->walkable);

    grid->GetTileItem(13)->SetState(VirusState::Moving);
    grid->Unblock(13);
    EXPECT_EQ(middle->State(), VirusState::Idle);
    EXPECT_FALSE(grid->GetGridSpot(9)->walkable);  // the figure holds its cell

    middle->SetState(VirusState::Moving);
    grid->Unblock(9);
    EXPECT_TRUE(grid->GetGridSpot(5)->walkable);  // the empty dead end opened and passed it on
    EXPECT_EQ(top->State(), VirusState::Idle);
    EXPECT_FALSE(grid->GetGridSpot(1)->walkable);
    EXPECT_EQ(near->unlocks, 1);  // a direct opening next to it
    EXPECT_EQ(far->unlocks, 0);   // reached only by the spread
}

TEST_F(JamGridTest, TheTerrainPool) {
    TerrainPool small({{"dirt_block", "Terrain", 5, false}, {"grass_block", "Terrain", 2, true}});
    small.OnEnable();
    small.OnEnable();
    EXPECT_EQ(small.Count("dirt_block"), 5u);
    EXPECT_EQ(small.ActiveCount("dirt_block"), 0u);
    std::vector<TerrainTile*> taken;
    for (int i = 0; i < 5; ++i) taken.push_back(small.GetPooledObject("dirt_block", true, false));
    EXPECT_EQ(small.GetPooledObject("dirt_block", true, false), nullptr);  // no expansion
    EXPECT_NE(small.GetPooledObject("grass_block", true, false), nullptr);
    EXPECT_NE(small.GetPooledObject("grass_block", true, false), nullptr);
    EXPECT_NE(small.GetPooledObject("grass_block", true, false), nullptr);  // a third copy is made
    EXPECT_EQ(small.Count("grass_block"), 3u);
    small.PutBack(taken[2]);
    EXPECT_EQ(small.GetPooledObject("dirt_block", true, false), taken[2]);  // first fit
    small.HideObjects("dirt_block");
    EXPECT_EQ(small.ActiveCount("dirt_block"), 0u);
    EXPECT_EQ(small.ActiveCount("grass_block"), 3u);
    small.HideSearchPattern("_block");
    EXPECT_EQ(small.ActiveCount("grass_block"), 0u);
    EXPECT_EQ(small.GetPooledObject("dirt_block", true, false), taken[0]);
}

TEST(JamMapCheck, TheContentBuildsRefusals) {
    GridConfig terrain = FullTerrain(8, 2, {1, 2});
    auto errorsOf = [&](const MapData& map, bool first) { return CheckMap(map, terrain, first); };
    MapData sound = FiguresAt(8, {56, 57, 58, 59, 60, 61});
    EXPECT_TRUE(errorsOf(sound, true).empty());

    MapData four = FiguresAt(8, {56, 57, 58, 59});
    ASSERT_EQ(errorsOf(four, false).size(), 1u);
    EXPECT_NE(errorsOf(four, false)[0].find("multiple of 3"), std::string::npos);

    MapData key = sound;
    key.items.push_back({"Key", 40, 0, 0, 0, 2, 3});
    EXPECT_EQ(errorsOf(key, false).size(), 1u);
    key.items.push_back({"Lock", 41, 0, 0, 0, 2, 3});
    EXPECT_TRUE(errorsOf(key, false).empty());

    MapData pin = sound;
    pin.items.push_back({"Pin", 16, 0, 0, 270, 2, 0});  // points up two rows: cell 0 is walkable
    EXPECT_TRUE(errorsOf(pin, false).empty());
    pin.items.back().yaw = 0;  // points right two cells: cell 18 is walkable too
    EXPECT_TRUE(errorsOf(pin, false).empty());
    pin.items.back() = {"Pin", 4, 0, 0, 180, 2, 0};  // points left to cell 2, which is not walkable
    EXPECT_EQ(errorsOf(pin, false).size(), 1u);

    MapData foliage = sound;
    foliage.items.push_back({"Foliage", 1, 0, 0, 0, 2, 0});
    EXPECT_TRUE(errorsOf(foliage, false).empty());
    foliage.items.back().index = 9;
    EXPECT_EQ(errorsOf(foliage, false).size(), 1u);

    // 0 0 0 1 1 1: the last figure's colour has three; 0 0 0 1 1 1 0 0 0 with a spawner of 3 taking the
    // last triple leaves the last standing figure's colour 1 with three too. Two figures of colour 1: no.
    MapData split = FiguresAt(8, {56, 57, 58, 59, 60});
    split.items.push_back({"Spawn", 40, 1, 0, 0, 2, 0});
    EXPECT_EQ(errorsOf(split, true).size(), 1u);
    EXPECT_TRUE(errorsOf(split, false).empty());
    MapData scrambled = sound;
    scrambled.swapSetting = {3, 1};
    EXPECT_EQ(errorsOf(scrambled, true).size(), 1u);
}

TEST(JamMapCheck, StepsExchangeTexts) {
    EXPECT_EQ(SplitStepsExchange("", nullptr), std::vector<std::string>{});
    EXPECT_EQ(SplitStepsExchange("3,4;2,3;", nullptr), (std::vector<std::string>{"3,4", "2,3", ""}));
    std::string error;
    EXPECT_EQ(SplitStepsExchange("3,4;2", &error), std::nullopt);
    EXPECT_NE(error.find("\"2\""), std::string::npos);
    EXPECT_EQ(SplitStepsExchange("3,4;a,b", nullptr), std::nullopt);
    EXPECT_EQ(SplitStepsExchange("3,4,5", nullptr), std::nullopt);
    auto entry = ParseSwapEntry(" 3, 4");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->swapTimer, 3);
    EXPECT_EQ(entry->swapStep, 4);
}

class JamStepsExchangeTest : public ::testing::Test {
protected:
    ~JamStepsExchangeTest() override { Registrations::ResetAll(); }
    JamManager* manager = JamManager::GetSingleton();
    // The entry a play of the level picks.
    std::string Play(int level, int threshold, const std::string& steps) {
        manager->UpdateStepsExchangeIndex(level, threshold);
        EXPECT_TRUE(manager->RefreshCurStepExchangeConfig(steps));
        return manager->CurExchangeConfStr();
    }
};

TEST_F(JamStepsExchangeTest, TheWorkedExample) {
    const std::string steps = "3,4;2,3;1,2";
    const std::vector<std::string> expected = {"3,4", "3,4", "2,3", "1,2", "1,2", "1,2"};
    for (size_t play = 0; play < expected.size(); ++play) EXPECT_EQ(Play(7, 3, steps), expected[play]) << "play " << play + 1;
    EXPECT_EQ(Play(8, 3, steps), "3,4");
    EXPECT_EQ(Play(7, 3, steps), "3,4");
}

TEST_F(JamStepsExchangeTest, ThresholdsZeroAndOneAdvanceOnTheSecondPlay) {
    for (int threshold : {0, 1}) {
        EXPECT_EQ(Play(100 + threshold, threshold, "3,4;2,3;1,2"), "3,4");
        EXPECT_EQ(Play(100 + threshold, threshold, "3,4;2,3;1,2"), "2,3");
        EXPECT_EQ(Play(100 + threshold, threshold, "3,4;2,3;1,2"), "1,2");
    }
}

TEST_F(JamStepsExchangeTest, ATrailingSemicolonFallsBackToTheTemplate) {
    EXPECT_EQ(Play(5, 1, "3,4;"), "3,4");
    EXPECT_EQ(Play(5, 1, "3,4;"), "");
    EXPECT_EQ(Play(5, 1, "3,4;"), "");
    EXPECT_EQ(Play(6, 1, ""), "");
    EXPECT_EQ(Play(9, 3, "2,2"), "2,2");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Play(9, 3, "2,2"), "2,2");
    manager->UpdateStepsExchangeIndex(9, 3);
    EXPECT_FALSE(manager->RefreshCurStepExchangeConfig("2,2;x"));
}

TEST(JamCamera, FieldOfViewAndDepth) {
    const CameraPlacement tall = JamManager::PlaceCamera(0.5f, 4, 1080, 2400);
    EXPECT_NEAR(tall.fieldOfView, 11.67f, 0.01f);
    EXPECT_NEAR(tall.position.z, -53.8f, 1e-4f);
    EXPECT_NEAR(tall.position.y, 105, 1e-4f);
    EXPECT_NEAR(tall.position.x, 0.5f, 1e-4f);
    EXPECT_NEAR(tall.trayPosition.z, -0.3f, 1e-4f);
    EXPECT_EQ(tall.pitch, 65);
    EXPECT_NEAR(JamManager::PlaceCamera(0, 4, 1080, 1920).fieldOfView, 10.5f, 1e-5f);
}

}  // namespace
}  // namespace lexora::jam
