/*
 * Keeps one callable answer per gate in a map built on first use, which Ask looks up and calls.
 */
#include "app/core/FeatureGates.h"

#include <map>

#include "app/core/Registrations.h"

namespace lexora {

namespace {
std::map<FeatureGate, std::function<bool()>>& Answers() {
    static std::map<FeatureGate, std::function<bool()>> answers;
    // A static initializer runs once, so Clear joins the reset list a single time however often
    // the map is used.
    static const bool listed = (Registrations::AddReset(&FeatureGates::Clear), true);
    (void)listed;
    return answers;
}
}  // namespace

void FeatureGates::Register(FeatureGate gate, std::function<bool()> answer) { Answers()[gate] = std::move(answer); }

// A gate registered with an empty function also yields whenAbsent, since calling it would throw.
bool FeatureGates::Ask(FeatureGate gate, bool whenAbsent) {
    auto found = Answers().find(gate);
    return found != Answers().end() && found->second ? found->second() : whenAbsent;
}

bool FeatureGates::Answered(FeatureGate gate) { return Answers().count(gate) > 0; }

void FeatureGates::Clear() { Answers().clear(); }

}  // namespace lexora
