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

namespace lexora {

namespace {

// The attribution component of the run (gone with its scene object).
engine::Handle<AppsflyerManager>& Attribution() {
    static engine::Handle<AppsflyerManager> handle;
    return handle;
}

}  // namespace

void RegisterAnalytics() {
    ReportSources::Current() = ReportSources();
    BQAnalyReport::ResetRunLimits();
    FirstReportUtility::Forget();
    AnalyticsReportSink::Install();
    AdvertAnalytics::Install(std::make_shared<AnalyticsAdverts>());
    Attribution() = engine::Handle<AppsflyerManager>();
    StartupHooks& hooks = StartupHooks::Current();
    // The identity of the rows, read once the native bridge has stored the device's.
    hooks.onCreate = [previous = hooks.onCreate](GApplication& app) {
        if (previous) previous(app);
        BQAnalyReport::LoadData();
        // The attribution object lives for the whole run on its own scene object.
        engine::GameObject* go = engine::GameObject::Create("AppsflyerManager");
        engine::DontDestroyOnLoad(go);
        Attribution() = engine::Handle<AppsflyerManager>(go->AddComponent<AppsflyerManager>());
    };
    // Start-up waits for the deep link of a launch through the game's address scheme.
    FeatureGates::Register(FeatureGate::DeepLinkReceived, [] {
        AppsflyerManager* attribution = Attribution().Get();
        return attribution && attribution->IsReceivedDeepLink;
    });
    hooks.startAttribution = [] { AppsflyerManager::StartAf(); };
    hooks.everyFiveSeconds.push_back([] { StatisticsUtils::Instance()->OnTimer(5); });
}

}  // namespace lexora
