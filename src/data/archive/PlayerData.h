// The player record (placeholder until the data layer provides it): the levels start-up reads.
#pragma once

namespace lexora {

class PlayerData {
public:
    int CurrentLevel = 40000;
    int PlayLevel = 40000;
    int EndlessLevelIndex = 0;
    bool AllCommonLevelFinish = false;
    void AddEndlessLevelIndex() { ++EndlessLevelIndex; }
};

}  // namespace lexora
