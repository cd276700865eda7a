// The panels of the butterfly view, shown by the pages in front of it: the hatch and merge pop-ups, the
// butterfly list of one scene with its kind strip and cards, and the naming pop-up of level-3
// butterflies. They belong to the view (not to the page manager); the scene page shows and hides them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "events/butterfly/ButterflyData.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lexora {

class ButterflyScene;
class UIButterScene;

class UIButterFlyHatch : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void Show();
    void OnClickHatchBtn();
    void OnClickCloseBtn() { Close(); }
    void Close();

    engine::Handle<engine::Button> hatchBtn, closeBtn;
    engine::Handle<engine::GameObject> hatchAni, blastEffect, imgTran, particle, butterfly;
    int butterflyType = 0;
    int sceneID = 0;
    std::optional<ButterflyData> butterflyData;

private:
    engine::Routine HatchRoutine();
    void OnGuideHatch();
    bool busy_ = false;

    LEXORA_FIELDS(UIButterFlyHatch, hatchBtn, closeBtn, hatchAni, blastEffect, imgTran, particle);
};

class UIButterFlyMerge : public engine::Component {
public:
    void Awake() override;
    void Show();
    void OnClickMergeBtn();
    void Close();
    // "{level name} {butterfly name}" texts of the pair and of the result.
    static std::string LevelName(int level);

    engine::Handle<engine::Button> mergeBtn;
    engine::Handle<engine::Text> littleB, bigB;
    engine::Handle<engine::GameObject> mergeAni, left, right, synthesis, butterflyL, butterflyR, butterflyB;
    int sceneId = 0;
    std::optional<ButterflyData> butterflyData;

private:
    engine::Routine MergeRoutine();
    bool busy_ = false;

    LEXORA_FIELDS(UIButterFlyMerge, mergeBtn, littleB, bigB, mergeAni, left, right, synthesis);
};

class UIButterFlyButterFlyList : public engine::Component {
public:
    void Awake() override;
    // The panel became visible / hidden (the view calls these as it shows and hides it).
    void OnShown();
    void OnHidden();
    void ClickBack();
    void RefreshButterfly();
    // Saves the name on the butterflies of the map (an empty name gives the kind's default).
    void SaveChangedName(const std::string& guid, const std::string& afterName);
    // The cards in display order: (type, level, guid).
    std::vector<std::tuple<int, int, std::string>> CardOrder() const;

    engine::Handle<engine::GameObject> butterflyMode, myButterflys, butterflyIndexParent;
    std::vector<engine::Handle<engine::GameObject>> butterflyIndexs;
    engine::Handle<engine::Button> backBtn;
    ButterflyScene* scene = nullptr;
    std::vector<int> butterflyIds;
    std::vector<engine::Handle<engine::GameObject>> cards;
    // Card name texts by butterfly guid.
    std::map<std::string, engine::Handle<engine::Text>> cardNames;

private:
    void LoadMyButterfly(int level);
    void FillStrip();
    bool renameAttached_ = false;

    LEXORA_FIELDS(UIButterFlyButterFlyList, butterflyMode, myButterflys, butterflyIndexParent, butterflyIndexs,
                  backBtn);
};

class UIButterflyChangeName : public engine::Component, public engine::ITextInputHandler {
public:
    void Awake() override;
    // Typed text from the window goes into the name while the pop-up shows; backspace takes the last
    // character back, return confirms.
    void OnEnable() override;
    void OnDisable() override;
    void OnTextInput(const std::string& utf8) override;
    void OnTextKey(engine::TextKey key) override;
    // Opens the pop-up for the butterfly (by its guid) whose card text is given.
    void OnBeginOpen(const std::string& guid, engine::Handle<engine::Text> cardText);
    // The confirm button: the typed text (enterText's) stored as the name.
    void Confirm();
    void Close();

    engine::Handle<engine::Button> closeBtn, confirm;
    engine::Handle<engine::Text> enterText;
    engine::Handle<engine::GameObject> butterfly;
    std::map<std::string, engine::Handle<engine::Text>> butterflyText;
    std::string butterflyGuid;
    engine::Handle<engine::GameObject> showingButterfly;

    LEXORA_FIELDS(UIButterflyChangeName, closeBtn, confirm, enterText, butterfly);
};

}  // namespace lexora
