// The English variant chosen from the player's IP location. Start-up task 24 initialises it.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class IPLocationManager : public Singleton<IPLocationManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
