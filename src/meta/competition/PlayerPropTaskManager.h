// The prop-consume task.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class PlayerPropTaskManager : public Singleton<PlayerPropTaskManager> {
public:
    void Init() { initialized = true; }
    bool IsViewPropTaskBtn() const { return false; }
    bool initialized = false;
};

}  // namespace lexora
