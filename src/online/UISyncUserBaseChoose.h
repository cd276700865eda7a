// The two-column comparison of the cloud's progress (left, "Panel/EventLeft") and this device's (right,
// "Panel/EventRight"), row by row: each column holds the texts "Level", "Daily", "Coin", "Themes",
// "Date", "TotalLogins" and "BadgeNumber". In a numeric row the larger value is red, the other black.
// Each column's "Button" answers the action: the right one with true (keep this device's), the left
// one with false (take the cloud's).
#pragma once

#include <functional>

#include "ui/framework/pages/PageBase.h"

namespace lexora {

class UISyncUserBaseChoose : public PageBase {
public:
    void OnAwake() override;
    // The parameter is the cloud user record (a UserBase or its JSON form).
    void OnBeginOpen(bool pIsBack) override;
    void Init(std::function<void(bool)> act) { action = std::move(act); }
    void OnclickLocal();
    void OnclickCloud();

    std::function<void(bool)> action;
};

}  // namespace lexora
