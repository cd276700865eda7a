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

// The developers' panel of the scene: five buttons that drive the package directly (no prop is spent,
// no page opens). The scene ships it inactive; the players' prop buttons are on the play page.
class GamePanel : public engine::Component {
public:
    static constexpr const char* kButtons[] = {"undo", "replace", "replay", "shuffle", "back"};
    void Start() override;
    std::string TypeName() const override { return "GamePanel"; }
};

// Builds the scene's objects (the scene builder of "Jam").
void BuildJamScene();

}  // namespace lexora::jam
