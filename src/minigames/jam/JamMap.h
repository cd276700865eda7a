// The component of a jam map's template (Level_<prefab>): the map's data in its "map" field (the map
// form of JamMapData.h) and, once the driver has built it, the map's grid, which lives as long as the
// map's scene object.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/assets/BoundFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "minigames/jam/JamGrid.h"

namespace lexora::jam {

class JamMap : public engine::Component {
public:
    engine::Json map;
    std::unique_ptr<JamGrid> grid;
    std::string TypeName() const override { return "JamMap"; }

    LEXORA_FIELDS(JamMap, map);
};

}  // namespace lexora::jam
