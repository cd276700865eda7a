// The championship.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class ChampionshipManager : public Singleton<ChampionshipManager> {
public:
    void Init() { initialized = true; }
    bool IsChampLogin = false;
    bool initialized = false;
};

}  // namespace lexora
