// The festival's opening. Start-up task 13 initialises it.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class FestivalOpenManager : public MonoSingleton<FestivalOpenManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
