// The pages of the butterfly collection:
// - "Butterfly_Scene" (UIButterScene): the scene page in front of the view: the scene's name, its end
//   countdown, its level and the hatch progress to the next level, the labels of named level-3
//   butterflies, the list button with the hatches waiting, and the play area. It leads the player
//   through every merge, then every hatch, one pop-up at a time, and animates the level after a hatch.
// - "Butterfly_Popup_Event" (ButterFlyRemind): the season's invitation with a countdown and a go button.
// - "Butterfly_LevelTips" (UIButterflyLevelTips): a one-button tip page.
// - The guides "UIGuideButterflyEntry", "UIGuideButterflyStart" and "UIGuideButterflySeason", which put
//   their highlight on the butterfly entrance, the home page's info button and the info page's banner.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class AnimatedSlider;
class ButterflyEntity;
class ButterflyScene;
class UICountDown;

// What SetProgress shows for a scene: the level text and its label ("Lv." or "100%").
struct ButterflyLevelText {
    std::string number;
    std::string label;
};
// level: the scene's level; levels: its number of upgrade levels; hatchCount and next: its hatches and
// the cumulative hatches of the next level.
ButterflyLevelText ButterflySceneLevelText(int level, int levels, int hatchCount, int next);
// The scene a page was opened with: an id, or the automation driver's words (the first one); 0 none.
int SceneIdOf(const PageParam& param);

class UIButterScene : public PageBase {
public:
    static constexpr const char* kPageName = "Butterfly_Scene";
    static UIButterScene* Current();

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void OnClosed() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnDestroy() override;

    void Refresh();
    void RefreshTime();
    void RefreshRedPoint();
    // Merge first, then hatch, else the play area.
    void CheckButterfly();
    void OnHatch();
    engine::Routine SetProgress(bool isAni);
    void LoadButterflyNames();
    void RefreshButterflies();
    void OnClickPlayBtn();
    void OnClickListBtn();
    void OnclickBackBtn();
    // Level-3 butterflies on view and the name labels shown.
    int LevelThreeOnView() const { return static_cast<int>(butterflies.size()); }
    int LabelCount() const { return static_cast<int>(butterflyNames.size()); }
    // Places every label at its butterfly (one frame of the name routine).
    void PlaceNames();

    engine::Handle<UICountDown> timeCountDown;
    engine::Handle<engine::Text> sceneName;
    engine::Handle<engine::Button> listBtn;
    engine::Handle<AnimatedSlider> aSlider;
    engine::Handle<engine::GameObject> levelBtn;
    engine::Handle<engine::Image> bar;
    engine::Handle<engine::Text> progressText;
    engine::Handle<engine::Button> playBtn;
    engine::Handle<engine::GameObject> listRedPoint;
    engine::Handle<engine::Button> back;
    engine::Handle<engine::GameObject> nameObj, nameTransParent;

    ButterflyScene* scene = nullptr;
    std::vector<engine::Handle<ButterflyEntity>> butterflies;
    std::vector<engine::Handle<engine::GameObject>> butterflyNames;
    int sceneLevel = 0;

private:
    engine::Routine OnHatch2();
    engine::Routine NamePositions();
    void GenerateNames();
    void ClearNames();
    engine::RoutineHandle names_;
    int sceneId_ = 0;

    LEXORA_FIELDS(UIButterScene, timeCountDown, sceneName, listBtn, aSlider, levelBtn, bar, progressText, playBtn,
                  listRedPoint, back, nameObj, nameTransParent);
};

class ButterFlyRemind : public PageBase {
public:
    static constexpr const char* kPageName = "Butterfly_Popup_Event";
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void Refresh();
    void OnClickLetsGo();
    void OnClickCloseBtn();

    engine::Handle<engine::Button> letsGo, closeBtn;
    engine::Handle<engine::Text> title, describe, describe1;
    engine::Handle<UICountDown> timeCountDown;

    LEXORA_FIELDS(ButterFlyRemind, letsGo, title, timeCountDown, closeBtn, describe, describe1);
};

class UIButterflyLevelTips : public PageBase {
public:
    static constexpr const char* kPageName = "Butterfly_LevelTips";
    void OnAwake() override;
    engine::Handle<engine::Button> btn;

    LEXORA_FIELDS(UIButterflyLevelTips, btn);
};

// The guides. Each aligns its child "Panel/Shadow" on its anchor when it opens (plus a vertical
// offset); a tap anywhere on it closes it (these guides have no close button of their own, and
// the level-complete view waits for the entry guide).
class UIGuideButterflyBase : public PageBase {
public:
    void OnAwake() override;
    void OnOpened(bool pIsBack) override;
    virtual engine::Vec3 Anchor() const = 0;
    virtual float OffsetY() const = 0;
    virtual void OnTap();
    // Moves the guide so that its shadow lands on the world point (offset added in the guide's space).
    void Align(engine::Vec3 anchor, float offsetY);

    engine::Handle<engine::GameObject> offsetRoot, shadow;
    engine::Handle<engine::Button> closeArea;
};

class UIGuideButterflyEntry : public UIGuideButterflyBase {
public:
    static constexpr const char* kPageName = "UIGuideButterflyEntry";
    void OnAwake() override;
    void OnOpened(bool pIsBack) override;
    engine::Vec3 Anchor() const override;
    float OffsetY() const override { return 11.5f; }
    // A tap on the highlight closes the guide and, on the home page, enters the butterfly collection as
    // the highlighted entrance would; a tap elsewhere only closes the guide.
    void Follow();
};

class UIGuideButterflyStart : public UIGuideButterflyBase {
public:
    static constexpr const char* kPageName = "UIGuideButterflyStart";
    void OnAwake() override;
    engine::Vec3 Anchor() const override;
    float OffsetY() const override { return 0; }
    engine::Handle<engine::Button> btn;
};

struct UIGuideButterflySeasonParam {
    engine::Vec3 targetPos;
};

class UIGuideButterflySeason : public UIGuideButterflyBase {
public:
    static constexpr const char* kPageName = "UIGuideButterflySeason";
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool) override {}
    engine::Vec3 Anchor() const override { return {}; }
    float OffsetY() const override { return 0; }
};

// The hatch guide: its button closes it. Nothing in the game opens it; it opens by its name.
class UIGuideButterflyHatch : public PageBase {
public:
    static constexpr const char* kPageName = "UIGuideButterflyHatch";
    void OnAwake() override;
    engine::Handle<engine::Button> btn;

    LEXORA_FIELDS(UIGuideButterflyHatch, btn);
};

// The four combo guides, which differ only by their table row: the button shows after a delay from the
// page's creation (also when it opens later), and writes its flags and closes the page. Nothing in the
// game opens them; each opens by its class name, and their anchors answer the zero vector.
class UIGuideButterflyCombo : public UIGuideButterflyBase {
public:
    enum class Kind { Combo, Combox, Combo1, Combo1x };
    static constexpr const char* kPageName = "UIGuideButterflyCombo";
    UIGuideButterflyCombo() = default;
    // Seconds before the button shows.
    static float ButtonDelay(Kind kind) { return kind == Kind::Combox ? 12.0f : 13.0f; }
    // Writes the kind's flags (in their order).
    static void WriteFlags(Kind kind);

    void OnAwake() override;
    engine::Vec3 Anchor() const override;
    float OffsetY() const override { return 4; }
    void OnTap() override {}
    void OnClickButton();
    // The anchor key the play page is asked for.
    const char* AnchorKey() const;

    const Kind kind = Kind::Combo;
    engine::Handle<engine::Button> btn;

protected:
    explicit UIGuideButterflyCombo(Kind k) : kind(k) {}

private:
    engine::Routine ShowButton();
};

class UIGuideButterflyCombox : public UIGuideButterflyCombo {
public:
    static constexpr const char* kPageName = "UIGuideButterflyCombox";
    UIGuideButterflyCombox() : UIGuideButterflyCombo(Kind::Combox) {}
};

class UIGuideButterflyCombo1 : public UIGuideButterflyCombo {
public:
    static constexpr const char* kPageName = "UIGuideButterflyCombo1";
    UIGuideButterflyCombo1() : UIGuideButterflyCombo(Kind::Combo1) {}
};

class UIGuideButterflyCombo1x : public UIGuideButterflyCombo {
public:
    static constexpr const char* kPageName = "UIGuideButterflyCombo1x";
    UIGuideButterflyCombo1x() : UIGuideButterflyCombo(Kind::Combo1x) {}
};

}  // namespace lexora
