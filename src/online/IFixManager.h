// The code-patch host. Downloaded code patches are never loaded in this build: there is nothing
// to download, and the wait for a download ends at once.
#pragma once

#include "app/core/Singleton.h"
#include "engine/Routine.h"

namespace lexora {

class IFixManager : public Singleton<IFixManager> {
public:
    void Init() { initialized = true; }
    // A routine that waits while a patch download runs (at most about 3 s); none ever runs.
    engine::Routine WattingInit();
    bool initialized = false;
};

}  // namespace lexora
