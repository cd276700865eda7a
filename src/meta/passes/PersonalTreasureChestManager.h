// The personal treasure chest. Start-up task 59 initialises it.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class PersonalTreasureChestManager : public Singleton<PersonalTreasureChestManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
