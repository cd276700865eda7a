/*
 * Keeps one process-wide table of grant handlers, by item kind and by item id, together with the
 * lookups a grant needs. Features fill it through the Register and Set functions, and CommonMethod
 * reads it back while granting. Nothing has to be registered first: an unanswered lookup gives
 * null, 0 or an empty text, which the callers take as "no owner" or "no refusal".
 */
#include "app/items/ItemGrantTable.h"

#include <map>

#include "app/core/Registrations.h"

namespace lexora {

namespace {

struct Entries {
    std::map<ItemType, ItemGrantTable::Handler> kinds;
    std::map<int, ItemGrantTable::Handler> ids;
    std::function<int(bool)> gainIds;
    std::function<std::string(int)> cardPackRefusal;
    std::function<int(int)> frameOfChip;
    std::function<int(int)> headIconOfChip;
    ItemGrantTable::ReportFactory report;
};

Entries& Table() {
    static Entries table;
    // Runs once, on the first use of the table, and hands Clear to Registrations. Clear empties
    // the entries but not this flag, so it is not added again.
    static const bool listed = (Registrations::AddReset(&ItemGrantTable::Clear), true);
    (void)listed;
    return table;
}

}  // namespace

void ItemGrantTable::RegisterKind(ItemType kind, Handler handler) { Table().kinds[kind] = std::move(handler); }

void ItemGrantTable::RegisterId(int itemId, Handler handler) { Table().ids[itemId] = std::move(handler); }

void ItemGrantTable::SetGainIdSource(std::function<int(bool)> source) { Table().gainIds = std::move(source); }

void ItemGrantTable::SetCardPackRefusal(std::function<std::string(int)> check) { Table().cardPackRefusal = std::move(check); }

void ItemGrantTable::SetFrameOfChip(std::function<int(int)> lookup) { Table().frameOfChip = std::move(lookup); }

void ItemGrantTable::SetHeadIconOfChip(std::function<int(int)> lookup) { Table().headIconOfChip = std::move(lookup); }

void ItemGrantTable::SetReportFactory(ReportFactory factory) { Table().report = std::move(factory); }

// The pointer leads into the map itself. Registering other kinds leaves it valid, but Clear
// destroys the handler behind it, so look it up for each grant instead of storing it.
const ItemGrantTable::Handler* ItemGrantTable::KindHandler(ItemType kind) {
    auto found = Table().kinds.find(kind);
    return found == Table().kinds.end() ? nullptr : &found->second;
}

const ItemGrantTable::Handler* ItemGrantTable::IdHandler(int itemId) {
    auto found = Table().ids.find(itemId);
    return found == Table().ids.end() ? nullptr : &found->second;
}

// The fallback 0 does not count as a gain id: AddItem throws when a card pack it would grant
// carries 0.
int ItemGrantTable::NewGainId(bool forceGetCard) { return Table().gainIds ? Table().gainIds(forceGetCard) : 0; }

std::string ItemGrantTable::CardPackRefusal(int itemId) { return Table().cardPackRefusal ? Table().cardPackRefusal(itemId) : std::string(); }

int ItemGrantTable::FrameOfChip(int chipId) { return Table().frameOfChip ? Table().frameOfChip(chipId) : 0; }

int ItemGrantTable::HeadIconOfChip(int chipId) { return Table().headIconOfChip ? Table().headIconOfChip(chipId) : 0; }

std::unique_ptr<RewardReport> ItemGrantTable::MakeReport(PropFrom from, const std::string& customFrom,
                                                         const std::string& scene) {
    // The result may be null, so callers test it before adding props or putting the record.
    return Table().report ? Table().report(from, customFrom, scene) : nullptr;
}

void ItemGrantTable::Clear() { Table() = Entries(); }

}  // namespace lexora
