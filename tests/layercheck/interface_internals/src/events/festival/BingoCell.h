// One cell of the board.
// layer: plain record
#pragma once

namespace lexora {

struct BingoCell {
    int number = 0;
    bool marked = false;
};

}  // namespace lexora
