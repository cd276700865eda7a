// Scales a panel uniformly so that it covers the screen along the axis its canvas scaler does not
// match (width match 0: the height; height match 1: the width). Runs when it starts.
#pragma once

#include "engine/Component.h"
#include "engine/assets/BoundFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lexora {

class GeometricScaling : public engine::Component {
public:
    engine::Handle<engine::Image> img;

    void Start() override { Scaling(); }
    void Scaling();

private:
    engine::Handle<engine::RectTransform> rectTrans;

    LEXORA_FIELDS(GeometricScaling, img);
};

}  // namespace lexora
