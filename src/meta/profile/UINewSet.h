// The settings page ("NewSet"): the game's version, the player's support code, the music, sound and
// notification switches, the social-login connect button, help and contact, the privacy entries and the
// hidden account-deletion entry; with its help and contact pop-up ("UISetTips") and the feedback mail.
//
// The player's user id is the only credential of the game server's requests, so the page shows, copies
// and mails a support code made from it (SupportCode) instead of the id itself. The notification switch
// is kept in the archive ("NotificationSwitchKey", on by default) and stops the local notifications while
// it is off.
#pragma once

#include <string>

#include "engine/Object.h"
#include "platform/SystemShare.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace lexora {

enum class SetTipsEnum { Support = 1, TalkToUs = 2 };

// The argument of "UISetTips".
class UISetTipsData {
public:
    UISetTipsData(SetTipsEnum pType, bool pIsShow) : isShow(pIsShow), type(pType) {}
    bool isShow = false;  // the second button is offered (recomputed by the pop-up)
    SetTipsEnum type = SetTipsEnum::Support;
};

class UINewSet : public PageBase {
public:
    static constexpr const char* kPageName = "NewSet";
    static constexpr const char* NotificationSwitchKey = "NotificationSwitchKey";
    static constexpr const char* kHyphens = "-----------------------------------------------";

    // The consent service reported at start-up that a consent banner is required where the player is.
    static inline bool CMPBANNERATLOCATION = false;

    // The code support staff ask for: "LX-" and three groups of four upper-case hexadecimal digits of a
    // SHA-256 of the user id. It names the player to the support team without acting as the player.
    static std::string SupportCode(const std::string& userId);
    // The feedback mail to the support address, with the player's support code and device.
    static platform::MailDraft FeedbackMail();
    // Opens the system's e-mail composer with the feedback mail; a failure is only logged.
    static void OpenMail();

    // The stored notification switch, and applying it to the local notifications (start-up, toggles).
    static bool NotificationsOn();
    static void SetNotificationsOn(bool on);
    static void ApplyStoredNotificationSwitch();

    // The panel's height for the number of active menu buttons, from the measures taken when the page
    // object was made.
    struct PanelMeasures {
        float panelh = 0;
        float buttonh = 0;
        float buttonsh = 0;  // (buttonh - 10) * 5
        float minh = 0;      // panelh - buttonsh
    };
    static PanelMeasures Measure(float panelh, float buttonh);
    static float PanelHeight(const PanelMeasures& m, int activeButtons);

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;

    // Handlers of the page's controls.
    void OnClickMusic();
    void OnClickSound();
    void OnClickNotice();
    void OnClickCopyId();
    void OnClickHowToPlay();
    void OnClickTalkToUs();
    void OnClickConnect();
    void OnClickAccountDeletion();
    void OnClickPrivacyCompliance();
    void OnClickPrivacyPolicy();
    // The long-text page on interest-based advertising.
    void OnClickManageMyDataButton();
    static std::string InterestBasedAdvertisingText();
    void OnCloseBtnClicked() { Close(); }

    // The shown state, for the driver.
    bool isNotice = false;
    std::string ShownSupportCode() const;
    std::string ConnectLabel() const;
    float PanelHeightShown() const;

private:
    void RefreshSwitches();
    void RefreshFbState(bool fromLogout = false);
    void OnFbPicture() { RefreshFbState(); }
    void FitPanel();
    engine::GameObject* Node(const std::string& path) const;
    void Bind(const std::string& path, void (UINewSet::*handler)());

    PanelMeasures measures_;
    float panelw_ = 0, buttonw_ = 0, buttonsw_ = 0;
    bool listening_ = false;
};

// The help and contact pop-up: a title, a top button and, when the page table offers it, a bottom one.
class UISetTips : public PageBase {
public:
    static constexpr const char* kPageName = "UISetTips";
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;

private:
    engine::GameObject* Node(const std::string& path) const;
};

}  // namespace lexora
