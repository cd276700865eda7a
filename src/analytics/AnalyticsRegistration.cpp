#include "analytics/AnalyticsRegistration.h"

#include "analytics/AnalyticsReportSink.h"
#include "analytics/AnalyticsService.h"
#include "analytics/AppsflyerManager.h"
#include "analytics/BQAnalyReport.h"
#include "analytics/StatisticsUtils.h"
#include "app/core/FeatureGates.h"
#include "engine/Scene.h"

namespace lexora {

void RegisterAnalytics() {
    BQAnalyReport::ResetRunLimits();
    FirstReportUtility::Forget();
    AnalyticsReportSink::Install();
    AnalyticsApi::Install(std::make_shared<AnalyticsService>());
    // Start-up waits for the deep link of a launch through the game's address scheme.
    FeatureGates::Register(FeatureGate::DeepLinkReceived, [] {
        AppsflyerManager* attribution = engine::FindObjectOfType<AppsflyerManager>();
        return attribution && attribution->IsReceivedDeepLink;
    });
}

}  // namespace lexora
