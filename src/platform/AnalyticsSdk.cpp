/*
 * Keeps the settings given to the event-analytics service in one process-wide state, which the
 * getters read back and Reset returns to its defaults; nothing is sent.
 */
#include "platform/AnalyticsSdk.h"

namespace platform {

namespace {
struct State {
    bool initialized = false;
    std::map<std::string, std::string> properties;
    int mask = 0;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void AnalyticsSdk::Init(const std::string&, const std::string&) { S().initialized = true; }
void AnalyticsSdk::SetSuperProperties(const std::map<std::string, std::string>& properties) {
    // Merges by key: a repeated key takes the new value, and keys missing from this call stay.
    for (auto& [k, v] : properties) S().properties[k] = v;
}
void AnalyticsSdk::EnableAutoTrack(int mask) { S().mask = mask; }
const std::map<std::string, std::string>& AnalyticsSdk::SuperProperties() { return S().properties; }
int AnalyticsSdk::AutoTrackMask() { return S().mask; }
bool AnalyticsSdk::Initialized() { return S().initialized; }
void AnalyticsSdk::Reset() { S() = State{}; }

}  // namespace platform
