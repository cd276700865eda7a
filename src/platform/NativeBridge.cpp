#include "platform/NativeBridge.h"

#include <sys/utsname.h>

#include <random>

#include "engine/PlayerPrefs.h"

namespace platform {

namespace {
bool gInitialized = false;
std::string gUserId;
int gGroup = 0;
}  // namespace

void NativeBridge::Init() { gInitialized = true; }

std::string NativeBridge::GetAdId() { return ""; }

std::string NativeBridge::OperatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return "";
    return std::string(name.sysname) + " " + name.release;
}

std::string NativeBridge::GetAndroidID() {
    std::string id = engine::PlayerPrefs::GetString(kDeviceIdKey, "");
    if (id.empty()) {
        std::random_device rd;
        const char* hex = "0123456789abcdef";
        for (int i = 0; i < 16; ++i) id += hex[rd() % 16];
        engine::PlayerPrefs::SetString(kDeviceIdKey, id);
    }
    return id;
}

std::string NativeBridge::GetUserId() {
    if (gUserId.empty()) gUserId = GetAndroidID();
    return gUserId;
}

int NativeBridge::GetUserIDGroup() {
    if (gGroup == 0) {
        std::string id = GetUserId();
        gGroup = (!id.empty() && (static_cast<unsigned char>(id.back()) % 2 == 1)) ? 2 : 1;
    }
    return gGroup;
}

void NativeBridge::SetUserIDGroup(int group) { gGroup = group; }

void NativeBridge::Reset() {
    gInitialized = false;
    gUserId.clear();
    gGroup = 0;
}

}  // namespace platform
