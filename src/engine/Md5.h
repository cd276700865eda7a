// MD5 digests (OpenSSL's implementation) as bytes or as 32 lower-case hexadecimal digits, and SHA-256
// digests as 64 lower-case hexadecimal digits (for integrity checks of downloads).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Md5 {
public:
    using Digest = std::array<uint8_t, 16>;

    static Digest Of(std::span<const uint8_t> bytes);
    static Digest Of(std::string_view bytes);
    // The digest of a whole file, read in pieces; nullopt when the file cannot be opened or read.
    static std::optional<Digest> OfFile(const std::string& path);

    // Two lower-case hexadecimal digits per byte.
    static std::string ToHex(const Digest& digest);
    static std::string Hex(std::span<const uint8_t> bytes) { return ToHex(Of(bytes)); }
    static std::string Hex(std::string_view bytes) { return ToHex(Of(bytes)); }
};

class Sha256 {
public:
    static std::string Hex(std::string_view bytes);
    // The digest of a whole file; nullopt when the file cannot be opened or read.
    static std::optional<std::string> HexOfFile(const std::string& path);
};

}  // namespace engine
