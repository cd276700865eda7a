// The endless gift chain. Start-up task 60 initialises it.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class EndlessGiftManager : public Singleton<EndlessGiftManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
