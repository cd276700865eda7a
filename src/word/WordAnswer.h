// An answer readable on the grid: its first letter's place, its reading direction and its text.
#pragma once

#include <string>

#include "word/WordOrientation.h"

namespace lexora {

class WordAnswer {
public:
    WordAnswer() = default;
    WordAnswer(int x, int y, WordOrientation orientation, std::string answer)
        : PosX(x), PosY(y), Orientation(orientation), Answer(std::move(answer)) {}

    // Same text; place and direction are ignored.
    bool Equal(const WordAnswer& InAnswer) const { return Answer == InAnswer.Answer; }
    // "(3,0) ->Right<-CAT"
    std::string ToString() const;

    int PosX = 0;
    int PosY = 0;
    WordOrientation Orientation = WordOrientation::Right;
    std::string Answer;
};

}  // namespace lexora
