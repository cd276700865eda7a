// The argument of the event FindWord (raised by the word game for every answer and every new bonus word).
#pragma once

#include <string>
#include <vector>

namespace lexora {

class Cell;

enum class WordType { Answer = 1, Bonus = 2 };

class FindWordParam {
public:
    FindWordParam() = default;
    FindWordParam(std::string InWord, WordType InType, bool InIsReverse, bool InIsHorizontal)
        : word(std::move(InWord)), wordType(InType), isReverse(InIsReverse), isHorizontal(InIsHorizontal) {}

    std::string word;
    WordType wordType = WordType::Answer;
    bool isReverse = false;
    bool isHorizontal = false;
    // The answers found in a row, this one included (answers only).
    int continuousFindAnswerTimes = 0;
    // The sum of the cocoons on the answer's cells (answers only).
    int hitCocoon = 0;
    // The answer's cells, in swipe order (answers only).
    std::vector<Cell*> flyCocoonFromCells;
};

}  // namespace lexora
