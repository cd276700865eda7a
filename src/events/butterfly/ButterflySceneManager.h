// The butterfly scenes. Start-up task 15 initialises it.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class ButterflySceneManager : public Singleton<ButterflySceneManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
