#include "online/UINotice.h"

#include "engine/Application.h"
#include "engine/GameObject.h"

namespace lexora {

namespace {
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.lexora.word";
constexpr const char* kUpdateText = "A new version is available. Please update the game to continue.";
}  // namespace

void UINotice::ShowUpdateAppNotice() {
    isUpdateNotice = true;
    title = "Announcement";
    content = kUpdateText;
    buttonText = "Update";
    isOpen = true;
    gameObject()->SetActive(true);
}

void UINotice::ShowAnnouncement(const std::string& text) {
    isUpdateNotice = false;
    title = "Announcement";
    content = text;
    buttonText = "Got it";
    isOpen = true;
    gameObject()->SetActive(true);
}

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
