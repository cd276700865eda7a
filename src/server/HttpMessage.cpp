/*
 * Provides the text side of HTTP handling: header look-up, status phrases, form decoding and small
 * string tests. Apart from the header look-up, these are free functions without shared state, and
 * FormFields builds on FormUnescape.
 */
#include "server/HttpMessage.h"

#include <cctype>

namespace lexora::server {

namespace {

// Returns -1 for a character that is no hex digit, which FormUnescape uses to recognise a bad
// escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The match is exact, so a name passed with capitals finds nothing.
std::string HttpRequest::Header(const std::string& lowerCaseName) const {
    auto it = headers.find(lowerCaseName);
    return it == headers.end() ? std::string() : it->second;
}

const char* ReasonPhrase(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 204: return "No Content";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 411: return "Length Required";
        case 413: return "Payload Too Large";
        case 415: return "Unsupported Media Type";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

std::string FormUnescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A; the index then skips both digits. "%4" at
            // the end or "%zz" is copied through unchanged.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::map<std::string, std::string> FormFields(std::string_view body) {
    std::map<std::string, std::string> fields;
    size_t at = 0;
    while (at < body.size()) {
        size_t amp = body.find('&', at);
        std::string_view pair = body.substr(at, amp == std::string_view::npos ? std::string_view::npos : amp - at);
        size_t eq = pair.find('=');
        // Splitting comes before unescaping, so an escaped "&" or "=" stays data, and only the
        // first "=" divides: "a%3D1=b=c" gives the name "a=1" and the value "b=c". A pair without
        // "=" is left out.
        if (eq != std::string_view::npos) fields[FormUnescape(pair.substr(0, eq))] = FormUnescape(pair.substr(eq + 1));
        if (amp == std::string_view::npos) break;
        at = amp + 1;
    }
    return fields;
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // above 127 can have.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The length test must come first, as the subtraction would wrap for a text shorter than the
    // suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::optional<std::string> After(std::string_view text, std::string_view prefix) {
    // substr stops at the end of a short text, which then compares unequal. A text equal to the
    // prefix gives an empty string, not none.
    if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
    return std::string(text.substr(prefix.size()));
}

}  // namespace lexora::server
