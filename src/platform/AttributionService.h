// Stand-in for the install-attribution service: it keeps the listener the game registered and whether
// tracking started; what the service would deliver (conversion data once, twice or never; deep links
// found, not found or failed, direct or deferred) is handed in by the caller (a test or the driver)
// and reaches the listener on the main thread at once.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class DeepLinkStatus { FOUND, NOT_FOUND, ERROR };

struct DeepLinkResult {
    DeepLinkStatus status = DeepLinkStatus::NOT_FOUND;
    std::string error;           // the error's name
    std::string link;            // the link as received
    std::string deepLinkValue;
    bool deferred = false;
};

struct AttributionListener {
    std::function<void(const std::string&)> onConversionDataSuccess, onConversionDataFail, onAppOpenAttribution,
        onAppOpenAttributionFailure;
    std::function<void(const DeepLinkResult&)> onDeepLink;
};

class AttributionService {
public:
    static void Init(const std::string& devKey, const std::string& appId, AttributionListener listener);
    // Starts tracking with the customer user id and the device identifiers handed to the service.
    static void Start(const std::string& customerUserId, const std::string& imei, const std::string& androidId);
    static bool Initialized();
    static bool Started();
    static const std::string& CustomerUserId();
    static const std::string& Imei();
    static const std::string& AndroidId();
    // Deliveries of the service.
    static void DeliverConversionData(const std::string& json);
    static void DeliverConversionFailure(const std::string& error);
    static void DeliverDeepLink(const DeepLinkResult& result);
    static void Reset();
};

}  // namespace platform
