// The item kinds and blocker kinds a jam map is built from, registered by their names in map files
// ("Figure", "Fake", "Spawn", "Pin", "Key", "Lock", "Foliage"; "Ice", "Twins", "Grass"). A map naming a
// kind nobody registered is not built.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "minigames/jam/JamMapData.h"
#include "minigames/jam/TileItem.h"

namespace lexora::jam {

class JamGrid;

class JamKinds {
public:
    using ItemFactory = std::function<std::unique_ptr<TileItem>(const MapItem& item, JamGrid& grid)>;
    using BlockerFactory = std::function<std::unique_ptr<Blocker>(const MapBlocker& blocker, JamGrid& grid)>;

    static void RegisterItem(const std::string& kind, ItemFactory factory);
    static void RegisterBlocker(const std::string& type, BlockerFactory factory);
    static const ItemFactory* Item(const std::string& kind);
    static const BlockerFactory* BlockerOf(const std::string& type);
    static void Clear();

private:
    struct Tables {
        std::map<std::string, ItemFactory> items;
        std::map<std::string, BlockerFactory> blockers;
    };
    static Tables& Get();
};

}  // namespace lexora::jam
