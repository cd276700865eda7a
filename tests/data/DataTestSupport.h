// Small record classes and helpers shared by the data-layer tests.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/records/SyncBase.h"
#include "data/sqlite/SQLite3Operate.h"
#include "support/EngineFixture.h"

namespace lexora::testing {

// The kill trials' number from the variable (at least 1), else the default; and their random sequence,
// from LEXORA_KILL_SEED when it is set.
inline int KillTrials(const char* variable, int fallback) {
    const char* text = std::getenv(variable);
    return text ? std::max(1, std::atoi(text)) : fallback;
}
inline std::mt19937 KillRandom(uint32_t fallback) {
    const char* seed = std::getenv("LEXORA_KILL_SEED");
    return std::mt19937(seed ? static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)) : fallback);
}

// Every property kind the mapping knows.
class KindsRecord : public SyncBase {
    LEXORA_SYNC_RECORD(KindsRecord)
public:
    int32_t Id = 0;
    int64_t Big = 0;
    bool Flag = false;
    float Ratio = 0;
    double Exact = 0;
    std::string Name;
    char Letter = 'a';
    std::vector<int32_t> Numbers;
    std::vector<std::vector<std::string>> Grid;
};
LEXORA_SYNC_COLUMNS(KindsRecord, SyncColumn::Of(0, "Id", &KindsRecord::Id), SyncColumn::Of(1, "Big", &KindsRecord::Big),
                    SyncColumn::Of(2, "Flag", &KindsRecord::Flag), SyncColumn::Of(3, "Ratio", &KindsRecord::Ratio),
                    SyncColumn::Of(4, "Exact", &KindsRecord::Exact), SyncColumn::Of(5, "Name", &KindsRecord::Name),
                    SyncColumn::Of(6, "Letter", &KindsRecord::Letter), SyncColumn::Of(7, "Numbers", &KindsRecord::Numbers),
                    SyncColumn::Of(8, "Grid", &KindsRecord::Grid))

// Two columns, keyed by Id.
class PairRecord : public SyncBase {
    LEXORA_SYNC_RECORD(PairRecord)
public:
    int32_t Id = 0;
    std::string Text;
    int32_t Unstored = 7;  // not a column
};
LEXORA_SYNC_COLUMNS(PairRecord, SyncColumn::Of(0, "Id", &PairRecord::Id), SyncColumn::Of(1, "Text", &PairRecord::Text))

// A subclass with its own table and one more column.
class PairRecordPlus : public PairRecord {
    LEXORA_SYNC_RECORD(PairRecordPlus)
public:
    int32_t Extra = 0;
};
LEXORA_SYNC_COLUMNS(PairRecordPlus, SyncColumn::Of(0, "Id", &PairRecordPlus::Id), SyncColumn::Of(1, "Text", &PairRecordPlus::Text),
                    SyncColumn::Of(2, "Extra", &PairRecordPlus::Extra))

inline std::unique_ptr<SQLite3Operate> OpenMemory() {
    return std::make_unique<SQLite3Operate>(":memory:", SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
}

}  // namespace lexora::testing
