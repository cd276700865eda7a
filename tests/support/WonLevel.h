// A won level raised on the event bus, as the board raises it: the answers found one by one, then the
// level's end. Tests that need a win without swiping a real board use it.
#pragma once

#include "app/core/EventDispatcher.h"
#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"

namespace lexora::testing {

inline void RaiseWonLevel(int answers) {
    for (int i = 0; i < answers; ++i) {
        FindWordParam word;
        word.wordType = WordType::Answer;
        EventDispatcher::TriggerEvent<EventKey::FindWord>(word);
    }
    EventDispatcher::TriggerEvent<EventKey::FinishLevel>(FinishLevelParam());
}

}  // namespace lexora::testing
