// The argument of the event FinishLevel (raised by the word game once for every won level).
#pragma once

#include "app/helpers/LevelMode.h"

namespace lexora {

class FinishLevelParam {
public:
    LevelMode levelMode = LevelMode::Main;
    // Wrong words in the level, counted across leaving and re-entering it.
    int swipWrongTimes = 0;
    // New bonus words found in the level this time.
    int findBounsCount = 0;
};

}  // namespace lexora
