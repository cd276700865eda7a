// The festival entrance on a host page (the home page's node handed to FestivalApi::RefreshEntrance):
// the time left, a red badge counting what the player can act on (here the spins the held tokens pay
// for; tasks and check-in join it when they are part of the game) and the press that enters the
// festival. The component and its parts are added to the host's node the first time it is refreshed.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class Text;
}

namespace lexora {

class UICountDown;

class FestivalEntrance : public engine::Component {
public:
    // The entrance on that node, made on first use.
    static FestivalEntrance* On(engine::GameObject* node);
    // The badge's count: floor(tokens / spin price).
    static int BadgeCount(int tokens, int tokenConsume);

    void Refresh();
    void RefreshCountdown();
    void SetRedPointCount();
    void OnClick();
    int cacheRedPointNum = 0;

    engine::Handle<UICountDown> timeCountDown;
    engine::Handle<engine::Text> redPointCount;

private:
    void Build();
};

}  // namespace lexora
