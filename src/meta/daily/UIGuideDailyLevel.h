// The first daily level's tutorial "UIGuideDailyLevel", over the play page of level 100001: five tips
// on how a bonus word's magnifier marks the letters of remaining answers. The step reached is kept in
// the archive ("GuideDailyLevelGuideStep"), so the tutorial resumes there; the last tip sets
// "GuideDailyLevelGuideFinished" and the tutorial is not offered again.
#pragma once

#include <string>
#include <vector>

#include "app/core/Callback.h"
#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"
#include "engine/Routine.h"
#include "meta/daily/DailyGuideSteps.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora {

class Cell;

class UIGuideDailyLevel : public PageBase {
public:
    static constexpr const char* kStepKey = "GuideDailyLevelGuideStep";
    static constexpr const char* kFinishedKey = "GuideDailyLevelGuideFinished";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnBeginClose() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void ShowStep3();
    void CloseStep4();
    void OnExtraWordFound(const FindWordParam& param);
    void OnDailySpyglassFinished(bool pFindAnswerCharacter);
    void OnAnswerFound(const std::string& answer, const std::vector<Cell*>& cells, int combo);
    void OnAnswerShowFinish(const std::string& answer, bool flag);
    void OnLevelSuccess(const FinishLevelParam& param);

    // The tip on show (1 to 5; 0 for none), for the driver.
    int ShownTip() const { return shownTip_; }
    int CurrentStep() const { return steps_.Step(); }

private:
    void HideAll();
    void ShowStep(int step);
    void StoreStep(int step);
    void BlockInput(bool on);
    engine::Routine WaitSweepThenShow2();
    engine::Routine WaitFlightThenShow4();

    DailyGuideSteps steps_;
    bool mIsShowDailySpyglass = false;
    bool mWordIsFlying = false;
    int shownTip_ = 0;
    bool blocking_ = false;
    Callback<std::string, std::vector<Cell*>, int> eliminated_;
};

}  // namespace lexora
