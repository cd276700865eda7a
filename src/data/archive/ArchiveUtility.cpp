/*
 * Turns the in-level save and the collectibles save into JSON text and back, and decides whether a
 * stored save still fits the level being opened. Saving a level copies its state and the player's
 * progress into one record, writes it with SaveText and stores it under the key of the level kind
 * being played. Loading parses the text, lets from_json fill the record and compares it with the
 * level; when that fails, the present state is stored in its place. SaveText, to_json and
 * from_json share the level save's member names, so a new member belongs in all three.
 */
#include "data/archive/ArchiveUtility.h"

#include "app/core/Log.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefsObject.h"
#include "app/helpers/WordText.h"

namespace lexora {

using nlohmann::ordered_json;

namespace {

template <class T>
void Read(const ordered_json& j, const char* key, T& out) {
    // A missing or null member leaves the target as it was, so the record keeps its default. A
    // member of the wrong type makes get throw, which ParseSave turns into no save.
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) out = it->template get<T>();
}

template <class T>
void ReadOptional(const ordered_json& j, const char* key, std::optional<T>& out) {
    auto it = j.find(key);
    // Unlike Read, this empties the target when the member is missing or null, so "no list" and
    // "an empty list" stay different after loading.
    if (it == j.end() || it->is_null()) {
        out.reset();
    } else {
        out = it->template get<T>();
    }
}

template <class T>
ordered_json OrNull(const std::optional<T>& v) {
    // Both branches are given the same JSON type, as the conditional needs; an absent value still
    // gets its key, with null.
    return v ? ordered_json(*v) : ordered_json(nullptr);
}

// Without a player the answer is false, so CurrentKey then gives the normal key.
bool PlayingDaily() { return DataManager::Player && DataManager::Player->IsPlayDailyLevel(); }

// JSON written straight into one text, as dump writes the values of to_json (no spaces, the same
// escapes): the in-level save is written at every found word, and building its tree of values first
// cost most of the swipe.
void Text(std::string& out, std::string_view s) {
    static const char* const kHex = "0123456789abcdef";
    out += '"';
    // The bytes are taken as unsigned: as a signed char, a UTF-8 byte from 0x80 up would be
    // negative and fall into the control-character branch below. As it is, such bytes are copied
    // unchanged.
    for (const unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void Field(std::string& out, const char* key) {
    // The last character tells whether this is the first member: right after an opening brace no
    // comma is written. The text must therefore not be empty when this is called. The key is not
    // escaped, so it has to be a plain name.
    out += out.back() == '{' ? "\"" : ",\"";
    out += key;
    out += "\":";
}

template <class T, class Write>
void List(std::string& out, const std::vector<T>& items, Write write) {
    out += '[';
    for (size_t i = 0; i < items.size(); ++i) {
        // The comma goes before each item but the first, so an empty list gives [] and no comma is
        // left at the end.
        if (i) out += ',';
        write(items[i]);
    }
    out += ']';
}

template <class T, class Write>
void Optional(std::string& out, const std::optional<T>& value, Write write) {
    if (value) {
        write(*value);
    } else {
        // The same null that OrNull gives in to_json, which ReadOptional reads back as absent.
        out += "null";
    }
}

// The members are written in the order of to_json below, because ArchiveText promises the text of
// those values. Changing a name or the order in one place only would make the two texts differ.
std::string SaveText(const NormalArchiveCache& c) {
    std::string out;
    // A size estimate that spares most regrowing while cells are appended: 20 cells and a map text
    // of 100 bytes reserve 128 + 2600 + 100 = 2828 bytes. It is no limit; longer saves simply grow
    // the string.
    out.reserve(128 + c.cellsData.size() * 130 + c.oriMapString.size());
    auto text = [&](const std::string& s) { Text(out, s); };
    auto texts = [&](const std::vector<std::string>& v) { List(out, v, text); };
    out += '{';
    Field(out, "levelNumber");
    out += std::to_string(c.levelNumber);
    Field(out, "MapRowCount");
    out += std::to_string(c.mapRowCount);
    Field(out, "MapColumnCount");
    out += std::to_string(c.mapColumnCount);
    Field(out, "cellsData");
    List(out, c.cellsData, [&](const ArchiveCell& cell) {
        out += "{\"column\":" + std::to_string(cell.column) + ",\"row\":" + std::to_string(cell.row) + ",\"letter\":";
        Text(out, cell.letter);
        out += ",\"belongWordIndex\":" + std::to_string(cell.belongWordIndex) + ",\"letterIndex\":" + std::to_string(cell.letterIndex) +
               ",\"hintFind\":" + (cell.hintFind ? "true" : "false") + ",\"dailyHintFind\":" + (cell.dailyHintFind ? "true" : "false") +
               ",\"cocoon\":" + std::to_string(cell.cocoon) + "}";
    });
    Field(out, "allAnswers");
    texts(c.allAnswers);
    Field(out, "remainAnswers");
    texts(c.remainAnswers);
    Field(out, "foundAnswer");
    Optional(out, c.foundAnswer, texts);
    Field(out, "FindAnswerTimes");
    Optional(out, c.FindAnswerTimes, [&](const std::map<std::string, int>& times) {
        out += '{';
        for (const auto& [word, seconds] : times) {
            // An entry ends with a digit, so an opening brace as the last character can only mean
            // that no entry has been written yet.
            if (out.back() != '{') out += ',';
            Text(out, word);
            out += ':' + std::to_string(seconds);
        }
        out += '}';
    });
    Field(out, "hint2FindWords");
    Optional(out, c.hint2FindWordsList, [&](const std::vector<Hint2FindWord>& hints) {
        List(out, hints, [&](const Hint2FindWord& h) {
            out += "{\"wordStr\":";
            Text(out, h.wordStr);
            out += ",\"showLetterIndex\":" + std::to_string(h.showLetterIndex) + "}";
        });
    });
    Field(out, "TopWordHintInfo");
    Optional(out, c.topWordHintInfoList, [&](const std::map<std::string, TopWordHintInfo>& infos) {
        out += '{';
        for (const auto& [word, info] : infos) {
            // The same test works here because an entry ends with a closing brace.
            if (out.back() != '{') out += ',';
            Text(out, word);
            out += ":{\"word\":";
            Text(out, info.word);
            out += ",\"hintFlags\":";
            Text(out, info.hintFlags);
            out += '}';
        }
        out += '}';
    });
    Field(out, "IsHint3UsedInLevel");
    out += std::to_string(c.IsHint3UsedInLevel);
    Field(out, "beeAnswers");
    Optional(out, c.beeAnswers, texts);
    Field(out, "oriMapString");
    Text(out, c.oriMapString);
    out += '}';
    return out;
}

// The JSON text read as a save of type T: none for JSON null, none (logged) when it is not such a save.
template <class T>
std::optional<T> ParseSave(const std::string& text, const char* what) {
    // Malformed text, an empty text included, makes parse throw; a wrong member type or a
    // from_json refusal throws from get. All of these arrive in the one handler, so callers see a
    // damaged save just as they see an absent one.
    try {
        auto j = ordered_json::parse(text);
        // Tested before get, because from_json would refuse null and log it as unreadable.
        if (j.is_null()) return std::nullopt;
        return j.get<T>();
    } catch (const std::exception& e) {
        Log::Error(std::string("ArchiveUtility: ") + what + " is not readable and is ignored: " + e.what());
        return std::nullopt;
    }
}

}  // namespace

void to_json(ordered_json& j, const Hint2FindWord& h) { j = ordered_json{{"wordStr", h.wordStr}, {"showLetterIndex", h.showLetterIndex}}; }
void from_json(const ordered_json& j, Hint2FindWord& h) {
    Read(j, "wordStr", h.wordStr);
    Read(j, "showLetterIndex", h.showLetterIndex);
}
void to_json(ordered_json& j, const TopWordHintInfo& h) { j = ordered_json{{"word", h.word}, {"hintFlags", h.hintFlags}}; }
void from_json(const ordered_json& j, TopWordHintInfo& h) {
    Read(j, "word", h.word);
    Read(j, "hintFlags", h.hintFlags);
}

void to_json(ordered_json& j, const ArchiveCell& c) {
    j = ordered_json{{"column", c.column},           {"row", c.row},
                     {"letter", c.letter},           {"belongWordIndex", c.belongWordIndex},
                     {"letterIndex", c.letterIndex}, {"hintFind", c.hintFind},
                     {"dailyHintFind", c.dailyHintFind}, {"cocoon", c.cocoon}};
}
void from_json(const ordered_json& j, ArchiveCell& c) {
    Read(j, "column", c.column);
    Read(j, "row", c.row);
    Read(j, "letter", c.letter);
    Read(j, "belongWordIndex", c.belongWordIndex);
    Read(j, "letterIndex", c.letterIndex);
    Read(j, "hintFind", c.hintFind);
    Read(j, "dailyHintFind", c.dailyHintFind);
    Read(j, "cocoon", c.cocoon);
}

void to_json(ordered_json& j, const NormalArchiveCache& c) {
    // An object from the start, so the members keep the order of the assignments below, which
    // SaveText repeats.
    j = ordered_json::object();
    j["levelNumber"] = c.levelNumber;
    j["MapRowCount"] = c.mapRowCount;
    j["MapColumnCount"] = c.mapColumnCount;
    j["cellsData"] = c.cellsData;
    j["allAnswers"] = c.allAnswers;
    j["remainAnswers"] = c.remainAnswers;
    j["foundAnswer"] = OrNull(c.foundAnswer);
    j["FindAnswerTimes"] = OrNull(c.FindAnswerTimes);
    j["hint2FindWords"] = OrNull(c.hint2FindWordsList);
    j["TopWordHintInfo"] = OrNull(c.topWordHintInfoList);
    j["IsHint3UsedInLevel"] = c.IsHint3UsedInLevel;
    j["beeAnswers"] = OrNull(c.beeAnswers);
    j["oriMapString"] = c.oriMapString;
}

void from_json(const ordered_json& j, NormalArchiveCache& c) {
    // Looking up a key in a number or an array finds nothing instead of failing, so without this
    // test a text such as 5 would load as a save made of defaults.
    if (!j.is_object()) throw std::invalid_argument("a save is a JSON object");
    Read(j, "levelNumber", c.levelNumber);
    // The stored names differ in places from the field names (MapRowCount, hint2FindWords,
    // TopWordHintInfo). They are the format of saves already on the device, so renaming a field
    // must leave them alone.
    Read(j, "MapRowCount", c.mapRowCount);
    Read(j, "MapColumnCount", c.mapColumnCount);
    Read(j, "cellsData", c.cellsData);
    Read(j, "allAnswers", c.allAnswers);
    Read(j, "remainAnswers", c.remainAnswers);
    ReadOptional(j, "foundAnswer", c.foundAnswer);
    ReadOptional(j, "FindAnswerTimes", c.FindAnswerTimes);
    ReadOptional(j, "hint2FindWords", c.hint2FindWordsList);
    ReadOptional(j, "TopWordHintInfo", c.topWordHintInfoList);
    Read(j, "IsHint3UsedInLevel", c.IsHint3UsedInLevel);
    ReadOptional(j, "beeAnswers", c.beeAnswers);
    Read(j, "oriMapString", c.oriMapString);
}

void to_json(ordered_json& j, const LevelOutputCellData& c) {
    j = ordered_json{{"belongLetter", c.belongLetter}, {"belongWordIndex", c.belongWordIndex}, {"outputCount", c.outputCount},
                     {"letterIndex", c.letterIndex},   {"outputType", c.outputType}};
}
void from_json(const ordered_json& j, LevelOutputCellData& c) {
    // A cell without outputCount keeps the default of 1, while the other numbers default to 0.
    Read(j, "belongLetter", c.belongLetter);
    Read(j, "belongWordIndex", c.belongWordIndex);
    Read(j, "outputCount", c.outputCount);
    Read(j, "letterIndex", c.letterIndex);
    Read(j, "outputType", c.outputType);
}

void to_json(ordered_json& j, const LevelOutputArchiveCache& c) {
    j = ordered_json::object();
    j["levelNumber"] = c.levelNumber;
    j["activityIndex"] = c.activityIndex;
    j["cellsData"] = OrNull(c.cellsData);
    j["OutputCollectedCount"] = c.OutputCollectedCount;
    j["OutputRemainCount"] = c.OutputRemainCount;
    j["OutputTotalCount"] = c.OutputTotalCount;
    j["CellCollectType"] = c.CellCollectType;
}

void from_json(const ordered_json& j, LevelOutputArchiveCache& c) {
    // The same guard as for the level save: it keeps a JSON value of another kind from loading as
    // a record of defaults.
    if (!j.is_object()) throw std::invalid_argument("a collectibles save is a JSON object");
    Read(j, "levelNumber", c.levelNumber);
    Read(j, "activityIndex", c.activityIndex);
    ReadOptional(j, "cellsData", c.cellsData);
    Read(j, "OutputCollectedCount", c.OutputCollectedCount);
    Read(j, "OutputRemainCount", c.OutputRemainCount);
    Read(j, "OutputTotalCount", c.OutputTotalCount);
    Read(j, "CellCollectType", c.CellCollectType);
}

bool NormalArchiveCache::IsFreshLevel() const {
    // A list that is present but empty counts as no progress, which is how GetArchiveMapData
    // writes a new level. Answer times, bee answers, the hint-3 mark and dailyHintFind are not
    // looked at.
    if (foundAnswer && !foundAnswer->empty()) return false;
    if (hint2FindWordsList && !hint2FindWordsList->empty()) return false;
    if (topWordHintInfoList && !topWordHintInfoList->empty()) return false;
    for (const auto& c : cellsData) {
        if (c.hintFind) return false;
    }
    return true;
}

// Worked out anew at each call from the player's present level kind, so a save made after a switch
// between daily and normal play goes to the other key.
std::string ArchiveUtility::CurrentKey() { return PlayingDaily() ? kDailyKey : kNormalKey; }

void ArchiveUtility::SaveArchiveMapData(const ArchiveLevelState& level, const std::optional<std::vector<std::string>>& foundAnswer,
                                        const std::optional<std::vector<Hint2FindWord>>& hint2FoundWords,
                                        const std::optional<std::map<std::string, int>>& foundAnswerUsedTimes,
                                        const std::optional<std::map<std::string, TopWordHintInfo>>& topWordHintInfos,
                                        bool isHint3UsedInLevel, const std::optional<std::vector<std::string>>& beeAnswers) {
    NormalArchiveCache c;
    // Assigns only the base part of the record, the level itself; the progress members are filled
    // one by one below.
    static_cast<ArchiveLevelState&>(c) = level;
    c.foundAnswer = foundAnswer;
    c.FindAnswerTimes = foundAnswerUsedTimes;
    c.hint2FindWordsList = hint2FoundWords;
    c.topWordHintInfoList = topWordHintInfos;
    c.IsHint3UsedInLevel = isHint3UsedInLevel ? 1 : 0;
    c.beeAnswers = beeAnswers;
    // The number of found answers is also kept on its own, under one key shared by daily and
    // normal levels; an absent list counts as 0.
    UPlayerPrefs::SetInt("answerCount", foundAnswer ? static_cast<int>(foundAnswer->size()) : 0);
    UPlayerPrefs::SetString(CurrentKey(), SaveText(c));
}

std::string ArchiveUtility::ArchiveText(const NormalArchiveCache& save) { return SaveText(save); }

std::optional<NormalArchiveCache> ArchiveUtility::ParseArchive(const std::string& text) {
    return ParseSave<NormalArchiveCache>(text, "the in-level save");
}

// Reading has a side effect: when there is no usable save, the stored one is overwritten at once,
// so the caller must pass the complete starting state of the level.
std::optional<NormalArchiveCache> ArchiveUtility::GetArchiveMapData(const ArchiveLevelState& level) {
    const std::string key = CurrentKey();
    if (UPlayerPrefs::HasKey(key)) {
        auto archive = ParseArchive(UPlayerPrefs::GetString(key, ""));
        if (IsArchiveValid(archive, level)) return archive;
    }
    // The found answers are an empty list, not an absent one: IsArchiveValid refuses a save
    // without the list, so this save would otherwise be thrown away at the next start.
    SaveArchiveMapData(level, std::vector<std::string>{}, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt);
    if (DataManager::Player) DataManager::Player->ClearExtraWord();
    return std::nullopt;
}

bool ArchiveUtility::IsArchiveValid(const std::optional<NormalArchiveCache>& archive, const ArchiveLevelState& level) {
    if (!archive) return false;
    const auto& a = *archive;
    if (a.levelNumber != level.levelNumber) return false;
    // An empty map text is refused even when both sides are empty, since it could not show that
    // the two boards are the same.
    if (a.oriMapString.empty() || a.oriMapString != level.oriMapString) return false;
    if (a.mapRowCount != level.mapRowCount || a.mapColumnCount != level.mapColumnCount) return false;
    // The answers may stand in another order: the counts must agree and each saved word must occur
    // in the level's list.
    if (a.allAnswers.size() != level.allAnswers.size()) return false;
    for (const auto& w : a.allAnswers) {
        if (std::find(level.allAnswers.begin(), level.allAnswers.end(), w) == level.allAnswers.end()) return false;
    }
    // With no answers left the level was finished, so there is nothing to resume.
    if (a.remainAnswers.empty()) return false;
    // Found and remaining answers must add up: with 5 answers in all, 2 found and 3 left pass,
    // while 2 found and 2 left are refused.
    if (!a.foundAnswer || a.remainAnswers.size() + a.foundAnswer->size() != a.allAnswers.size()) return false;
    // A board letter is one UTF-16 unit: the cells must be exactly the letters of the remaining answers.
    std::u16string letters;
    for (const auto& w : a.remainAnswers) letters += wordtext::ToU16(w);
    // CAT and AS left to find need exactly 5 cells. Equal sizes here, with one letter taken away
    // per cell below, mean that no letter is left over at the end.
    if (a.cellsData.size() != letters.size()) return false;
    for (const auto& c : a.cellsData) {
        const std::u16string letter = wordtext::ToU16(c.letter);
        // An empty cell is refused, and so is a character that takes two UTF-16 units.
        if (letter.size() != 1) return false;
        auto at = letters.find(letter[0]);
        if (at == std::u16string::npos) return false;
        // Only one occurrence is removed, so repeated letters are counted: CATAS allows two cells
        // with A, and a third finds none.
        letters.erase(at, 1);
    }
    return true;
}

void ArchiveUtility::ClearNormalArchive() {
    // The combo and last-level keys go together with the normal save; clearing the daily save
    // leaves them alone. Neither touches answerCount.
    for (const char* key : {kNormalKey, "lastComboInfo", "maxCombo", "lastPlayLevel"}) UPlayerPrefs::DeleteKey(key);
}

void ArchiveUtility::ClearDailyArchive() { UPlayerPrefs::DeleteKey(kDailyKey); }

void ArchiveUtility::SaveLevelOutputArchive(const LevelOutputArchiveCache& cache) { UPlayerPrefs::SetObject(kLevelOutputKey, &cache); }

std::optional<LevelOutputArchiveCache> ArchiveUtility::ParseLevelOutputArchive(const std::string& text) {
    return ParseSave<LevelOutputArchiveCache>(text, "the collectibles save");
}

// Works like GetArchiveMapData: a missing, unreadable or unfitting record is replaced by the
// caller's current one, and the empty result tells the caller to go on with its own data.
std::optional<LevelOutputArchiveCache> ArchiveUtility::GetLevelOutputArchive(const LevelOutputArchiveCache& current) {
    if (UPlayerPrefs::HasKey(kLevelOutputKey)) {
        auto cache = ParseLevelOutputArchive(UPlayerPrefs::GetString(kLevelOutputKey, ""));
        if (IsLevelOutputArchiveValid(cache, current)) return cache;
    }
    SaveLevelOutputArchive(current);
    return std::nullopt;
}

bool ArchiveUtility::IsLevelOutputArchiveValid(const std::optional<LevelOutputArchiveCache>& cache, const LevelOutputArchiveCache& data) {
    if (!cache) return false;
    // A total of 6 with 4 collected and 2 left is valid; 4 and 1 is not. A total of 0 is refused
    // although 0 = 0 + 0, so a level without collectibles has its record stored again each time it
    // is asked for. The cells themselves are not compared with the counts.
    return cache->levelNumber == data.levelNumber && cache->activityIndex == data.activityIndex && cache->OutputTotalCount != 0 &&
           cache->OutputTotalCount == cache->OutputCollectedCount + cache->OutputRemainCount;
}

void ArchiveUtility::ClearLevelOutputArchive() { UPlayerPrefs::DeleteKey(kLevelOutputKey); }

}  // namespace lexora
