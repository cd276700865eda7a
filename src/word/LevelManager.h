// The level selection of the word game.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class LevelManager : public MonoSingleton<LevelManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
