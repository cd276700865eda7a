// The bingo configuration. Start-up task 10 initialises it.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class BingoConfigManager : public MonoSingleton<BingoConfigManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
