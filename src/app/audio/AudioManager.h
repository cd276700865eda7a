// Sound and music playback (placeholder until the audio manager lands).
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class AudioManager : public MonoSingleton<AudioManager> {
public:
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace lexora
