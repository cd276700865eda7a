// The answers and reverse flags of one level row, as the level map builder reads them.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace lexora {

// The columns of a level row that the word game's map reads.
struct LevelMapRow {
    int Id = 0;       // level id
    int LevelId = 0;  // shown number and layout key
    int ChapterId = 0;
    int AnswerNum = 0;
    int FreeNum = 0;
    int FreeReverseRate = 0;  // percent
    int ReverseRate = 0;      // percent
    std::string Theme;
    std::array<std::string, 20> Words;  // Word1 .. Word20
    int Graphic = 0;
    int MaxCols = 0;
    std::array<int, 20> WordsReverse{};  // Word1Reverse .. Word20Reverse; 1 = never reverse
};

class LevelMapConfigInfos {
public:
    static constexpr int kMaxAnswers = 20;
    static constexpr int kMaxColumns = 10;

    LevelMapConfigInfos() = default;
    explicit LevelMapConfigInfos(LevelMapRow row);

    LevelMapRow levelConfig;
    // Word1, Word2, ... up to the first empty one; index 0 is the key word.
    std::vector<std::string> allWords;
    std::vector<std::u16string> allWords16;  // the same in UTF-16, the builder's letters
    std::vector<int> wordsReverseInfo;
    int configID = 0;
    int levelNumber = 0;
    int wordsCount = 0;
    std::string ThemeName;
};

}  // namespace lexora
