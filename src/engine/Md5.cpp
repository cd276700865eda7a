/*
 * Computes digests through OpenSSL's EVP interface. Each digest gets a context of its own, which
 * is set up for one algorithm, fed a byte range or a file in pieces, and finalised once. The MD5
 * path ends in raw bytes and the SHA-256 path in hexadecimal text. An unreadable file gives
 * nullopt, while a digest that cannot be set up or finished throws.
 */
#include "engine/Md5.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// Lets unique_ptr release the context through OpenSSL's own function on every way out, exceptions
// included.
struct ContextDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

Context NewContext(const EVP_MD* md = EVP_md5()) {
    Context ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) throw std::runtime_error("digest is not available");
    return ctx;
}

// Feeds the whole file to the context; false when it cannot be opened or read.
bool UpdateFromFile(EVP_MD_CTX* ctx, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<char> buffer(64 * 1024);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually comes up short and sets the fail state, yet its bytes still count,
        // so gcount decides what is fed.
        std::streamsize got = in.gcount();
        if (got > 0) EVP_DigestUpdate(ctx, buffer.data(), static_cast<size_t>(got));
    }
    // Reaching the end of the file sets failbit as well, so only badbit is taken as a read error.
    return !in.bad();
}

std::string HexOf(const uint8_t* bytes, size_t size) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High half first: 0xAF gives "af".
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out;
}

std::string Sha256Finish(EVP_MD_CTX* ctx) {
    uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx, digest, &length) != 1) throw std::runtime_error("SHA-256 digest failed");
    return HexOf(digest, length);
}

// ctx must have been set up for MD5, whose 16 bytes fill the array exactly.
Md5::Digest Finish(EVP_MD_CTX* ctx) {
    Md5::Digest digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx, digest.data(), &length) != 1 || length != digest.size()) {
        throw std::runtime_error("MD5 digest failed");
    }
    return digest;
}

}  // namespace

Md5::Digest Md5::Of(std::span<const uint8_t> bytes) {
    Context ctx = NewContext();
    EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size());
    return Finish(ctx.get());
}

Md5::Digest Md5::Of(std::string_view bytes) {
    return Of(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<Md5::Digest> Md5::OfFile(const std::string& path) {
    Context ctx = NewContext();
    if (!UpdateFromFile(ctx.get(), path)) return std::nullopt;
    return Finish(ctx.get());
}

std::string Md5::ToHex(const Digest& digest) { return HexOf(digest.data(), digest.size()); }

std::string Sha256::Hex(std::string_view bytes) {
    Context ctx = NewContext(EVP_sha256());
    EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size());
    return Sha256Finish(ctx.get());
}

std::optional<std::string> Sha256::HexOfFile(const std::string& path) {
    Context ctx = NewContext(EVP_sha256());
    if (!UpdateFromFile(ctx.get(), path)) return std::nullopt;
    return Sha256Finish(ctx.get());
}

}  // namespace engine
