// The pool of terrain blocks: copies of "dirt_block" (a walkable cell) and "grass_block" (a decorative
// one) made in advance from the pool settings and handed out first-fit in creation order; a copy goes
// back by being deactivated, and more are made on demand where the settings allow.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "minigames/jam/TerrainTile.h"

namespace lexora::jam {

struct ObjectPoolItem {
    std::string objectToPool;  // the template's name: the key copies are found by
    std::string poolName;      // the holder the copies are kept under
    int amountToPool = 0;
    bool shouldExpand = true;
};

class TerrainPool {
public:
    static constexpr const char* DefaultRootObjectPoolName = "Pooled Objects";
    // "PoolSettings": the two block kinds of the jam package.
    static std::vector<ObjectPoolItem> DefaultSettings();

    using Factory = std::function<std::unique_ptr<TerrainTile>()>;
    explicit TerrainPool(std::vector<ObjectPoolItem> settings = DefaultSettings(), Factory factory = {});

    // Makes the copies each entry still lacks (a second call makes none).
    void OnEnable();
    // The first copy of that name that is inactive (or, with canBeActive, any), set active or inactive as
    // asked; a new copy when none is free and the entry may expand; nullptr otherwise.
    TerrainTile* GetPooledObject(const std::string& name, bool active, bool canBeActive);
    void PutBack(TerrainTile* tile);
    // Deactivates every active copy of that name / whose name contains the pattern.
    void HideObjects(const std::string& poolTag);
    void HideSearchPattern(const std::string& pattern);
    void DestroyObjects(const std::string& tag);
    size_t Count(const std::string& name) const;
    size_t ActiveCount(const std::string& name) const;

private:
    struct Copies {
        std::vector<std::unique_ptr<TerrainTile>> list;  // creation order
        size_t firstFree = 0;                            // no inactive copy before this position
    };
    TerrainTile* CreatePooledObject(const ObjectPoolItem& item);
    void CreateObject(const ObjectPoolItem& item);
    void Deactivate(Copies& copies, size_t at);

    std::vector<ObjectPoolItem> itemsToPool_;
    Factory factory_;
    std::map<std::string, Copies> pooled_;
};

}  // namespace lexora::jam
