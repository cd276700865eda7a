// The staged, event-driven tasks. Start-up task 8 initialises it.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class TaskManager : public Singleton<TaskManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
