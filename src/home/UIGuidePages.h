// The explanation tutorials: the bee ("UIGuideBee"), bonus words ("UIGuideExtraWord"), the profile
// name ("UIGuideInfoChangeName") and the shop ("UIGuideShop"). Each records that it was shown and
// reports its show and finish events.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/assets/BoundFields.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class Button;
}

namespace lexora {

// Sets "GuideBee" and has the play page show the prop buttons whose tutorials are done.
class UIGuideBee : public PageBase {
public:
    void OnBeginOpen(bool pIsBack) override;
    void OnBeginClose() override;

    engine::Handle<engine::Button> closeBtn;

private:
    bool bound_ = false;

    LEXORA_FIELDS(UIGuideBee, closeBtn);
};

// Hides itself while the bonus-word page opens over it and closes when that page closes.
class UIGuideExtraWord : public PageBase {
public:
    static constexpr const char* kExtraWordPage = "ExtraWord";

    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void OnPageBeginOpen(const std::string& name, PageBase* page);
    void OnPageClosed(const std::string& name, PageBase* page);
};

// Its button "Panel/NameBtn" closes it and opens the profile page.
class UIGuideInfoChangeName : public PageBase {
public:
    void OnAwake() override;
    void OnOpened(bool pIsBack) override;

    engine::Handle<engine::Button> btn;
};

class UIGuideShop : public PageBase {
public:
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
};

}  // namespace lexora
