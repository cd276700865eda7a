/*
 * Builds the column list of a level row in code, since its words and reverse values sit in arrays,
 * and extracts the answers from the word array.
 */
#include "data/records/ConfigRecords.h"

namespace lexora {

std::vector<SyncColumn> LevelConfig::SyncColumns() {
    std::vector<SyncColumn> c = {
        SyncColumn::Of(0, "Id", &LevelConfig::Id),
        SyncColumn::Of(1, "LevelId", &LevelConfig::LevelId),
        SyncColumn::Of(2, "ChapterId", &LevelConfig::ChapterId),
        SyncColumn::Of(3, "AnswerNum", &LevelConfig::AnswerNum),
        SyncColumn::Of(4, "FreeNum", &LevelConfig::FreeNum),
        SyncColumn::Of(5, "FreeReverseRate", &LevelConfig::FreeReverseRate),
        SyncColumn::Of(6, "ReverseRate", &LevelConfig::ReverseRate),
        SyncColumn::Of(7, "Theme", &LevelConfig::Theme),
    };
    // Word[0] is column 8, "Word1", and Word[19] is column 27, so Graphic follows at 28. The
    // lambda copies i, as each column needs its own index.
    for (int i = 0; i < kMaxWords; ++i) {
        c.push_back(SyncColumn::With<LevelConfig, std::string>(8 + i, "Word" + std::to_string(i + 1),
                                                               [i](LevelConfig& r) -> std::string& { return r.Word[i]; }));
    }
    c.push_back(SyncColumn::Of(28, "Graphic", &LevelConfig::Graphic));
    c.push_back(SyncColumn::Of(29, "MaxCols", &LevelConfig::MaxCols));
    // These take columns 30 to 49.
    for (int i = 0; i < kMaxWords; ++i) {
        c.push_back(SyncColumn::With<LevelConfig, int32_t>(30 + i, "Word" + std::to_string(i + 1) + "Reverse",
                                                           [i](LevelConfig& r) -> int32_t& { return r.WordReverse[i]; }));
    }
    return c;
}

std::vector<std::string> LevelConfig::Answers() const {
    std::vector<std::string> out;
    for (const auto& w : Word) {
        // A gap hides later words: with Word2 empty, a filled Word3 is not returned.
        if (w.empty()) break;
        out.push_back(w);
    }
    return out;
}

}  // namespace lexora
