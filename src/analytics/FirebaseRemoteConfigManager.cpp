/*
 * Works in two asynchronous steps that share mInitialized. Init checks the dependencies and sets
 * the flag when they are available; FetchDataAsync starts nothing until then, and passes its
 * outcome to FetchComplete, which activates the values and may send the event.
 */
#include "analytics/FirebaseRemoteConfigManager.h"

#include "analytics/StatisticsUtils.h"
#include "app/core/Log.h"
#include "engine/Debug.h"

namespace lexora {

using platform::RemoteConfigService;

void FirebaseRemoteConfigManager::Init() {
    RemoteConfigService::CheckAndFixDependenciesAsync([](platform::DependencyStatus status) {
        // The callback looks the instance up again instead of capturing this, so an answer that
        // finds no instance is dropped rather than run on a destroyed object.
        FirebaseRemoteConfigManager* self = CurrentInstance();
        if (!self) return;
        self->mDependencyStatus = status;
        if (status == platform::DependencyStatus::Available) {
            self->InitializeFirebase();
            self->mInitialized = true;
        } else {
            Log::Error("Could not resolve all Firebase dependencies: " + platform::DependencyStatusName(status));
        }
    });
}

void FirebaseRemoteConfigManager::FetchDataAsync() {
    if (!mInitialized) {
        engine::Debug::Log("Firebase Remote Config isn't initialized!");
        return;
    }
    RemoteConfigService::FetchAsync(0, [](const platform::FetchOutcome& outcome) {
        if (FirebaseRemoteConfigManager* self = CurrentInstance()) self->FetchComplete(outcome);
    });
}

void FirebaseRemoteConfigManager::FetchComplete(const platform::FetchOutcome& outcome) {
    // A canceled or faulted task is only logged here; the switch still runs on the last fetch
    // status, so one outcome can log two lines.
    if (outcome.task == platform::FetchTaskState::Canceled) {
        engine::Debug::Log("Fetch canceled.");
    } else if (outcome.task == platform::FetchTaskState::Faulted) {
        engine::Debug::Log("Fetch encountered an error.");
    }
    switch (outcome.status) {
        case platform::LastFetchStatus::Success:
            // Fetched values are not visible to GetBool until they are activated, so this must
            // come before the "will_pay" test.
            RemoteConfigService::ActivateFetched();
            if (RemoteConfigService::GetBool(KEY_NAME_WILL_PAY)) {
                StatisticsUtils::Instance()->LogEventToFirebase(EVENT_NAME, AnalyticsParams{});
            }
            break;
        case platform::LastFetchStatus::Pending: engine::Debug::Log("Latest Fetch call still pending."); break;
        case platform::LastFetchStatus::Failure:
            if (outcome.reason == platform::FetchFailureReason::Throttled) {
                engine::Debug::Log("Fetch throttled until " + outcome.throttledEndTime);
            } else {
                engine::Debug::Log("Fetch failed for unknown reason");
            }
            break;
    }
}

}  // namespace lexora
