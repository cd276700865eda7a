// gzip streams (RFC 1952) through zlib: request bodies sent with "Content-Encoding: gzip" and replies to
// clients that accept it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace lexora::server {

class Gzip {
public:
    static std::string Compress(const std::string& bytes);
    // The decoded bytes; none when the stream is damaged or would decode to more than maxBytes (a small
    // body can expand a thousandfold, so the bound is on what comes out).
    static std::optional<std::string> Decompress(const std::string& stream, size_t maxBytes);
};

}  // namespace lexora::server
