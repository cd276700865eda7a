#include "app/helpers/MD5Utility.h"

#include "app/helpers/FileUtils.h"
#include "engine/Md5.h"

namespace lexora {

std::string MD5Utility::GetBytesMD5(const std::vector<uint8_t>& InBytes) { return engine::Md5::Hex(InBytes); }

std::string MD5Utility::GetStringMD5(const std::string& InString) { return engine::Md5::Hex(std::string_view(InString)); }

std::string MD5Utility::GetFileMD5(const std::string& InFilePath) {
    if (InFilePath.empty()) return "";
    return FileUtils::GetFileMD5(InFilePath);
}

std::string MD5Utils::GetMD5(const std::vector<uint8_t>& data) { return ToLegacyForm(engine::Md5::Hex(data)); }

std::string MD5Utils::ToLegacyForm(const std::string& digest) {
    std::string out;
    for (size_t i = 0; i + 1 < digest.size(); i += 2) {
        if (digest[i] != '0') out += digest[i];
        out += digest[i + 1];
    }
    return out;
}

}  // namespace lexora
