// The tap on a found answer of the answer list: it opens the answer's definition on the dictionary
// page. The button is closed while the answer's holes are built and opened when the answer shows, so
// only found answers can be tapped.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
}

namespace lexora {

class AnswerItem : public engine::Component {
public:
    static constexpr const char* kDictionaryPage = "Dictionary";

    void Awake() override;
    void EnableClick(bool enable);
    // Opens the dictionary page with the word of this text when the network is reachable.
    void Click();

    engine::Handle<engine::Button> TextBtn;
};

}  // namespace lexora
