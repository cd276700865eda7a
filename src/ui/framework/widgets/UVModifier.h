// Tells an image's shader where its sprite lies in the atlas: "_UVRect" (the sprite's texture
// coordinates) and "_UVScale" (packed size over full size). Runs when created and on Modify.
#pragma once

#include "engine/Component.h"
#include "engine/assets/BoundFields.h"
#include "engine/ui/Image.h"

namespace lexora {

class UVModifier : public engine::Component {
public:
    engine::Handle<engine::Image> img;
    void Awake() override { Modify(); }
    void Modify();

    LEXORA_FIELDS(UVModifier, img);
};

}  // namespace lexora
