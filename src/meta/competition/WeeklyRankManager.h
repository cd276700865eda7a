// The weekly contest.
#pragma once

#include "app/core/MonoSingleton.h"

namespace lexora {

class WeeklyRankManager : public MonoSingleton<WeeklyRankManager> {
public:
    void Init() { initialized = true; }
    void OnTimer() { ++timerTicks; }
    // Adds to the player's own weekly score while the contest runs.
    void AddWeeklyScore(int score) { weeklyScore += score; }
    int weeklyScore = 0;
    int timerTicks = 0;
    bool initialized = false;
};

}  // namespace lexora
