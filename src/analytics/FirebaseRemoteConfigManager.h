// The remote configuration. Start-up task 47 initialises it.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class FirebaseRemoteConfigManager : public Singleton<FirebaseRemoteConfigManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
