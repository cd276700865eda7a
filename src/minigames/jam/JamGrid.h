// A jam map's field: built from the map data and its terrain file, it registers the items and
// blockers, decides which items can move at the start, deals the colours, answers cell and item
// queries and performs the shuffle prop. Cells come from the terrain pool; the items and blockers are
// made by the kinds registered in JamKinds and belong to the grid.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "minigames/jam/AStarGrid.h"
#include "minigames/jam/JamClock.h"
#include "minigames/jam/JamMapData.h"
#include "minigames/jam/TerrainPool.h"

namespace lexora::jam {

class JamGrid : public AStarGrid {
public:
    // The random source outlives the grid; nullptr: the engine's shared generator.
    JamGrid(MapData map, std::shared_ptr<TerrainPool> pool, std::shared_ptr<JamClock> clock, std::mt19937* random = nullptr);
    ~JamGrid() override;

    // Builds the field: terrain, items, blockers, start states, colours. False (with the reason) when the
    // map names a kind that is not registered or puts two items on one cell.
    bool Construct(const GridConfig& gridConfig, std::string* error = nullptr);
    void SetUpTerrains(const GridConfig& gridConfig);
    bool AssignTileItem(std::string* error = nullptr);
    bool SetUpBlocker(std::string* error = nullptr);
    void SetupGridBlockState();
    void SetupGridNeighbors(TerrainTile* cell);

    void RandomColors(int colorNum, bool demote);
    // A check for tools: registers the items again and deals, refusing ("item count error") when the
    // capacities are not a multiple of 3.
    bool TestAssignColor(int colorsCount);
    // "timer,step": the scramble setting of this load; false when it is not two integers.
    bool ParseSwapSetting(const std::string& setting);
    TileItem* FindKeyLock(int color) const;

    // Queries.
    TileItem* GetTileItem(int index) const;
    engine::Vec3 TileIndexToPosition(int index) const;
    int TilePositionToIndex(engine::Vec3 position) const;
    float GetMin() const { return -gridSize * 0.5f + 0.5f; }
    float GetMax() const { return gridSize * 0.5f - 0.5f; }
    TerrainTile* GetLeftGridSpot(int index) const { return GetGridSpot(index - 1); }
    TerrainTile* GetRightGridSpot(int index) const { return GetGridSpot(index + 1); }
    TerrainTile* GetTopGridSpot(int index) const { return GetGridSpot(index - gridSize); }
    TerrainTile* GetBottomGridSpot(int index) const { return GetGridSpot(index + gridSize); }
    float GetOffsetX() const;
    float GetRowCount() const { return static_cast<float>(minRow); }
    int GridItemCount() const { return static_cast<int>(tileItems_.size()); }
    int GridGroupCount() const { return totalCapacity / 3; }
    std::string GetLevelElementInfo() const;
    Blocker* GetBlocker(int index) const;
    bool IsBlocker(int index) const;
    std::vector<Blocker*> GetBlockersByType(BlockerType type) const;
    bool AllBlocksRemoved() const;
    // The items in registration order, by their current cells.
    std::vector<TileItem*> TileItems() const;
    // The figure a tap on the cell reaches: the item registered there when it is a figure, else the
    // figure a spawner has put on that cell; nullptr for none.
    VirusItem* FigureAt(int index) const;
    // Every figure of the map: the registered ones and those the spawners hold, in registration order.
    std::vector<VirusItem*> Figures() const;
    // Every built cell, walkable or not, in terrain order.
    const std::vector<TerrainTile*>& Terrain() const { return terrain_; }
    // Steps every item's movements.
    void Tick(float deltaTime);
    // A delayed call on the package clock that is cancelled when the grid goes.
    void After(double seconds, std::function<void()> fn);

    // Changes during play.
    void Unblock(int index);
    bool Shuffle();
    void EndShuffling() { onShuffle = false; }
    bool OnShuffle() const { return onShuffle; }
    void ReBron();
    void ClearGridSpotsOpen();
    // Hooks with fixed answers.
    TileItem* PullColorItem(int color) const { return nullptr; }
    bool IsKeyUnlockingLock() const { return false; }
    bool CanAddBlocks() const { return true; }
    void SwapForcedColorBlocks(int count, int range) {}

    // Gives the cells back to the pool.
    void ReleaseTerrain();

    const MapData& Map() const { return map_; }
    SwapSetting swapSetting;
    int totalCapacity = 0;
    int uniqueColorsCount = 0;
    int minCol = 0, maxCol = 0, minRow = 0;
    bool hasFake = false, hasKey = false, hasSpawn = false, hasPin = false;

private:
    struct Entry {
        int key;
        TileItem* item;
    };
    int Draw(int minInclusive, int maxExclusive);

    MapData map_;
    std::shared_ptr<TerrainPool> pool_;
    std::shared_ptr<JamClock> clock_;
    std::mt19937* random_;
    std::vector<TerrainTile*> terrain_;  // every built cell, walkable or not
    std::vector<std::unique_ptr<TileItem>> ownedItems_;
    std::vector<Entry> tileItems_;
    std::vector<int> entryOf_;  // cell number -> position in tileItems_, -1 for none
    std::vector<std::unique_ptr<Blocker>> blockers_;  // registration order
    bool onShuffle = false;
    JamClock::Token shuffleLock_ = 0;
    std::vector<JamClock::Token> pending_;
};

}  // namespace lexora::jam
