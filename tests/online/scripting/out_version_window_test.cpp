// The update window of the hosted scripts: hidden when the host starts, filled and shown by the main
// script, its buttons calling the script's actions, German texts under a German culture, and the mail
// to customer service.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScriptFixture.h"
#include "app/helpers/AppConfig.h"
#include "app/helpers/ConfigData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/script/OutVersionWindow.h"

namespace lexora::testing {
namespace {

// Every test here builds the window by hand, starts a host on a packaged main script, then presses
// buttons or runs more Lua in that script's environment and reads the result. The window has to be
// wired before the host is activated, because the main script reaches for target.outVersionWindow
// while it starts. Tests that compare wording call UseLocale first, since the texts are filled
// during that same start. UseLocale keeps the previous LC_ALL for the destructor to put back.
constexpr const char* kScript = "Assets/Bundles/Pebblix/Update/Main.lua.txt";

// The main script of a build that needs app version 2.1.0 (code 15): it fills the window, gives both
// actions and shows it; the actions count in the script's globals.
constexpr const char* kMainScript = R"(
updates, cancels = 0, 0
local window = target.outVersionWindow
window:SetContent("2.1.0", 15, false, "")
window:SetUpdataCallBack(function() updates = updates + 1 end)
window:SetCancelCallBack(function() cancels = cancels + 1 end)
window.gameObject:SetActive(true)
return {}, {}
)";

class OutVersionWindowTest : public ScriptTest {
protected:
    // The base constructor has already prepared the assets folder, so this adds one more script
    // beside the copied ones before any host exists.
    OutVersionWindowTest() { WriteAsset("Bundles/Pebblix/Update/Main.lua.txt", kMainScript); }
    ~OutVersionWindowTest() override {
        if (hadLocale_) {
            setenv("LC_ALL", oldLocale_.c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }
    // Call this at most once per test and before StartWithWindow: a second call would record the
    // first call's locale as the old one.
    void UseLocale(const char* locale) {
        if (const char* old = std::getenv("LC_ALL")) {
            hadLocale_ = true;
            // Copied into a string because the pointer from getenv may no longer be valid after
            // the setenv below.
            oldLocale_ = old;
        }
        setenv("LC_ALL", locale, 1);
    }

    engine::Text* Label(engine::GameObject* parent, const char* name) {
        return engine::CreateUINode(name, parent)->AddComponent<engine::Text>();
    }
    engine::Button* Button(engine::GameObject* parent, const char* name) {
        return engine::CreateUINode(name, parent)->AddComponent<engine::Button>();
    }
    // The window as the scene holds it (shown), then the host that runs the main script.
    NewXLuaManager* StartWithWindow(const std::string& script = kScript) {
        engine::GameObject* root = engine::CreateUINode("OutVersionWindow");
        window = root->AddComponent<OutVersionWindow>();
        window->content = Label(root, "Content");
        window->updateTextDes = Label(root, "UpdateText");
        window->versionTextDes = Label(root, "VersionText");
        window->contactUsTextDes = Label(root, "ContactText");
        window->cancelTextDes = Label(root, "CancelText");
        window->contactUs = Button(root, "ContactUs");
        window->updateBtn = Button(root, "Update");
        window->cancelBtn = Button(root, "Cancel");
        // Called by hand only once the labels and buttons above are assigned, so that it finds
        // them in place.
        window->Awake();
        Frames(1);  // started: the buttons are wired
        engine::GameObject* go = engine::GameObject::Create("XLuaManager");
        // Kept inactive until the script path and the window are set, because activation runs the
        // main script at once: the tests use its environment as soon as this returns, with no
        // frame in between.
        go->SetActive(false);
        auto* host = go->AddComponent<NewXLuaManager>();
        host->scriptPath = script;
        host->outVersionWindow = window;
        go->SetActive(true);
        return host;
    }
    static std::string TextOf(const engine::Handle<engine::Text>& text) { return text.Get() ? text.Get()->text() : "<none>"; }
    // Goes through Eval's text, so a global holding 2 arrives as "2" and becomes 2. The name must
    // hold an integer, as std::stoi throws on "nil" or an error text, and the host must still have
    // its environment.
    static int Number(NewXLuaManager* host, const char* name) { return std::stoi(Eval(*host->GetLuaEnv(), name, host->GetScript())); }

    // Null until StartWithWindow sets it.
    OutVersionWindow* window = nullptr;

private:
    // Tells an LC_ALL that was set but empty from one that was not set at all, which oldLocale_
    // alone cannot show.
    bool hadLocale_ = false;
    std::string oldLocale_;
};

TEST_F(OutVersionWindowTest, TheScriptFillsAndShowsTheWindowAndItsButtonsCallTheScriptsActions) {
    UseLocale("en_GB.UTF-8");
    LogCapture log;
    NewXLuaManager* host = StartWithWindow();
    ASSERT_NE(host->GetLuaEnv(), nullptr);
    EXPECT_TRUE(window->gameObject()->ActiveSelf());  // hidden by the host, shown by the script
    // The script passed false as the third argument, which selects the version text; its "2.1.0"
    // and 15 appear as 2.1.0(15).
    EXPECT_EQ(TextOf(window->content),
              "Your current game version is lower than the historical game version. Please update to version 2.1.0(15) or "
              "above while having a stable internet connection to continue the game and enjoy the best experience.");
    EXPECT_EQ(TextOf(window->updateTextDes), "Update");
    EXPECT_EQ(TextOf(window->versionTextDes),
              "Current version is version " + engine::Application::Version() + "(" + AppConfig::CodeVersion() + ").");
    EXPECT_EQ(TextOf(window->contactUsTextDes), "Contact Customer Service.");
    EXPECT_EQ(TextOf(window->cancelTextDes), "Cancel");

    engine::Button* cancel = window->cancelBtn.Get();
    EXPECT_TRUE(cancel->gameObject()->ActiveSelf());
    EXPECT_TRUE(cancel->interactable());
    window->updateBtn.Get()->Press();
    // Update may be pressed repeatedly, unlike cancel below: two presses give two calls.
    window->updateBtn.Get()->Press();
    EXPECT_EQ(Number(host, "updates"), 2);
    cancel->Press();
    EXPECT_EQ(Number(host, "cancels"), 1);
    EXPECT_FALSE(cancel->interactable());  // one cancel
    // The button is no longer interactable, so this press must leave the count at 1.
    cancel->Press();
    EXPECT_EQ(Number(host, "cancels"), 1);
    EXPECT_TRUE(log.Contains("CancelClick"));

    // The patch-failure form, from a later script call.
    std::string error;
    // The code is the string '15' here, where the main script passed a number. With true as the
    // third argument neither version value is shown, and the fourth is appended as given, leading
    // space included.
    ASSERT_TRUE(Run(*host->GetLuaEnv(), "target.outVersionWindow:SetContent('2.1.0', '15', true, ' (code 3)')", host->GetScript(),
                    &error))
        << error;
    EXPECT_EQ(TextOf(window->content), "Failed to fetch hotfix resources. (code 3)");

    // Once the environment is gone the buttons reach no script and raise no error.
    host->ClearLuaEnv();
    window->updateBtn.Get()->Press();
    EXPECT_EQ(log.Count("OutVersionWindow update error"), 0u);
}

TEST_F(OutVersionWindowTest, GermanTextsUnderAGermanCulture) {
    UseLocale("de_DE.UTF-8");
    NewXLuaManager* host = StartWithWindow();
    ASSERT_NE(host->GetLuaEnv(), nullptr);
    EXPECT_EQ(TextOf(window->content),
              "Ihre aktuelle Spielversion ist niedriger als die historische Spielversion. Bitte aktualisieren Sie auf "
              "Version 2.1.0(15) oder höher, während Sie über eine stabile Internetverbindung verfügen, um das Spiel "
              "fortzusetzen und das beste Erlebnis zu genießen.");
    EXPECT_EQ(TextOf(window->updateTextDes), "Aktualisieren");
    EXPECT_EQ(TextOf(window->cancelTextDes), "Abbrechen");
    EXPECT_EQ(TextOf(window->contactUsTextDes), "Kontaktiere den Kundenservice.");
    // Only the prefix is compared, since the app's own version follows it; rfind from position 0
    // returns 0 only when the text starts with it.
    EXPECT_EQ(TextOf(window->versionTextDes).rfind("Aktuelle Version ist Version ", 0), 0u);
    std::string error;
    ASSERT_TRUE(Run(*host->GetLuaEnv(), "target.outVersionWindow:SetContent('', '', true, '')", host->GetScript(), &error)) << error;
    EXPECT_EQ(TextOf(window->content), "Fehler beim Abrufen der Hotfix-Ressourcen.");
}

TEST_F(OutVersionWindowTest, TheWindowStartsHiddenWithoutCancelAndAScriptCanSetOrClearIt) {
    // This script never touches the window, so the checks below see the state the host leaves it
    // in.
    WriteAsset("Bundles/Pebblix/Quiet/Main.lua.txt", "return {}, {}");
    NewXLuaManager* host = StartWithWindow("Assets/Bundles/Pebblix/Quiet/Main.lua.txt");
    EXPECT_FALSE(window->gameObject()->ActiveSelf());
    EXPECT_FALSE(window->cancelBtn.Get()->gameObject()->ActiveSelf());
    window->updateBtn.Get()->Press();  // no action given: nothing happens
    LuaEnv& env = *host->GetLuaEnv();
    EXPECT_EQ(Eval(env, "target.outVersionWindow", host->GetScript()), "OutVersionWindow");
    std::string error;
    // The global keeps the script's reference while the field is nil, so the same window can be
    // assigned back.
    ASSERT_TRUE(Run(env, "kept = target.outVersionWindow; target.outVersionWindow = nil", host->GetScript(), &error)) << error;
    EXPECT_EQ(Eval(env, "target.outVersionWindow", host->GetScript()), "nil");
    ASSERT_TRUE(Run(env, "target.outVersionWindow = kept", host->GetScript(), &error)) << error;
    EXPECT_EQ(host->outVersionWindow.Get(), window);
    // Anything but a window is refused.
    EXPECT_FALSE(Run(env, "target.outVersionWindow = 5", host->GetScript()));
    // The refused assignment must leave the earlier window in place.
    EXPECT_EQ(host->outVersionWindow.Get(), window);
}

TEST_F(OutVersionWindowTest, ContactOpensAMailWhoseValuesStayInsideTheBody) {
    // Unescaped, the '&' would begin another mail field and the '#' would cut the body short.
    UPlayerPrefs::SetString("LastId", "4711&cc=someone@example.com#x");
    NewXLuaManager* host = StartWithWindow();
    ASSERT_NE(host->GetLuaEnv(), nullptr);
    window->contactUs.Get()->Press();
    ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
    const std::string url = engine::Application::OpenedUrls()[0];
    const std::string prefix = "mailto:" + ConfigData::AndroidMail() + "?subject=Pebblix%20" + engine::Application::Version() + "&body=";
    // Must hold before the substr below, which cuts the body off by the prefix's length.
    ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
    const std::string body = url.substr(prefix.size());
    // One query part: the id's '&' and '#' are escaped with the rest of the body.
    EXPECT_EQ(body.find('&'), std::string::npos);
    EXPECT_EQ(body.find('#'), std::string::npos);
    // The id's start shows the escaping: "4711&cc=" becomes "4711%26cc%3D", and the spaces around
    // the label's '=' become %20.
    EXPECT_NE(body.find("UserId%20%3D%204711%26cc%3Dsomeone%40example.com%23x%3B"), std::string::npos) << body;
    EXPECT_NE(body.find("My%20suggestion%20or%20problem%20is%3A%0A"), std::string::npos);
    EXPECT_NE(body.find("Game_Version%20%3D%20" + engine::Application::Version() + "%3B"), std::string::npos);
}

}  // namespace
}  // namespace lexora::testing
