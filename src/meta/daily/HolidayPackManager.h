// The holiday packs. Start-up task 33 initialises it.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class HolidayPackManager : public MonoSingleton<HolidayPackManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
