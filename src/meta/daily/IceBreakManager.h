// The ice-break packs. Start-up task 34 initialises it.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class IceBreakManager : public Singleton<IceBreakManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
