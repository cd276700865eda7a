/*
 * Starts a Facebook login from a reminder page and reacts to the token in the answer. OnAwake
 * finds the widgets by path and must run before OnBeginOpen, which hides the Apple entry through
 * the handle found there.
 */
#include "online/UISyncUserBaseConnectFB.h"

#include "app/core/ReportSink.h"
#include "app/helpers/LocalLanguage.h"
#include "engine/ui/Selectable.h"
#include "online/FbManager.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

void UISyncUserBaseConnectFB::OnAwake() {
    engine::GameObject* page = gameObject();
    FacebookConnectBtn = page->FindChild("Panel/Connects/FacebookConnect");
    AppleConnectBtn = page->FindChild("Panel/Connects/AppleConnect");
    engine::Handle<UISyncUserBaseConnectFB> self(this);
    // Capturing by reference is fine here because `bind` is used only inside OnAwake; the actions
    // it registers hold the handle instead. A path without a button is skipped.
    auto bind = [&](const char* path, std::function<void()> action) {
        if (auto* button = UGUIUtility::FindComponent<engine::Button>(page, path)) button->onClick.AddListener(this, std::move(action));
    };
    bind("Panel/Close", [self] {
        if (self) self->OnClose();
    });
    bind("Panel/Connects/FacebookConnect", [self] {
        if (self) self->OnConfirm(0);
    });
    bind("Panel/Connects/AppleConnect", [self] {
        if (self) self->OnConfirm(1);
    });
}

void UISyncUserBaseConnectFB::OnBeginOpen(bool) {
    ReportSink::Current().LogCustomEvent("synchronize_remind_popup", {});
    if (AppleConnectBtn) AppleConnectBtn->SetActive(false);
}

void UISyncUserBaseConnectFB::OnConfirm(int type) {
    ReportSink::Current().LogCustomEvent("synchronize_remind_connect", {});
    // The connect event above is logged for both types, but only type 0 goes on to a login.
    if (type != 0) return;
    engine::Handle<UISyncUserBaseConnectFB> self(this);
    FbManager::Instance()->Login([self](const FbManager::Token& token) {
        // A page closed in the meantime shows no toast. After that, a missing token and an empty
        // one both count as a failed try.
        if (!self || !self->isOpened) return;
        if (token && !token->empty()) {
            self->Close();
        } else {
            // The page stays for another try; the player learns that this one did not work.
            Toast::Instance()->ShowMessage(LocalLanguage::Instance()->Item(kSignInFailedText), kToastSeconds);
        }
    });
}

}  // namespace lexora
