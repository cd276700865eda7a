/*
 * Keeps the edited name in text_ and redraws label and placeholder through Show after each change.
 * Enabling the field makes it the event system's text target; disabling gives that up.
 */
#include "ui/framework/widgets/UINameInput.h"

#include "app/helpers/WordText.h"
#include "engine/GameObject.h"
#include "ui/framework/widgets/NameFilter.h"

namespace lexora {

void UINameInput::Reset(const std::string& placeholderText) {
    text_.clear();
    if (placeholder) placeholder->SetText(placeholderText);
    Show();
}

void UINameInput::Type(const std::string& text) {
    // Only the new piece is filtered; the length is not cut until EndEdit.
    text_ += FilterName(text);
    Show();
}

void UINameInput::EndEdit() {
    text_ = CutName(text_);
    Show();
}

void UINameInput::OnEnable() { engine::EventSystem::Current().SetTextTarget(this, gameObject()); }

void UINameInput::OnDisable() { engine::EventSystem::Current().ClearTextTarget(this); }

void UINameInput::OnTextKey(engine::TextKey key) {
    if (key == engine::TextKey::Return) {
        EndEdit();
        return;
    }
    wordtext::DropLastCharacter(text_);
    Show();
}

void UINameInput::Show() {
    if (textLabel) {
        // With rich text off, typed markup such as "<b>" appears as plain characters.
        textLabel->SetSupportRichText(false);
        textLabel->SetText(text_);
    }
    if (placeholder) placeholder->gameObject()->SetActive(text_.empty());
}

}  // namespace lexora
