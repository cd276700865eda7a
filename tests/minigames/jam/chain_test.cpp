// The jam driver on a chain of fixture maps in the scene "Jam", stepped by frames of virtual time:
// taps clear the maps, the next map slides in (taps during the slide move nothing), a full tray loses
// the map, the continue frees places through the holding row, and a map whose data does not load sends
// the level back with one log line.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "JamSceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "minigames/jam/UIJam3DGameLevel.h"

namespace lexora::jam {
namespace {

using testing::FiguresAt;
using testing::FullTerrain;

class JamChainTest : public testing::JamSceneTest {
protected:
    JamChainTest() { testing::RegisterTestKinds(true); }

    // A map of three figures of one colour on the exit row of a 4 x 4 field.
    void AddClearable(int id) {
        maps[id] = {FiguresAt(4, {12, 13, 14}, {0, 0, 0}), FullTerrain(4, 1).ToJson(), ""};
    }
    // A map of seven figures of seven colours on the exit row of an 8 x 8 field.
    void AddLosing(int id) {
        maps[id] = {FiguresAt(8, {56, 57, 58, 59, 60, 61, 62}, {0, 1, 2, 3, 4, 5, 6}), FullTerrain(8, 7).ToJson(), ""};
    }
    void TapRow(std::initializer_list<int> cells) {
        for (int c : cells) Tap(c);
        Frames(12);  // the triple vanishes
    }
};

TEST_F(JamChainTest, AChainOfThreeMapsIsClearedMapByMap) {
    for (int id : {101, 102, 103}) AddClearable(id);
    ASSERT_TRUE(manager->StartGame({101, 102, 103}));
    EXPECT_EQ(events, (std::vector<std::string>{"after start"}));
    EXPECT_EQ(manager->State(), GameState::Playing);
    EXPECT_EQ(manager->LevelIndex(), 0);

    TapRow({12, 13, 14});
    EXPECT_EQ(events.back(), "sub-success 1");
    EXPECT_EQ(manager->LevelIndex(), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Tile_Brick_eliminate"), 1);
    // The new map lies beside the first and slides in; a tap during the slide moves nothing.
    engine::GameObject* levels = engine::GameObject::Find("JamScene/GameEntity/LevelParent");
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->ChildCount(), 2u);
    EXPECT_EQ(levels->GetChild(1)->LocalPosition().x, 4);
    EXPECT_EQ(manager->State(), GameState::Start);
    TileItem* early = manager->GetTileItem(12);
    early->AsVirus()->OnItemClick();
    EXPECT_EQ(early->State(), VirusState::Idle);
    EXPECT_TRUE(manager->GetBoard()->Waiting().empty());
    Frames(30);
    EXPECT_EQ(manager->State(), GameState::Playing);
    EXPECT_NEAR(levels->LocalPosition().x, -4, 1e-4);
    EXPECT_FALSE(levels->GetChild(0)->ActiveSelf());

    TapRow({12, 13, 14});
    EXPECT_EQ(events.back(), "sub-success 2");
    Frames(30);
    TapRow({12, 13, 14});
    EXPECT_EQ(events, (std::vector<std::string>{"after start", "sub-success 1", "sub-success 2", "success 3"}));
    EXPECT_EQ(manager->State(), GameState::End);
    // A second win signal for the same map changes nothing.
    manager->EndGame(true);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(JamChainTest, AOneMapChainSucceedsWithOne) {
    AddClearable(7);
    ASSERT_TRUE(manager->StartGame({7}));
    TapRow({13, 12, 14});
    EXPECT_EQ(events.back(), "success 1");
    EXPECT_NEAR(manager->Camera().fieldOfView, 11.67f, 0.01f);
}

TEST_F(JamChainTest, ALossOnTheSecondMapAndTheContinue) {
    AddClearable(1);
    AddLosing(2);
    ASSERT_TRUE(manager->StartGame({1, 2}));
    TapRow({12, 13, 14});
    Frames(30);
    ASSERT_EQ(manager->State(), GameState::Playing);
    for (int c = 56; c <= 62; ++c) Tap(c);
    Frames(5);
    EXPECT_EQ(manager->GetHandCardCount(), 7) << ::testing::PrintToString(manager->BoardPlaceColorInfo());
    EXPECT_EQ(events.back(), "failed 1");
    EXPECT_EQ(manager->State(), GameState::End);
    EXPECT_TRUE(manager->GetBoard()->IsFull());
    // Props outside play are refused.
    EXPECT_FALSE(manager->Shuffle());
    EXPECT_FALSE(manager->Undo());

    // Continuing parks three items; twice more fills the holding row.
    ASSERT_TRUE(manager->ContinueGame());
    EXPECT_EQ(manager->State(), GameState::Playing);
    EXPECT_EQ(manager->GetHandCardCount(), 4);
    EXPECT_EQ(manager->GetReplaceCount(), 3);
    ASSERT_TRUE(manager->ContinueGame());
    ASSERT_TRUE(manager->ContinueGame());
    EXPECT_EQ(manager->GetReplaceCount(), 7);
    manager->EndGame(false);
    EXPECT_EQ(events.back(), "failed 1");
    EXPECT_FALSE(manager->ContinueGame());
    EXPECT_EQ(manager->State(), GameState::End);
}

TEST_F(JamChainTest, RevertSendsTheLastItemBack) {
    // A column of three cells and the exit cell beside its foot.
    GridConfig terrain;
    terrain.uniqueColorsCount = 3;
    for (int cell : {8, 12, 13}) terrain.cellInfo.push_back({cell, true});
    maps[5] = {FiguresAt(4, {8, 12, 13}, {0, 1, 2}), terrain.ToJson(), ""};
    ASSERT_TRUE(manager->StartGame({5}));
    TileItem* behind = manager->GetTileItem(8);
    EXPECT_EQ(behind->State(), VirusState::Born);
    Tap(12);
    // Cell 12 opened: the figure behind it can leave now.
    EXPECT_EQ(behind->State(), VirusState::Idle);
    Tap(13);
    EXPECT_EQ(manager->GetHandCardCount(), 2);
    ASSERT_TRUE(manager->Undo());
    EXPECT_EQ(manager->GetHandCardCount(), 1);
    EXPECT_EQ(static_cast<testing::TestFigure*>(manager->GetTileItem(13))->undos, 1);
    EXPECT_FALSE(manager->GetTerrainTile(13)->walkable);
    EXPECT_FALSE(manager->Undo());  // within half a second
    Frames(31);
    ASSERT_TRUE(manager->Undo());
    // Cell 12 shut again: the figure behind has no way out any more.
    EXPECT_EQ(behind->State(), VirusState::Born);
    EXPECT_EQ(manager->GetHandCardCount(), 0);
    Frames(31);
    EXPECT_FALSE(manager->Undo());  // an empty tray
}

TEST_F(JamChainTest, TheTrayPictureTakesTheTraysColoursOrTheFixedOnes) {
    auto picture = [&] {
        engine::GameObject* tip = engine::GameObject::Create("TipReplace");
        auto* view = tip->AddComponent<TipReplace>();
        for (int i = 0; i < 7; ++i) view->meshes.push_back(engine::GameObject::Create("Place", tip)->AddComponent<engine::Image>());
        return view;
    };
    auto colours = [&](TipReplace* view) {
        std::vector<engine::Color> out;
        for (auto& mesh : view->meshes) out.push_back(mesh.Get()->color());
        return out;
    };
    auto materials = [&](std::vector<int> ids) {
        std::vector<engine::Color> out;
        for (int id : ids) out.push_back(manager->GetMaterial(id));
        return out;
    };
    AddLosing(1);
    ASSERT_TRUE(manager->StartGame({1}));
    Tap(56);
    Frames(5);
    TipReplace* early = picture();
    Frames(1);
    EXPECT_EQ(colours(early), materials({2, 2, 4, 4, 1, 1, 3})) << "one place taken of seven pictured";
    for (int c = 57; c <= 62; ++c) Tap(c);
    Frames(5);
    ASSERT_EQ(manager->BoardPlaceColorInfo().size(), 7u);
    TipReplace* full = picture();
    Frames(1);
    EXPECT_EQ(colours(full), materials(manager->BoardPlaceColorInfo()));
}

TEST_F(JamChainTest, TheDevelopersPanelShipsHiddenAndDrivesThePackageWithoutProps) {
    engine::GameObject* panel = engine::GameObject::Find("JamScene")->FindChild("GamePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    panel->SetActive(true);
    Frames(1);
    auto press = [&](const char* name) { panel->FindChild(name)->GetComponent<engine::Button>()->Press(); };
    AddClearable(1);
    ASSERT_TRUE(manager->StartGame({1}));
    Tap(12);
    Tap(13);
    ASSERT_EQ(manager->GetHandCardCount(), 2);
    press("undo");
    EXPECT_EQ(manager->GetHandCardCount(), 1);
    press("replay");
    EXPECT_EQ(manager->GetHandCardCount(), 0);
    EXPECT_EQ(manager->State(), GameState::Playing);
    press("back");
    EXPECT_EQ(events.back(), "unload");
}

TEST_F(JamChainTest, TheSceneGoingDropsItsReferences) {
    AddClearable(1);
    ASSERT_TRUE(manager->StartGame({1}));
    Tap(12);
    ASSERT_NE(manager->JamGridMono(), nullptr);
    engine::Destroy(engine::GameObject::Find("JamScene"));
    Frames(2);
    EXPECT_EQ(manager->JamGridMono(), nullptr);
    EXPECT_EQ(manager->GetBoard(), nullptr);
    EXPECT_EQ(manager->Clock().Pending(), 0u);
    EXPECT_FALSE(manager->Shuffle());
    manager->Update(1);  // nothing left to step
    // A new scene starts the chain afresh.
    BuildJamScene();
    Frames(1);
    ASSERT_TRUE(manager->StartGame({1}));
    EXPECT_EQ(manager->State(), GameState::Playing);
    EXPECT_EQ(manager->GetTileItem(12)->State(), VirusState::Idle);
}

TEST_F(JamChainTest, MalformedMapDataEndsTheLoadWithOneLogLine) {
    AddClearable(1);
    maps[1].steps = "3,4;2,x";
    AddClearable(2);
    maps[2].terrain = "";
    AddClearable(3);
    maps[3].terrain = "{\"cellInfo\": 3}";
    for (int id : {1, 2, 3, 4}) {
        lexora::testing::LogCapture log;
        loadFailures = 0;
        EXPECT_FALSE(manager->StartGame({id})) << id;
        EXPECT_EQ(log.Count("cannot be loaded"), 1u) << id;
        EXPECT_EQ(log.Of(engine::LogType::Error).size(), 1u) << id;
        EXPECT_EQ(loadFailures, 1) << id;
        EXPECT_EQ(manager->State(), GameState::End) << id;
        EXPECT_EQ(manager->JamGridMono(), nullptr) << id;
    }
    // A later map of the chain that does not load ends the chain the same way.
    AddClearable(10);
    ASSERT_TRUE(manager->StartGame({10, 2}));
    loadFailures = 0;
    TapRow({12, 13, 14});
    EXPECT_EQ(loadFailures, 1);
    EXPECT_EQ(events.back(), "after start");
    EXPECT_EQ(manager->State(), GameState::End);
}

}  // namespace
}  // namespace lexora::jam
