/*
 * Keeps one process-wide table of helper factories and builds the helpers from it on request.
 * Features fill the table through Register and RegisterDaily; CreateHelpers then sorts a copy and
 * calls the factories, so a module registered later is missing from helpers already made. The
 * daily factory has its own slot and never appears in that list.
 */
#include "framework/sync/SyncModuleRegistry.h"

#include "app/core/Registrations.h"

#include <algorithm>
#include <utility>

namespace lexora {

namespace {
struct Entries {
    std::vector<std::pair<std::string, SyncModuleRegistry::Factory>> modules;
    SyncModuleRegistry::Factory daily;
};
Entries& Registered() {
    static Entries entries;
    // A static initialiser runs once, so the reset is added on first use and not on each access.
    static const bool listed = (Registrations::AddReset(&SyncModuleRegistry::Clear), true);
    (void)listed;
    return entries;
}
}  // namespace

const std::vector<std::string>& SyncModuleRegistry::Order() {
    using N = FirebaseRemoteMoudleName;
    static const std::vector<std::string> order = {N::USER_DATA,          N::ACHIVIMENT_DATA, N::TOURNAMENT_SEASON_DATA,
                                                   N::BUTTERFLY_DATA,     N::FESTIVAL_BINGO_DATA, N::FESTIVAL_TASK_DATA,
                                                   N::PORTRAIT_DATA,      N::MINIBP_DATA,     N::MININGGAME_DATA,
                                                   N::PORTRAIT_MINI_GAME_DATA};
    return order;
}

void SyncModuleRegistry::Register(const std::string& moduleName, Factory factory) {
    auto& modules = Registered().modules;
    auto it = std::find_if(modules.begin(), modules.end(), [&](auto& e) { return e.first == moduleName; });
    if (it != modules.end()) {
        // A replaced module keeps its original place, which matters for names outside Order().
        it->second = std::move(factory);
    } else {
        modules.emplace_back(moduleName, std::move(factory));
    }
}

void SyncModuleRegistry::RegisterDaily(Factory factory) { Registered().daily = std::move(factory); }

std::vector<std::unique_ptr<SyncHelperBase>> SyncModuleRegistry::CreateHelpers() {
    // ButterflyData ranks 3; a name not listed, such as PersonalTreasureChest, ranks 10, the
    // list's size. The stable sort keeps such equals in registration order.
    auto rank = [](const std::string& name) {
        auto it = std::find(Order().begin(), Order().end(), name);
        return static_cast<size_t>(it - Order().begin());
    };
    auto modules = Registered().modules;
    std::stable_sort(modules.begin(), modules.end(), [&](auto& a, auto& b) { return rank(a.first) < rank(b.first); });
    std::vector<std::unique_ptr<SyncHelperBase>> helpers;
    for (auto& [name, factory] : modules) {
        // An empty factory, or one that returns null, is skipped, so callers get no null helper.
        if (auto helper = factory ? factory() : nullptr) helpers.push_back(std::move(helper));
    }
    return helpers;
}

std::unique_ptr<SyncHelperBase> SyncModuleRegistry::CreateDaily() {
    return Registered().daily ? Registered().daily() : nullptr;
}

void SyncModuleRegistry::Clear() { Registered() = Entries(); }

}  // namespace lexora
