// The native bridge on this platform: the A/B group from the user id, the device information read once
// per installation, the push token, and the parameter texts handed to the native side.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/PlayerPrefs.h"
#include "OnlineFixture.h"

using namespace lexora;
using platform::NativeBridge;

namespace {

class NativeBridgeTest : public lexora::testing::OnlineTest {
protected:
    ~NativeBridgeTest() override {
        if (hadLang_) {
            setenv("LANG", lang_.c_str(), 1);
        } else {
            unsetenv("LANG");
        }
        unsetenv("LC_ALL");
    }
    void UseLocale(const char* locale) {
        setenv("LC_ALL", locale, 1);
    }

private:
    bool hadLang_ = std::getenv("LANG") != nullptr;
    std::string lang_ = hadLang_ ? std::getenv("LANG") : "";
};

TEST_F(NativeBridgeTest, TheGroupComesFromTheLastCharacterOfTheUserId) {
    // Digit 7 (code 55) and letter a (97) are odd, digit 0 and letter b even.
    const std::vector<std::pair<std::string, int>> cases = {{"abc7", 2}, {"xya", 2}, {"12340", 1}, {"00b", 1}};
    for (const auto& [id, group] : cases) {
        NativeBridge::Reset();
        NativeBridge::userid = id;
        EXPECT_EQ(NativeBridge::GetUserIDGroup(), group) << id;
    }
    // The group is kept for the run, and a new one set by the data layer reaches its handler.
    NativeBridge::Reset();
    NativeBridge::userid = "abc7";
    EXPECT_EQ(NativeBridge::GetUserIDGroup(), 2);
    NativeBridge::userid = "abc8";
    EXPECT_EQ(NativeBridge::GetUserIDGroup(), 2);
    int changed = 0;
    NativeBridge::groupChanged = [&] { ++changed; };
    NativeBridge::SetUserIDGroup(1);
    EXPECT_EQ(NativeBridge::GetUserIDGroup(), 1);
    EXPECT_EQ(changed, 1);
}

TEST_F(NativeBridgeTest, TheDeviceIdIsMadeOnceAndTheDeviceInformationIsSavedOncePerInstallation) {
    UseLocale("de_AT.UTF-8@euro");
    NativeBridge::Init();
    const std::string id = NativeBridge::GetUserId();
    EXPECT_EQ(id.size(), 16u);
    EXPECT_EQ(engine::PlayerPrefs::GetString("User_ID"), id);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsDeviceInfoLoad"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserCountry"), "AT");
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserLanguage"), "German");
    EXPECT_EQ(engine::PlayerPrefs::GetString("AppVersion"), "1.0.0");
    EXPECT_NE(engine::PlayerPrefs::GetString("ScreenSize").find('x'), std::string::npos);

    // A later start keeps the id and does not read the device again.
    Restart();
    NativeBridge::Reset();
    UseLocale("en_GB.UTF-8");
    NativeBridge::Init();
    EXPECT_EQ(NativeBridge::GetUserId(), id);
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserCountry"), "AT");
    EXPECT_EQ(NativeBridge::GetCountry(), "GB");
    EXPECT_EQ(NativeBridge::CultureName(), "en-GB");
    UseLocale("de_DE.UTF-8");
    EXPECT_EQ(NativeBridge::CultureName(), "de-DE");  // the launch screen's line is German then
    UseLocale("C");
    EXPECT_EQ(NativeBridge::GetCountry(), "");
    EXPECT_EQ(NativeBridge::CultureName(), "");
    EXPECT_EQ(NativeBridge::SystemLanguage(), "English");
}

TEST_F(NativeBridgeTest, AnEmptyOrPlaceholderPushTokenIsNone) {
    for (const char* token : {"", "1"}) {
        NativeBridge::fcmRtoken = token;
        EXPECT_FALSE(NativeBridge::GetFcmRegistrationToken()) << token;
    }
    NativeBridge::fcmRtoken = "tok";
    EXPECT_EQ(NativeBridge::GetFcmRegistrationToken(), "tok");
}

TEST_F(NativeBridgeTest, ParameterTextsForTheNativeSide) {
    EXPECT_FALSE(NativeBridge::ConvertParameters(std::nullopt));
    EXPECT_EQ(NativeBridge::ConvertParameters({{}}), "{\n}\n");
    EXPECT_EQ(NativeBridge::ConvertParameters({{{"\xC3\xA9", "\t"}}}), "{\n\"\\u00e9\":\"\\t\"}\n");
    EXPECT_EQ(NativeBridge::ConvertParameters({{{"a\"b", "c\\d"}, {"emoji", "\xF0\x9F\x98\x80"}, {"ctl", "\x01\r\n\b\f"}}}),
              "{\n\"a\\\"b\":\"c\\\\d\",\"emoji\":\"\\ud83d\\ude00\",\"ctl\":\"\\u0001\\r\\n\\b\\f\"}\n");
    EXPECT_EQ(NativeBridge::ConvertDictionaryToJavaHashMap({{"level", ""}, {"from", "shop"}}),
              (std::vector<std::pair<std::string, std::string>>{{"level", "unknown"}, {"from", "shop"}}));
    EXPECT_EQ(NativeBridge::NotifyName(platform::NotifyID::Answer), "answer");
    EXPECT_EQ(NativeBridge::NotifyName(platform::NotifyID::Normal), "normal");
}

}  // namespace
