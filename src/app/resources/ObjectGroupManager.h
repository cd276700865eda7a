// Named pools of template instances (placeholder until the pools land).
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class ObjectGroupManager : public Singleton<ObjectGroupManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
