// Reading the rule rows from the configuration database; kept apart so that the rules kernel (tools,
// fuzzing, benchmarks) builds without the database layer.
#include "app/core/Log.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Factory.h"
#include "data/sqlite/SQLite3Operate.h"
#include "minigames/block/generator/BlockGenerateLogic.h"

namespace lexora::block {

namespace {

constexpr const char* kPackagedDatabase = "Static.db";

// Clears rows before anything else, so a refused first read leaves nothing behind for the second.
// A null database and a failed select both give false; null entries of the result are dropped, and
// a table with no rows still counts as read.
bool ReadRows(SQLite3Operate* db, std::vector<BlockGenerateLogic>& rows) {
    rows.clear();
    if (!db) return false;
    auto read = db->SelectArrayT<BlockGenerateLogic>();
    if (!read) return false;
    for (const auto& row : *read) {
        if (row) rows.push_back(*row);
    }
    return true;
}

}  // namespace

// Tries the configuration's rows, then the packaged ones, and puts both through the same
// validation; a single error refuses the whole set. When both sources fail, the caller gets
// default-constructed rules.
BlockGenerateRules LoadBlockGenerateRules() {
    std::vector<BlockGenerateLogic> rows;
    std::string reason = "the table cannot be read";
    if (ReadRows(DataManager::Instance()->ConfigSQLite3Operate.get(), rows)) {
        const auto errors = ValidateBlockGenerateLogic(rows, "configuration");
        if (errors.empty()) return BlockGenerateRules::FromRows(rows);
        reason = errors.front();
    }
    Log::Error("BlockGenerateLogic: the configuration's rows are refused (" + reason + "); the packaged rows are used");
    auto packaged = SQLite3Factory::OpenToReadPath(SQLite3Factory::PackagedPath(kPackagedDatabase));
    if (ReadRows(packaged.get(), rows)) {
        const auto errors = ValidateBlockGenerateLogic(rows, kPackagedDatabase);
        if (errors.empty()) return BlockGenerateRules::FromRows(rows);
        Log::Error("BlockGenerateLogic: the packaged rows are refused too (" + errors.front() + ")");
    }
    return {};
}

}  // namespace lexora::block
