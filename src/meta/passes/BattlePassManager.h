// The battle pass. Start-up task 54 initialises it.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class BattlePassManager : public Singleton<BattlePassManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
