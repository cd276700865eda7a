// Constants, function switches, fixed settings and text lookup.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/helpers/AppConfig.h"
#include "app/helpers/ConfigData.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/FixedSettings.h"
#include "app/helpers/LocalLanguage.h"
#include "engine/Application.h"
#include "platform/NativeBridge.h"
#include "support/HelpersFixture.h"

using namespace lexora;
using engine::LogType;
using lexora::testing::HelpersTest;
using lexora::testing::LogCapture;

namespace {

using ConstantsTest = HelpersTest;

// Covers the values the game looks up by key: constants, function rows, texts, fixed settings and
// built-in configuration. Constants and functions come from tables in the fixture's db, and
// ConstantData holds on to what it read until a refresh or the event for a loaded database. Fixed
// settings come from a JSON file that an environment variable may name, and are read again after
// Reload. Many checks concern fallbacks, so the tests compare both the value and the log lines for
// empty, missing or unreadable input.
TEST_F(ConstantsTest, ConstantsReadAsTextOrNumber) {
    db->constants = {{1, "12"}, {2, "abc"}, {3, ""}, {10, " 300 "}};
    ConstantData* constants = ConstantData::Instance();
    LogCapture log;
    EXPECT_EQ(constants->GetConstantData(ConstantID::E_Guide_Finish_Level), "12");
    EXPECT_EQ(constants->GetConstantDataInt(ConstantID::E_Guide_Finish_Level), 12);
    EXPECT_EQ(constants->GetConstantDataInt(ConstantID::E_WelcomeGiftGoldCount), 300);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(constants->GetConstantDataInt(ConstantID::E_RateLev_20), 0);
    EXPECT_EQ(log.Of(LogType::Error), (std::vector<std::string>{"TryParseInt failed! string: abc"}));
    log.Clear();
    EXPECT_EQ(constants->GetConstantDataInt(ConstantID::E_RateLev_40), -1);  // empty
    EXPECT_EQ(constants->GetConstantDataInt(ConstantID::E_GuaranteedConfig), -1);  // missing
    EXPECT_EQ(constants->GetConstantData(ConstantID::E_GuaranteedConfig), "");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ConstantsTest, RefreshedWhenDownloadedDatabasesAreLoaded) {
    db->constants = {{30, "old"}};
    db->functions = {{4, 12, 0, 1, 1, ""}};
    // The manager reads the tables before they are replaced, so the "old" value further down shows
    // that it answers from its own copy.
    ConstantData* constants = ConstantData::Instance();
    EXPECT_EQ(constants->GetConstantData(ConstantID::E_WheelOpenConfig), "old");
    db->constants = {{30, "new"}};
    db->functions = {{4, 20, 0, 1, 1, ""}};
    EXPECT_EQ(constants->GetConstantData(ConstantID::E_WheelOpenConfig), "old");  // until the event
    EventDispatcher::TriggerEvent<EventKey::E_LOADED_ONLINE_DB>();
    EXPECT_EQ(constants->GetConstantData(ConstantID::E_WheelOpenConfig), "new");
    // The event refreshes the function rows as well as the constants: the unlock level moves from
    // 12 to 20.
    EXPECT_EQ(constants->GetFunctionUnlockLevel(E_FunctionConfig::E_Shuffle_Level), 20);
    // A disposed manager no longer listens.
    SingletonPool::Clear();
    // A listener left behind would be called by the next event after its manager was disposed.
    EXPECT_FALSE(EventDispatcher::ContainsEvent(EventKey::E_LOADED_ONLINE_DB));
}

TEST_F(ConstantsTest, FunctionRowsAndTheirSwitchesPerGroup) {
    // Butterfly is open for group A only and tile for group B only. The second row with id 25
    // would unlock at 99, so the 30 below shows that the first row wins.
    db->functions = {{25, 30, 1, 1, 0, "butterfly"}, {26, 0, 0, 0, 1, "tile"}, {25, 99, 0, 0, 0, "second row ignored"}};
    ConstantData* constants = ConstantData::Instance();
    EXPECT_EQ(constants->GetFunctionUnlockLevel(E_FunctionConfig::E_Butterfly), 30);
    EXPECT_EQ(constants->GetFunctionUnlockLevel(E_FunctionConfig::E_Festival), 0);  // no row: unlocked
    platform::NativeBridge::SetUserIDGroup(static_cast<int>(UserGroup::U_A));
    EXPECT_TRUE(constants->IsFunctionOpen(E_FunctionConfig::E_Butterfly));
    EXPECT_FALSE(constants->IsFunctionOpen(E_FunctionConfig::E_TileGame));
    // A function without a row counts as unlocked from level 0 but is not open, so the two
    // questions must be asked separately.
    EXPECT_FALSE(constants->IsFunctionOpen(E_FunctionConfig::E_Festival));
    platform::NativeBridge::SetUserIDGroup(static_cast<int>(UserGroup::U_B));
    // No refresh is made after the group changes, so the switch is chosen by the group at the time
    // of the call.
    EXPECT_FALSE(constants->IsFunctionOpen(E_FunctionConfig::E_Butterfly));
    EXPECT_TRUE(constants->IsFunctionOpen(E_FunctionConfig::E_TileGame));
}

TEST_F(ConstantsTest, TextLookupDecodesLineEscapesOnly) {
    // In the source "\\n" is a backslash followed by the letter n, two characters as a table would
    // store them. Only line escapes are turned into control characters; the "\\t" inside the path
    // in row 3 has to stay as it is.
    db->texts = {{1, "Line one\\nLine two"}, {2, "a\\r\\nb"}, {3, "C:\\temp\\x"}, {4, "plain"}};
    db->levelNames = {{40001, "Level One"}};
    LocalLanguage* text = LocalLanguage::Instance();
    LogCapture log;
    EXPECT_EQ(text->Item(1), "Line one\nLine two");
    EXPECT_EQ((*text)[2], "a\r\nb");
    EXPECT_EQ(text->Item(3), "C:\\temp\\x");
    EXPECT_EQ(text->Item(4), "plain");
    // An unknown id reads as an empty text and logs nothing, as does an unknown level name below.
    EXPECT_EQ(text->Item(5), "");
    EXPECT_EQ(text->GetLevelName(40001), "Level One");
    EXPECT_EQ(text->GetLevelName(40002), "");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ConstantsTest, FixedSettingsComeFromTheShippedFileOrTheNamedOne) {
    // The shipped file of the build (the game server's addresses come with a deployment's own file).
    setenv(FixedSettings::EnvironmentVariable, LEXORA_BUILD_ASSETS "/Settings.json", 1);
    FixedSettings::Reload();
    EXPECT_EQ(ConfigData::DictionaryURL(), "https://api.lexora.example/dictionary");
    EXPECT_TRUE(FixedSettings::Has("NewServerFunctionUrl"));
    // The paths are simply appended, so the base address has to bring its own trailing slash.
    EXPECT_EQ(ConfigData::ConfigURL(), ConfigData::NewServerFunctionUrl() + "api/quorvia/initConfig");
    EXPECT_EQ(ConfigData::ServerTimeURL(), ConfigData::NewServerFunctionUrl() + "serverTime");

    // Another file named by the environment variable.
    std::string path = dir_.Str() + "/other-settings.json";
    std::ofstream(path) << R"({"NewServerFunctionUrl": "http://127.0.0.1:8080/", "MakerSiteUrl": "https://m.test/",
                              "SupportMail": "help@m.test", "StorePageUrl": "store?id=", "PackageIdentifier": "a.b",
                              "TimeoutMs": 3000})";
    setenv(FixedSettings::EnvironmentVariable, path.c_str(), 1);
    // Changing the variable is not enough: Reload makes the next lookup read the file it now
    // names.
    FixedSettings::Reload();
    EXPECT_EQ(ConfigData::NewFunctionURL("login"), "http://127.0.0.1:8080/login");
    EXPECT_EQ(ConfigData::PRIVACY_POLICY_URL_S(), "https://m.test/privacy");
    EXPECT_EQ(ConfigData::TERMS_OF_SERVICE_URL_S(), "https://m.test/terms");
    EXPECT_EQ(ConfigData::AndroidMailTo(), "mailto:help@m.test");
    // The store address is StorePageUrl followed directly by PackageIdentifier.
    EXPECT_EQ(ConfigData::GoogleStoreURL(), "store?id=a.b");
    EXPECT_EQ(FixedSettings::GetInt("TimeoutMs"), 3000);
    EXPECT_EQ(FixedSettings::GetInt("Missing", 7), 7);
    EXPECT_EQ(ConfigData::FAQ_URL_S(), "");

    // A broken file is logged and reads as empty.
    std::ofstream(path) << "{ not json";
    FixedSettings::Reload();
    // The capture starts after Reload and still receives the error, so the file is read at the
    // first lookup and not by Reload itself.
    LogCapture log;
    EXPECT_EQ(ConfigData::NewServerFunctionUrl(), "");
    EXPECT_EQ(log.Count("Settings file is not a JSON object: " + path), 1u);
    // A second lookup gives an empty text again without another read error.
    EXPECT_EQ(ConfigData::ServerFunctionUrl(), "");
    EXPECT_EQ(log.Entries().size(), 1u);  // logged once
    // The variable and the loaded settings belong to the whole process, so both are put back for
    // the tests that follow.
    unsetenv(FixedSettings::EnvironmentVariable);
    FixedSettings::Reload();
}

// A named settings file that cannot be read, whatever stands in its place, gives way to the packaged
// one; when that cannot be read either, every key reads as its caller's default. One line each, no throw.
TEST_F(ConstantsTest, ASettingsFileThatCannotBeReadGivesWayToThePackagedOne) {
    namespace fs = std::filesystem;
    const std::string packaged = engine::Application::AssetsPath() + "/Settings.json";
    const std::string named = dir_.Str() + "/named-settings.json";
    // One way to spoil the named file: make puts it in place, and said is the first half of the
    // log line expected for it.
    struct Damage {
        const char* name;
        std::function<void()> make;
        std::string said;
    };
    const std::string unreadable = "Settings file cannot be read: " + named;
    const std::string notJson = "Settings file is not a JSON object: " + named;
    // The pipe has no writer, so opening it for plain reading would block the test; its kind has
    // to be found out first. The link points to nothing but is reported as a link, not as a
    // missing file. The binary content is given with its length because its first byte is zero and
    // would end a C string at once.
    const std::vector<Damage> damages = {
        {"folder", [&] { fs::create_directories(named + "/inside"); }, unreadable + " (it is a folder)"},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(named.c_str(), 0600), 0); }, unreadable + " (it is not a regular file)"},
        {"link", [&] { fs::create_symlink(dir_.Str() + "/nowhere", named); }, unreadable + " (it is a link to nothing)"},
        {"binary", [&] { std::ofstream(named, std::ios::binary) << std::string("\x00\xff\xfe{", 4); }, notJson},
        {"array", [&] { std::ofstream(named) << "[1, 2]"; }, notJson},
        {"missing", [] {}, "Settings file not found: " + named},
    };
    // The folder may not exist yet, and a stream cannot create the packaged file without it.
    fs::create_directories(engine::Application::AssetsPath());
    // Every damage is tried twice: with a packaged file to fall back on, and without one, where
    // the caller's defaults 7 and "" are expected.
    for (const bool withPackaged : {true, false}) {
        fs::remove_all(packaged);
        if (withPackaged) std::ofstream(packaged) << R"({"NewServerFunctionUrl": "http://packaged.test/", "TimeoutMs": 1234})";
        for (const Damage& d : damages) {
            // What the last case left may be a folder, a pipe or a link, and each would get in the
            // way of the next one.
            fs::remove_all(named);
            d.make();
            setenv(FixedSettings::EnvironmentVariable, named.c_str(), 1);
            FixedSettings::Reload();
            LogCapture log;
            EXPECT_EQ(FixedSettings::GetString("NewServerFunctionUrl"), withPackaged ? "http://packaged.test/" : "") << d.name;
            EXPECT_EQ(FixedSettings::GetInt("TimeoutMs", 7), withPackaged ? 1234 : 7) << d.name;
            // Two keys were looked up, yet there must be one line; the assertion also protects the
            // access to the first entry.
            ASSERT_EQ(log.Entries().size(), 1u) << d.name;
            EXPECT_EQ(log.Entries()[0].type, LogType::Error);
            const std::string& line = log.Entries()[0].condition;
            EXPECT_EQ(line, d.said + (withPackaged ? "; the packaged settings " + packaged + " are used"
                                                   : "; the packaged settings " + packaged +
                                                         " cannot be read either (it is missing); the built-in defaults are used"))
                << d.name;
        }
    }
    // The packaged file itself a folder, no file named.
    unsetenv(FixedSettings::EnvironmentVariable);
    // The packaged path may hold a file, which has to go before a folder can take its name.
    fs::remove_all(packaged);
    fs::create_directories(packaged);
    FixedSettings::Reload();
    LogCapture log;
    EXPECT_EQ(FixedSettings::GetString("NewServerFunctionUrl", "default"), "default");
    // With no file named there is nothing to give way from, so the line speaks of the packaged
    // path alone and ends with the defaults.
    EXPECT_EQ(log.Of(LogType::Error),
              std::vector<std::string>{"Settings file cannot be read: " + packaged + " (it is a folder); the built-in defaults are used"});
    // The folder is removed and the settings are dropped, so that later tests do not find this
    // damage.
    fs::remove_all(packaged);
    fs::remove_all(named);
    FixedSettings::Reload();
}

TEST_F(ConstantsTest, AppConfigKeepsItsBuiltInValues) {
    EXPECT_EQ(AppConfig::CodeVersion(), "24032700");
    AppConfig::SetCodeVersion("1");
    // Setting the code version has no effect, whereas LAN does take a new value.
    EXPECT_EQ(AppConfig::CodeVersion(), "24032700");
    EXPECT_EQ(AppConfig::LAN(), 0);
    AppConfig::SetLAN(2);
    EXPECT_EQ(AppConfig::LAN(), 2);
    // The value is static and would outlast the test, so it is set back to 0.
    AppConfig::SetLAN(0);
    // The key is built from the application version and the code version, so a change of either
    // gives a new key.
    EXPECT_EQ(AppConfig::HadHotFixKey(), engine::Application::Version() + "hadhotfix24032700");
}

}  // namespace
