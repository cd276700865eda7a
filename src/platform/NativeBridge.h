// The bridge to the phone's native side: device information and identifiers. On this platform the
// values come from the engine's preferences and fixed answers.
#pragma once

#include <string>

namespace platform {

class NativeBridge {
public:
    // The player preference that keeps the device id (the user id, from which the A/B group comes).
    static constexpr const char* kDeviceIdKey = "NativeDeviceId";

    static void Init();
    // The advertising id; "" on failure.
    static std::string GetAdId();
    // The user id (the device's id), asked once and kept.
    static std::string GetUserId();
    static std::string GetIDFV() { return ""; }
    static std::string GetAndroidID();
    // 3: tracking authorised.
    static int GetAuthAdTraceState() { return 3; }
    static std::string GetIDFA(bool save) { return ""; }
    // The player's A/B group: 2 when the user id is not empty and its last character's code is odd.
    static int GetUserIDGroup();
    static void SetUserIDGroup(int group);
    // The device's operating-system text, as a phone reports it ("Android OS 13 / API-33"); here the
    // kernel's name and release.
    static std::string OperatingSystem();
    // Forgets what was asked (for tests).
    static void Reset();
};

}  // namespace platform
