/*
 * Holds the listener and identifiers registered with the attribution service in one process-wide
 * state. The Deliver calls pass their argument straight to the matching callback, inside the
 * caller's own call, so Init has to come first for a delivery to be heard.
 */
#include "platform/AttributionService.h"

namespace platform {

namespace {

struct State {
    bool initialized = false, started = false;
    std::string userId, imei, androidId;
    AttributionListener listener;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void AttributionService::Init(const std::string& devKey, const std::string& appId, AttributionListener listener) {
    S().initialized = true;
    // A second Init replaces the whole listener, including callbacks the new one leaves unset.
    S().listener = std::move(listener);
}

void AttributionService::Start(const std::string& customerUserId, const std::string& imei, const std::string& androidId) {
    S().started = true;
    S().userId = customerUserId;
    S().imei = imei;
    S().androidId = androidId;
}

bool AttributionService::Initialized() { return S().initialized; }
bool AttributionService::Started() { return S().started; }
const std::string& AttributionService::CustomerUserId() { return S().userId; }
const std::string& AttributionService::Imei() { return S().imei; }
const std::string& AttributionService::AndroidId() { return S().androidId; }

void AttributionService::DeliverConversionData(const std::string& json) {
    // An unset callback, or no Init yet, drops the delivery: it isn't queued for a later listener.
    if (auto& f = S().listener.onConversionDataSuccess) f(json);
}

void AttributionService::DeliverConversionFailure(const std::string& error) {
    if (auto& f = S().listener.onConversionDataFail) f(error);
}

void AttributionService::DeliverDeepLink(const DeepLinkResult& result) {
    if (auto& f = S().listener.onDeepLink) f(result);
}

// Also lets go of the listener and whatever its callbacks captured.
void AttributionService::Reset() { S() = State(); }

}  // namespace platform
