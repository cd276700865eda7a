// The confirmation of a progress choice: the header names the chosen side, the values (level, daily
// levels, coins, themes, badges, login days, all red) are the ones that will be kept, and the tip warns
// of the loss. "Panel/ButtonLeft" confirms (the action with true), "Panel/ButtonRight" goes back to the
// choice (the action with false).
#pragma once

#include <functional>

#include "ui/framework/pages/PageBase.h"

namespace lexora {

class UISyncUserBaseConfirm : public PageBase {
public:
    static constexpr int kHeaderText = 70094, kCloudChosenText = 70087, kLocalChosenText = 70088, kTipText = 70095;

    void OnAwake() override;
    // The header text at "Panel/Title".
    void Init(std::function<void(bool)> act, bool isSlectedCloud);
    // The parameter is a list of six int: level id, daily count, coins, themes, badges, login days;
    // shown at "Panel/Values/Level", "Daily", "Coin", "Themes", "BadgeNumber", "TotalLogins", the tip at
    // "Panel/Tip".
    void OnBeginOpen(bool pIsBack) override;
    void OnConfirm();
    void OnChooseAgain();

    std::function<void(bool)> action;
};

}  // namespace lexora
