/*
 * Opens and shuts the cells of a jam map and passes the change on to their neighbours.
 * ClearGridItem opens a cell, unless its spawner puts a figure there, and AdjacentTileOpen then
 * calls UnlockTileItem on the neighbours, which wakes their items or opens them in turn, so the
 * spread is a recursion that the walkable flag stops. AssignChildGridItem goes the other way: it
 * shuts the cell, has the neighbours re-check their route, then undoes the item and the spawner.
 */
#include "minigames/jam/TerrainTile.h"

#include "app/core/Log.h"
#include "minigames/jam/JamGrid.h"
#include "minigames/jam/JamItems.h"
#include "minigames/jam/JamManager.h"

namespace lexora::jam {

void TerrainTile::Init(JamGrid* grid, int infoIndex) {
    grid_ = grid;
    index = infoIndex;
    tileItem = 0;
    affectItem = 0;
    isBlock = true;
    adjacent_.clear();
}

// A neighbour is identified by its index; a duplicate is logged and leaves the list as it was.
void TerrainTile::AddAdjacentTile(TerrainTile* tile) {
    for (const TerrainTile* t : adjacent_) {
        if (t->index == tile->index) {
            Log::Error("tile " + std::to_string(index) + " adjacent has same index " + std::to_string(tile->index));
            return;
        }
    }
    adjacent_.push_back(tile);
    isBlock = true;
}

TileItem* TerrainTile::RecordedItem() const { return tileItem != 0 && grid_ ? grid_->GetTileItem(tileItem) : nullptr; }

TileItem* TerrainTile::GetAdjacentSpawn() const {
    for (const TerrainTile* t : adjacent_) {
        TileItem* item = t->RecordedItem();
        if (item && item->tileItemType == TileItemType::Spawn) return item;
    }
    return nullptr;
}

SpawnItem* TerrainTile::Feeder() const {
    TileItem* item = affectItem != 0 && grid_ ? grid_->GetTileItem(affectItem) : nullptr;
    return item && item->tileItemType == TileItemType::Spawn ? dynamic_cast<SpawnItem*>(item) : nullptr;
}

bool TerrainTile::SpawnerHandsOut() {
    SpawnItem* spawner = Feeder();
    return spawner && spawner->DONext(true, false) != nullptr;
}

void TerrainTile::OnPreUnlock(bool isInvoke) {
    if (!isInvoke) {
        DoNext();
        return;
    }
    // The cell belongs to the grid, which cancels its delayed calls when it goes.
    if (grid_) grid_->After(1.0, [this] { DoNext(); });
}

void TerrainTile::DoNext() {
    if (SpawnItem* spawner = Feeder()) spawner->DONext(false, true);
}

void TerrainTile::ClearGridItem(bool direct) {
    if (SpawnerHandsOut()) {
        isBlock = true;
        walkable = false;
        return;
    }
    // The flags change before the neighbours are visited: UnlockTileItem returns at once on a
    // walkable cell, so two adjoining empty cells cannot open each other without end.
    isBlock = false;
    walkable = true;
    AdjacentTileOpen(direct);
}

void TerrainTile::AdjacentTileOpen(bool direct) {
    // A neighbour's reaction may open further cells; the list itself does not change during a map.
    for (TerrainTile* t : adjacent_) t->UnlockTileItem(direct);
}

void TerrainTile::UnlockTileItem(bool direct) {
    if (walkable) return;
    if (TileItem* item = RecordedItem()) {
        // Fake and Key items wake only beside the cell that was cleared with direct set. The
        // spread goes on with false: after ClearGridItem(true) on cell 5, a key on neighbour 6
        // unlocks, but a key on 7 reached through an empty 6 does not.
        if (!direct && (item->tileItemType == TileItemType::Fake || item->tileItemType == TileItemType::Key)) return;
        item->Unlock();
        if (isBlock) return;
    }
    ClearGridItem(false);
}

void TerrainTile::AssignChildGridItem() {
    walkable = false;
    AdjacentSpotClose();
    if (TileItem* item = RecordedItem()) {
        isBlock = true;
        item->Undo();
    }
    if (SpawnItem* spawner = Feeder()) spawner->Undo();
}

void TerrainTile::AdjacentSpotClose() {
    for (TerrainTile* t : adjacent_) t->AdjacentTileClose();
}

void TerrainTile::AdjacentTileClose() {
    TileItem* item = RecordedItem();
    if (!item || (item->State() != VirusState::Born && item->State() != VirusState::Idle)) return;
    if (item->tileItemType == TileItemType::Fake) {
        item->SetState(VirusState::Born);
        return;
    }
    JamManager* manager = JamManager::GetSingleton();
    const VirusState wanted = manager->HasRoute(index) ? VirusState::Idle : VirusState::Born;
    // SetState runs the item's reaction even for an equal value, so an unchanged state is not set
    // again.
    if (item->State() != wanted) item->SetState(wanted);
}

}  // namespace lexora::jam
