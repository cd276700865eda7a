// The festival's one-time pointer pages: a dark mask with a hole and an arrow over a target object.
// "UIFestivalGuideEntrance" points at the festival entrance after the first met festival's first won
// level, "UIFestivalTaskGuideFirst" at the entrance when a festival task waits to be claimed, and
// "UIFestivalTaskGuideSecond" at the bingo page's task button. The mask closes in on the target over
// 0.5 s and ignores taps meanwhile; the festival's close closes the pages.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class Button;
}

namespace lexora {

struct FestivalGuideEntranceParams {
    engine::Handle<engine::GameObject> maskPosition;
    bool isShowDeeplink = false;
    static PageParam For(engine::GameObject* target);
};

class UIFestivalGuideBase : public PageBase {
public:
    static constexpr float kMaskSeconds = 0.5f;
    void OnBeginOpen(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnFestivalClose();
    void Tap();

    engine::Handle<engine::GameObject> maskImage, maskPosition, arrowPosition;
    FestivalGuideEntranceParams param;

protected:
    // The report page name, and what a tap does.
    virtual const char* ReportName() const = 0;
    virtual void OnTap() = 0;
    virtual bool ClosesOnFestivalClose() const { return true; }

private:
    engine::RoutineHandle unlock_;
};

class UIFestivalGuideEntrance : public UIFestivalGuideBase {
protected:
    const char* ReportName() const override { return "Festival_BingoGuide_Icon_1"; }
    void OnTap() override;
    bool ClosesOnFestivalClose() const override { return !param.isShowDeeplink; }
};

class UIFestivalTaskGuideFirst : public UIFestivalGuideBase {
protected:
    const char* ReportName() const override { return "Festival_BingoGuide_FinishTask_7"; }
    void OnTap() override;
};

class UIFestivalTaskGuideSecond : public UIFestivalGuideBase {
protected:
    const char* ReportName() const override { return "Festival_BingoGuide_EntryTask_8"; }
    void OnTap() override;
};

}  // namespace lexora
