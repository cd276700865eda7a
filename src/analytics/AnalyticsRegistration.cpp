#include "analytics/AnalyticsRegistration.h"

#include "analytics/AnalyticsReportSink.h"
#include "analytics/StatisticsUtils.h"
#include "app/startup/StartupHooks.h"

namespace lexora {

void RegisterAnalytics() {
    AnalyticsReportSink::Install();
    StartupHooks::Current().everyFiveSeconds.push_back([] { StatisticsUtils::Instance()->OnTimer(5); });
}

}  // namespace lexora
