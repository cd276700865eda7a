#include "analytics/AnalyticsRegistration.h"

#include "analytics/AnalyticsAdverts.h"
#include "analytics/AnalyticsReportSink.h"
#include "analytics/AppsflyerManager.h"
#include "analytics/BQAnalyReport.h"
#include "analytics/ReportSources.h"
#include "analytics/StatisticsUtils.h"
#include "app/core/FeatureGates.h"
#include "app/startup/StartupHooks.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace lexora {

void RegisterAnalytics() {
    ReportSources::Current() = ReportSources();
    BQAnalyReport::ResetRunLimits();
    FirstReportUtility::Forget();
    AnalyticsReportSink::Install();
    AdvertAnalytics::Install(std::make_shared<AnalyticsAdverts>());
    StartupHooks& hooks = StartupHooks::Current();
    // The identity of the rows, read once the native bridge has stored the device's.
    hooks.onCreate = [previous = hooks.onCreate](GApplication& app) {
        if (previous) previous(app);
        BQAnalyReport::LoadData();
        // The attribution object lives for the whole run on its own scene object.
        engine::GameObject* go = engine::GameObject::Create("AppsflyerManager");
        engine::DontDestroyOnLoad(go);
        go->AddComponent<AppsflyerManager>();
    };
    // Start-up waits for the deep link of a launch through the game's address scheme.
    FeatureGates::Register(FeatureGate::DeepLinkReceived, [] {
        AppsflyerManager* attribution = engine::FindObjectOfType<AppsflyerManager>();
        return attribution && attribution->IsReceivedDeepLink;
    });
    hooks.startAttribution = [] { AppsflyerManager::StartAf(); };
    hooks.everyFiveSeconds.push_back([] { StatisticsUtils::Instance()->OnTimer(5); });
}

}  // namespace lexora
