// The rules page "UITileRules" of the week's play mode, the tower's rules page "UITowerTopRule" and the
// weekly introduction "UITileGameNewStart".
// The rules page shows the picture, title and text of the week's mode: entry i of the template's
// comma-separated text id lists and child i of its content belong to play mode i. The introduction
// counts down to the week's end and starts the week: the map while its first tutorial is due, else the
// current level at once.
#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lexora {

class UICountDown;

class UITileRules : public PageBase {
public:
    static constexpr const char* kPageName = "UITileRules";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    // Entry i of a comma-separated list of text ids; 0 when the list has none there.
    static int IdAt(const std::string& list, int index);

    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Text> titleText, describeText;
    engine::Handle<engine::GameObject> content;
    std::string titleID, descriptionID;

    LEXORA_FIELDS(UITileRules, closeButton, titleText, describeText, content, titleID, descriptionID);
};

// The tower's rules: the items pop in one after another; the third says where a fall lands.
class UITowerTopRule : public PageBase {
public:
    static constexpr const char* kPageName = "UITowerTopRule";
    static constexpr int kFallToRewardFloorText = 95140;
    static constexpr int kFallToBottomText = 95142;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;

    engine::Handle<engine::Button> closeBtn;
    std::vector<engine::Handle<engine::GameObject>> objs;
    engine::Handle<engine::Text> rule3;

    LEXORA_FIELDS(UITowerTopRule, closeBtn, objs, rule3);
};

class UITileGameNewStart : public PageBase {
public:
    static constexpr const char* kPageName = "UITileGameNewStart";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClickStart();

    engine::Handle<engine::Button> startButton, closeButton, helpButton;
    engine::Handle<UICountDown> countDown;
    engine::Handle<engine::Text> describeText, titleText;

    LEXORA_FIELDS(UITileGameNewStart, startButton, closeButton, helpButton, countDown, describeText, titleText);
};

}  // namespace lexora
