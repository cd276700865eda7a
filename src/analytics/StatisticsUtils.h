// Analytics events, foreground bookkeeping and loading stopwatches.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/Component.h"

namespace lexora {

class StatisticsUtils : public Singleton<StatisticsUtils> {
public:
    // Stores the host, sets "InstallAppLocalTick" when missing.
    void Init(engine::Component* host);
    void StartTrack() { tracking = true; }
    // Adds the interval to the foreground total ("EnterForegroundTotal").
    void OnTimer(int timeInterval);
    void OnApplicationFocus(bool hasFocus);
    void StartLoadingStopwatch(int stepID);
    void StopLoadingStopwatch(int stepID, float updateSize, int isReturn, bool isPauseAllStopwatch);
    void LogCustomEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters = {});
    bool IsStopwatchRunning(int stepID) const { return stopwatches.count(stepID) != 0; }

    std::map<int, double> stopwatches;  // step -> real-time counter at its start
    std::vector<std::string> customEvents;
    std::vector<bool> focusChanges;
    int foregroundTotal = 0;
    bool tracking = false;
    bool initialized = false;
};

}  // namespace lexora
