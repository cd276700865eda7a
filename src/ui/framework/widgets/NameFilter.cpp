/*
 * Both name functions decode UTF-8 into code points that remember their byte range, then copy or
 * cut the original bytes by those ranges, so nothing is ever encoded again.
 */
#include "ui/framework/widgets/NameFilter.h"

#include <vector>

namespace lexora {

namespace {

// The code points of a UTF-8 text with the byte length of each; a malformed byte reads as U+FFFD.
struct CodePoint {
    char32_t c;
    size_t offset, length;
};

std::vector<CodePoint> Decode(const std::string& s) {
    std::vector<CodePoint> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length; 0 marks a stray continuation byte or an invalid
        // lead.
        size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = n != 0 && i + n <= s.size();
        for (size_t k = 1; ok && k < n; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + k]);
            if ((cont & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes (0x03 << 6) |
            // 0x29 = 0xE9.
            c = (c << 6) | (cont & 0x3F);
        }
        if (!ok) {
            out.push_back({0xFFFD, i, 1});
            // Skips only one byte, so a valid character right after a broken sequence is still
            // found.
            ++i;
            continue;
        }
        out.push_back({c, i, n});
        i += n;
    }
    return out;
}

}  // namespace

bool NameCharAccepted(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0xFF) ||
           (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FA5);
}

std::string FilterName(const std::string& typed) {
    std::string out;
    for (const CodePoint& p : Decode(typed)) {
        // U+FFFD lies outside the accepted ranges, so malformed bytes are dropped here.
        if (NameCharAccepted(p.c)) out.append(typed, p.offset, p.length);
    }
    return out;
}

std::string CutName(const std::string& text, size_t maxUnits) {
    size_t units = 0;
    for (const CodePoint& p : Decode(text)) {
        // Code points from U+10000 up take a surrogate pair; with 14 of 15 units used, such a
        // character no longer fits.
        const size_t u = p.c >= 0x10000 ? 2 : 1;
        if (units + u > maxUnits) return text.substr(0, p.offset);
        units += u;
    }
    return text;
}

}  // namespace lexora
