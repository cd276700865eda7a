/*
 * Turns the body of a dictionary reply into words with their definitions, or into an error text.
 * Parse checks the reply, ReadWord each entry and ReadDefinition the details. A wrong structure
 * refuses the whole reply, while a missing or mistyped detail inside a definition is left empty or
 * passed over.
 */
#include "word/ui/TressleServerDicData.h"

#include <nlohmann/json.hpp>

namespace lexora {

namespace {

using nlohmann::json;

// The text of a member that is a string; empty for one that is absent, null or of another type.
std::string TextOf(const json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Expects an object; ReadWord checks that before the call.
TressleServerDicWordDef ReadDefinition(const json& j) {
    TressleServerDicWordDef def;
    def.xref = TextOf(j, "xref");
    def.src = TextOf(j, "src");
    def.txt = TextOf(j, "txt");
    if (auto pos = j.find("pos"); pos != j.end() && pos->is_object()) {
        for (auto& [key, value] : pos->items()) {
            // An entry that is not a text is dropped alone and the others stay, as with the labels
            // below.
            if (value.is_string()) def.pos[key] = value.get<std::string>();
        }
    }
    if (auto label = j.find("label"); label != j.end() && label->is_array()) {
        for (const json& item : *label) {
            if (item.is_string()) def.label.push_back(item.get<std::string>());
        }
    }
    return def;
}

bool ReadWord(const json& j, TressleServerDicWord* out, std::string* error) {
    auto fail = [error](std::string why) {
        *error = std::move(why);
        return false;
    };
    if (!j.is_object()) return fail("a data entry is not an object");
    auto word = j.find("word");
    if (word != j.end() && !word->is_null() && !word->is_string()) return fail("a word is not a text");
    // Read before the definitions, because their error texts name the word.
    out->word = TextOf(j, "word");
    auto definitions = j.find("definitions");
    // A word without definitions is valid and keeps an empty list.
    if (definitions == j.end() || definitions->is_null()) return true;
    if (!definitions->is_array()) return fail("the definitions of '" + out->word + "' are not a list");
    for (const json& def : *definitions) {
        if (!def.is_object()) return fail("a definition of '" + out->word + "' is not an object");
        out->definitions.push_back(ReadDefinition(def));
    }
    return true;
}

}  // namespace

std::optional<TressleServerDicData> TressleServerDicData::Parse(std::string_view body, std::string* error) {
    std::string ignored;
    // Lets the code below write an error without asking whether the caller wants one.
    if (!error) error = &ignored;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches.
    json j = json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        *error = "the reply is not a JSON object";
        return std::nullopt;
    }
    TressleServerDicData reply;
    if (auto code = j.find("code"); code != j.end() && !code->is_null()) {
        if (!code->is_number_integer()) {
            *error = "the reply's code is not an integer";
            return std::nullopt;
        }
        reply.code = code->get<int>();
    }
    reply.message = TextOf(j, "message");
    // A reply with a code other than 0 is still a parsed one: the caller gets its code and message
    // with no words, and the data is not looked at.
    if (reply.code != 0) return reply;
    auto data = j.find("data");
    if (data == j.end() || !data->is_array()) {
        *error = "the reply has no list of words";
        return std::nullopt;
    }
    for (const json& entry : *data) {
        TressleServerDicWord word;
        // One bad entry refuses the reply, so the caller does not get a list with words silently
        // left out.
        if (!ReadWord(entry, &word, error)) return std::nullopt;
        reply.data.push_back(std::move(word));
    }
    return reply;
}

}  // namespace lexora
