/*
 * Turns a byte string into a single gzip member and back through zlib. Both directions set up a
 * stream of their own inside the call, so calls share no state, and end it before reporting a
 * failed pass. Compression is one pass into a buffer sized for the worst case, while decompression
 * walks the members one after another.
 */
#include "engine/Gzip.h"

#include <zlib.h>

namespace engine {

namespace {

// Window bits for a gzip header and trailer (zlib's "+16"); "+32" on reading also accepts zlib data.
constexpr int kGzipWindow = 15 + 16;

std::string Reason(const z_stream& z, int rc) {
    if (z.msg) return z.msg;
    return "zlib error " + std::to_string(rc);
}

}  // namespace

std::string Gzip::Compress(std::string_view bytes) {
    z_stream z{};
    int rc = deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY);
    if (rc != Z_OK) throw GzipException(Reason(z, rc));
    // deflateBound needs the initialised stream; its upper bound lets a single deflate call with
    // Z_FINISH reach the end.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    rc = deflate(&z, Z_FINISH);
    const size_t written = z.total_out;
    const std::string reason = rc == Z_STREAM_END ? std::string() : Reason(z, rc);
    deflateEnd(&z);
    if (!reason.empty()) throw GzipException(reason);
    out.resize(written);
    return out;
}

std::string Gzip::Decompress(std::string_view gzip, size_t maxSize) {
    std::string out;
    size_t at = 0;
    // Empty input skips the loop and gives an empty string.
    while (at < gzip.size()) {
        z_stream z{};
        int rc = inflateInit2(&z, kGzipWindow);
        if (rc != Z_OK) throw GzipException(Reason(z, rc));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data() + at));
        z.avail_in = static_cast<uInt>(gzip.size() - at);
        char buffer[16384];
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            rc = inflate(&z, Z_NO_FLUSH);
            // Input that runs out before the trailer leaves inflate unable to progress, which zlib
            // reports as Z_BUF_ERROR.
            if (rc != Z_OK && rc != Z_STREAM_END) {
                std::string reason = rc == Z_BUF_ERROR ? "the gzip data is cut short" : Reason(z, rc);
                inflateEnd(&z);
                throw GzipException(reason);
            }
            out.append(buffer, sizeof buffer - z.avail_out);
            // The limit covers the output of the members so far together.
            if (out.size() > maxSize) {
                inflateEnd(&z);
                throw GzipException("the gzip data grows past " + std::to_string(maxSize) + " bytes");
            }
        } while (rc != Z_STREAM_END);
        // total_in includes header and trailer, so at lands on the next member's first byte.
        at += z.total_in;
        inflateEnd(&z);
    }
    return out;
}

}  // namespace engine
