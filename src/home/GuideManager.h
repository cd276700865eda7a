// The tutorials. Start-up task 49 initialises it.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class GuideManager : public Singleton<GuideManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
