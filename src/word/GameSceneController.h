// The controller of the word-game scene: builds and starts levels and offers interstitials.
#pragma once

#include "app/core/MonoSingleton.h"
#include "engine/Routine.h"

namespace lexora {

class LevelConfig;

class GameSceneController : public MonoSingleton<GameSceneController> {
public:
    // Builds and starts the given level. The play page is not built yet: this logs an error naming the
    // level and starts nothing, and the caller (game entry) goes on.
    void InitLevel(const LevelConfig& pLevelConfig, bool pNeedOpenMenu, int triggerId);
    // A routine that shows an interstitial for the trigger when the advert rules allow; it ends at once
    // while adverts are not built.
    engine::Routine ShowInter(int triggerId);
    int lastInterTrigger = 0;
};

}  // namespace lexora
