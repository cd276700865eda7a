/*
 * Gathers facts about the machine and its user from the system, the environment and the stored
 * preferences. Init collects and saves them only while the stored flag is 0; on later starts it
 * leaves the fields untouched, and GetUserId then fills its own on demand. Country, culture name
 * and language are worked out anew from the locale at each call. The user's group follows from the
 * device id unless SetUserIDGroup has set it. The shared state has no lock, so calls must not
 * overlap between threads.
 */
#include "platform/NativeBridge.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

namespace platform {

namespace {

// 0 means not worked out yet; GetUserIDGroup then stores 1 or 2 here.
int gGroup = 0;

// The locale the environment names for messages ("en_GB.UTF-8"); "" when none.
std::string Locale() {
    // The order is the system's own precedence: LC_ALL overrides LC_MESSAGES, which overrides
    // LANG. A variable set to nothing counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

// A file that is missing or cannot be read gives "", because the failed getline leaves the line
// empty.
std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

// The result is plain ASCII whatever the input holds. Bytes that follow a lead byte are masked,
// not checked.
void AppendJsonString(std::string& out, const std::string& text) {
    static const char* kHex = "0123456789abcdef";
    out += '"';
    // The text is UTF-8; characters outside 32..126 are written as UTF-16 escapes.
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t code = c;
        size_t length = 1;
        if (c >= 0xF0 && i + 3 < text.size()) {
            code = ((c & 0x07u) << 18) | ((text[i + 1] & 0x3Fu) << 12) | ((text[i + 2] & 0x3Fu) << 6) | (text[i + 3] & 0x3Fu);
            length = 4;
        } else if (c >= 0xE0 && i + 2 < text.size()) {
            code = ((c & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) | (text[i + 2] & 0x3Fu);
            length = 3;
        } else if (c >= 0xC0 && i + 1 < text.size()) {
            code = ((c & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu);
            length = 2;
        }
        i += length;
        auto escape = [&](uint32_t unit) {
            out += "\\u";
            // Four hexadecimal digits, the highest first.
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 15];
        };
        switch (code) {
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default:
                if (code >= 32 && code <= 126) {
                    out += static_cast<char>(code);
                } else if (code > 0xFFFF) {
                    code -= 0x10000;
                    escape(0xD800 + (code >> 10));
                    escape(0xDC00 + (code & 0x3FF));
                } else {
                    escape(code);
                }
        }
    }
    out += '"';
}

}  // namespace

void NativeBridge::Init() { GetNativeInfo(); }

void NativeBridge::GetNativeInfo() {
    // SaveNativeData sets this flag, so the facts are those of the run that saved them and are not
    // refreshed here while it stays set.
    if (engine::PlayerPrefs::GetInt("IsDeviceInfoLoad", 0) != 0) return;
    SetAndroidDeviceInfo();
    SaveNativeData();
}

void NativeBridge::SetAndroidDeviceInfo() {
    try {
        // Height comes first: a screen 1920 wide and 1080 high gives "1080x1920".
        screenSize = std::to_string(engine::Screen::Height()) + "x" + std::to_string(engine::Screen::Width());
        appVersion = engine::Application::Version();
        brand = FirstLine("/sys/class/dmi/id/sys_vendor");
        model = FirstLine("/sys/class/dmi/id/product_name");
        country = GetCountry();
        language = SystemLanguage();
        userid = GetAndroidID();
        os = OperatingSystem();
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
    }
}

void NativeBridge::SaveNativeData() {
    engine::PlayerPrefs::SetInt("IsDeviceInfoLoad", 1);
    engine::PlayerPrefs::SetString("User_ID", userid);
    engine::PlayerPrefs::SetString("ScreenSize", screenSize);
    engine::PlayerPrefs::SetString("AppVersion", appVersion);
    engine::PlayerPrefs::SetString("DeviceBrand", brand);
    engine::PlayerPrefs::SetString("DeviceModel", model);
    engine::PlayerPrefs::SetString("DeviceOS", os);
    engine::PlayerPrefs::SetString("UserCountry", country);
    engine::PlayerPrefs::SetString("UserLanguage", language);
    engine::PlayerPrefs::Save();
}

std::string NativeBridge::GetAdId() { return ""; }

// The kernel's name and release, such as "Linux 6.1.0"; "" when uname fails.
std::string NativeBridge::OperatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return "";
    return std::string(name.sysname) + " " + name.release;
}

std::string NativeBridge::GetCountry() {
    // language[_territory][.codeset][@modifier]
    const std::string locale = Locale();
    // In "en_GB.UTF-8" the underscore is at 2 and the dot at 5, so two characters from 3 on are
    // taken: "GB". A locale without a territory, such as "C", gives "".
    const size_t underscore = locale.find('_');
    if (underscore == std::string::npos) return "";
    const size_t end = locale.find_first_of(".@", underscore);
    return locale.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
}

std::string NativeBridge::CultureName() {
    std::string locale = Locale();
    // The codeset goes before the comparison, so "C.UTF-8" also counts as "C" and gives "", while
    // "en_GB.UTF-8" becomes "en-GB".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return "";
    for (char& c : locale) {
        if (c == '_') c = '-';
    }
    return locale;
}

std::string NativeBridge::SystemLanguage() {
    static const std::map<std::string, std::string> kNames = {
        {"ar", "Arabic"},  {"zh", "Chinese"},    {"cs", "Czech"},   {"da", "Danish"},    {"nl", "Dutch"},
        {"en", "English"}, {"fi", "Finnish"},    {"fr", "French"},  {"de", "German"},    {"el", "Greek"},
        {"he", "Hebrew"},  {"hu", "Hungarian"},  {"id", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"},
        {"ko", "Korean"},  {"nb", "Norwegian"},  {"no", "Norwegian"}, {"pl", "Polish"},  {"pt", "Portuguese"},
        {"ro", "Romanian"}, {"ru", "Russian"},   {"es", "Spanish"}, {"sv", "Swedish"},   {"th", "Thai"},
        {"tr", "Turkish"}, {"uk", "Ukrainian"},  {"vi", "Vietnamese"}};
    const std::string locale = Locale();
    // Only the part before the territory is looked up: "de_AT.UTF-8" is found as "de". An unset
    // locale, "C" and languages outside the table fall back to English.
    auto it = kNames.find(locale.substr(0, locale.find_first_of("_.@")));
    return it == kNames.end() ? "English" : it->second;
}

std::string NativeBridge::GetAndroidID() {
    std::string id = engine::PlayerPrefs::GetString(kDeviceIdKey, "");
    // The id is made once, as 16 hexadecimal digits, and stored under its key; later calls must
    // find it there, since the user id and the group are derived from it.
    if (id.empty()) {
        std::random_device rd;
        const char* hex = "0123456789abcdef";
        for (int i = 0; i < 16; ++i) id += hex[rd() % 16];
        engine::PlayerPrefs::SetString(kDeviceIdKey, id);
    }
    return id;
}

std::string NativeBridge::GetUserId() {
    // Init skips the collecting once the flag is stored, so the field can still be empty here.
    if (userid.empty()) userid = GetAndroidID();
    return userid;
}

// An empty token and the text "1" both count as having none.
std::optional<std::string> NativeBridge::GetFcmRegistrationToken() {
    // No push service on this platform: the token stays what it was.
    if (fcmRtoken.empty() || fcmRtoken == "1") return std::nullopt;
    return std::make_optional(fcmRtoken);
}

int NativeBridge::GetUserIDGroup() {
    if (gGroup == 0) {
        std::string id = GetUserId();
        // The parity of the last character's code decides: "7" (55) and "a" (97) give group 2, "0"
        // (48) and "b" (98) give group 1. Of the 16 hexadecimal digits eight fall on each side, so
        // made ids split evenly.
        gGroup = (!id.empty() && (static_cast<unsigned char>(id.back()) % 2 == 1)) ? 2 : 1;
    }
    return gGroup;
}

void NativeBridge::SetUserIDGroup(int group) {
    // Stored before the callback runs, so a listener that asks for the group gets the new one. The
    // value is not checked, and 0 makes the next GetUserIDGroup work it out again.
    gGroup = group;
    if (groupChanged) groupChanged();
}

void NativeBridge::SendNotification(double delayTime, int id, const std::string& title, const std::string& content,
                                    NotifyID notifyType) {
    if (!IsAndroidPlayer()) return;
}

void NativeBridge::SendNotificationReCall(double, int, const std::string&, const std::string&) {
    engine::Debug::LogError("Android is not support ReCall user");
}

void NativeBridge::Android_LogEventWithParameters(const std::string& eventName,
                                                  const std::vector<std::pair<std::string, std::string>>& parameters) {
    if (!IsAndroidPlayer()) return;
}

void NativeBridge::Android_LogEventWithParametersToPlatform(
    const std::string& eventName, int platform, const std::vector<std::pair<std::string, std::string>>& parameters) {
    if (!IsAndroidPlayer()) return;
}

std::vector<std::pair<std::string, std::string>> NativeBridge::ConvertDictionaryToJavaHashMap(
    const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::vector<std::pair<std::string, std::string>> out;
    // Order and repeated keys are kept, as the result is a list; only empty values are replaced.
    for (const auto& [key, value] : parameters) out.emplace_back(key, value.empty() ? "unknown" : value);
    return out;
}

std::optional<std::string> NativeBridge::ConvertParameters(
    const std::optional<std::vector<std::pair<std::string, std::string>>>& parameters) {
    // No parameters at all and an empty list differ: the first gives no text, the second "{" and
    // "}" on two lines. Empty values stay empty here, unlike in ConvertDictionaryToJavaHashMap.
    if (!parameters) return std::nullopt;
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : *parameters) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, key);
        out += ':';
        AppendJsonString(out, value);
    }
    out += "}\n";
    return out;
}

std::string NativeBridge::NotifyName(NotifyID kind) {
    switch (kind) {
        case NotifyID::Answer: return "answer";
        case NotifyID::Normal: return "normal";
        default: return "unknown";
    }
}

// Clears the memory only. The stored preferences stay, so the next GetUserId reads the same device
// id back, if one was stored. The group listener is dropped without being called.
void NativeBridge::Reset() {
    userid.clear();
    screenSize.clear();
    appVersion.clear();
    brand.clear();
    model.clear();
    country.clear();
    language.clear();
    os.clear();
    fcmRtoken.clear();
    gGroup = 0;
    groupChanged = nullptr;
}

}  // namespace platform
