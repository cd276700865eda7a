/*
 * Turns a request's list of words into a JSON reply of definitions taken from WordNet's files.
 * Answer checks the request and calls Define for each word; Define tries the word and its base
 * forms for each part of speech, with Offsets finding a form's synsets and Gloss fetching their
 * texts. The first Define loads the indexes and exception lists into memory, and lookups only read
 * them after that. The data files stay on disk and are read one line per synset.
 */
#include "server/Dictionary.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "server/Crypto.h"
#include "server/Gzip.h"
#include "server/RequestFields.h"

namespace lexora::server {

namespace {

using nlohmann::json;

// One index runs through kPartFiles, kPartNames, kRules and parts_, so all four must keep the same
// order, which is also the order of the definitions in a reply.
constexpr const char* kPartFiles[] = {"noun", "verb", "adj", "adv"};
constexpr const char* kPartNames[] = {"noun", "verb", "adjective", "adverb"};

// WordNet's detachment rules per part of speech: an inflected ending and the base ending in its place.
const std::vector<std::pair<std::string, std::string>> kRules[] = {
    {{"s", ""}, {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}},
    {{"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}},
    {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}},
    {},
};

// A file that cannot be opened gives an empty text, not an error, so a missing index ends as words
// without definitions.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The word as WordNet writes its lemmas: lower case, blanks as underscores.
std::string Lemma(const std::string& word) {
    std::string out = AsciiLower(word);
    std::replace(out.begin(), out.end(), ' ', '_');
    return out;
}

// The gloss without its quoted examples ("; \"...\"").
std::string WithoutExamples(std::string gloss) {
    // The text ends at the first quoted example: a small box; "he shut the box" is kept as: a
    // small box.
    const size_t example = gloss.find("; \"");
    if (example != std::string::npos) gloss.erase(example);
    if (!gloss.empty() && gloss[0] == '"') return "";
    while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == ';' || gloss.back() == '\n' || gloss.back() == '\r')) gloss.pop_back();
    return gloss;
}

}  // namespace

Dictionary::Dictionary(std::string folder, std::string key) : folder_(std::move(folder)), key_(std::move(key)) {}

void Dictionary::Load() {
    for (size_t i = 0; i < parts_.size(); ++i) {
        PartFiles& part = parts_[i];
        part.index = ReadFile(folder_ + "/index." + kPartFiles[i]);
        part.dataPath = folder_ + "/data." + kPartFiles[i];
        for (size_t at = 0; at < part.index.size();) {
            const size_t end = part.index.find('\n', at);
            // The licence at the top is indented by two blanks; every entry starts with its lemma.
            if (part.index[at] != ' ' && part.index[at] != '\n') part.lines.push_back(at);
            if (end == std::string::npos) break;
            at = end + 1;
        }
        std::istringstream exceptions(ReadFile(folder_ + "/" + kPartFiles[i] + ".exc"));
        for (std::string line; std::getline(exceptions, line);) {
            std::istringstream fields(line);
            std::string inflected, base;
            fields >> inflected;
            while (fields >> base) part.exceptions.emplace(inflected, base);
        }
    }
}

std::vector<std::string> Dictionary::Offsets(const PartFiles& part, const std::string& lemma) const {
    // The index is sorted by lemma: a binary search over the entry lines.
    auto lemmaAt = [&](size_t start) {
        const size_t space = part.index.find(' ', start);
        return std::string_view(part.index).substr(start, space == std::string::npos ? 0 : space - start);
    };
    // This needs the index in plain byte order, the order of the comparison here. For an absent
    // lemma the search stops at the next greater entry, hence the equality test below.
    auto it = std::lower_bound(part.lines.begin(), part.lines.end(), lemma,
                               [&](size_t start, const std::string& key) { return lemmaAt(start) < key; });
    if (it == part.lines.end() || lemmaAt(*it) != lemma) return {};
    const size_t end = part.index.find('\n', *it);
    std::istringstream fields(part.index.substr(*it, end == std::string::npos ? std::string::npos : end - *it));
    // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
    std::string word, pos;
    size_t synsets = 0, pointers = 0;
    fields >> word >> pos >> synsets >> pointers;
    std::string skip;
    // Skips the pointer symbols and the two counts after them. In "box n 2 3 @ ~ + 2 1 00000100
    // 00000200" pointers is 3, so five fields go (@ ~ + 2 1) and the two offsets come next.
    for (size_t i = 0; i < pointers + 2 && fields >> skip; ++i) {
    }
    std::vector<std::string> offsets;
    for (std::string offset; offsets.size() < synsets && fields >> offset;) offsets.push_back(offset);
    return offsets;
}

// An offset is both a byte position in the data file and the first field of the line there. Each
// call opens a stream of its own, so concurrent lookups share no read position.
std::optional<std::string> Dictionary::Gloss(const PartFiles& part, const std::string& offset) const {
    std::ifstream data(part.dataPath, std::ios::binary);
    const long long at = std::atoll(offset.c_str());
    if (!data || at < 0) return std::nullopt;
    data.seekg(at);
    std::string line;
    // The line must begin with the offset's own digits, so an index and a data file that do not
    // match yield no gloss instead of a piece of another line.
    if (!std::getline(data, line) || line.compare(0, offset.size(), offset) != 0) return std::nullopt;
    const size_t bar = line.find(" | ");
    if (bar == std::string::npos) return std::nullopt;
    return line.substr(bar + 3);
}

std::vector<Dictionary::Definition> Dictionary::Define(const std::string& word) {
    std::call_once(loaded_, [this] { Load(); });
    const std::string lemma = Lemma(word);
    std::vector<Definition> out;
    if (lemma.empty()) return out;
    // The limit covers all parts together: 24 noun senses leave no room for verbs.
    for (size_t i = 0; i < parts_.size() && out.size() < kMaxDefinitions; ++i) {
        const PartFiles& part = parts_[i];
        // The word itself, its listed irregular bases, then the bases the suffix rules give.
        std::vector<std::string> candidates{lemma};
        auto listed = part.exceptions.equal_range(lemma);
        for (auto it = listed.first; it != listed.second; ++it) candidates.push_back(it->second);
        // For the noun "boxes" the rules add "boxe" (from s) and "box" (from xes). An ending must
        // be shorter than the word, so the word "s" yields no empty candidate.
        for (auto& [ending, base] : kRules[i]) {
            if (lemma.size() > ending.size() && EndsWith(lemma, ending)) candidates.push_back(lemma.substr(0, lemma.size() - ending.size()) + base);
        }
        // An offset identifies a synset only within one part's data file, so the set starts afresh
        // for each part.
        std::set<std::string> seen;
        for (const std::string& candidate : candidates) {
            for (const std::string& offset : Offsets(part, candidate)) {
                if (!seen.insert(offset).second || out.size() >= kMaxDefinitions) continue;
                std::optional<std::string> gloss = Gloss(part, offset);
                // The offset is already in seen, so a form whose gloss cannot be read still counts
                // as found and ends the search through further forms.
                if (!gloss) continue;
                std::string text = WithoutExamples(*gloss);
                if (!text.empty()) out.push_back({kPartNames[i], std::move(text)});
            }
            // Only the first form that WordNet knows counts (as its morphology does).
            if (!seen.empty()) break;
        }
    }
    return out;
}

HttpReply Dictionary::Answer(const HttpRequest& request) {
    auto refuse = [](int status, const std::string& message) {
        return HttpReply::Json(status, json({{"code", status}, {"message", message}, {"data", json::array()}}).dump());
    };
    if (request.method != "POST") return refuse(405, "POST only");
    const std::string authorization = request.Header("authorization");
    const std::string given = authorization.rfind("Api-Key ", 0) == 0 ? authorization.substr(8) : "";
    // An empty key_ is refused before the comparison, because a request without the header gives
    // an empty text too.
    if (key_.empty() || !Crypto::SameText(given, key_)) return refuse(401, "a valid API key is required");
    std::string body = request.body;
    if (AsciiLower(request.Header("content-encoding")) == "gzip") {
        std::optional<std::string> decoded = Gzip::Decompress(request.body, kMaxBodyBytes);
        if (!decoded) return refuse(400, "the body is not a gzip stream of at most 64 KiB");
        body = std::move(*decoded);
    }
    const json asked = ParseRequestJson(body);
    if (!asked.is_object() || !asked.contains("words") || !asked["words"].is_array()) return refuse(400, "the body needs a list of words");
    if (asked["words"].size() > kMaxWords) return refuse(400, "too many words");
    json data = json::array();
    for (const json& word : asked["words"]) {
        // The limit counts bytes, so it allows fewer letters outside ASCII. One bad word refuses
        // the whole request, including words already looked up.
        if (!word.is_string() || word.get_ref<const std::string&>().size() > kMaxWordBytes) return refuse(400, "a word is not a short text");
        const std::string text = word.get<std::string>();
        std::vector<Definition> definitions = Define(text);
        // An unknown word leaves no entry, so a client must match entries by their word, not by
        // position.
        if (definitions.empty()) continue;
        json entry = {{"word", AsciiLower(text)}, {"definitions", json::array()}};
        for (const Definition& d : definitions) {
            entry["definitions"].push_back(
                {{"txt", d.text}, {"pos", {{"name", d.partOfSpeech}}}, {"xref", ""}, {"src", "wordnet"}, {"label", json::array()}});
        }
        data.push_back(std::move(entry));
    }
    HttpReply reply = HttpReply::Json(200, json({{"code", 0}, {"message", "ok"}, {"data", data}}).dump());
    reply.gzip = AsciiLower(request.Header("accept-encoding")).find("gzip") != std::string::npos;
    return reply;
}

}  // namespace lexora::server
