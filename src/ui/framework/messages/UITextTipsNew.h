// A question with two buttons (page "UITextTips1"); the left one can be pressed only after a
// count-down on unscaled time, its caption counting "(6)", "(5)", ... "(1)" and then losing the
// bracketed part. The count-down starts again at every opening, also of a cached page. The template
// binds the guarded left button to OnYes and the right one to OnNo.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class UITextTipsDataNew {
public:
    // The texts by language id; the left caption is a format whose {0} is the seconds left.
    UITextTipsDataNew(int pContentID, int pLeftButtonTextID, int pRightButtonTextID, std::function<void()> pOnYesCallBack,
                      std::function<void()> pOnNoCallback);

    std::string content;
    std::string leftButtonText;
    std::string rightButtonText;
    std::function<void()> onNoCallback;
    std::function<void()> onYesCallBack;
};

class UITextTipsNew : public PageBase {
public:
    static constexpr float COUNT_DOWN_START = 6;

    void OnBeginOpen(bool pIsBack) override;
    void Update() override;
    void OnYes();
    void OnNo();

    bool Finished() const { return finished; }

    engine::Handle<engine::Text> content;
    engine::Handle<engine::Text> leftButtonText;
    engine::Handle<engine::Text> rightButtonText;
    engine::Handle<engine::Button> leftBtn;

private:
    void ShowLeftCaption();

    std::shared_ptr<UITextTipsDataNew> mParam;
    float countDownTime = COUNT_DOWN_START;
    int showSeconds = 0;
    bool finished = true;

    LEXORA_FIELDS(UITextTipsNew, content, leftButtonText, rightButtonText, leftBtn);
};

}  // namespace lexora
