#include "analytics/AnalyticsRegistration.h"

#include "analytics/AnalyticsReportSink.h"
#include "analytics/BQAnalyReport.h"
#include "analytics/ReportSources.h"
#include "analytics/StatisticsUtils.h"
#include "app/startup/StartupHooks.h"

namespace lexora {

void RegisterAnalytics() {
    ReportSources::Current() = ReportSources();
    BQAnalyReport::ResetRunLimits();
    FirstReportUtility::Forget();
    AnalyticsReportSink::Install();
    StartupHooks& hooks = StartupHooks::Current();
    // The identity of the rows, read once the native bridge has stored the device's.
    hooks.onCreate = [previous = hooks.onCreate](GApplication& app) {
        if (previous) previous(app);
        BQAnalyReport::LoadData();
    };
    hooks.everyFiveSeconds.push_back([] { StatisticsUtils::Instance()->OnTimer(5); });
}

}  // namespace lexora
