// The lifetime-value reports. Start-up task 45 initialises it.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class UserValueManager : public Singleton<UserValueManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
