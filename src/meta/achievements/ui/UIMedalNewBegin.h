// The new-period pop-up "UIMedalNewBegin": a new timed medal mission has started, with its time left, a
// close button and a play button that starts the current level. Opening it clears the manager's new-task
// prompt, so the same mission is not announced twice.
//
// "UIGuideAchievement", the guide overlay that points at the home page's achievement entry: opening it
// records that the achievement guide was seen ("GuideMedalShowed" 2), which lets the entry show.
#pragma once

#include "engine/GameObject.h"
#include "engine/assets/BoundFields.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora {

class UICountDown;

class UIMedalNewBegin : public PageBase {
public:
    static constexpr const char* kPageName = "UIMedalNewBegin";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    // The seconds the countdown was shown with at the last opening.
    int ShownSeconds() const { return shownSeconds; }

private:
    engine::Handle<engine::GameObject> textTip, LevelButton, close;
    engine::Handle<UICountDown> countDown;
    int shownSeconds = 0;
};

class UIGuideAchievement : public PageBase {
public:
    static constexpr const char* kPageName = "UIGuideAchievement";

    void OnAwake() override;
    void OnOpened(bool pIsBack) override;

    // The pointer that is to land on the entry.
    engine::Handle<engine::GameObject> offsetRoot;

private:
    void PlaceOverEntry();
    // The tip next to the pointer lies wholly on the screen, whatever the entry's place.
    static void KeepTipOnScreen(engine::GameObject* tip, engine::GameObject* pointer);

    LEXORA_FIELDS(UIGuideAchievement, offsetRoot);
};

}  // namespace lexora
