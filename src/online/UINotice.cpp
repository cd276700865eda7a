#include "online/UINotice.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace lexora {

namespace {
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.lexora.word";
constexpr const char* kUpdateText = "A new version is available. Please update the game to continue.";

void Write(const engine::Handle<engine::Text>& target, const std::string& value) {
    if (engine::Text* t = target.Get()) t->SetText(value);
}
}  // namespace

void UINotice::Open(bool updateNotice, const std::string& text, const std::string& button) {
    isUpdateNotice = updateNotice;
    title = "Announcement";
    content = text;
    buttonText = button;
    Write(titleText, title);
    Write(contentText, content);
    Write(buttonLabel, buttonText);
    isOpen = true;
    gameObject()->SetActive(true);
}

void UINotice::ShowUpdateAppNotice() { Open(true, kUpdateText, "Update"); }

void UINotice::ShowAnnouncement(const std::string& text) { Open(false, text, "Got it"); }

void UINotice::Show() { Open(isUpdateNotice, content, buttonText); }

void UINotice::Hide() {
    isOpen = false;
    gameObject()->SetActive(false);
}

void UINotice::OnButtonClicked() {
    if (isUpdateNotice) {
        engine::Application::OpenURL(kStorePage);
    } else {
        Hide();
    }
}

}  // namespace lexora
