// The install-attribution component: starts the service, keeps the install's first conversion data in
// the preferences for the life of the install, announces every delivery with E_AfCallBack, and
// records which in-app destination an attribution deep link named.
#pragma once

#include <string>

#include "engine/Component.h"
#include "platform/AttributionService.h"

namespace lexora {

enum class DeepLinkValueString { NONE = 0, tile_event_page = 1, jam_lexora_event_page = 5, bingo_event_page = 6,
                                 tournament_event_page = 7 };

class AppsflyerManager : public engine::Component {
public:
    // The service's developer key (a setting of the build, never in the source).
    static constexpr const char* DevKeySetting = "AttributionDevKey";

    bool IsReceivedDeepLink = false;
    static inline bool appsflyerConnectorIsInit = false;

    void Start() override;
    static void StartAf();

    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);
    void OnDeepLink(const platform::DeepLinkResult& result);

    // The destination's report name ("event_minigame_tile"), "" for a value naming none; any case.
    static std::string ReportNameOfDeepLink(const std::string& value);
};

}  // namespace lexora
