// Secrets and tokens: random hexadecimal texts from the system's generator, and the SHA-256 under which
// they are stored (the server keeps no secret or token in the clear).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lexora::server {

class Crypto {
public:
    // 2 * bytes lower-case hexadecimal digits; throws std::runtime_error when the generator fails.
    static std::string RandomHex(size_t bytes);
    static std::string Sha256Hex(std::string_view text);
    // Compares in time that does not depend on where the texts differ.
    static bool SameText(std::string_view a, std::string_view b);
};

}  // namespace lexora::server
