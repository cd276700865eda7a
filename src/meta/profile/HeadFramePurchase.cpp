/*
 * Trades frame coins for chips in two archive batches, linked by a text note of the form
 * chipId&count, so 12 chips of id 5001 are noted as "5001&12". Both the normal purchase and the
 * start-up recovery end in the same grant step.
 */
#include "meta/profile/HeadFramePurchase.h"

#include <string>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Debug.h"

namespace lexora {

namespace {

SQLite3Operate* Archive() {
    DataManager* data = DataManager::Instance();
    return data->LocalSQLite3Operate ? data->LocalSQLite3Operate.get() : nullptr;
}

// Expects an open batch in the caller, so that the added chips and the cleared note are stored
// together; stored apart, a kill could grant the same note twice.
void Grant(int chipId, int count) {
    CommonMethod::AddItem({.id = chipId, .count = count, .from = PropFrom::HeadFrame});
    DataManager::Instance()->SetString(HeadFramePurchase::kPendingKey, "");
}

}  // namespace

bool HeadFramePurchase::Buy(int chipId, int count, int cost) {
    if (!DataManager::Player || count <= 0) return false;
    {
        // This batch closes with its block, before the grant begins.
        SQLite3Batch batch(Archive());
        if (!DataManager::Player->DebitBalanceFrameGold(cost)) return false;
        DataManager::Instance()->SetString(kPendingKey, std::to_string(chipId) + "&" + std::to_string(count));
    }
    SQLite3Batch batch(Archive());
    Grant(chipId, count);
    return true;
}

void HeadFramePurchase::GrantPending() {
    const std::string pending = DataManager::Instance()->GetString(kPendingKey, "");
    if (pending.empty()) return;
    const auto parts = CommonMethod::TryParseListInt(pending, '&');
    // An unreadable note is cleared, otherwise it would come back at each start.
    if (parts.size() != 2 || parts[0] <= 0 || parts[1] <= 0) {
        Log::Error("HeadFramePurchase: the noted purchase does not read, dropped: " + engine::Debug::Escape(pending));
        DataManager::Instance()->SetString(kPendingKey, "");
        return;
    }
    SQLite3Batch batch(Archive());
    Grant(parts[0], parts[1]);
}

}  // namespace lexora
