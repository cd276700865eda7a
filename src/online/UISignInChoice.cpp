/*
 * Labels the button from the current Facebook state and reads that state again on a click, so the
 * action follows the login as it is then.
 */
#include "online/UISignInChoice.h"

#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "engine/ui/Text.h"
#include "online/FbManager.h"

namespace lexora {

void UISignInChoice::OnBeginOpen(bool) {
    const bool signedIn = FbManager::Instance()->IsFbLogin();
    if (FacebookLoginButtonText) FacebookLoginButtonText->SetText(LocalLanguage::Instance()->Item(signedIn ? kLogOutText : kLogInText));
    if (IOSLoginButton) IOSLoginButton->SetActive(false);
}

void UISignInChoice::OnclickFacebookButton() {
    if (!CommonMethod::CheckNetWorkAvailableAndPopTips()) return;
    FbManager* fb = FbManager::Instance();
    if (fb->IsFbLogin()) {
        fb->LogOut();
        ReportSink::Current().LogCustomEvent("disconnectFB_user", {});
        Close();
        return;
    }
    // The callback may outlive the page, hence the handle. It ignores the token, so an answer
    // without one closes an open page too.
    engine::Handle<UISignInChoice> self(this);
    fb->Login([self](const FbManager::Token&) {
        if (self && self->isOpened) self->Close();
    });
}

}  // namespace lexora
