// The level selection of the word game. Start-up task 3 initialises it.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class LevelManager : public MonoSingleton<LevelManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
