/*
 * Runs the settings page and its help and contact pop-up. OnAwake measures the untouched layout
 * and binds the buttons once; OnBeginOpen then refreshes the labels, switches and connect button
 * from their stored sources and fits the panel to the menu buttons left active. The click handlers
 * change the stored state first and redraw from it afterwards. The login event listener and the
 * banner are switched on while the page is open and off again when it begins to close. The pop-up
 * shares one pair of buttons between its two kinds and rewires them on each open.
 */
#include "meta/profile/UINewSet.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "ads/AdvertsApi.h"
#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConfigData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Md5.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/profile/UIDataClearCheck.h"
#include "online/AccountApi.h"
#include "platform/ConsentService.h"
#include "platform/LocalNotifications.h"
#include "platform/NativeBridge.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/messages/UITextTips.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

// Ids for the localized text table, read through Text() below.
constexpr int kCopiedText = 70466;
constexpr int kLogOutText = 70068;
constexpr int kLogInText = 70266;

std::string Text(int id) { return LocalLanguage::Instance()->Item(id); }

// Accepts a null object or one without a label, so callers can pass the result of Node() straight
// in.
void SetText(engine::GameObject* go, const std::string& text) {
    if (auto* label = go ? go->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

// Shows exactly one of the switch's children "On" and "Off".
void ShowSwitch(engine::GameObject* button, bool on) {
    if (!button) return;
    if (engine::GameObject* child = button->FindChild("On")) child->SetActive(on);
    if (engine::GameObject* child = button->FindChild("Off")) child->SetActive(!on);
}

}  // namespace

// --- Support code, mail, notifications --------------------------------------------------------------------

std::string UINewSet::SupportCode(const std::string& userId) {
    // An empty user id leaves before the hash, so it never receives a code that looks valid.
    if (userId.empty()) return "";
    // The fixed prefix makes this digest differ from a plain SHA-256 of the id. Changing the
    // prefix or the length would change the code of every player.
    std::string hex = engine::Sha256::Hex("lexora-support:" + userId).substr(0, 12);
    // The parameter is unsigned char because std::toupper is undefined for negative char values.
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Twelve digits such as 0123456789AB become LX-0123-4567-89AB.
    return "LX-" + hex.substr(0, 4) + "-" + hex.substr(4, 4) + "-" + hex.substr(8, 4);
}

platform::MailDraft UINewSet::FeedbackMail() {
    platform::MailDraft mail;
    mail.contentType = "message/rfc822";
    mail.recipients = {ConfigData::AndroidMail()};
    mail.subject = engine::Application::ProductName() + "_Android_" + engine::Application::Version();
    const std::vector<std::string> lines = {
        "", "", "", "", "", "", "",
        "***Please don't delete the information below.***",
        kHyphens,
        "UserId:" + SupportCode(platform::NativeBridge::GetUserId()),
        "Device:" + UPlayerPrefs::GetString("DeviceBrand", ""),
        "OS:" + UPlayerPrefs::GetString("DeviceOS", ""),
        "Version:" + engine::Application::Version(),
        "Language:" + UPlayerPrefs::GetString("UserLanguage", ""),
        kHyphens,
        "***Please don't delete the information above.***",
    };
    // The break goes before each line but the first, so the body does not end in a newline.
    for (size_t i = 0; i < lines.size(); ++i) mail.body += (i ? "\n" : "") + lines[i];
    return mail;
}

void UINewSet::OpenMail() {
    // The mail is put together inside the try block too, so a failure while collecting its data is
    // logged like one from the composer.
    try {
        platform::SystemShare::ComposeMail(FeedbackMail());
    } catch (const std::exception& e) {
        Log::Error(std::string("UINewSet.OpenMail: ") + e.what());
    }
}

bool UINewSet::NotificationsOn() { return DataManager::Instance()->GetInt(NotificationSwitchKey, 1) != 0; }

// Saves the choice and applies it at once; the two belong together, or the notifications would
// follow the old choice until ApplyStoredNotificationSwitch runs.
void UINewSet::SetNotificationsOn(bool on) {
    DataManager::Instance()->SetInt(NotificationSwitchKey, on ? 1 : 0);
    platform::LocalNotifications::SetEnabled(on);
}

void UINewSet::ApplyStoredNotificationSwitch() { platform::LocalNotifications::SetEnabled(NotificationsOn()); }

// --- Panel height ------------------------------------------------------------------------------------------

UINewSet::PanelMeasures UINewSet::Measure(float panelh, float buttonh) {
    PanelMeasures m;
    m.panelh = panelh;
    m.buttonh = buttonh;
    // For a panel of 1400 and a button of 130, buttonsh is (130 - 10) * 5 = 600 and minh is 1400 -
    // 600 = 800.
    m.buttonsh = (buttonh - 10) * 5;
    m.minh = panelh - m.buttonsh;
    return m;
}

// Below six buttons the count does not matter, and the result equals panelh - 200. With the
// measures 1400 and 130, five buttons or fewer give 600 + 800 - 200 = 1200, six give 780 + 800 -
// 200 = 1380 and seven give 1510. FitPanel uses the same limit of six, so change both together.
float UINewSet::PanelHeight(const PanelMeasures& m, int activeButtons) {
    if (activeButtons < 6) return m.buttonsh + m.minh - 200;
    return m.buttonh * static_cast<float>(activeButtons) + m.minh - 200;
}

// --- Page ----------------------------------------------------------------------------------------------------

engine::GameObject* UINewSet::Node(const std::string& path) const { return gameObject()->FindChild(path); }

// A path without a button is logged and skipped, so one renamed node does not stop the remaining
// buttons from being bound.
void UINewSet::Bind(const std::string& path, void (UINewSet::*handler)()) {
    engine::GameObject* go = Node(path);
    auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        Log::Error("UINewSet: no button at " + path);
        return;
    }
    button->onClick.AddListener(this, [this, handler] { (this->*handler)(); });
}

void UINewSet::OnAwake() {
    isNotice = false;
    // Measured once, before FitPanel first resizes the panel. Measuring again on a later open
    // would take the fitted height as the base and shift the panel each time.
    if (auto* panel = Node("Panel") ? Node("Panel")->GetComponent<engine::RectTransform>() : nullptr) {
        panelw_ = panel->SizeDelta().x;
        engine::GameObject* column = Node("Panel/Button");
        // The first child stands for all menu buttons, so its height sets the measures.
        engine::GameObject* first = column && column->ChildCount() > 0 ? column->GetChild(0) : nullptr;
        auto* firstRect = first ? first->GetComponent<engine::RectTransform>() : nullptr;
        if (auto* columnRect = column ? column->GetComponent<engine::RectTransform>() : nullptr) buttonsw_ = columnRect->SizeDelta().x;
        if (firstRect) buttonw_ = firstRect->SizeDelta().x;
        measures_ = Measure(panel->SizeDelta().y, firstRect ? firstRect->SizeDelta().y : 0);
    }
    // Restoring purchases and deleting the account are not offered on this page's face.
    if (engine::GameObject* restore = Node("Panel/Button/Restore")) restore->SetActive(false);
    if (engine::GameObject* deletion = Node("Panel/BottomBtns/AccountDeletion")) deletion->SetActive(false);
    Bind("Image", &UINewSet::OnCloseBtnClicked);
    Bind("Panel/Close", &UINewSet::OnCloseBtnClicked);
    Bind("Panel/UserId/Button", &UINewSet::OnClickCopyId);
    Bind("Panel/Button/HowToPlay", &UINewSet::OnClickHowToPlay);
    Bind("Panel/Button/TalkToUs", &UINewSet::OnClickTalkToUs);
    Bind("Panel/Button/Connect", &UINewSet::OnClickConnect);
    Bind("Panel/BottomBtns/AccountDeletion", &UINewSet::OnClickAccountDeletion);
    Bind("Panel/BottomBtns/PrivacyCompliance", &UINewSet::OnClickPrivacyCompliance);
    Bind("Panel/PrivacyPolicy", &UINewSet::OnClickPrivacyPolicy);
    Bind("Panel/Middle/Music/MusicBtn", &UINewSet::OnClickMusic);
    Bind("Panel/Middle/Sound/SoundBtn", &UINewSet::OnClickSound);
    Bind("Panel/Middle/Noticications/NoticicationsBtn", &UINewSet::OnClickNotice);
    // The version label becomes a button for the command page, but just in a debug session where
    // that page is registered.
    if (GameManager::Instance()->IsDebug && PageFactory::HasPage("Command")) {
        if (engine::GameObject* edition = Node("Panel/Edition")) {
            auto* button = edition->GetComponent<engine::Button>();
            // The label may have no button component of its own, so one is added before the
            // listener.
            if (!button) button = edition->AddComponent<engine::Button>();
            button->onClick.AddListener(this, [] { PageManager::Instance()->OpenUI("Command"); });
        }
    }
}

void UINewSet::OnBeginOpen(bool) {
    // Read again at each open, so a change of the flag shows the next time the page opens.
    if (engine::GameObject* privacy = Node("Panel/BottomBtns/PrivacyCompliance")) privacy->SetActive(CMPBANNERATLOCATION);
    // The page fills its parent.
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({0, 0});
    // Hidden before FitPanel counts the active children of this column, or it would be counted as
    // a menu button.
    if (engine::GameObject* ios = Node("Panel/Button/IOSLoginButton")) ios->SetActive(false);
    const std::string version = GameManager::Instance()->VersionName;
    SetText(Node("Panel/Edition"), version.empty() ? engine::Application::Version() : version);
    SetText(Node("Panel/UserId/Text"), SupportCode(platform::NativeBridge::GetUserId()));
    // Must precede RefreshSwitches, which draws the notification switch from this field and not
    // from the archive.
    isNotice = NotificationsOn();
    RefreshSwitches();
    RefreshFbState();
    // The flag keeps a second open without a close in between from registering the listener twice.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_FB_GET_FB_PIC, this, &UINewSet::OnFbPicture);
        listening_ = true;
    }
    // Comes last, because the height depends on which menu buttons are active by now.
    FitPanel();
}

// Pairs with the call in OnBeginClose, which turns the banner off again.
void UINewSet::OnOpened(bool) { AdvertsApi::Current().SetBannerActive(true, "UINewSet.OnOpened"); }

void UINewSet::OnBeginClose() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_FB_GET_FB_PIC, this, &UINewSet::OnFbPicture);
        listening_ = false;
    }
    AdvertsApi::Current().SetBannerActive(false, "UINewSet.OnBeginClose");
}

// Music and sound are read back from the audio manager, so the page shows what was really stored;
// notifications come from isNotice.
void UINewSet::RefreshSwitches() {
    AudioManager* audio = AudioManager::Instance();
    ShowSwitch(Node("Panel/Middle/Music/MusicBtn"), audio->MusicSwitch());
    ShowSwitch(Node("Panel/Middle/Sound/SoundBtn"), audio->SoundSwitch());
    ShowSwitch(Node("Panel/Middle/Noticications/NoticicationsBtn"), isNotice);
}

void UINewSet::RefreshFbState(bool fromLogout) {
    AccountApi& account = AccountApi::Current();
    engine::GameObject* connect = Node("Panel/Button/Connect");
    if (!connect) return;
    // After a logout the caller passes fromLogout, and the log-in text is shown whatever
    // SocialLoggedIn still reports.
    SetText(connect->FindChild("Text"), Text(account.SocialLoggedIn() && !fromLogout ? kLogOutText : kLogInText));
    if (engine::GameObject* tip = connect->FindChild("fbNewTip")) tip->SetActive(!account.IsFbHadLogin());
    // Undoes the lock set by OnClickConnect, so any refresh, including the one from the picture
    // event, makes the button usable again.
    if (auto* button = connect->GetComponent<engine::Button>()) button->SetInteractable(true);
}

void UINewSet::FitPanel() {
    engine::GameObject* column = Node("Panel/Button");
    auto* panel = Node("Panel") ? Node("Panel")->GetComponent<engine::RectTransform>() : nullptr;
    if (!column || !panel) return;
    // Hidden children take no room in the column, so just the active ones count.
    int active = 0;
    for (size_t i = 0; i < column->ChildCount(); ++i) {
        if (column->GetChild(i)->ActiveSelf()) ++active;
    }
    auto* columnRect = column->GetComponent<engine::RectTransform>();
    auto* fitter = column->GetComponent<engine::ContentSizeFitter>();
    if (active < 6) {
        // The fitter would size the column to its content and override the fixed height set next,
        // so it is off for short menus. From six buttons on it is enabled again and the column
        // grows with them.
        if (fitter) fitter->SetEnabled(false);
        if (columnRect) columnRect->SetSizeDelta({buttonsw_, measures_.buttonsh});
    } else if (fitter) {
        fitter->SetEnabled(true);
    }
    // The width is the one measured in OnAwake; only the height follows the number of buttons.
    panel->SetSizeDelta({panelw_, PanelHeight(measures_, active)});
}

float UINewSet::PanelHeightShown() const {
    auto* panel = Node("Panel") ? Node("Panel")->GetComponent<engine::RectTransform>() : nullptr;
    return panel ? panel->SizeDelta().y : 0;
}

// Reads the label itself, so it returns what is on screen and not a newly computed code.
std::string UINewSet::ShownSupportCode() const {
    auto* label = Node("Panel/UserId/Text") ? Node("Panel/UserId/Text")->GetComponent<engine::Text>() : nullptr;
    return label ? label->text() : "";
}

std::string UINewSet::ConnectLabel() const {
    auto* label = Node("Panel/Button/Connect/Text") ? Node("Panel/Button/Connect/Text")->GetComponent<engine::Text>() : nullptr;
    return label ? label->text() : "";
}

// --- Handlers --------------------------------------------------------------------------------------------

void UINewSet::OnClickMusic() {
    AudioManager* audio = AudioManager::Instance();
    audio->SetMusicSwitch(!audio->MusicSwitch());
    RefreshSwitches();
}

void UINewSet::OnClickSound() {
    AudioManager* audio = AudioManager::Instance();
    audio->SetSoundSwitch(!audio->SoundSwitch());
    RefreshSwitches();
}

// Flips the page's copy first; SetNotificationsOn and the redraw both take their value from it.
void UINewSet::OnClickNotice() {
    isNotice = !isNotice;
    SetNotificationsOn(isNotice);
    RefreshSwitches();
}

void UINewSet::OnClickCopyId() {
    // Copies the label's text, so the clipboard matches what the player sees.
    platform::SystemShare::CopyToClipboard(ShownSupportCode());
    Toast::Instance()->ShowMessage(Text(kCopiedText), 2.5f);
}

void UINewSet::OnClickHowToPlay() { PageManager::Instance()->OpenUI(UISetTips::kPageName, UISetTipsData(SetTipsEnum::Support, false)); }

void UINewSet::OnClickTalkToUs() { PageManager::Instance()->OpenUI(UISetTips::kPageName, UISetTipsData(SetTipsEnum::TalkToUs, false)); }

void UINewSet::OnClickConnect() {
    // Without a network neither login nor logout starts, and the button stays as it was.
    if (!CommonMethod::CheckNetWorkAvailableAndPopTips()) return;
    AccountApi& account = AccountApi::Current();
    if (account.SocialLoggedIn()) {
        account.SocialLogOut();
        // Passes true so that the label changes to the log-in text right away.
        RefreshFbState(true);
        AnalyticsApi::Current().LogCustomEvent("disconnectFB_user", {});
        return;
    }
    engine::GameObject* connect = Node("Panel/Button/Connect");
    // Locked while the login is pending, so a second tap cannot start another one; RefreshFbState
    // unlocks it.
    if (auto* button = connect ? connect->GetComponent<engine::Button>() : nullptr) button->SetInteractable(false);
    // The answer may arrive after the page object is destroyed, so the callback holds a handle
    // instead of this.
    engine::Handle<UINewSet> self(this);
    account.SocialLogin([self](const AccountApi::SocialToken& token) {
        UINewSet* page = self.Get();
        if (!page) return;
        // A missing or empty token means that no login took place: the page stays and the button
        // is unlocked. With a token the page closes, unless it is closed already.
        if (!token || token->empty()) {
            page->RefreshFbState();
        } else if (page->isOpen) {
            page->Close();
        }
    });
}

void UINewSet::OnClickAccountDeletion() {
    if (!CommonMethod::CheckNetWorkAvailableAndPopTips()) return;
    // The deletion page starts at its first confirmation, so this handler itself deletes nothing.
    PageManager::Instance()->OpenUI(UIDataClearCheck::kPageName, UIDataClearCheckData{DataClearCheckType::check1});
}

void UINewSet::OnClickPrivacyCompliance() {
    // The flag is tested again here, so the consent settings stay shut even if the handler is
    // reached while the entry is hidden.
    if (CMPBANNERATLOCATION) platform::ConsentService::ShowDetailedSettings();
}

void UINewSet::OnClickPrivacyPolicy() { engine::Application::OpenURL(ConfigData::PRIVACY_POLICY_URL_S()); }

std::string UINewSet::InterestBasedAdvertisingText() {
    // Adjacent literals join into one string, so paragraphs break just where \n is written, and a
    // literal that continues a sentence must end with a space.
    return "<b><size=56>What is Interest-Based Advertising?</size></b>\n"
           "Some of the adverts you see in this game are chosen for you from what you do in apps and on the web, so "
           "that they are more likely to interest you. The advert partners use your device's advertising ID for "
           "this; it does not tell them who you are.\n\n"
           "<b><size=56>How to opt out of it?</size></b>\n"
           "Open your device's Settings, then Google, then Ads, and switch on \"Opt out of Ads Personalization\". "
           "There you can also reset your advertising ID at any time. Opting out does not remove adverts: you will "
           "still see them, but they will not be chosen from your interests.\n\n"
           "<b><size=56>To block certain targeted advertising</size></b>\n"
           "The advertising industry's opt-out pages let you refuse interest-based adverts from their members: "
           "<color=#2F7BD8>optout.aboutads.info</color> and <color=#2F7BD8>www.youronlinechoices.eu</color>.";
}

void UINewSet::OnClickManageMyDataButton() {
    UITextTipsData data(LocalLanguage::Instance()->Item(70250), InterestBasedAdvertisingText(), LocalLanguage::Instance()->Item(70065));
    PageManager::Instance()->OpenUI(UILongTextTips::kPageName, data);
}

// --- Help and contact --------------------------------------------------------------------------------------

engine::GameObject* UISetTips::Node(const std::string& path) const { return gameObject()->FindChild(path); }

void UISetTips::OnAwake() {
    // Bound once here, unlike the two action buttons, which OnBeginOpen binds again on each open.
    if (auto* close = Node("Panel/Close") ? Node("Panel/Close")->GetComponent<engine::Button>() : nullptr) {
        close->onClick.AddListener(this, [this] { Close(); });
    }
}

void UISetTips::OnBeginOpen(bool) {
    auto data = pageParam.Share<UISetTipsData>();
    // Opened without an argument, the pop-up falls back to the help kind.
    if (!data) data = std::make_shared<UISetTipsData>(SetTipsEnum::Support, false);
    std::shared_ptr<UISystemConfig> row = PageFactory().GetPageConfig(kPageName);
    // Overrides the value passed by the caller: the bottom button appears when the page has a row
    // in the page table with a LevelID above 0.
    data->isShow = row && row->LevelID > 0;
    const bool support = data->type == SetTipsEnum::Support;
    SetText(Node("Panel/Title/Text"), Text(support ? 70251 : 70008));
    auto setUp = [this](const std::string& path, bool shown, int text, std::function<void()> action) {
        engine::GameObject* go = Node(path);
        if (!go) return;
        go->SetActive(shown);
        SetText(go->FindChild("Text"), Text(text));
        if (auto* button = go->GetComponent<engine::Button>()) {
            // Both kinds use the same two buttons. Without this, opening help and then contact
            // would leave two actions on one button, and a tap would run both.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(this, std::move(action));
        }
    };
    if (support) {
        setUp("Panel/ButtonTop", true, 70007, [] { PageManager::Instance()->OpenUI("HowToPlay"); });
        // The address is looked up when the button is pressed, not when the pop-up opens.
        setUp("Panel/ButtonBottom", data->isShow, 70252, [] { engine::Application::OpenURL(ConfigData::FAQ_URL_S()); });
    } else {
        setUp("Panel/ButtonTop", true, 70253, [] { UINewSet::OpenMail(); });
        setUp("Panel/ButtonBottom", data->isShow, 70191, [] { engine::Application::OpenURL(ConfigData::FB_FUNPAGE_URL_S()); });
    }
}

}  // namespace lexora
