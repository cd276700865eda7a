// A 3D tile game on the deterministic stand-in physics, without pages (the page check answers yes):
// levels made by the test, tiles of one card per id, and helpers that move tiles of an id into the bar.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "support/EngineFixture.h"
#include "tile/modes/tile3d/Physics3D.h"
#include "tile/modes/tile3d/Tile3DGame.h"
#include "tile/modes/tile3d/Tile3dRegistration.h"

namespace lexora::testing {

class Tile3dTest : public EngineTest {
protected:
    Tile3dTest() {
        tile3d::Tile3DGame::physicsFactory = [] { return tile3d::MakeStandInPhysics(); };
        tile3d::Tile3DGame::levelSource = [this](int level, std::string* why) -> std::optional<tile3d::Tile3dLevelData> {
            auto it = levels.find(level);
            if (it == levels.end()) {
                if (why) *why = "no such level";
                return std::nullopt;
            }
            return it->second;
        };
        tile3d::Tile3DGame::templateSource = [](const std::string&) { return tile3d::TileTemplate{}; };
        engine::GameObject* root = engine::GameObject::Create("TileScene");
        game = root->AddComponent<tile3d::Tile3DGame>();
        game->pageCheck = [] { return true; };
        tile3d::Tile3dController::Instance()->OnGameLoaded(game);
    }
    ~Tile3dTest() override {
        tile3d::Tile3dController::Instance()->OnGameUnload();
    }

    // A level of the cards (each "id:count"), laid in a row of cells a unit apart on the floor, and
    // its goals.
    static tile3d::Tile3dLevelData Level(const std::vector<std::pair<std::string, int>>& cards, const std::vector<tile3d::CardGroup>& goals) {
        tile3d::Tile3dLevelData level;
        int cell = 0;
        for (const auto& [id, count] : cards) {
            for (int i = 0; i < count; ++i, ++cell) {
                level.AddItem(id, tile3d::EncodePosition({-2.0f + static_cast<float>(cell % 5), 0.2f, -2.0f + static_cast<float>(cell / 5)}));
            }
        }
        for (const auto& g : goals) level.AddGoalCard(g);
        return level;
    }

    // Builds the level on board 20002 (pushed and settling) or the one given, and lets the push settle.
    void Start(tile3d::Tile3dLevelData level, int board = 20002) {
        levels[board] = std::move(level);
        ASSERT_TRUE(game->Init(board));
        Frames(150);  // the push's 2 s block of the props is over
    }

    tile3d::TileEntity* PileTile(const std::string& id) {
        for (tile3d::TileEntity* t : game->chessboradItems) {
            if (t->Id == id) return t;
        }
        return nullptr;
    }
    // Moves pile tiles of the ids into the bar, in order, as taps would (without the tap checks).
    void Collect(const std::vector<std::string>& ids) {
        for (const std::string& id : ids) {
            tile3d::TileEntity* t = PileTile(id);
            ASSERT_NE(t, nullptr) << "no pile tile " << id;
            game->MoveToEliminate(t);
        }
    }
    std::vector<std::string> Bar() const {
        std::vector<std::string> ids;
        for (const tile3d::TileEntity* t : game->eliminateAreaItems) ids.push_back(t->Id);
        return ids;
    }

    std::map<int, tile3d::Tile3dLevelData> levels;
    tile3d::Tile3DGame* game = nullptr;
};

}  // namespace lexora::testing
