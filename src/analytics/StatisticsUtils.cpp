#include "analytics/StatisticsUtils.h"

#include <string>

#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"

namespace lexora {

void StatisticsUtils::Init(engine::Component*) {
    initialized = true;
    if (engine::PlayerPrefs::GetString("InstallAppLocalTick", "").empty()) {
        int64_t ticks = engine::Clock::LocalNow().Ticks() / engine::TimeSpan::TicksPerSecond;
        engine::PlayerPrefs::SetString("InstallAppLocalTick", std::to_string(ticks));
    }
}

void StatisticsUtils::OnTimer(int timeInterval) {
    foregroundTotal += timeInterval;
    engine::PlayerPrefs::SetInt("EnterForegroundTotal", foregroundTotal);
}

void StatisticsUtils::OnApplicationFocus(bool hasFocus) { focusChanges.push_back(hasFocus); }

void StatisticsUtils::StartLoadingStopwatch(int stepID) {
    stopwatches[stepID] = engine::Clock::RealtimeSinceStartup();
}

void StatisticsUtils::StopLoadingStopwatch(int stepID, float, int, bool isPauseAllStopwatch) {
    stopwatches.erase(stepID);
    if (isPauseAllStopwatch) stopwatches.clear();
}

void StatisticsUtils::LogCustomEvent(const std::string& eventName, const std::map<std::string, std::string>&) {
    customEvents.push_back(eventName);
}

}  // namespace lexora
