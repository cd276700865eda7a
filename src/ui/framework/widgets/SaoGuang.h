// Feeds an animated value to the sweeping-light shader parameter "_Float1" of an image's material.
#pragma once

#include "engine/Component.h"
#include "engine/assets/BoundFields.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace lexora {

class SaoGuang : public engine::Component {
public:
    engine::Handle<engine::Image> image;
    float _value = 0;

    void Update() override {
        if (image && image->material()) image->material()->SetFloat("_Float1", _value);
    }

    LEXORA_FIELDS(SaoGuang, image, _value);
};

}  // namespace lexora
