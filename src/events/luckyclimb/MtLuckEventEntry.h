// The lucky climb's entrance on the home page: the time left of the run (or "OFFLINE" without a
// network), a red dot while a free climb waits, an advert mark while an advert climb waits, and the icon
// with rewards to collect. A tap opens the interrupt page for a started climb, else the start page. The
// component sits on the host node the home page keeps for the entrance and builds its look from the
// template "UI/MtLuckEvent/MtLuckEventEntry" under it.
#pragma once

#include <array>
#include <string>

#include "engine/GameObject.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace lexora {

class UICountDown;

class MtLuckEventEntry : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/MtLuckEvent/MtLuckEventEntry";
    static constexpr const char* kViewName = "MtLuckEventEntryView";

    // The entrance on the host, made (with its look) the first time.
    static MtLuckEventEntry* On(engine::GameObject* host);

    void Refresh();
    void OnClick();

    engine::Handle<UICountDown> uiCountDown;
    engine::Handle<engine::GameObject> redDot, adIcon, noInternetObj;
    engine::Handle<engine::Button> button;
    std::array<std::string, 2> sprites{"Art/LuckyClimb/Entry", "Art/LuckyClimb/EntryGift"};
    engine::Handle<engine::Image> icon;

private:
    void Build();
};

}  // namespace lexora
