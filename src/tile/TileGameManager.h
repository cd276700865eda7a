// The weekly tile activity. Start-up task 16 initialises it.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class TileGameManager : public MonoSingleton<TileGameManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
