// The scene switches of a full reload: "Empty" in place of the game, whose start hook loads "Game".
#pragma once

#include <string>

#include "engine/Component.h"

namespace lexora {

class TestSceneChange : public engine::Component {
public:
    // Replaces the loaded scenes by "Empty" (at the end of the frame).
    static void LoadEmpty();
    // Loads "Game".
    void Start() override;
    std::string SceneName = "Game";
};

}  // namespace lexora
