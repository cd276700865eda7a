// The six one-time tutorial pages of the portrait event. When they show is decided elsewhere (the
// tutorial manager, the info page, the level-complete view, the event page); the pages themselves only
// point at their target and close:
// - "UIGuidePortraits1": a tap on its panel fades the panel out, then closes the page;
// - "UIGuidePortraitsCollect": closes itself when the level-complete view is up, checked once a second
//   for its first 5 seconds;
// - "UIGuidePortraitsresult" and "UIGuidePortraitshome2": point at the parameter's world position;
// - "UIGuidePortraitshome", "UIGuidePortraitExtraChip": close on their close button.
#pragma once

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace lexora {

// The close button every guide template may carry (a tap anywhere on the guide).
class PortraitGuidePage : public PageBase {
public:
    void OnAwake() override;
    engine::Handle<engine::Button> closeBtn;

    LEXORA_FIELDS(PortraitGuidePage, closeBtn);
};

class UIGuidePortrait : public PortraitGuidePage {
public:
    static constexpr const char* kPageName = "UIGuidePortraits1";
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;
    void OnClickPanel();

    engine::Handle<engine::Button> bgBtn;

private:
    engine::Tween fade_;
    bool closing_ = false;

    LEXORA_FIELDS(UIGuidePortrait, bgBtn);
};

class UIGuidePortraitsCollect : public PortraitGuidePage {
public:
    static constexpr const char* kPageName = "UIGuidePortraitsCollect";
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;
    bool Checking() const { return m_seq.IsActive(); }

private:
    engine::Sequence m_seq;
};

class UIGuidePortraitResult : public PortraitGuidePage {
public:
    static constexpr const char* kPageName = "UIGuidePortraitsresult";
    void OnBeginOpen(bool pIsBack) override;
    engine::Handle<engine::GameObject> shadow, arrowPos, message;

    LEXORA_FIELDS(UIGuidePortraitResult, shadow, arrowPos, message);
};

class UIGuidePortraitHome : public PortraitGuidePage {
public:
    static constexpr const char* kPageName = "UIGuidePortraitshome";
};

class UIGuidePortraitHome2 : public PortraitGuidePage {
public:
    static constexpr const char* kPageName = "UIGuidePortraitshome2";
    void OnBeginOpen(bool pIsBack) override;
    engine::Handle<engine::GameObject> shadow, arrowPos;

    LEXORA_FIELDS(UIGuidePortraitHome2, shadow, arrowPos);
};

class UIGuidePortraitExtraChip : public PortraitGuidePage {
public:
    static constexpr const char* kPageName = "UIGuidePortraitExtraChip";
};

void RegisterPortraitGuides();

}  // namespace lexora
