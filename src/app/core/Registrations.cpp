/*
 * Holds the lists behind the class: wiring resets, play resets, ports and class-wide states. The
 * Add functions append to them unless the entry is already there, and the other functions walk
 * them in joining order. A full reset runs the play resets, then the wiring resets.
 */
#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/core/Registrations.h"

namespace lexora {

namespace {

// Built on the first call, so another file's static initialiser can register before main, as
// kPoolListed in SingletonPool.cpp does.
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

std::vector<void (*)()>& PlayResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

bool Listed(const std::vector<void (*)()>& resets, void (*reset)()) { return std::find(resets.begin(), resets.end(), reset) != resets.end(); }

// By index: a reset may touch a point for the first time, which then joins the list.
void RunAll(const std::vector<void (*)()>& resets) {
    // Reading size() on each pass picks up late joiners, and indexing survives the vector
    // reallocating during a reset.
    for (size_t i = 0; i < resets.size(); ++i) resets[i]();
}

// Keeps the port's query function, not its object, so each walk sees what is installed at that
// moment.
struct PortEntry {
    const std::type_info* interface;
    std::shared_ptr<const void> (*installed)();
};

std::vector<PortEntry>& PortList() {
    static std::vector<PortEntry> ports;
    return ports;
}

struct StateEntry {
    std::string name;
    std::function<bool()> atDefault;
};

std::vector<StateEntry>& StateList() {
    static std::vector<StateEntry> states;
    return states;
}

// "lexora::ShopApi" -> "ShopApi".
std::string ClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates the name with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

void Registrations::AddPort(const std::type_info& interface, std::shared_ptr<const void> (*installed)(), void (*reset)()) {
    std::vector<PortEntry>& ports = PortList();
    const bool known = std::any_of(ports.begin(), ports.end(), [&](const PortEntry& p) { return *p.interface == interface; });
    if (!known) ports.push_back({&interface, installed});
    // Both functions are stored, never called here: Port::Slot() is still initialising its static
    // at this point, and calling either would enter it again.
    AddReset(reset);
}

std::vector<Registrations::PortState> Registrations::Ports() {
    std::vector<PortState> out;
    for (const PortEntry& p : PortList()) out.push_back({ClassName(*p.interface), p.installed()});
    return out;
}

void Registrations::AddReset(void (*reset)()) {
    // Checks both lists, so a reset runs once in ResetAll; the list it joined first keeps it.
    if (!Listed(Resets(), reset) && !Listed(PlayResets(), reset)) Resets().push_back(reset);
}

void Registrations::AddPlayReset(void (*reset)()) {
    if (!Listed(PlayResets(), reset) && !Listed(Resets(), reset)) PlayResets().push_back(reset);
}

void Registrations::AddState(const std::string& name, std::function<bool()> atDefault) {
    std::vector<StateEntry>& states = StateList();
    const bool known = std::any_of(states.begin(), states.end(), [&](const StateEntry& s) { return s.name == name; });
    if (!known) states.push_back({name, std::move(atDefault)});
}

std::vector<std::string> Registrations::StatesOffDefault() {
    std::vector<std::string> out;
    // A check must not add a state, since growing the vector would invalidate this loop.
    for (const StateEntry& s : StateList()) {
        if (!s.atDefault()) out.push_back(s.name);
    }
    return out;
}

size_t Registrations::StateCount() { return StateList().size(); }

void Registrations::ResetPlayState() { RunAll(PlayResets()); }

void Registrations::ResetAll() {
    // The play state first: the managers go while the ports they may ask in their Dispose are installed.
    ResetPlayState();
    RunAll(Resets());
}

}  // namespace lexora
