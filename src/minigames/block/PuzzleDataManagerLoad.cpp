// Reading the catalogue from the configuration database; kept apart so that the rules kernel (tools,
// fuzzing) builds without the database layer.
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "minigames/block/BlockPool.h"
#include "minigames/block/PuzzleDataManager.h"

namespace lexora::block {

void PuzzleDataManager::Init() {
    std::vector<BlockPool> rows;
    if (auto& db = DataManager::Instance()->ConfigSQLite3Operate) {
        if (auto read = db->SelectArrayT<BlockPool>()) {
            for (const auto& row : *read) {
                if (row) rows.push_back(*row);
            }
        }
    }
    Init(rows);
}

}  // namespace lexora::block
