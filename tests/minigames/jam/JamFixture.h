// Small test kinds of the jam item interfaces and fixture maps: a figure that walks out at once when it
// has a route and arrives in the tray a moment after it is given a place, and a fixed item.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minigames/jam/Board.h"
#include "minigames/jam/JamGrid.h"
#include "minigames/jam/JamKinds.h"
#include "minigames/jam/JamManager.h"

namespace lexora::jam::testing {

class TestFigure : public VirusItem {
public:
    // A colour the deal does not change (-1: take the dealt one).
    int fixedColour = -1;
    Slot* slot = nullptr;
    int holdingCell = -1;
    int undos = 0;
    std::vector<int> route;

    void OnStateChanged(VirusState state) override {
        if (state == VirusState::Disappear) {
            // The vanishing plays out, then the figure is gone and the field is checked.
            JamManager::GetSingleton()->Clock().After(0.1, [this] {
                SetState(VirusState::Dead);
                JamManager::GetSingleton()->DetectGameState();
            });
        }
    }
    void AssignColor(int color, int order) override { virusColor = fixedColour >= 0 ? fixedColour : color; }
    void DoPath() override {}
    void Unlock() override {
        if (State() == VirusState::Born) SetState(VirusState::Idle);
    }
    void Undo() override {
        ++undos;
        SetState(VirusState::Idle);
    }
    bool IsUndoing() const override { return false; }
    void DoPlace(Slot* s) override {
        slot = s;
        SetState(VirusState::Place);
        JamManager::GetSingleton()->Clock().After(0.05, [this] {
            if (State() == VirusState::Place) JamManager::GetSingleton()->DetectMatch();
        });
    }
    void DoReplace(int cell) override {
        holdingCell = cell;
        SetState(VirusState::Replace);
    }
    void OnItemClick() override {
        JamManager* manager = JamManager::GetSingleton();
        if (State() == VirusState::Replace) {
            SetState(VirusState::WaitToPlace);
            manager->PlaceItem(this);
            return;
        }
        if (State() != VirusState::Idle) return;
        auto found = manager->StartNavigation(index);
        if (!found) return;
        route = *found;
        SetState(VirusState::Moving);
        manager->JamGridMono()->Unblock(index);
        introduction = NextIntroduction();
        manager->PlaceItem(this);
        SetState(VirusState::WaitToPlace);  // it walks its route at once
    }
};

class TestFixed : public TileItem {
public:
    void OnStateChanged(VirusState) override {}
    void AssignColor(int, int) override {}
    void DoPath() override {}
    void Unlock() override {}
    void Undo() override {}
    bool IsUndoing() const override { return false; }
};

// Registers the test kinds: "Figure" (a figure's keysColor in the map fixes its colour when >= 0 in
// fixtures that ask for it) and "Foliage".
inline void RegisterTestKinds(bool fixedColours = false) {
    JamKinds::RegisterItem("Figure", [fixedColours](const MapItem& data, JamGrid&) -> std::unique_ptr<TileItem> {
        auto f = std::make_unique<TestFigure>();
        f->tileItemType = TileItemType::Virus;
        if (fixedColours) f->fixedColour = data.keysColor;
        return f;
    });
    JamKinds::RegisterItem("Foliage", [](const MapItem&, JamGrid&) -> std::unique_ptr<TileItem> {
        auto f = std::make_unique<TestFixed>();
        f->tileItemType = TileItemType::Foliage;
        return f;
    });
}

// A terrain of every cell of the square, all walkable unless listed.
inline GridConfig FullTerrain(int gridSize, int colours, const std::vector<int>& blocked = {}) {
    GridConfig config;
    config.uniqueColorsCount = colours;
    for (int i = 0; i < gridSize * gridSize; ++i) {
        config.cellInfo.push_back({i, std::find(blocked.begin(), blocked.end(), i) == blocked.end()});
    }
    return config;
}

inline MapData FiguresAt(int gridSize, const std::vector<int>& cells, const std::vector<int>& colours = {}) {
    MapData map;
    map.gridSize = gridSize;
    for (size_t i = 0; i < cells.size(); ++i) {
        MapItem item;
        item.index = cells[i];
        item.keysColor = i < colours.size() ? colours[i] : -1;
        map.items.push_back(item);
    }
    return map;
}

}  // namespace lexora::jam::testing
