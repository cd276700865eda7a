#include "engine/Collation.h"

namespace engine {

namespace {

// Primary weight: character class, then the order inside the class (letters without case).
int Primary(unsigned char c) {
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 0x100 + c;
    if (c >= '0' && c <= '9') return 0x300 + c;
    if (c >= 'a' && c <= 'z') return 0x400 + (c - 'a') * 2;
    if (c >= 'A' && c <= 'Z') return 0x400 + (c - 'A') * 2;
    if (c >= 0x80) return 0x500 + c;
    return 0x200 + c;  // punctuation and symbols
}

// Tertiary weight: lower case before upper case.
int Tertiary(unsigned char c) { return (c >= 'A' && c <= 'Z') ? 1 : 0; }

}  // namespace

int Collation::Compare(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        int d = Primary(static_cast<unsigned char>(a[i])) - Primary(static_cast<unsigned char>(b[i]));
        if (d != 0) return d;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < n; ++i) {
        int d = Tertiary(static_cast<unsigned char>(a[i])) - Tertiary(static_cast<unsigned char>(b[i]));
        if (d != 0) return d;
    }
    return 0;
}

}  // namespace engine
