// Where the core's report rows, analytics events and log-file requests go. The analytics feature
// installs its sink from the composition root; until one is installed every report goes nowhere.
#pragma once

#include <map>
#include <string>

#include "app/core/Port.h"

namespace engine {
class Component;
}

namespace lexora {

// The values of one "MiniBpBasicOutput" row, read from the mini pass.
struct MiniBpReportValues {
    int eventId = 0;
    int stageNum = 0;
    int collectNum = 0;
    int totalCollectNum = 0;
    int maxRewardUnlockStage = 0;
    std::string rewardClaimStage;
    int totalRewardClaimStage = 0;
    int maxRewardClaimStage = 0;
    int rewardClaimType = 0;
};

class ReportSink : public Port<ReportSink> {
public:
    virtual ~ReportSink() = default;

    // --- Report rows ---
    virtual void PutLoading(const std::string& stage) {}
    // An exception that reached the engine's log.
    virtual void ReportException(const std::string& condition, const std::string& trace) {}
    virtual void PutUserActiveNew(const std::string& deepLinkValue) {}
    // A prop used or spent ("beehint"), with the coins paid.
    virtual void PutPropConsume(const std::string& itemType, int spendCoin) {}
    // The word-swipe row of the level being played or left (found and unfound answers).
    virtual void PutWordSwipe() {}
    // Lollipops the mining event gave out (getType names the source).
    virtual void PutMiningLollipopOutput(int getType, int outputCount) {}
    // A page, pop-up or guide shown or used (action 1 shown, 2 main action, 3 closed, 4 reward or
    // permission); the current scene when sceneName is empty.
    virtual void PutPageshow(int pageaction, const std::string& page, const std::string& appRecommend,
                             const std::string& sceneName) {}
    // Tokens the mini pass credited (rewardClaimType 0) or a stage claimed (1).
    virtual void PutMiniBpBasicOutput(const MiniBpReportValues& values) {}

    // --- Analytics events ---
    virtual void LogCustomEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters) {}
    virtual void StartLoadingStopwatch(int stepID) {}
    virtual void StopLoadingStopwatch(int stepID, float updateSize, int isReturn, bool isPauseAllStopwatch) {}
    virtual void OnApplicationFocus(bool hasFocus) {}

    // --- The log recorder ---
    virtual void StartLogRecorder(engine::Component* host) {}
    virtual void NeedSendCurrentLogFile() {}
    virtual void CloseLogFile() {}
};

}  // namespace lexora
