/*
 * Carries the core's reports to the analytics classes that handle them. The sink's methods hold no
 * state and pass their arguments on unchanged: rows to BQAnalyReport, events and stopwatches to
 * StatisticsUtils, log file control to RecordLogManager. Install makes an instance the current
 * sink and also gives the item grant table a factory, so that grants can build their own reward
 * records without knowing the analytics types.
 */
#include "analytics/AnalyticsReportSink.h"

#include "analytics/BQAnalyReport.h"
#include "analytics/BQGetRewardReportData.h"
#include "analytics/RecordLogManager.h"
#include "analytics/StatisticsUtils.h"
#include "app/items/ItemGrantTable.h"

namespace lexora {

namespace {

// Gathers one grant's items and sends them as a single record. AddProp only fills data_; the row
// goes out when Put is called, so the items must be added first, and a record destroyed without
// Put reports nothing.
class GetRewardReport : public RewardReport {
public:
    GetRewardReport(PropFrom from, const std::string& customFrom, const std::string& scene) : data_(from, customFrom, scene) {}
    void AddProp(int id, int count) override { data_.AddProp(id, count); }
    void Put() override { BQAnalyReport::PutGetreward_new(data_); }

private:
    BQGetRewardReportData data_;
};

}  // namespace

void AnalyticsReportSink::PutLoading(const std::string& stage) { BQAnalyReport::PutLoading(stage); }
void AnalyticsReportSink::ReportException(const std::string& condition, const std::string& trace) {
    BQAnalyReport::ReportException(condition, trace);
}
void AnalyticsReportSink::PutUserActiveNew(const std::string& deepLinkValue) { BQAnalyReport::PutUserActiveNew(deepLinkValue); }
void AnalyticsReportSink::PutPropConsume(const std::string& itemType, int spendCoin) {
    BQAnalyReport::PutPropConsume(itemType, spendCoin);
}
void AnalyticsReportSink::PutWordSwipe() { BQAnalyReport::PutWordSwipe(); }
void AnalyticsReportSink::PutMiniBpBasicOutput(const MiniBpReportValues& values) { BQAnalyReport::PutMiniBpBasicOutput(values); }

void AnalyticsReportSink::PutMiningLollipopOutput(int getType, int outputCount) {
    BQAnalyReport::PutMiningLollipopOutput(getType, outputCount);
}
void AnalyticsReportSink::PutPageshow(int pageaction, const std::string& page, const std::string& appRecommend,
                                      const std::string& sceneName) {
    BQAnalyReport::PutPageshow(pageaction, page, appRecommend, sceneName);
}
void AnalyticsReportSink::LogCustomEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
    StatisticsUtils::Instance()->LogCustomEvent(eventName, parameters);
}
void AnalyticsReportSink::StartLoadingStopwatch(int stepID) { StatisticsUtils::Instance()->StartLoadingStopwatch(stepID); }
void AnalyticsReportSink::StopLoadingStopwatch(int stepID, float updateSize, int isReturn, bool isPauseAllStopwatch) {
    StatisticsUtils::Instance()->StopLoadingStopwatch(stepID, updateSize, isReturn, isPauseAllStopwatch);
}
void AnalyticsReportSink::OnApplicationFocus(bool hasFocus) { StatisticsUtils::Instance()->OnApplicationFocus(hasFocus); }
void AnalyticsReportSink::StartLogRecorder(engine::Component* host) { RecordLogManager::Instance()->Init(host); }
void AnalyticsReportSink::NeedSendCurrentLogFile() { RecordLogManager::Instance()->NeedSendCurrentLogFile(); }
void AnalyticsReportSink::CloseLogFile() { RecordLogManager::Instance()->CloseWrite(); }

void AnalyticsReportSink::Install() {
    ReportSink::Install(std::make_shared<AnalyticsReportSink>());
    // The factory makes a new record on each call, owned by the caller, so items of two grants
    // never mix in one row. It captures nothing and therefore depends on no object's lifetime.
    ItemGrantTable::SetReportFactory([](PropFrom from, const std::string& customFrom, const std::string& scene) {
        return std::make_unique<GetRewardReport>(from, customFrom, scene);
    });
}

}  // namespace lexora
