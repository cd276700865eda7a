/*
 * Reads a journey level in two separate steps: its row by ID from the configuration database, then
 * its starting board's text, whose resource name is built from the row's levelID and not from its
 * ID.
 */
#include "minigames/block/BlockJourneyLevel.h"

#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/assets/Asset.h"

namespace lexora::block {

std::string BlockJourneyLevel::ToString() const {
    return "BlockJourneyLevel : ID = " + std::to_string(ID) + ", levelID = " + std::to_string(levelID) +
           ", target = " + std::to_string(target) + ", rewardCount = " + std::to_string(rewardCount) +
           ", offHolder = " + (offHolder ? "True" : "False") + ", rotateCount = " + std::to_string(rotateCount) +
           ", targetParams = " + targetParams;
}

std::optional<BlockJourneyLevel> BlockJourneyLevel::Find(int32_t id) {
    auto& db = DataManager::Instance()->ConfigSQLite3Operate;
    // Without an open database the answer is the same as for an unknown id, so a caller can't tell
    // the two apart.
    if (!db) return std::nullopt;
    std::shared_ptr<BlockJourneyLevel> row = db->SelectTbyId<BlockJourneyLevel>(Value(id));
    if (!row) return std::nullopt;
    // Returns a copy, so the caller's row doesn't depend on the shared pointer.
    return *row;
}

JourneyManager& JourneyManager::Instance() {
    static JourneyManager manager;
    return manager;
}

std::string JourneyManager::LoadLevel(int32_t levelID) {
    auto asset = ResourcesManager::Instance()->Load<engine::TextAsset>(kLevelPath + std::to_string(levelID));
    return asset ? asset->Text() : std::string();
}

}  // namespace lexora::block
