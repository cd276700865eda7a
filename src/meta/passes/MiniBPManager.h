// The mini battle pass.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class MiniBPManager : public MonoSingleton<MiniBPManager> {
public:
    void Init() { initialized = true; }
    // The mini pass is not built yet: never open, no shells.
    bool IsInCollecting(int collectCount) const { return false; }
    int GetOutputCount(int levelNumber, int answerCount) const { return 0; }
    bool initialized = false;
};

}  // namespace lexora
