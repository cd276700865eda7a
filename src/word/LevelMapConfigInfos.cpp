/*
 * Splits one level row into parallel lists of answers, their UTF-16 letters and their reverse
 * flags, so that one index reads the same answer in all three.
 */
#include "word/LevelMapConfigInfos.h"

#include <algorithm>

#include "app/core/Log.h"
#include "app/helpers/WordText.h"

namespace lexora {

LevelMapConfigInfos::LevelMapConfigInfos(LevelMapRow row) : levelConfig(std::move(row)) {
    for (int i = 0; i < kMaxAnswers; ++i) {
        const std::string& w = levelConfig.Words[static_cast<size_t>(i)];
        // A gap ends the answers: with Word1, Word2 and Word4 filled but Word3 empty, wordsCount
        // is 2 and Word4 is left out.
        if (w.empty()) break;
        allWords.push_back(w);
        allWords16.push_back(wordtext::ToU16(w));
        wordsReverseInfo.push_back(levelConfig.WordsReverse[static_cast<size_t>(i)]);
    }
    // The board is at most 10 columns wide; a width outside 1 to 10 would overrun it.
    if (levelConfig.MaxCols < 1 || levelConfig.MaxCols > kMaxColumns) {
        Log::Error("LevelMapConfigInfos: MaxCols " + std::to_string(levelConfig.MaxCols) + " of level " +
                                std::to_string(levelConfig.LevelId) + " is outside 1 to 10");
        levelConfig.MaxCols = std::clamp(levelConfig.MaxCols, 1, kMaxColumns);
    }
    configID = levelConfig.Id;
    levelNumber = levelConfig.LevelId;
    wordsCount = static_cast<int>(allWords.size());
}

}  // namespace lexora
