// MD5 digests as 32 lower-case hexadecimal digits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexora {

class MD5Utility {
public:
    static std::string GetBytesMD5(const std::vector<uint8_t>& bytes);
    static std::string GetBytesMD5(const void* data, size_t size);
    // Of the UTF-8 bytes of the text.
    static std::string GetStringMD5(const std::string& text);
    // "" when the path is empty or the file does not exist.
    static std::string GetFileMD5(const std::string& filePath);
};

}  // namespace lexora
