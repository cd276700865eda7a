// Gzip streams (zlib): whole texts compressed into one gzip member and back.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class GzipException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Gzip {
public:
    // The bytes as one gzip member. Throws GzipException with zlib's reason when zlib fails.
    static std::string Compress(std::string_view bytes);
    // The bytes of a gzip stream (concatenated members are joined). Throws GzipException on data that is
    // not gzip, is cut short or grows past maxSize bytes.
    static std::string Decompress(std::string_view gzip, size_t maxSize = 64u << 20);
};

}  // namespace engine
