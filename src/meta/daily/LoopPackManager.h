// The loop packs. Start-up task 35 initialises it.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class LoopPackManager : public MonoSingleton<LoopPackManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
