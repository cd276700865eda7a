// The notice pages of the tile activity: "UITileGameAllLevelFinish" (every level of the week finished,
// or the week's time up; its button plays the current word level) and the exit page "UITileGameExit"
// (continue the level, or leave it for the map).
#pragma once

#include "engine/GameObject.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lexora {

class UITileGameAllLevelFinish : public PageBase {
public:
    static constexpr const char* kPageName = "UITileGameAllLevelFinish";

    void OnBeginOpen(bool pIsBack) override;
    void OnBeginClose() override;
    void OnClickLevelButton();

    // Set on the template.
    engine::Handle<engine::Button> levelButton;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> descriptionText;

private:
    int levelListener_ = 0;

    LEXORA_FIELDS(UITileGameAllLevelFinish, levelButton, titleText, descriptionText);
};

class UITileGameExit : public PageBase {
public:
    static constexpr const char* kPageName = "UITileGameExit";

    void OnAwake() override;
    void OnClickContinue();
    void OnClickExit();

    engine::Handle<engine::Button> continueBtn;
    engine::Handle<engine::Button> exitBtn;

    LEXORA_FIELDS(UITileGameExit, continueBtn, exitBtn);
};

}  // namespace lexora
