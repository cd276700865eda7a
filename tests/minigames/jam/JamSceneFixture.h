// The jam driver in the scene "Jam" on fixture maps, stepped by frames of virtual time: the host's
// callback bundle serves the maps registered in `maps` and records the results and sounds. A map can be
// drawn as rows of cells (see Draw).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "JamFixture.h"
#include "engine/GameObject.h"
#include "minigames/jam/JamScene.h"
#include "support/EngineFixture.h"

namespace lexora::jam::testing {

class JamSceneTest : public lexora::testing::EngineTest {
protected:
    struct Fixture {
        MapData map;
        std::string terrain;
        std::string steps;
    };
    std::map<int, Fixture> maps;
    std::vector<std::string> events;
    std::vector<std::string> sounds;
    int loadFailures = 0;
    JamManager* manager = nullptr;

    JamSceneTest() {
        manager = JamManager::GetSingleton();
        manager->SetScreenSize(1080, 2400);
        manager->SetLoadFailedHandler([this](const std::string&) { ++loadFailures; });
        auto bundle = std::make_shared<JamTriggerEvents>();
        bundle->JamAfterStartGame = [this] { events.push_back("after start"); };
        bundle->JamLevelSuccessEvent = [this](int n) { events.push_back("success " + std::to_string(n)); };
        bundle->JamSubLevelSuccessEvent = [this](int n) { events.push_back("sub-success " + std::to_string(n)); };
        bundle->JamLevelFailedEvent = [this](int n) { events.push_back("failed " + std::to_string(n)); };
        bundle->JamPlaySoundAction = [this](const std::string& s) { sounds.push_back(s); };
        bundle->JamUnloadScene = [this] { events.push_back("unload"); };
        bundle->JamLoadLevelFunc = [this](int id, engine::GameObject* parent) -> engine::GameObject* {
            auto it = maps.find(id);
            if (it == maps.end()) return nullptr;
            engine::GameObject* level = engine::GameObject::Create("Level_" + std::to_string(id), parent);
            level->AddComponent<JamMap>()->map = engine::Json::parse(it->second.map.ToJson());
            return level;
        };
        bundle->JamLoadResourceFunc = [this](int id, JamTriggerEvents::ResType) {
            auto it = maps.find(id);
            return it == maps.end() ? std::string() : it->second.terrain;
        };
        bundle->JamStepExchangeStringFunc = [this](int id) {
            auto it = maps.find(id);
            return it == maps.end() ? std::string() : it->second.steps;
        };
        manager->RegisterJamTriggerEvents(bundle);
        BuildJamScene();
        Frames(1);
    }

    // A square map from rows of cells, the far row first: '.' a free walkable cell, '~' a decorative
    // one, 'x' none; on walkable cells 'o' a figure, 'f' a disguised figure, 's' a spawner (capacity
    // and direction set afterwards), 'p' a pin, 'k' a key and 'l' a lock (key colour 0). The items are
    // listed in reading order.
    static Fixture Draw(const std::vector<std::string>& rows, int colours) {
        Fixture f;
        GridConfig terrain;
        terrain.uniqueColorsCount = colours;
        const int g = static_cast<int>(rows.size());
        f.map.gridSize = g;
        for (int r = 0; r < g; ++r) {
            for (int c = 0; c < g; ++c) {
                const char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
                const int index = r * g + c;
                if (ch == 'x') continue;
                terrain.cellInfo.push_back({index, ch != '~'});
                const char* kind = ch == 'o' ? "Figure" : ch == 'f' ? "Fake" : ch == 's' ? "Spawn" : ch == 'p' ? "Pin" : ch == 'k' ? "Key" : ch == 'l' ? "Lock" : nullptr;
                if (!kind) continue;
                MapItem item;
                item.kind = kind;
                item.index = index;
                item.capacity = ch == 'o' || ch == 'f' ? 1 : ch == 's' ? 3 : 0;
                f.map.items.push_back(item);
            }
        }
        f.terrain = terrain.ToJson();
        return f;
    }
    MapItem& ItemAt(int id, int cell) {
        for (MapItem& item : maps[id].map.items) {
            if (item.index == cell) return item;
        }
        ADD_FAILURE() << "no item at " << cell;
        static MapItem none;
        return none;
    }

    // A tap on the figure at the cell, then a few frames.
    void Tap(int cell, int frames = 3) {
        VirusItem* figure = manager->FigureAt(cell);
        ASSERT_NE(figure, nullptr) << "cell " << cell;
        figure->OnItemClick();
        Frames(frames);
    }
    VirusState StateAt(int cell) const {
        TileItem* item = manager->GetTileItem(cell);
        return item ? item->State() : VirusState::Hide;
    }
    bool Walkable(int cell) const {
        TerrainTile* t = manager->GetTerrainTile(cell);
        return t && t->walkable;
    }
};

}  // namespace lexora::jam::testing
