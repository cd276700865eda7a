// How far the letter hint has revealed a word: the index of the last revealed letter, -1 for none.
#pragma once

#include <string>

#include "app/helpers/WordText.h"

namespace lexora {

class Hint2FindWord {
public:
    Hint2FindWord() = default;
    Hint2FindWord(std::string InWordStr, int InShowLetterIndex)
        : wordStr(std::move(InWordStr)), showLetterIndex(InShowLetterIndex) {}

    int GetWordLength() const { return wordtext::U16Length(wordStr); }

    std::string wordStr;
    int showLetterIndex = -1;
};

}  // namespace lexora
