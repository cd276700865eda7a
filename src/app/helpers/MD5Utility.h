// MD5 digests as 32 lower-case hexadecimal digits (the configuration-database copy check compares these).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexora {

class MD5Utility {
public:
    static std::string GetBytesMD5(const std::vector<uint8_t>& InBytes);
    // Of the UTF-8 bytes of the text.
    static std::string GetStringMD5(const std::string& InString);
    // "" when the path is empty or the file does not exist.
    static std::string GetFileMD5(const std::string& InFilePath);
};

// The older digest text: each byte in lower-case hexadecimal without a leading zero (16 to 32 digits).
// It is ambiguous and matches no standard digest whenever a byte is below 16, so nothing computes
// digests with it; it exists to compare a stored value of that form (ToLegacyForm of a 32-digit digest).
class MD5Utils {
public:
    static std::string GetMD5(const std::vector<uint8_t>& data);
    // The older form of a 32-digit digest text.
    static std::string ToLegacyForm(const std::string& digest);
};

}  // namespace lexora
