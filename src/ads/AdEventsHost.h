// The scene object that receives the advert library's messages: it moves the library's time on each
// frame, hands every message to the main-thread queue for AdEvents, and covers the screen with a plain
// "Advert" panel while an advert of the stand-in library stands there.
#pragma once

#include "app/core/MonoSingleton.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace lexora {

class AdEventsHost : public MonoSingleton<AdEventsHost> {
public:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ShowPanel(bool shown);
    engine::Handle<engine::GameObject> panel_;
};

}  // namespace lexora
