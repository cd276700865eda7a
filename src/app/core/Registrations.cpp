#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/core/Registrations.h"

namespace lexora {

namespace {

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

struct PortEntry {
    const std::type_info* interface;
    bool (*installed)();
};

std::vector<PortEntry>& PortList() {
    static std::vector<PortEntry> ports;
    return ports;
}

// "lexora::ShopApi" -> "ShopApi".
std::string ClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

void Registrations::AddPort(const std::type_info& interface, bool (*installed)(), void (*reset)()) {
    std::vector<PortEntry>& ports = PortList();
    const bool known = std::any_of(ports.begin(), ports.end(), [&](const PortEntry& p) { return *p.interface == interface; });
    if (!known) ports.push_back({&interface, installed});
    AddReset(reset);
}

std::vector<Registrations::PortState> Registrations::Ports() {
    std::vector<PortState> out;
    for (const PortEntry& p : PortList()) out.push_back({ClassName(*p.interface), p.installed()});
    return out;
}

void Registrations::AddReset(void (*reset)()) {
    std::vector<void (*)()>& resets = Resets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void Registrations::ResetAll() {
    // By index: a reset may touch a point for the first time, which then joins the list.
    std::vector<void (*)()>& resets = Resets();
    for (size_t i = 0; i < resets.size(); ++i) resets[i]();
}

}  // namespace lexora
