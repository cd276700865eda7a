// The TV gift page: the day's gift videos. Each paid video shows what it granted; the page can play the
// next one while videos are left today.
#pragma once

#include "app/core/AdAddress.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
}

namespace lexora {

class UIAdTVFreeGift : public PageBase {
public:
    static constexpr float kCloseButtonDelay = 1.5f;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnClickWatchButton();
    void OnClickCloseButton() { Close(); }
    // Hides the close button for a moment (the page template may call it).
    void ShowCloseButton();

    engine::Handle<engine::GameObject> rewardsPreviewRoot, getRewardRoot, watchAgainButton, thanksButton, closeButton;
    // The reward view (the word game's reward item) that shows what a video granted.
    engine::Handle<engine::GameObject> reward;
    engine::Handle<engine::Button> fullScreenBtn;

private:
    void OnVideoReward(AdAddress placement);
    engine::Routine CloseButtonRoutine();
    engine::RoutineHandle closeRoutine_;

    LEXORA_FIELDS(UIAdTVFreeGift, rewardsPreviewRoot, getRewardRoot, watchAgainButton, thanksButton, closeButton,
                  reward, fullScreenBtn);
};

// The TV icon on the home page and the level-complete page: opens the TV gift page, and shows while
// the gift has videos left, the network is up and the day's sign-in gift was collected.
class AdTVIcon : public engine::Component {
public:
    void Awake() override;
    void Refresh();

    engine::Handle<engine::Button> btn;
    bool canShow = false;

    LEXORA_FIELDS(AdTVIcon, btn);
};

}  // namespace lexora
