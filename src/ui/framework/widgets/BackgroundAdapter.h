// Scales a background up until it covers a screen taller than the 720-unit-wide design (when created,
// or when Adapter is called again).
#pragma once

#include "engine/Component.h"

namespace lexora {

class BackgroundAdapter : public engine::Component {
public:
    void Awake() override { Adapter(); }
    void Adapter();
};

}  // namespace lexora
