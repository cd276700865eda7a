/*
 * Handles two tracking-permission pages and reports what the player does on them. The first saves
 * its prompt record on opening, then requests the advertising id when the player agrees and
 * reports the outcome. The second holds back its close button for a short delay, and agreeing
 * there leaves a saved flag and hands over to the system settings.
 */
#include "ads/ui/UIAppAdTrace.h"

#include "app/core/ReportSink.h"
#include "app/helpers/ConfigData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/time/TimerTrigger.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "online/AccountApi.h"
#include "platform/NativeBridge.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

namespace {

void Pageshow(int action, const char* page) { ReportSink::Current().PutPageshow(action, page, "", ""); }

// Link ids other than "id_01" are ignored.
void OpenPrivacyLink(const std::string& linkId) {
    if (linkId == "id_01") engine::Application::OpenURL(ConfigData::PRIVACY_POLICY_URL_S());
}

}  // namespace

void UIAppAdTrace::OnAwake() {
    PageBase::OnAwake();
    if (auto* button = UGUIUtility::FindComponent<engine::Button>(gameObject(), "Panel/Button")) {
        engine::Handle<UIAppAdTrace> self(this);
        button->onClick.AddListener(this, [self] {
            if (self) self->OnAgreeClick();
        });
    }
    if (textMeshPro) textMeshPro->SetText(LocalLanguage::Instance()->Item(kTextId));
}

void UIAppAdTrace::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    IsOpen = true;
    Pageshow(1, "ATTvantor");
    AccountApi::Current().SavePromptRecord(pageParam.As<ATTPromptRecord>());
}

// The reports keep the order of the steps: the agreement on this page, the system prompt's show,
// then its result once GetIDFA has returned.
void UIAppAdTrace::OnAgreeClick() {
    Pageshow(4, "ATTvantor");
    Pageshow(1, "ATTios");
    const std::string id = platform::NativeBridge::GetIDFA(true);
    // An id equal to kZeroAdvertisingId is reported as action 5, any other as action 4.
    Pageshow(id == kZeroAdvertisingId ? 5 : 4, "ATTios");
    Close();
}

void UIAppAdTrace::OnBeginClose() {
    PageBase::OnBeginClose();
    IsOpen = false;
}

void UIAppAdTrace::OnLinkClicked(const std::string& linkId) { OpenPrivacyLink(linkId); }

void UIAppAdTrace3::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    if (closeBtn) closeBtn->SetActive(false);
    // Cancels a timer left from an earlier opening, which could otherwise show the button before
    // the new delay is over.
    if (timerTrigger) timerTrigger->Cancel();
    engine::Handle<UIAppAdTrace3> self(this);
    timerTrigger = TimerBase::RegisterTimerTrigger(
        kCloseButtonDelay,
        [self] {
            // The timer can outlive the page or its button, so both handles are tested when it
            // fires.
            if (self && self->closeBtn) self->closeBtn->SetActive(true);
        },
        0.1f, nullptr);
    timerTrigger->Run();
    Pageshow(1, "ATTReward");
}

void UIAppAdTrace3::OnBeginClose() {
    PageBase::OnBeginClose();
    if (timerTrigger) timerTrigger->Cancel();
    timerTrigger.reset();
}

void UIAppAdTrace3::OnClickClose() {
    Pageshow(3, "ATTReward");
    Close();
}

// The flag is stored before the request to the settings, so it is already set if the app is left
// at that point.
void UIAppAdTrace3::OnAgreeClick() {
    UPlayerPrefs::SetInt("AppAdTraceWaittingAuthState", 1);
    Pageshow(2, "ATTReward");
    platform::NativeBridge::RequireATTAuthInNativeSetting();
    Close();
}

}  // namespace lexora
