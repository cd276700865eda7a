// The daily-level calendar.
#pragma once

#include <string>
#include <vector>

#include "app/core/Singleton.h"

namespace lexora {

class DailyManager : public Singleton<DailyManager> {
public:
    void Init() { initialized = true; }
    // Marks the daily level of the current play date complete and raises E_FinishDailyLevel(date).
    void FinishDailyLevel();
    std::string currentPlayDate;
    std::vector<std::string> finishedDates;
    bool initialized = false;
};

}  // namespace lexora
