// A cell of a jam map. A walkable cell is open (items walk through it) or shut; it records the item
// that stood on it at the start (by cell number, 0 for none) for the whole map. Openings spread from a
// cell whose item walked off through empty shut cells and wake the items that hold the cells they reach;
// closing a cell (the revert prop) makes its neighbours re-check their way out.
#pragma once

#include <vector>

#include "minigames/jam/TileItem.h"

namespace lexora::jam {

class JamGrid;

class TerrainTile : public TileBase {
public:
    bool allowOverlap = true;
    // The cell number under which the recorded item is registered; 0 for none.
    int tileItem = 0;
    bool isBlock = true;
    // The cell number of the spawner feeding this cell; 0 for none.
    int affectItem = 0;
    // The pooled block this cell was built from ("dirt_block" or "grass_block").
    const char* blockName = "";
    // Handed out by the pool (false: free for reuse).
    bool pooledActive = false;

    virtual ~TerrainTile() = default;

    void Init(JamGrid* grid, int infoIndex);
    void FillInItem() {
        walkable = false;
        tileItem = index;
    }
    void ClearData() { adjacent_.clear(); }
    void AddAdjacentTile(TerrainTile* tile);
    const std::vector<TerrainTile*>& Adjacent() const { return adjacent_; }

    // Opening.
    virtual void ClearGridItem(bool direct);
    void AdjacentTileOpen(bool direct);
    virtual void UnlockTileItem(bool direct);
    // Closing (the revert prop).
    virtual void AssignChildGridItem();
    void AdjacentSpotClose();
    virtual void AdjacentTileClose();

    // With isInvoke DoNext runs once 1 s later, otherwise at once.
    void OnPreUnlock(bool isInvoke);
    // The spawner feeding this cell hands out its next figure, standing without a way out.
    void DoNext();

    // The first neighbour whose recorded item is a spawner, or nullptr.
    TileItem* GetAdjacentSpawn() const;
    // The item the cell records, or nullptr.
    TileItem* RecordedItem() const;
    JamGrid* Grid() const { return grid_; }

private:
    // The spawner feeding this cell, or nullptr.
    class SpawnItem* Feeder() const;
    // The spawner rule of an opening: true when the spawner feeding this cell puts its next figure on
    // it (the cell then stays shut).
    bool SpawnerHandsOut();

    JamGrid* grid_ = nullptr;
    std::vector<TerrainTile*> adjacent_;
};

}  // namespace lexora::jam
