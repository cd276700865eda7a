// Layer numbers by name: the engine's built-in layers.
#pragma once

#include <string_view>

namespace engine {

class LayerMask {
public:
    // "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5; -1 for other names.
    static int NameToLayer(std::string_view name) {
        if (name == "Default") return 0;
        if (name == "TransparentFX") return 1;
        if (name == "Ignore Raycast") return 2;
        if (name == "Water") return 4;
        if (name == "UI") return 5;
        return -1;
    }
};

}  // namespace engine
