// The mining event. Start-up task 18 initialises it.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class MiningGameManager : public MonoSingleton<MiningGameManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
