// A text window (page "UITextTips") with a title, a text and one button that closes it; the data's
// callback runs once the page has closed. "UILongTextTips" is the same window with its text in a
// scrolling area, for texts longer than the window.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class UITextTipsData {
public:
    // Ready texts, no callback.
    UITextTipsData(std::string pTitle, std::string pContent, std::string pButtonText);
    // The three texts by language id.
    UITextTipsData(int pTitleID, int pContentID, int pButtonTextID, std::function<void()> pOnClosedCallback);

    std::string title;
    std::string content;
    std::string buttonText;
    std::function<void()> onClosedCallback;
};

class UITextTips : public PageBase {
public:
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;

    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> content;
    engine::Handle<engine::Text> buttonText;

private:
    std::shared_ptr<UITextTipsData> mParam;

    LEXORA_FIELDS(UITextTips, title, content, buttonText);
};

class UILongTextTips : public UITextTips {
public:
    static constexpr const char* kPageName = "UILongTextTips";
    // Scrolls the text back to its top.
    void OnBeginOpen(bool pIsBack) override;
};

}  // namespace lexora
