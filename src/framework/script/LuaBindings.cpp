/*
 * Keeps the installers in one function-local list that Add appends to and InstallAll walks for
 * each environment.
 */
#include "framework/script/LuaBindings.h"

#include "app/core/Registrations.h"

#include <vector>

namespace lexora {

namespace {
std::vector<LuaBindings::Installer>& Installers() {
    static std::vector<LuaBindings::Installer> installers;
    // Initialised once, on first use of the list, so Clear is registered as a reset a single time.
    static const bool listed = (Registrations::AddReset(&LuaBindings::Clear), true);
    (void)listed;
    return installers;
}
}  // namespace

void LuaBindings::Add(Installer installer) { Installers().push_back(std::move(installer)); }

void LuaBindings::InstallAll(LuaEnv& env) {
    for (const Installer& installer : Installers()) installer(env);
}

void LuaBindings::Clear() { Installers().clear(); }

}  // namespace lexora
