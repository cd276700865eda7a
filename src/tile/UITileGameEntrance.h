// The tile activity's button on the home page and on the level-complete view: the countdown to the
// week's end ("Finished" once every level is done), a background per play mode and a red dot with the
// number of rewards waiting. Its tap opens the start page, or explains that the device is offline or the
// week is over. The hosts keep an empty node for it; the tile activity fills it with its own template.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class UICountDown;

class UITileGameEntrance : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/TileGame/UITileGameEntrance";
    static constexpr const char* kNodeName = "UITileGameEntrance";
    static constexpr const char* kOfflineText = "No network connection.";
    static constexpr const char* kTimeUpTitle = "Time's up!";
    static constexpr const char* kTimeUpText = "Oops, time's up for this time!\r\nTill the next one!";

    // The entrance inside the host's node, made from the template on first use; null when it cannot be.
    static UITileGameEntrance* In(engine::GameObject* host);

    void Awake() override;
    void OnEnable() override;
    void ShowTime();
    void SetRedPoint();
    void OnClick();
    // The background shown for a play mode: its own, or the first when there are fewer.
    static int BackgroundIndex(int playMode, int count) { return playMode >= 0 && playMode < count ? playMode : 0; }

    // Set on the template.
    engine::Handle<UICountDown> timeCountDown;
    std::vector<engine::Handle<engine::GameObject>> background;
    engine::Handle<engine::GameObject> redPoint;
    engine::Handle<engine::Text> redNum;
    engine::Handle<engine::Button> button;

    LEXORA_FIELDS(UITileGameEntrance, timeCountDown, background, redPoint, redNum, button);
};

}  // namespace lexora
