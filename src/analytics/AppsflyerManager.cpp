/*
 * Connects the attribution service to the game. The component's Start initialises the service with
 * a set of callbacks, and the separate static StartAf starts it with the user's and the device's
 * ids. Conversion data then flows through onConversionDataSuccess to the analytics sink, the
 * preferences, two report rows and a game event, in that order. A deep link flows through
 * OnDeepLink into the preferences and a flag; failures are only logged.
 */
#include "analytics/AppsflyerManager.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "analytics/BQAnalyReport.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/FixedSettings.h"
#include "app/startup/GApplication.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "platform/AnalyticsSink.h"
#include "platform/NativeBridge.h"

namespace lexora {

void AppsflyerManager::Start() {
    // The callbacks can outlive this component, so they hold a handle and not a bare this. Each
    // one asks the handle again and does nothing once the component is gone; a captured this would
    // dangle.
    engine::Handle<AppsflyerManager> self(this);
    platform::AttributionListener listener;
    listener.onConversionDataSuccess = [self](const std::string& d) { if (auto* m = self.Get()) m->onConversionDataSuccess(d); };
    listener.onConversionDataFail = [self](const std::string& e) { if (auto* m = self.Get()) m->onConversionDataFail(e); };
    listener.onAppOpenAttribution = [self](const std::string& d) { if (auto* m = self.Get()) m->onAppOpenAttribution(d); };
    listener.onAppOpenAttributionFailure = [self](const std::string& e) {
        if (auto* m = self.Get()) m->onAppOpenAttributionFailure(e);
    };
    listener.onDeepLink = [self](const platform::DeepLinkResult& r) { if (auto* m = self.Get()) m->OnDeepLink(r); };
    platform::AttributionService::Init(FixedSettings::GetString(DevKeySetting),
                                       FixedSettings::GetString("AppId", engine::Application::ProductName()),
                                       std::move(listener));
    // Static, so it speaks for the whole run and not for one component. It is set after Init has
    // received the listener, so a reader that sees true knows the callbacks are registered.
    appsflyerConnectorIsInit = true;
}

void AppsflyerManager::StartAf() {
    // The IMEI is not handed over: the service attributes installs by the advertising and Android ids,
    // and the IMEI is a permanent hardware id that no consented purpose needs.
    platform::AttributionService::Start(platform::NativeBridge::GetUserId(), "", platform::NativeBridge::GetAndroidID());
}

void AppsflyerManager::onConversionDataSuccess(const std::string& conversionData) {
    engine::Debug::Log("[AppsFlyerManager] onConversionDataSuccess : " + engine::Debug::Escape(conversionData));
    // The last argument turns exceptions off: broken text gives a discarded value, which is not an
    // object. Such text, and valid JSON like [1], is tracked as an event with no properties.
    auto properties = nlohmann::json::parse(conversionData, nullptr, false);
    if (!properties.is_object()) properties = nlohmann::json::object();
    platform::AnalyticsSink::Current().EventAnalyticsTrack("sendagentattribute", properties);
    // The first delivery wins; later ones leave the key alone. The raw text is stored, not the
    // parsed form, so a reader must be ready for text that does not parse.
    if (!UPlayerPrefs::HasKey("AppsflyerCallBack")) UPlayerPrefs::SetString("AppsflyerCallBack", conversionData);
    // Once the installation's first pause has written its test row, neither row is written any more.
    if (!UPlayerPrefs::GetBool("BQOnlyOne")) {
        // Both rows come after the text is stored, so it is already there while they are built.
        BQAnalyReport::PutBaseData();
        BQAnalyReport::PutInitialValue();
    }
    // Listeners receive this delivery's text, which may differ from the stored first one.
    EventDispatcher::TriggerEvent<EventKey::E_AfCallBack>(conversionData);
}

void AppsflyerManager::onConversionDataFail(const std::string& error) {
    // No event is raised here, so code waiting for E_AfCallBack hears nothing of a failure.
    engine::Debug::Log("didReceiveConversionDataWithError " + engine::Debug::Escape(error));
}

void AppsflyerManager::onAppOpenAttribution(const std::string& attributionData) {
    engine::Debug::Log("onAppOpenAttribution");
}

void AppsflyerManager::onAppOpenAttributionFailure(const std::string& error) {
    engine::Debug::Log("onAppOpenAttributionFailure");
}

std::string AppsflyerManager::ReportNameOfDeepLink(const std::string& value) {
    std::string lower = value;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can give for non-ASCII bytes in a link.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // A link may carry the name or the number of a DeepLinkValueString entry, so
    // "JAM_Lexora_Event_Page" and "5" both give "event_minigame_jam". A new destination needs its
    // enum entry and its line here with the same number.
    if (lower == "tile_event_page" || lower == "1") return "event_minigame_tile";
    if (lower == "jam_lexora_event_page" || lower == "5") return "event_minigame_jam";
    if (lower == "bingo_event_page" || lower == "6") return "event_bingo";
    if (lower == "tournament_event_page" || lower == "7") return "event_tournament";
    return "";
}

void AppsflyerManager::OnDeepLink(const platform::DeepLinkResult& result) {
    engine::Debug::Log("[AppsFlyerManager] OnDeepLinkReceived");
    // Errors and missing links return from here, before the flag or a preference changes.
    switch (result.status) {
        case platform::DeepLinkStatus::ERROR:
            engine::Debug::Log("[AppsFlyerManager] OnDeepLinkReceived Error retrieving deep link: " +
                               engine::Debug::Escape(result.error));
            return;
        case platform::DeepLinkStatus::NOT_FOUND:
            engine::Debug::Log("[AppsFlyerManager] OnDeepLinkReceived Deep link not found");
            return;
        case platform::DeepLinkStatus::FOUND: break;
    }
    // The link may carry tokens in its path or query: only its scheme and host reach the log.
    engine::Debug::Log("[AppsFlyerManager] OnDeepLinkReceived Deep link found: " +
                       engine::Debug::Escape(GApplication::SchemeAndHost(result.link)));
    engine::Debug::Log(result.deferred ? "[AppsFlyerManager] OnDeepLinkReceived This is a deferred deep link"
                                       : "[AppsFlyerManager] OnDeepLinkReceived This is a direct deep link");
    // Written with engine::PlayerPrefs, while the conversion data uses UPlayerPrefs; read each key
    // through the class that wrote it. The value is stored as received, even when empty or
    // unknown.
    engine::PlayerPrefs::SetString("AppsflyerDeepLinkValue", result.deepLinkValue);
    engine::Debug::Log("[AppsFlyerManager] OnDeepLinkReceived deepLinkValue : " + engine::Debug::Escape(result.deepLinkValue));
    IsReceivedDeepLink = true;
    const std::string report = ReportNameOfDeepLink(result.deepLinkValue);
    // An unknown value leaves this key as it was.
    if (!report.empty()) engine::PlayerPrefs::SetString("AppsflyerDeepLinkValueToReport", report);
}

}  // namespace lexora
