/*
 * Two name-to-factory tables live in one function-local static, filled by the register calls and
 * read by the lookups. The first access also lists Clear as a reset, which empties both.
 */
#include "minigames/jam/JamKinds.h"

#include "app/core/Registrations.h"

namespace lexora::jam {

JamKinds::Tables& JamKinds::Get() {
    static Tables tables;
    static const bool listed = (Registrations::AddReset(&JamKinds::Clear), true);
    (void)listed;
    return tables;
}

// Registering a name again replaces its earlier factory.
void JamKinds::RegisterItem(const std::string& kind, ItemFactory factory) { Get().items[kind] = std::move(factory); }
void JamKinds::RegisterBlocker(const std::string& type, BlockerFactory factory) { Get().blockers[type] = std::move(factory); }

const JamKinds::ItemFactory* JamKinds::Item(const std::string& kind) {
    auto& items = Get().items;
    auto it = items.find(kind);
    // The pointer leads into the table itself, so it is valid only until Clear.
    return it == items.end() ? nullptr : &it->second;
}

const JamKinds::BlockerFactory* JamKinds::BlockerOf(const std::string& type) {
    auto& blockers = Get().blockers;
    auto it = blockers.find(type);
    return it == blockers.end() ? nullptr : &it->second;
}

void JamKinds::Clear() {
    Get().items.clear();
    Get().blockers.clear();
}

}  // namespace lexora::jam
