// The resending of stored custom events. Start-up task 7 initialises it.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class TransitCustomEvent : public MonoSingleton<TransitCustomEvent> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
