/*
 * Returns the device-side services to their starting state by calling each one's reset in turn and
 * uninstalling the analytics sink and the cloud back ends.
 */
#include "platform/Device.h"

#include "platform/AdLibrary.h"
#include "platform/AnalyticsSdk.h"
#include "platform/AnalyticsSink.h"
#include "platform/AttributionService.h"
#include "platform/CloudAuth.h"
#include "platform/CloudDatabase.h"
#include "platform/ConsentService.h"
#include "platform/GoogleLoginPlugin.h"
#include "platform/LocalNotifications.h"
#include "platform/NativeBridge.h"
#include "platform/Reachability.h"
#include "platform/RemoteConfigService.h"
#include "platform/SocialSdk.h"
#include "platform/SystemShare.h"

namespace platform {

void ResetDevice() {
    SocialSdk::Reset();
    GoogleLoginPlugin::Reset();
    NativeBridge::Reset();
    // Has to follow the bridge's own reset, so that this value is the one that stands.
    NativeBridge::authAdTraceState = 3;  // the tracking answer of a fresh device: authorised
    AdLibrary::Reset();
    AnalyticsSdk::Reset();
    AnalyticsSink::Install(nullptr);
    AttributionService::Reset();
    ConsentService::Reset();
    LocalNotifications::Reset();
    RemoteConfigService::Reset();
    SystemShare::Reset();
    // Null drops the installed share only; a cloud database still held by a queued completion
    // lives until that has run.
    CloudAuth::Install(nullptr);
    CloudDatabase::Install(nullptr);
    Reachability::notReachable = false;
}

}  // namespace platform
