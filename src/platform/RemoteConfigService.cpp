/*
 * Plays a remote-configuration service from one in-memory state. Configured hands out the script
 * that decides the answers, FetchAsync copies the scripted values into the fetched set, and
 * ActivateFetched copies that set into the active one. GetBool reads the active set, so a value
 * shows up only after a successful fetch followed by an activation.
 */
#include "platform/RemoteConfigService.h"

namespace platform {

namespace {

struct State {
    RemoteConfigService::Script script;
    std::map<std::string, std::string> fetched, active;
    int fetches = 0;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

std::string DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavilableMissing: return "UnavilableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // A number outside the enum comes out as its digits, so a status of 12 gives "12".
    return std::to_string(static_cast<int>(status));
}

void RemoteConfigService::CheckAndFixDependenciesAsync(const std::function<void(DependencyStatus)>& done) {
    if (done) done(S().script.dependencies);
}

void RemoteConfigService::FetchAsync(double, const std::function<void(const FetchOutcome&)>& done) {
    ++S().fetches;
    // Both the task and the service must report success; otherwise the values of an earlier fetch
    // stay and can still be activated.
    if (S().script.fetch.task == FetchTaskState::Completed && S().script.fetch.status == LastFetchStatus::Success) {
        S().fetched = S().script.fetchedValues;
    }
    if (done) done(S().script.fetch);
}

bool RemoteConfigService::ActivateFetched() {
    const bool changed = S().active != S().fetched;
    S().active = S().fetched;
    return changed;
}

bool RemoteConfigService::GetBool(const std::string& key) {
    auto it = S().active.find(key);
    // A missing key reads as false, and so does other text, "True" included, because the
    // comparison is exact.
    return it != S().active.end() && (it->second == "true" || it->second == "1");
}

int RemoteConfigService::FetchCount() { return S().fetches; }

RemoteConfigService::Script& RemoteConfigService::Configured() { return S().script; }

void RemoteConfigService::Reset() { S() = State(); }

}  // namespace platform
