// The word-definition service from WordNet's glosses (the database files of Debian's wordnet-base):
// POST "/dictionary" with a gzip-compressed (or plain) JSON body {"words": [...]} and the header
// "Authorization: Api-Key <key>", answered {"code": 0, "message", "data": [{"word", "definitions":
// [{"txt", "pos": {"name"}, "xref", "src", "label"}]}]}, one entry per asked word that WordNet knows
// (the entry's word is the asked word in lower case). An inflected word is looked up by its base forms
// (WordNet's exception lists and suffix rules), so "mice" and "running" are found. A wrong or missing key
// answers 401, a request of more than kMaxWords words or of a word longer than kMaxWordBytes 400.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/HttpMessage.h"

namespace lexora::server {

class Dictionary {
public:
    static constexpr size_t kMaxWords = 32;
    static constexpr size_t kMaxWordBytes = 64;
    static constexpr size_t kMaxDefinitions = 24;
    static constexpr size_t kMaxBodyBytes = 64 * 1024;

    struct Definition {
        std::string partOfSpeech;  // "noun", "verb", "adjective", "adverb"
        std::string text;
    };

    // The folder of WordNet's files; the key a request must carry ("" refuses every request).
    Dictionary(std::string folder, std::string key);

    HttpReply Answer(const HttpRequest& request);
    // The word's definitions, most common senses first, nouns before verbs, adjectives and adverbs; none
    // when WordNet does not know it (or its files are missing).
    std::vector<Definition> Define(const std::string& word);

private:
    struct PartFiles {
        std::string index;  // the whole index file
        std::vector<size_t> lines;  // starts of its entry lines, in order
        std::string dataPath;
        std::multimap<std::string, std::string> exceptions;  // inflected form -> base form
    };
    void Load();
    // The synset offsets of the lemma in the part's index.
    std::vector<std::string> Offsets(const PartFiles& part, const std::string& lemma) const;
    std::optional<std::string> Gloss(const PartFiles& part, const std::string& offset) const;

    std::string folder_;
    std::string key_;
    std::once_flag loaded_;
    std::array<PartFiles, 4> parts_;  // noun, verb, adjective, adverb
};

}  // namespace lexora::server
