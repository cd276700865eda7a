// The pop-up "UIPersonalTreasureChestDescription": the running chest's mission text, the time left (the
// page closes when it runs out), the chest's widget itself without its own countdown, and a start
// button that sends the player into the current level.
#pragma once

#include "engine/GameObject.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lexora {

class UICountDown;

class UIPersonalTreasureChestDescription : public PageBase {
public:
    static constexpr const char* kPageName = "UIPersonalTreasureChestDescription";

    void OnBeginOpen(bool pIsBack) override;
    void OnBeginClose() override;
    void OnUpdateUI();
    void StartPlayPersonalChest();

    // Set on the template.
    engine::Handle<engine::Button> closeBtn;
    engine::Handle<engine::Text> descriptionText;
    engine::Handle<engine::Button> startBtb;
    // The host node of the embedded widget.
    engine::Handle<engine::GameObject> chest;
    engine::Handle<UICountDown> remainTimeCountDown;
    engine::Handle<engine::GameObject> timeGo;

    LEXORA_FIELDS(UIPersonalTreasureChestDescription, closeBtn, descriptionText, startBtb, chest, remainTimeCountDown,
                  timeGo);
};

}  // namespace lexora
