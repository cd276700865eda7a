// The analytics feature's answer to the core's reports: report rows through BQAnalyReport, events and
// stopwatches through StatisticsUtils, log files through RecordLogManager, and the item grant's
// "get reward" records through BQGetRewardReportData.
#pragma once

#include "app/core/ReportSink.h"

namespace lexora {

class AnalyticsReportSink : public ReportSink {
public:
    void PutLoading(const std::string& stage) override;
    void ReportException(const std::string& condition, const std::string& trace) override;
    void PutUserActiveNew(const std::string& deepLinkValue) override;
    void PutPropConsume(const std::string& itemType, int spendCoin) override;
    void PutWordSwipe() override;
    void PutMiningLollipopOutput(int getType, int outputCount) override;
    void PutPageshow(int pageaction, const std::string& page, const std::string& appRecommend,
                     const std::string& sceneName) override;
    void PutMiniBpBasicOutput(const MiniBpReportValues& values) override;
    void LogCustomEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters) override;
    void StartLoadingStopwatch(int stepID) override;
    void StopLoadingStopwatch(int stepID, float updateSize, int isReturn, bool isPauseAllStopwatch) override;
    void OnApplicationFocus(bool hasFocus) override;
    void StartLogRecorder(engine::Component* host) override;
    void NeedSendCurrentLogFile() override;
    void CloseLogFile() override;

    // Installs the sink and the item grant's report records.
    static void Install();
};

}  // namespace lexora
