#include "platform/InstallationSecret.h"

#include <fstream>
#include <random>
#include <sstream>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"

namespace platform {

namespace {

bool IsSecret(const std::string& text) {
    if (text.size() != 64) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string MakeSecret() {
    static const char kHex[] = "0123456789abcdef";
    std::random_device device;  // the system's entropy source
    std::string out;
    for (int i = 0; i < 8; ++i) {
        uint32_t word = device();
        for (int j = 0; j < 8; ++j) {
            out += kHex[word & 15];
            word >>= 4;
        }
    }
    return out;
}

}  // namespace

std::string InstallationSecret::Get(const std::string& folder) {
    const std::string dir = folder.empty() ? engine::Application::PersistentDataPath() : folder;
    const std::string path = dir + "/" + kFileName;
    std::string kept;
    if (std::ifstream in{path}) std::getline(in, kept);
    if (IsSecret(kept)) return kept;
    std::string secret = MakeSecret();
    std::string error;
    if (!engine::AtomicFile::Write(path, secret + "\n", &error, 0600)) {
        engine::Debug::LogError("The installation secret could not be kept: " + error);
        return "";
    }
    return secret;
}

}  // namespace platform
