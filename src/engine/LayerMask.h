// Layer numbers by name: the engine's built-in layers and the project's own ("Bg", the theme
// backgrounds, 8).
#pragma once

#include <string_view>

namespace engine {

class LayerMask {
public:
    // "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5, "Bg" 8; -1 for other names.
    static int NameToLayer(std::string_view name) {
        if (name == "Default") return 0;
        if (name == "TransparentFX") return 1;
        if (name == "Ignore Raycast") return 2;
        if (name == "Water") return 4;
        if (name == "UI") return 5;
        if (name == "Bg") return 8;
        return -1;
    }
};

}  // namespace engine
