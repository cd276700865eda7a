/*
 * Plays a consent service from one shared script: the callbacks run inside the call, with the
 * status, error or user answer set beforehand through Configured.
 */
#include "platform/ConsentService.h"

#include "engine/Debug.h"

namespace platform {

ConsentService::Script& ConsentService::Configured() {
    static Script script;
    return script;
}

void ConsentService::Initialize(const std::string&, Ready ready, Error error) {
    const Script& s = Configured();
    // The ruleset id is not used, and a failure without an error callback goes unreported.
    if (s.fail) {
        if (error) error(s.errorMessage);
    } else if (ready) {
        ready(s.status);
    }
}

void ConsentService::ShowFirstLayer(Ready dismissed) {
    if (dismissed) dismissed(Configured().userAnswer);
}

void ConsentService::ShowDetailedSettings() {
    ++detailedShown;
    engine::Debug::Log("Consent: the detailed settings layer opens");
}

}  // namespace platform
