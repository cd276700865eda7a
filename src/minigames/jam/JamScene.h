// The scene "Jam": its anchors (the maps, the build and game entities), the camera tagged "JamCamera",
// and the starter that hands them to the driver and steps the driver every frame.
#pragma once

#include "engine/Component.h"

namespace lexora::jam {

class GameStarter : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "GameStarter"; }
};

// Builds the scene's objects (the scene builder of "Jam").
void BuildJamScene();

}  // namespace lexora::jam
