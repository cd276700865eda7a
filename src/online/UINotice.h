// The notice box on the launch screen: the update notice (which stays open) or an announcement.
#pragma once

#include <string>

#include "engine/Component.h"

namespace lexora {

class UINotice : public engine::Component {
public:
    void ShowUpdateAppNotice();
    void ShowAnnouncement(const std::string& text);
    void Hide();
    // The box's button: the update notice opens the store page and stays open; an announcement closes.
    void OnButtonClicked();
    bool IsOpen() const { return isOpen; }

    bool isOpen = false;
    bool isUpdateNotice = false;
    std::string title;
    std::string content;
    std::string buttonText;
};

}  // namespace lexora
