/*
 * Wires the analytics feature into the game and returns its class-wide state to starting values.
 * Registration puts each static it resets under WatchState, installs the report sink and the
 * analytics service, then adds the start-up gate for deep links. The two functions work on the
 * same list of statics, so a static added to one belongs in the other too.
 */
#include "analytics/AnalyticsRegistration.h"

#include "analytics/AnalyticsReportSink.h"
#include "analytics/AnalyticsService.h"
#include "analytics/AppsflyerManager.h"
#include "analytics/BQAnalyReport.h"
#include "app/core/FeatureGates.h"
#include "engine/Scene.h"
#include "app/core/ClassState.h"
#include "analytics/LogCollect.h"

namespace lexora {

void UnregisterAnalytics() {
    AppsflyerManager::appsflyerConnectorIsInit = false;
    LogCollect::mLines = {};
    LogCollect::isDebug = false;
    // Starts out true, unlike the flags around it; this value has to agree with the one given to
    // WatchState for the same flag in RegisterAnalytics.
    LogCollect::isDebugShow = true;
    BQAnalyReport::VALUE_USER_ID = {};
    BQAnalyReport::VALUE_USER_ID_GROUP = {};
    BQAnalyReport::VALUE_DEVICE_MODEL = {};
    BQAnalyReport::VALUE_DEVICE_SYSTEM_LANGUAGE = {};
    BQAnalyReport::VALUE_USER_COUNTRY = {};
    // The report's rows and run limits are play state: the play reset ahead of this one empties them.
}

void RegisterAnalytics() {
    WatchState("AppsflyerManager::appsflyerConnectorIsInit", AppsflyerManager::appsflyerConnectorIsInit, false);
    WatchState("LogCollect::mLines", LogCollect::mLines);
    WatchState("LogCollect::isDebug", LogCollect::isDebug, false);
    WatchState("LogCollect::isDebugShow", LogCollect::isDebugShow, true);
    WatchState("BQAnalyReport::VALUE_USER_ID", BQAnalyReport::VALUE_USER_ID);
    WatchState("BQAnalyReport::VALUE_USER_ID_GROUP", BQAnalyReport::VALUE_USER_ID_GROUP);
    WatchState("BQAnalyReport::VALUE_DEVICE_MODEL", BQAnalyReport::VALUE_DEVICE_MODEL);
    WatchState("BQAnalyReport::VALUE_DEVICE_SYSTEM_LANGUAGE", BQAnalyReport::VALUE_DEVICE_SYSTEM_LANGUAGE);
    WatchState("BQAnalyReport::VALUE_USER_COUNTRY", BQAnalyReport::VALUE_USER_COUNTRY);
    AnalyticsReportSink::Install();
    AnalyticsApi::Install(std::make_shared<AnalyticsService>());
    // Start-up waits for the deep link of a launch through the game's address scheme.
    FeatureGates::Register(FeatureGate::DeepLinkReceived, [] {
        // Looked up on each query because the object is created later, in
        // AnalyticsService::OnApplicationCreated. Until then the lookup finds nothing and the gate
        // reads as closed.
        AppsflyerManager* attribution = engine::FindObjectOfType<AppsflyerManager>();
        return attribution && attribution->IsReceivedDeepLink;
    });
}

}  // namespace lexora
