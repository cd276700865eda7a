// The bingo game data.
#pragma once

#include <map>

#include "app/core/Singleton.h"

namespace lexora {

class BingoGameDataManager : public Singleton<BingoGameDataManager> {
public:
    void GainToken(int key, int value) {
        tokens[key] += value;
        tokensChanged = true;
    }
    std::map<int, int> tokens;
    bool tokensChanged = false;
};

}  // namespace lexora
