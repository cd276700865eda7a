// A name field: typed text passes the nick name's character filter (NameFilter.h), and ending the edit
// cuts it to 15 UTF-16 units. While shown it takes the window's typed text.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/assets/BoundFields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace lexora {

class UINameInput : public engine::Component, public engine::ITextInputHandler {
public:
    engine::Handle<engine::Text> textLabel, placeholder;
    void Reset(const std::string& placeholderText);
    // Each character of the text as typed or pasted; refused ones are dropped silently.
    void Type(const std::string& text);
    void EndEdit();
    // Typed text from the window while the field shows; backspace takes the last character back, return
    // ends the edit.
    void OnEnable() override;
    void OnDisable() override;
    void OnTextInput(const std::string& utf8) override { Type(utf8); }
    void OnTextKey(engine::TextKey key) override;
    const std::string& text() const { return text_; }

private:
    void Show();
    std::string text_;

    LEXORA_FIELDS(UINameInput, textLabel, placeholder);
};

}  // namespace lexora
