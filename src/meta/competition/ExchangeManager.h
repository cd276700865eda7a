// The exchange. Start-up task 50 initialises it.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class ExchangeManager : public Singleton<ExchangeManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
