// Stand-in for the remote-configuration service and its libraries: the dependency check answers with a
// configured status, and a fetch answers with a configured outcome and values. Both answer at once
// through their callbacks (the service's continuation on the main thread). The default: the libraries
// are available, a fetch succeeds with no values.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavilableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
std::string DependencyStatusName(DependencyStatus status);

// How a fetch task ended, and what the service says of the last fetch.
enum class FetchTaskState { Completed, Canceled, Faulted };
enum class LastFetchStatus { Success, Pending, Failure };
enum class FetchFailureReason { Unknown, Throttled };

struct FetchOutcome {
    FetchTaskState task = FetchTaskState::Completed;
    LastFetchStatus status = LastFetchStatus::Success;
    FetchFailureReason reason = FetchFailureReason::Unknown;
    std::string throttledEndTime;  // when a throttled fetch may run again
};

class RemoteConfigService {
public:
    static void CheckAndFixDependenciesAsync(const std::function<void(DependencyStatus)>& done);
    // A fetch ignoring cached values older than the expiration (seconds).
    static void FetchAsync(double cacheExpirationSeconds, const std::function<void(const FetchOutcome&)>& done);
    // Makes the fetched values the active ones; true when they changed.
    static bool ActivateFetched();
    static bool GetBool(const std::string& key);
    static int FetchCount();

    struct Script {
        DependencyStatus dependencies = DependencyStatus::Available;
        FetchOutcome fetch;
        std::map<std::string, std::string> fetchedValues;
    };
    static Script& Configured();
    static void Reset();
};

}  // namespace platform
