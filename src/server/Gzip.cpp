/*
 * Turns whole strings into gzip streams and back through zlib. Compress sizes its output
 * beforehand and deflates in one call, while Decompress inflates in chunks and watches the growing
 * size. Compress reports failure by throwing, Decompress by returning none.
 */
#include "server/Gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace lexora::server {

std::string Gzip::Compress(const std::string& bytes) {
    z_stream z{};
    // Window bits of 15 ask for the largest window, and the added 16 selects the gzip wrapper
    // instead of zlib's own.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("gzip: cannot start compressing");
    }
    // The bound covers the worst case, so a single Z_FINISH call can reach the end of the stream.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    // Thrown only after deflateEnd, so that zlib's state is released on this path too.
    if (result != Z_STREAM_END) throw std::runtime_error("gzip: compression did not finish");
    return out;
}

std::optional<std::string> Gzip::Decompress(const std::string& stream, size_t maxBytes) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    std::string out;
    char chunk[16384];
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        result = inflate(&z, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - z.avail_out);
        // Checked after each chunk, so the output passes maxBytes by at most 16384 bytes before
        // decoding stops.
        if (out.size() > maxBytes) break;
        if (result == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;  // the stream ended early
    }
    inflateEnd(&z);
    if (result != Z_STREAM_END || out.size() > maxBytes) return std::nullopt;
    return out;
}

}  // namespace lexora::server
