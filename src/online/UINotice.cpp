#include "online/UINotice.h"

#include "app/helpers/CommonMethod.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace lexora {

namespace {
void Write(const engine::Handle<engine::Text>& target, const std::string& value) {
    if (engine::Text* t = target.Get()) t->SetText(value);
}
}  // namespace

void UINotice::Open(bool updateNotice, const std::string& text, const std::string& button) {
    isUpdateNotice = updateNotice;
    title = TITLE_TEXT;
    content = text;
    buttonText = button;
    Write(titleText, title);
    Write(contentText, content);
    Write(buttonLabel, buttonText);
    isOpen = true;
    gameObject()->SetActive(true);
}

void UINotice::ShowUpdateAppNotice() { Open(true, UPDATE_APP_CONTENT, UPDATE_APP_BUTTON_TEXT); }

void UINotice::ShowAnnouncement(const std::string& text) { Open(false, text, ANNOUNCEMENT_BUTTON_TEXT); }

void UINotice::Show() { Open(isUpdateNotice, content, buttonText); }

void UINotice::Hide() {
    isOpen = false;
    gameObject()->SetActive(false);
}

void UINotice::OnButtonClicked() {
    if (isUpdateNotice) {
        CommonMethod::OpenAppStore();
    } else {
        Hide();
    }
}

}  // namespace lexora
