// The progress-sync reminder ("ProgressSync_Connect"): invites the player to connect Facebook so that
// the progress is kept in the cloud. The page closes once the sign-in gives a token; a sign-in that
// gives none leaves it open and shows a toast.
#pragma once

#include "engine/GameObject.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora {

class UISyncUserBaseConnectFB : public PageBase {
public:
    static constexpr const char* kPageName = "ProgressSync_Connect";

    // Binds "Panel/Close", "Panel/Connects/FacebookConnect" and "Panel/Connects/AppleConnect".
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClose() { Close(); }
    // 0 Facebook, 1 Apple (not offered on this platform). A Facebook sign-in without a token leaves the
    // page open and says so in a toast.
    void OnConfirm(int type);
    // The language text of the toast of a sign-in that gave no token.
    static constexpr int kSignInFailedText = 70245;
    static constexpr float kToastSeconds = 2.5f;

    engine::Handle<engine::GameObject> FacebookConnectBtn;
    engine::Handle<engine::GameObject> AppleConnectBtn;
};

}  // namespace lexora
