// The remote-configuration client. At start-up it only checks that the remote-configuration
// libraries are usable; no remote value is fetched or read at run time. The fetch path below is
// complete but nothing starts it.
#pragma once

#include "app/core/Singleton.h"
#include "platform/RemoteConfigService.h"

namespace lexora {

class FirebaseRemoteConfigManager : public Singleton<FirebaseRemoteConfigManager> {
public:
    static constexpr const char* KEY_NAME_WILL_PAY = "will_pay";
    static constexpr const char* EVENT_NAME = "prediction_payer";

    // Checks the libraries; a failed check is logged and disables nothing else.
    void Init();
    // Fetches the remote values (cache expiration 0) and, when they arrive, activates them and sends
    // "prediction_payer" when "will_pay" is true; before the check succeeded it only logs.
    void FetchDataAsync();

    platform::DependencyStatus mDependencyStatus = platform::DependencyStatus::UnavailableOther;
    bool mInitialized = false;

private:
    void InitializeFirebase() {}
    void FetchComplete(const platform::FetchOutcome& outcome);
};

}  // namespace lexora
