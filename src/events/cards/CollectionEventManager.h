// The card collection event.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class CollectionEventManager : public MonoSingleton<CollectionEventManager> {
public:
    void Init() { initialized = true; }
    // The event is not built yet: it is never collecting.
    bool IsInCollecting() const { return collecting; }
    bool collecting = false;
    bool initialized = false;
};

}  // namespace lexora
