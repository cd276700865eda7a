// The word-definition service's reply: a result code and, per word, its definitions.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexora {

class TressleServerDicWordDef {
public:
    std::string xref;
    std::string src;
    std::string txt;                          // the definition text
    std::map<std::string, std::string> pos;   // part of speech; "name" is shown
    std::vector<std::string> label;
};

class TressleServerDicWord {
public:
    std::string word;  // expected in lower case
    std::vector<TressleServerDicWordDef> definitions;
};

class TressleServerDicData {
public:
    int code = 0;  // 0: success
    std::string message;
    std::vector<TressleServerDicWord> data;

    // Reads a reply body. A definition may lack any field (an absent or odd part of speech is left
    // empty); a body that is not a JSON object, a non-integer code, or (with code 0) a "data" that is
    // not a list of word objects with text words and lists of definition objects gives nothing, with
    // the reason in *error.
    static std::optional<TressleServerDicData> Parse(std::string_view body, std::string* error);
};

}  // namespace lexora
