// The portrait albums outside the event page: the album page "UIPortraitShow" (one group per showable
// case, the current case first, with a module that presents the running event), the module itself
// (UIPortraitShowModule, for either collection) and the info page's tile that opens the album page
// (UIPortraitInfoEntry, refreshed by the info page when it opens).
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "events/portrait/PortraitAlbum.h"
#include "meta/info/InfoApi.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

namespace lexora {

class PortraitGroup;
class UICountDown;

// The show-module's play label; the language table's 80002 names the spyglass item.
constexpr int kShowPlayTextId = 71121;
// "Unlocks at level {0}" of the info tile; the language table's 80010 names the coin item.
constexpr int kUnlockLevelTextId = 71122;

class UIPortraitShowModule : public engine::Component {
public:
    void Awake() override;
    void InitData(int enterType);
    void OnPlayBtnClicked();
    int CaseShown() const { return caseIDCache; }

    engine::Handle<engine::Text> title, playBtnText, tipText;
    engine::Handle<engine::Image> upBg;
    engine::Handle<engine::Button> playBtn;
    engine::Handle<UICountDown> uiCountDown;
    engine::Handle<engine::GameObject> bgBoard;

private:
    int caseIDCache = -1;
    int enterType_ = 0;

    LEXORA_FIELDS(UIPortraitShowModule, title, upBg, playBtn, playBtnText, uiCountDown, tipText, bgBoard);
};

class UIPortraitShow : public PageBase {
public:
    static constexpr const char* kPageName = "UIPortraitShow";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;
    void Refresh();
    const PortraitAlbum& album() const { return album_; }
    // The cases listed, in sibling order.
    std::vector<int> CaseOrder() const;

    engine::Handle<UIPortraitShowModule> module;
    engine::Handle<PortraitGroup> groupCase;
    engine::Handle<engine::ScrollRect> scroll;
    engine::Handle<engine::Button> closeBtn;

private:
    PortraitAlbum album_;
    bool listening_ = false;

    LEXORA_FIELDS(UIPortraitShow, module, groupCase, scroll, closeBtn);
};

// The portrait entry of the older info page "UIInfo": the running case's picture and name, or the level
// that unlocks the event; its tap opens the album page. The home tutorial's second step points at it.
class UIPortraitInfoEntry : public InfoEntranceBase {
public:
    static constexpr const char* kGuideStepOneKey = "GuidePortraitHomeStepOne";
    static constexpr const char* kGuideInfoKey = "GuidePortraitInfo";

    void Awake() override;
    void Refresh() override;
    void OnPortraitBtnClick();
    bool GuideDue() override;
    void QueueGuide(const std::string& pageName) override;
    nlohmann::ordered_json DriverState() const override;

    engine::Handle<engine::GameObject> openTip;
    engine::Handle<engine::Text> describtionText, TipText;
    engine::Handle<engine::Image> bgImage, commonImage;
    engine::Handle<engine::Button> btn;

    LEXORA_FIELDS(UIPortraitInfoEntry, openTip, describtionText, bgImage, commonImage, btn, TipText);
};

void RegisterPortraitShowPages();

}  // namespace lexora
