// The update window of the hosted scripts: tells the player that the app is older than the version the
// scripts need, or that the code patches could not be fetched, with Update, Contact and (when the
// scripts give a cancel action) Cancel buttons. The game never opens it itself: the script host hides
// it when it is created and the scripts fill and show it (target.outVersionWindow).
// German texts when the current culture is "de-DE", English otherwise.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/script/ScriptObject.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace lexora {

class OutVersionWindow : public engine::Component, public ScriptObject {
public:
    std::string outVersionDesEn =
        "Your current game version is lower than the historical game version. Please update to version {0} or above "
        "while having a stable internet connection to continue the game and enjoy the best experience.";
    std::string outVersionDesDe =
        "Ihre aktuelle Spielversion ist niedriger als die historische Spielversion. Bitte aktualisieren Sie auf Version "
        "{0} oder höher, während Sie über eine stabile Internetverbindung verfügen, um das Spiel fortzusetzen und das "
        "beste Erlebnis zu genießen.";
    std::string failHotfixEn = "Failed to fetch hotfix resources.";
    std::string failHotfixDe = "Fehler beim Abrufen der Hotfix-Ressourcen.";
    std::string updateDesEn = "Update";
    std::string updateDesDe = "Aktualisieren";
    std::string cancelDesEn = "Cancel";
    std::string cancelDesDe = "Abbrechen";
    std::string curVersionDesEn = "Current version is version {0}.";
    std::string curVersionDesDe = "Aktuelle Version ist Version {0}.";
    std::string contactDesEn = "Contact Customer Service.";
    std::string contactDesDe = "Kontaktiere den Kundenservice.";

    engine::Handle<engine::Text> content;
    engine::Handle<engine::Text> updateTextDes;
    engine::Handle<engine::Text> versionTextDes;
    engine::Handle<engine::Text> contactUsTextDes;
    engine::Handle<engine::Text> cancelTextDes;
    engine::Handle<engine::Button> contactUs;
    engine::Handle<engine::Button> updateBtn;
    engine::Handle<engine::Button> cancelBtn;

    std::function<void()> updataCallback;
    std::function<void()> cancelCallback;

    // Hides the cancel button until a cancel action is given.
    void Awake() override;
    // Wires the three buttons.
    void Start() override;

    void SetUpdataCallBack(std::function<void()> action) { updataCallback = std::move(action); }
    // Stores the action and shows the cancel button, enabled.
    void SetCancelCallBack(std::function<void()> action);
    // The patch-failure text followed by fromStr when hotfixTimeout is set, else the out-of-version
    // text for version + "(" + hotfixcode + ")"; the app's own version and code version; the labels.
    void SetContent(const std::string& version, const std::string& hotfixcode, bool hotfixTimeout, const std::string& fromStr);
    void UpdateBtnClick();
    void CancelClick();
    // Opens a mail to customer service with the device's details in its body.
    void ContactUsClick();
    // The mail's address: "mailto:" + the support address, with the subject and body escaped.
    static std::string ContactMailUrl();

    const char* ScriptTypeName() const override { return "OutVersionWindow"; }
    bool PushMember(lua_State* L, std::string_view key) override;

    LEXORA_FIELDS(OutVersionWindow, content, updateTextDes, versionTextDes, contactUsTextDes, cancelTextDes, contactUs,
                  updateBtn, cancelBtn);
};

}  // namespace lexora
