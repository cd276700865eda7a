// The notice box on the launch screen: the update notice (which stays open) or an announcement. The
// title, content and button label are shown on the box's texts when the template gives them.
#pragma once

#include <string>

#include "app/startup/LaunchPanel.h"
#include "engine/Object.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Text;
}  // namespace engine

namespace lexora {

class UINotice : public LaunchNotice {
public:
    static constexpr const char* TITLE_TEXT = "Announcement";
    static constexpr const char* UPDATE_APP_CONTENT =
        "Dear Lexoraers:\n\nThe latest Version is now available.Please go download the update.\n\nLexora Team";
    static constexpr const char* ANNOUNCEMENT_BUTTON_TEXT = "Got it";
    static constexpr const char* UPDATE_APP_BUTTON_TEXT = "Update";

    void ShowUpdateAppNotice() override;
    void ShowAnnouncement(const std::string& text) override;
    // Opens the box again as it was last shown.
    void Show() override;
    void Hide() override;
    // The box's button: the update notice opens the store page and stays open; an announcement closes.
    void OnButtonClicked();
    bool IsOpen() const override { return isOpen; }

    bool isOpen = false;
    bool isUpdateNotice = false;
    std::string title;
    std::string content;
    std::string buttonText;

    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> contentText;
    engine::Handle<engine::Text> buttonLabel;

private:
    void Open(bool updateNotice, const std::string& text, const std::string& button);

    LEXORA_FIELDS(UINotice, titleText, contentText, buttonLabel);
};

}  // namespace lexora
