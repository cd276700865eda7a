// The app recommendations. Start-up task 48 initialises it.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class AppRecommendManager : public Singleton<AppRecommendManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
