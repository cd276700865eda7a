// The open parameter of the achievement list pages: whether the opener just showed the new-period prompt,
// whether the guide opened it, where it was opened from, and whether the page closes itself after its
// first refresh (calling the callback first).
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace lexora {

enum class UIAchivementEnterForm { InGame = 0, OutGame = 1 };

struct AchivimentOpenParams {
    AchivimentOpenParams() = default;
    AchivimentOpenParams(bool isPreviousShowNewTask, bool isTrigerByGuide, UIAchivementEnterForm entryFrom, bool needAutoClose,
                         std::function<void(bool)> autoCloseEventAfterRefresh = {})
        : isPreviousShowNewTask(isPreviousShowNewTask),
          isTrigerByGuide(isTrigerByGuide),
          entryFrom(entryFrom),
          needAutoClose(needAutoClose),
          autoCloseEventAfterRefresh(std::move(autoCloseEventAfterRefresh)) {}

    bool isPreviousShowNewTask = false;
    bool isTrigerByGuide = false;
    UIAchivementEnterForm entryFrom = UIAchivementEnterForm::OutGame;
    bool needAutoClose = false;
    std::function<void(bool)> autoCloseEventAfterRefresh;
};

// The pop-up queue compares parameters by this text; the callback has none.
inline void to_json(nlohmann::json& out, const AchivimentOpenParams& p) {
    out = nlohmann::json{{"isPreviousShowNewTask", p.isPreviousShowNewTask},
                         {"isTrigerByGuide", p.isTrigerByGuide},
                         {"entryFrom", static_cast<int>(p.entryFrom)},
                         {"needAutoClose", p.needAutoClose}};
}

}  // namespace lexora
