// The server compensation. Start-up task 56 initialises it.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class CompensateManager : public Singleton<CompensateManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
