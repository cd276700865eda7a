// The festival's two small pages: "UIBingoHelp", the bingo rules (its close button ignores clicks for
// 4 s after each opening), and "UIBingoPopup", the first-visit announcement with the count-down to the
// festival's end: opening it joins the festival; "go" plays the current level, the close button closes it.
#pragma once

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
}

namespace lexora {

class UICountDown;

class UIBingoHelp : public PageBase {
public:
    static constexpr float kCloseLockSeconds = 4;
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void ClickClose();

    engine::Handle<engine::Button> closeButton;

private:
    engine::RoutineHandle unlock_;

    LEXORA_FIELDS(UIBingoHelp, closeButton);
};

class UIBingoPopup : public PageBase {
public:
    void OnBeginOpen(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void ClickGo();
    void ClickClose();

    engine::Handle<engine::Button> collectButton, closeButton;
    engine::Handle<engine::GameObject> message;
    engine::Handle<UICountDown> countDown;

    LEXORA_FIELDS(UIBingoPopup, collectButton, closeButton, message, countDown);
};

}  // namespace lexora
