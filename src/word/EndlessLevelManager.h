// The endless mode's level picks.
#pragma once

#include "app/core/Singleton.h"

namespace lexora {

class EndlessLevelManager : public Singleton<EndlessLevelManager> {
public:
    // The current endless level pick is dropped and the player's endless index advances.
    void EndlessLevelFinish();
    int CurrentPlayLevel() const;
    void SetCurrentPlayLevel(int level);
    // Whether the endless mode's begin page is to be shown (archive key "EndlessNeedShowBeginPage").
    void SetNeedShowBeginPage(bool value);
    bool NeedShowBeginPage() const;
    // The name id of the theme drawn for the current pick (archive key "EndlessCurrentThemeTextID").
    int CurrentThemeTextID() const;
};

}  // namespace lexora
