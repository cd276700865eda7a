/*
 * Keeps terrain tiles for reuse in one list per block name. OnEnable fills the lists,
 * GetPooledObject hands out a copy that is not active or grows the list, and PutBack and the Hide
 * functions clear the active flag so that a copy can be used again. The pool owns the tiles;
 * callers get plain pointers.
 */
#include "minigames/jam/TerrainPool.h"

#include <algorithm>

namespace lexora::jam {

std::vector<ObjectPoolItem> TerrainPool::DefaultSettings() {
    return {{"dirt_block", "Terrain", 128, true}, {"grass_block", "Terrain", 64, true}};
}

TerrainPool::TerrainPool(std::vector<ObjectPoolItem> settings, Factory factory)
    : itemsToPool_(std::move(settings)), factory_(std::move(factory)) {
    // Calling an empty std::function would throw, so plain tiles are the fallback.
    if (!factory_) factory_ = [] { return std::make_unique<TerrainTile>(); };
}

void TerrainPool::OnEnable() {
    for (const ObjectPoolItem& item : itemsToPool_) CreateObject(item);
}

// Counts the copies already there, so a second OnEnable only tops the list up. The cast keeps the
// comparison signed: a negative amount creates nothing.
void TerrainPool::CreateObject(const ObjectPoolItem& item) {
    if (item.objectToPool.empty()) return;
    while (static_cast<int>(Count(item.objectToPool)) < item.amountToPool) CreatePooledObject(item);
}

TerrainTile* TerrainPool::CreatePooledObject(const ObjectPoolItem& item) {
    Copies& copies = pooled_[item.objectToPool];
    copies.list.push_back(factory_());
    TerrainTile* tile = copies.list.back().get();
    tile->blockName = item.objectToPool.c_str();
    tile->pooledActive = false;
    return tile;
}

// With canBeActive the first copy is returned whatever its state. With active false the tile stays
// free, and a later call may return it again.
TerrainTile* TerrainPool::GetPooledObject(const std::string& name, bool active, bool canBeActive) {
    Copies& copies = pooled_[name];
    TerrainTile* found = nullptr;
    for (size_t i = canBeActive ? 0 : copies.firstFree; i < copies.list.size(); ++i) {
        if (!copies.list[i]->pooledActive || canBeActive) {
            found = copies.list[i].get();
            if (!canBeActive && active) copies.firstFree = i + 1;
            break;
        }
    }
    // Only a settings entry with shouldExpand lets the list grow; otherwise the caller gets
    // nullptr.
    if (!found) {
        if (!canBeActive) copies.firstFree = copies.list.size();
        auto entry = std::find_if(itemsToPool_.begin(), itemsToPool_.end(),
                                  [&](const ObjectPoolItem& i) { return i.objectToPool == name && i.shouldExpand; });
        if (entry == itemsToPool_.end()) return nullptr;
        found = CreatePooledObject(*entry);
        if (active) copies.firstFree = copies.list.size();
    }
    found->pooledActive = active;
    return found;
}

// Moves the start of the search back: with firstFree 5, freeing copy 2 makes it 2. Without this
// GetPooledObject would pass over the freed copy.
void TerrainPool::Deactivate(Copies& copies, size_t at) {
    copies.list[at]->pooledActive = false;
    copies.firstFree = std::min(copies.firstFree, at);
}

void TerrainPool::PutBack(TerrainTile* tile) {
    if (!tile) return;
    for (auto& [name, copies] : pooled_) {
        for (size_t i = 0; i < copies.list.size(); ++i) {
            if (copies.list[i].get() == tile) return Deactivate(copies, i);
        }
    }
}

void TerrainPool::HideObjects(const std::string& poolTag) {
    auto it = pooled_.find(poolTag);
    if (it == pooled_.end()) return;
    for (size_t i = 0; i < it->second.list.size(); ++i) {
        if (it->second.list[i]->pooledActive) Deactivate(it->second, i);
    }
}

void TerrainPool::HideSearchPattern(const std::string& pattern) {
    for (auto& [name, copies] : pooled_) {
        if (name.find(pattern) == std::string::npos) continue;
        for (size_t i = 0; i < copies.list.size(); ++i) {
            if (copies.list[i]->pooledActive) Deactivate(copies, i);
        }
    }
}

// Destroys the tiles as well, so pointers handed out for this name must no longer be used.
void TerrainPool::DestroyObjects(const std::string& tag) { pooled_.erase(tag); }

size_t TerrainPool::Count(const std::string& name) const {
    auto it = pooled_.find(name);
    return it == pooled_.end() ? 0 : it->second.list.size();
}

size_t TerrainPool::ActiveCount(const std::string& name) const {
    auto it = pooled_.find(name);
    if (it == pooled_.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.list.begin(), it->second.list.end(),
                                             [](const auto& t) { return t->pooledActive; }));
}

}  // namespace lexora::jam
