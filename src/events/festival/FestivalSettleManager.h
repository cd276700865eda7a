// The festival opening rows. Start-up task 11 initialises it.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class FestivalSettleManager : public MonoSingleton<FestivalSettleManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
