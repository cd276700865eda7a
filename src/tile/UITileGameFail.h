// The lost page "UITileGameFail", opened after a level was given up: its claim button may show the
// tile interstitial (waiting until the game has the focus again), then restarts the level at once
// (constant 27) or goes back to the map.
#pragma once

#include "engine/Routine.h"
#include "engine/assets/BoundFields.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class Button;
}

namespace lexora {

class UITileGameFail : public PageBase {
public:
    static constexpr const char* kPageName = "UITileGameFail";
    // The interstitial trigger of the tile activity.
    static constexpr int kInterTrigger = 0;

    void OnAwake() override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void OnApplicationFocus(bool hasFocus) override { hasFocus_ = hasFocus; }

    void OnClickClaimButton();

    engine::Handle<engine::Button> claimButton;

private:
    engine::Routine GotoGameStart();

    bool hasFocus_ = true;
    bool running_ = false;

    LEXORA_FIELDS(UITileGameFail, claimButton);
};

}  // namespace lexora
