// A speech bubble with one line of text shown next to an element; a tap anywhere hides it and does
// not reach what lies below. It sits on an object of the user-interface root that covers the screen
// (an image and a button); its child "Root" is the bubble, "Root/Text" the text. Touches pass through
// the covering object while no bubble shows.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/assets/BoundFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace lexora {

class UIBubbleTips : public engine::Component {
public:
    // The bubble most recently created.
    static UIBubbleTips* Instance() { return instance_.Get(); }

    void Awake() override;
    void Show(const std::string& str, engine::Vec3 targetPos);
    void SetClickEnable(bool enable);
    void OnClick();
    bool Showing() const { return root && root->ActiveSelf(); }

    engine::Handle<engine::Text> tipsText;
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::Button> btn;

private:
    static inline engine::Handle<UIBubbleTips> instance_;
};

// On an element that can explain itself: shows the shared bubble next to it.
class BubbleHelper : public engine::Component {
public:
    // Where the bubble goes relative to the element; zero: half the element's height below it.
    engine::Vec3 offset;
    void Show(const std::string& str);

    LEXORA_FIELDS(BubbleHelper, offset);
};

}  // namespace lexora
