// The portrait collection. Start-up task 21 initialises it.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class PortraitManager : public Singleton<PortraitManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
