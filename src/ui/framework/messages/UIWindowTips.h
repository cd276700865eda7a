// A message window (page "UIWindowTips"): title, text, icon, one action button and an optional close
// button; the action reports back through a callback.
//
// Opened with no parameter, the caller fills it with Init on the page OpenUI returns; opened with a
// WindowTipsParams dictionary ("title", "content", "btnText", "iconStr", "tipsFrom" texts and a
// "callBack" of type WindowTipsCallback) or with a WindowTipsRequest (texts by language id), it fills
// itself with the close button hidden (the request says otherwise).
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora {

class TimerTrigger;

using WindowTipsCallback = std::function<void(PageBase*, bool)>;
using WindowTipsParams = std::map<std::string, std::any>;

class UIWindowTips : public PageBase {
public:
    static constexpr const char* Title = "title";
    static constexpr const char* Content = "content";
    static constexpr const char* BtnText = "btnText";
    static constexpr const char* IconStr = "iconStr";
    static constexpr const char* TipsFrom = "tipsFrom";
    static constexpr const char* CallBack = "callBack";
    static constexpr const char* TIPS_ICON_PATH = "Atlas/Tips";
    static constexpr const char* BREAK_ICE = "breakIce";
    static constexpr const char* BREAK_ICE_EFFECT = "Effect/PromptTrail_Tips";
    static constexpr float BREAK_ICE_FLY_TIME = 0.3f;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;

    void Init(const std::string& title, const std::string& content, const std::string& btnText,
              const std::string& iconStr, const std::string& tipsFrom, WindowTipsCallback callback, bool isShowCloseBtn);
    void OnClickClaimButton();
    void OnClickClostBtn();

    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> contentTips;
    engine::Handle<engine::Text> claimButtonText;
    engine::Handle<engine::Button> claimButton;
    engine::Handle<engine::Button> closeBtn;
    engine::Handle<engine::Image> IconImage;

private:
    engine::Routine BreakIceFly(engine::Handle<engine::GameObject> effect);

    WindowTipsCallback action;
    std::string tipsFrom;
    std::shared_ptr<TimerTrigger> closeTimer;
};

}  // namespace lexora
