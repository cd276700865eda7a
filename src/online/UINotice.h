// The notice box on the launch screen: the update notice (which stays open) or an announcement. The
// title, content and button label are shown on the box's texts when the template gives them.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}  // namespace engine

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

    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> contentText;
    engine::Handle<engine::Text> buttonLabel;

private:
    void Show(bool updateNotice, const std::string& text, const char* button);
};

}  // namespace lexora
