// The swipe tutorial "UIGuideSwipe" over the play page at the swipe level: a highlight over the word
// "FINGER" with its text, then, once that word has flown into the answer list, one over "SWIPE". The
// player swipes on the board through the overlay (the board's strict drag area is on); the second word
// ends the tutorial ("GuideSwipeWord" false). While the first word flies, input is locked. Opened with
// both words already found, it closes at once and keeps the flag.
//
// UIGuideSwipeWord is the component of a highlight: when it is enabled it covers the cells of its word
// where the board reads it now (the template's start and end cells when the board cannot read it), one
// and a half cells around, kept on the screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/Callback.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class Cell;

class UIGuideSwipeWord : public engine::Component {
public:
    static constexpr float kCoverage = 1.5f;
    void OnEnable() override;

    // The word the highlight is for; its cells as the template lays them.
    std::string word;
    int wordStartCellX = 0, wordStartCellY = 0, wordEndCellX = 0, wordEndCellY = 0;

private:
    // Cuts the highlight to its parent's rectangle (the screen).
    void KeepInParent();

    LEXORA_FIELDS(UIGuideSwipeWord, word, wordStartCellX, wordStartCellY, wordEndCellX, wordEndCellY);
};

class UIGuideSwipe : public PageBase {
public:
    static constexpr const char* WORD_1 = "FINGER";
    static constexpr const char* WORD_2 = "SWIPE";
    static constexpr float kHighlightScaleDivisor = 1.2f;

    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void ShowFirstWord();
    void ShowSecondWord();
    void OnAnswerEliminated(const std::string& answer, const std::vector<Cell*>& cells, int combo);
    void OnAnswerFlyAndShowFinish(const std::string& answer, bool allFound);

    // Set on the template.
    engine::Handle<engine::GameObject> word1, text1, word2, text2, word1B, word2B, text1B, text2B, text3, gotItButton, shadow;
    bool mWordIsFlying = false;

private:
    void HideAll();
    // Closes the overlay if it is still open; during its opening, once it has opened.
    void CloseOverlay();
    engine::Routine WaitForFirstWord();

    Callback<std::string, std::vector<Cell*>, int> eliminated_;
    bool closeWhenOpened_ = false;
    // From the opened hook on (the framework marks the page opened only after it).
    bool opened_ = false;
    bool registered_ = false;
    engine::RoutineHandle waiting_;

    LEXORA_FIELDS(UIGuideSwipe, word1, text1, word2, text2, word1B, word2B, text1B, text2B, text3, gotItButton, shadow);
};

}  // namespace lexora
