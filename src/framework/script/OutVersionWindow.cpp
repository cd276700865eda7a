/*
 * Fills the update window and connects its buttons to actions supplied by scripts. Awake hides
 * Cancel and Start attaches the click listeners. A script reaches the setters and clicks through
 * PushMember, whose functions recover the window from the bound handle and do nothing once it is
 * destroyed. Script functions are wrapped as native actions and stored until a click runs them.
 * SetContent picks the language and writes the texts, while the contact button builds a mail link
 * from details of the app and device.
 */
#include "framework/script/OutVersionWindow.h"

#include <cstdio>

#include "app/core/Log.h"
#include "app/helpers/AppConfig.h"
#include "app/helpers/ConfigData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTimeFormat.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/script/GameLogin.h"
#include "framework/script/LuaEnv.h"
#include "framework/script/ScriptNode.h"
#include "platform/NativeBridge.h"

namespace lexora {

namespace {

// The numbers match positions in the value list that ContactMailUrl passes to Fill, so adding or
// moving a placeholder means changing that list too.
constexpr const char* kMailBody =
    "My suggestion or problem is:\n\n\n\n\n\n\nTips：Please tell us when this problem occurred，thanks for your feedback！\n\n"
    "***Please don't delete the information below.***\n-----------------------------------------------\n\n"
    "Game_Version = {0};\nUserId = {1};\nios Ver = {2};\nModel = {3};\nTimeZone={4};\nScreen = ({5}*{6});\nLanguage = {7};\n"
    "Country = {8};\n";

// Replaces {0}, {1} and so on with the value at that index; a placeholder with no value stays in
// the text. For example, "version {0}." with "1.4(27)" becomes "version 1.4(27).".
std::string Fill(std::string text, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string key = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted value, so a value that contains its own
        // placeholder cannot make this loop endless.
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + values[i].size())) {
            text.replace(at, key.size(), values[i]);
        }
    }
    return text;
}

// Skips a text whose handle yields nothing, so a window with an unbound or destroyed label still
// fills the others.
void Write(const engine::Handle<engine::Text>& target, const std::string& value) {
    if (engine::Text* text = target.Get()) text->SetText(value);
}

// A part of a mail link's query: every byte but the unreserved ones percent-encoded, so that a
// value holding '&', '#' or '?' cannot end the subject or body early.
std::string EscapeComponent(const std::string& text) {
    std::string out;
    // The byte must be unsigned: a negative char would be widened with its sign and print as eight
    // hex digits instead of two. A space becomes %20, and "ü" in UTF-8 becomes %C3%BC.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                                c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            // Room for '%', two digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// The text of a script argument (a number as its text); "" for anything else.
std::string ArgText(lua_State* L, int index) {
    // lua_isstring also accepts numbers, which lua_tolstring then converts in place on the stack.
    // Building the string with len keeps embedded zero bytes.
    if (!lua_isstring(L, index)) return "";
    size_t len = 0;
    const char* text = lua_tolstring(L, index, &len);
    return std::string(text, len);
}

// A script function as a native action: an error is logged, and once the environment is gone the
// action reaches nothing.
std::function<void()> ScriptAction(lua_State* L, int index, const char* what) {
    // Anything but a function gives an empty action, which the click methods test for before
    // calling.
    if (!lua_isfunction(L, index)) return nullptr;
    // The copy is what gets popped into the reference, so the script's argument stays at its
    // index.
    lua_pushvalue(L, index);
    LuaRef function = LuaRef::Pop(L, LuaEnv::From(L)->Cell());
    return [function, what] {
        std::string error;
        if (!LuaEnv::Invoke(function, [](lua_State*) { return 0; }, &error)) {
            Log::Error(std::string("OutVersionWindow ") + what + " error:" + error);
        }
    };
}

int ScriptSetUpdataCallBack(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        if (auto* window = ScriptObject::SelfAs<OutVersionWindow>(L)) {
            window->SetUpdataCallBack(ScriptAction(L, ScriptObject::FirstArg(L), "update"));
        }
        return 0;
    });
}

int ScriptSetCancelCallBack(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        if (auto* window = ScriptObject::SelfAs<OutVersionWindow>(L)) {
            window->SetCancelCallBack(ScriptAction(L, ScriptObject::FirstArg(L), "cancel"));
        }
        return 0;
    });
}

int ScriptSetContent(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        const int arg = ScriptObject::FirstArg(L);
        if (auto* window = ScriptObject::SelfAs<OutVersionWindow>(L)) {
            // Arguments the script leaves out read as empty strings, and a missing third one as
            // false, so a short call takes the out-of-version branch.
            window->SetContent(ArgText(L, arg), ArgText(L, arg + 1), lua_toboolean(L, arg + 2), ArgText(L, arg + 3));
        }
        return 0;
    });
}

// A lua_CFunction cannot carry a captured member pointer, so the method is a template argument and
// each click method gets its own plain function.
template <void (OutVersionWindow::*Method)()>
int ScriptClick(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        if (auto* window = ScriptObject::SelfAs<OutVersionWindow>(L)) (window->*Method)();
        return 0;
    });
}

}  // namespace

void OutVersionWindow::Awake() {
    if (engine::Button* cancel = cancelBtn.Get()) cancel->gameObject()->SetActive(false);
}

void OutVersionWindow::Start() {
    // The buttons hold the window by handle: a button that outlives it reaches nothing.
    const engine::Handle<OutVersionWindow> self(this);
    auto wire = [&self](const engine::Handle<engine::Button>& button, void (OutVersionWindow::*click)()) {
        if (engine::Button* b = button.Get()) {
            // The listener copies self and click because both are locals that are gone once Start
            // returns.
            b->onClick.AddListener([self, click] {
                if (OutVersionWindow* window = self.Get()) (window->*click)();
            });
        }
    };
    wire(contactUs, &OutVersionWindow::ContactUsClick);
    wire(updateBtn, &OutVersionWindow::UpdateBtnClick);
    wire(cancelBtn, &OutVersionWindow::CancelClick);
}

void OutVersionWindow::SetCancelCallBack(std::function<void()> action) {
    cancelCallback = std::move(action);
    if (engine::Button* cancel = cancelBtn.Get()) {
        cancel->gameObject()->SetActive(true);
        // Undoes the disabling done by CancelClick, so a window that is shown again with a new
        // action can be cancelled again.
        cancel->SetInteractable(true);
    }
}

void OutVersionWindow::SetContent(const std::string& version, const std::string& hotfixcode, bool hotfixTimeout,
                                  const std::string& fromStr) {
    // Read once per call, so the message, the version line and the button labels share one
    // language.
    const bool german = GameLogin::UsesGerman();
    if (hotfixTimeout) {
        // The failure texts have no placeholder; version and hotfixcode are not used in this
        // branch.
        Write(content, (german ? failHotfixDe : failHotfixEn) + fromStr);
    } else {
        // Version "1.4" with hotfixcode "27" goes into {0} as "1.4(27)", the same form as the
        // app's own version below.
        Write(content, Fill(german ? outVersionDesDe : outVersionDesEn, {version + "(" + hotfixcode + ")"}));
    }
    Write(updateTextDes, german ? updateDesDe : updateDesEn);
    Write(versionTextDes, Fill(german ? curVersionDesDe : curVersionDesEn,
                               {engine::Application::Version() + "(" + AppConfig::CodeVersion() + ")"}));
    Write(contactUsTextDes, german ? contactDesDe : contactDesEn);
    Write(cancelTextDes, german ? cancelDesDe : cancelDesEn);
}

void OutVersionWindow::UpdateBtnClick() {
    // Calling an empty std::function throws, hence the test. The button stays enabled, so a
    // further press runs the action again.
    if (updataCallback) updataCallback();
}

void OutVersionWindow::CancelClick() {
    engine::Debug::Log("CancelClick");
    // Disabled before the action runs, so a second press cannot start it twice; SetCancelCallBack
    // enables it again.
    if (engine::Button* cancel = cancelBtn.Get()) cancel->SetInteractable(false);
    if (cancelCallback) cancelCallback();
}

std::string OutVersionWindow::ContactMailUrl() {
    const std::string version = engine::Application::Version();
    const std::string body =
        Fill(kMailBody, {version, UPlayerPrefs::GetString("LastId", ""), platform::NativeBridge::OperatingSystem(),
                         UPlayerPrefs::GetString("DeviceModel", ""),
                         engine::DateTimeFormat::Format(engine::Clock::LocalNow(), "yyyy-MM-ddTHH:mm:ss"),
                         std::to_string(engine::Screen::Width()), std::to_string(engine::Screen::Height()),
                         platform::NativeBridge::SystemLanguage(), platform::NativeBridge::CultureName()});
    // Escaping comes after filling, so the inserted values are encoded as well, while the link's
    // own '?', '&' and '=' stay readable as separators.
    return "mailto:" + ConfigData::AndroidMail() + "?subject=" + EscapeComponent("Pebblix " + version) +
           "&body=" + EscapeComponent(body);
}

void OutVersionWindow::ContactUsClick() { engine::Application::OpenURL(ContactMailUrl()); }

// Methods are pushed bound to the handle at index 1, so this must run from the handle's index
// lookup. For an unknown key nothing is pushed, and the caller supplies the nil.
bool OutVersionWindow::PushMember(lua_State* L, std::string_view key) {
    if (key == "SetUpdataCallBack") {
        PushMethod(L, ScriptSetUpdataCallBack);
    } else if (key == "SetCancelCallBack") {
        PushMethod(L, ScriptSetCancelCallBack);
    } else if (key == "SetContent") {
        PushMethod(L, ScriptSetContent);
    } else if (key == "UpdateBtnClick") {
        PushMethod(L, ScriptClick<&OutVersionWindow::UpdateBtnClick>);
    } else if (key == "CancelClick") {
        PushMethod(L, ScriptClick<&OutVersionWindow::CancelClick>);
    } else if (key == "ContactUsClick") {
        PushMethod(L, ScriptClick<&OutVersionWindow::ContactUsClick>);
    } else if (key == "gameObject") {
        ScriptNode::Push(L, gameObject());
    } else {
        return false;
    }
    return true;
}

}  // namespace lexora
