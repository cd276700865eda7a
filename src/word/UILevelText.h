// The level number on play buttons and pages: the main level's shown number ("Level {0}") or the
// endless count ("Endless {0}"); UILevelButton is a play button's pointer to its label.
#pragma once

#include "app/helpers/LocalizationAdapter.h"
#include "engine/Component.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class LevelConfig;

class UILevelText : public engine::Component {
public:
    static constexpr int kMainLevelText = 70014;
    static constexpr int kEndlessUnlockedText = 70324;
    static constexpr int kEndlessLevelText = 70325;

    // The player's next level: the newly unlocked endless mode, the endless count + 1, or the shown
    // number of the current main level.
    void SetLatestLevelText();
    // The level being played.
    void SetCurrentLevelText();
    // The level just won; the endless count has already moved on, so it is shown as it is.
    void SetLastLevelText(const LevelConfig& pLevelConfig);
    void SetAsEmpty();

    // Set on the template.
    engine::Handle<LocalizationAdapter> levelText;

private:
    void Show(int textId, int value);
    LocalizationAdapter* Adapter();

    LEXORA_FIELDS(UILevelText, levelText);
};

class UILevelButton : public engine::Component {
public:
    // Set on the template.
    engine::Handle<UILevelText> levelText;

    LEXORA_FIELDS(UILevelButton, levelText);
};

}  // namespace lexora
