// The bridge to the phone's native side: device identifiers and information, analytics events and local
// notifications. On this platform (a desktop build, not the Android player) the values come from the
// machine: a device id made once and kept in the data folder's preferences, the locale and country of
// the environment (LC_ALL, LC_MESSAGES, LANG), the screen, and the machine's vendor and product names.
// Event calls and notifications do nothing here.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The A/B test group.
enum class UserIDGroup { U_None = 0, U_A = 1, U_B = 2 };

// Kinds of local notification.
enum class NotifyID { Unknown = 0, Answer = 1, Normal = 2 };

class NativeBridge {
public:
    // The player preference that keeps the device id (the user id, from which the A/B group comes).
    static constexpr const char* kDeviceIdKey = "NativeDeviceId";

    static bool IsAndroidPlayer() { return false; }
    static bool IsIPhonePlayer() { return false; }

    // Reads the device information once per installation.
    static void Init();
    // When the preference "IsDeviceInfoLoad" is false: SetAndroidDeviceInfo, then SaveNativeData.
    static void GetNativeInfo();
    static void SetAndroidDeviceInfo();
    // Writes the nine device-information preferences and "IsDeviceInfoLoad".
    static void SaveNativeData();

    // The advertising id; "" on failure.
    static std::string GetAdId();
    // The user id (the device's id), asked once and kept.
    static std::string GetUserId();
    static std::string GetIDFV() { return ""; }
    static std::string GetIDFA(bool save) { return ""; }
    static std::string GetIDFACache() { return ""; }
    static std::string GetAndroidID();
    static std::string GetImeiData() { return ""; }
    // The country code of the environment's locale ("en_GB.UTF-8" -> "GB"); "" when it names none.
    static std::string GetCountry();
    // The push registration token; none when there is none (an empty token or "1").
    static std::optional<std::string> GetFcmRegistrationToken();
    // The platform's tracking state: 3, authorised, on this platform (0 undecided is for tests of the
    // tracking prompt). The settings request does nothing here.
    static int GetAuthAdTraceState() { return authAdTraceState; }
    static inline int authAdTraceState = 3;
    static void RequireATTAuthInNativeSetting() {}
    // The player's A/B group: 2 when the user id is not empty and its last character's code is odd,
    // else 1; computed once per run.
    static int GetUserIDGroup();
    // Stores the group, then runs the handler the data layer installed (it reopens the configuration
    // databases of the group).
    static void SetUserIDGroup(int group);
    static inline std::function<void()> groupChanged;

    // Local notifications and analytics events: only the Android player has them.
    static void SendNotification(double delayTime, int id, const std::string& title, const std::string& content,
                                 NotifyID notifyType);
    static void SendNotificationReCall(double delayTime, int id, const std::string& title, const std::string& content);
    static void Android_LogEventWithParameters(const std::string& eventName,
                                               const std::vector<std::pair<std::string, std::string>>& parameters);
    static void Android_LogEventWithParameters(const std::string& eventName) {}
    static void Android_LogEventWithParametersToPlatform(const std::string& eventName, int platform) {}
    static void Android_LogEventWithParametersToPlatform(
        const std::string& eventName, int platform, const std::vector<std::pair<std::string, std::string>>& parameters);
    static void Android_LogEventToFirebase(const std::string& eventName, const std::string& jsonData) {}
    // The parameter map as the Java side gets it: an empty value becomes "unknown".
    static std::vector<std::pair<std::string, std::string>> ConvertDictionaryToJavaHashMap(
        const std::vector<std::pair<std::string, std::string>>& parameters);
    // The map as JSON text: "{\n", the entries as "key":"value" joined by ",", then "}\n"; none for none.
    static std::optional<std::string> ConvertParameters(
        const std::optional<std::vector<std::pair<std::string, std::string>>>& parameters);
    // The lower-case name of the kind ("answer", "normal", "unknown").
    static std::string NotifyName(NotifyID kind);

    // The device's operating-system text, as a phone reports it ("Android OS 13 / API-33"); here the
    // kernel's name and release.
    static std::string OperatingSystem();
    // The environment's culture as a name ("de_DE.UTF-8" -> "de-DE"); "" when none is named.
    static std::string CultureName();
    // The English name of the environment's language ("de_DE" -> "German"); "English" when unknown.
    static std::string SystemLanguage();

    // The device information read by SetAndroidDeviceInfo.
    static inline std::string userid, screenSize, appVersion, brand, model, country, language, os;
    // The push token last read ("" before any).
    static inline std::string fcmRtoken;

    // Forgets what was asked (for tests).
    static void Reset();
};

}  // namespace platform
