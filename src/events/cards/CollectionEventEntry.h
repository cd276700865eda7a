// The card event's entrance on the home page and on the level-complete view: shown only while the event
// is open, it counts down to the end of the instance, carries a mark while the player has new cards and
// opens the event's main page. The component sits on the host node the page keeps for the entrance and
// builds its look from the template "UI/CollectionEvent/CollectionEventEntry" under it.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class Button;
}

namespace lexora {

class UICountDown;

class CollectionEventEntry : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/CollectionEvent/CollectionEventEntry";
    static constexpr const char* kViewName = "CollectionEventEntryView";

    // The entrance on the host, made (with its look) the first time.
    static CollectionEventEntry* On(engine::GameObject* host);

    void Refresh();
    void OnClickEntry();

    bool TipsShown() const { return tips && tips->ActiveSelf(); }

    engine::Handle<UICountDown> uiCountDown;
    engine::Handle<engine::GameObject> tips;
    engine::Handle<engine::Button> button;

private:
    void Build();
};

}  // namespace lexora
