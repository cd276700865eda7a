// The butterfly collection.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class ButterFlyManager : public Singleton<ButterFlyManager> {
public:
    // True when constructed; the audio manager clears it while the butterfly click sound plays.
    bool isAudioDone = true;
};

}  // namespace lexora
