// Achievements, medals and badges.
#pragma once

#include <map>
#include <string>

#include "app/core/Singleton.h"

namespace lexora {

class AchivimentManager : public Singleton<AchivimentManager> {
public:
    void Init() { initialized = true; }
    void OnTimer(int interval) { timerSeconds += interval; }
    // Adds inAddValue (at least 1) of the medal to the owned medals.
    void AddMedal(int inPropId, int inAddValue, const std::string& inPropFrom, bool isRewaredFromAchiviment = false,
                  bool isNeedBQLog = false) {
        if (inAddValue >= 1) medals[inPropId] += inAddValue;
    }
    bool IsOpenModule() const { return false; }
    int GetCurLimitTimeState() const { return 0; }
    bool IsSuccessStartUp = false;
    std::map<int, int> medals;
    int timerSeconds = 0;
    bool initialized = false;
};

}  // namespace lexora
