// One HTTP exchange as the server's handlers see it: the request as read from the wire (its body as sent,
// not decoded) and the reply to write. Helpers for the form and text encodings the game's peers use.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lexora::server {

struct HttpRequest {
    std::string line;    // "POST /dictionary HTTP/1.1"
    std::string method;  // "POST"
    std::string target;  // path and query as sent
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;    // as sent, not decoded
    std::string peer;    // the client's address ("127.0.0.1")

    // The header's value, "" when it was not sent.
    std::string Header(const std::string& lowerCaseName) const;
    // The target without its query.
    std::string Path() const { return target.substr(0, target.find('?')); }
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    bool gzip = false;  // the body goes gzip-compressed, with "Content-Encoding: gzip"
    bool drop = false;  // no reply: the connection is closed

    static HttpReply Json(int status, std::string body) { return {status, std::move(body)}; }
    static HttpReply Text(int status, std::string body) { return {status, std::move(body), "text/plain; charset=utf-8"}; }
    static HttpReply Dropped() {
        HttpReply r;
        r.drop = true;
        return r;
    }
};

// The reason phrase of a status code ("Not Found").
const char* ReasonPhrase(int status);

// Percent-escapes decoded, "+" read as a blank (form encoding); a bad escape stays as it is.
std::string FormUnescape(std::string_view text);
// The fields of an "application/x-www-form-urlencoded" body (a later field of the same name wins).
std::map<std::string, std::string> FormFields(std::string_view body);
// Lower-case ASCII.
std::string AsciiLower(std::string_view text);
// Whether the text ends with the suffix.
bool EndsWith(std::string_view text, std::string_view suffix);
// The text after the prefix when it starts with it.
std::optional<std::string> After(std::string_view text, std::string_view prefix);

}  // namespace lexora::server
