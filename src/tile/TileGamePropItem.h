// A prop button of a tile play page: the count badge while the player owns the prop, the "add" mark
// when not. The play pages and the 2D props panel refresh it whenever a count may have changed.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class TileGamePropItem : public engine::Component {
public:
    // At 1 or more the badge shows the count and the add mark hides; below 1 the other way round.
    void RefreshPropItem();

    engine::Handle<engine::Button> propBtn;
    engine::Handle<engine::Text> propCount;
    engine::Handle<engine::Image> addImage;
    int propIndex = 0;

    LEXORA_FIELDS(TileGamePropItem, propBtn, propCount, addImage, propIndex);
};

}  // namespace lexora
