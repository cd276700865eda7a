/*
 * Turns the content folder's settings, curve, themes and word lists into the CSV tables of the
 * level databases. LevelsCommand reads and checks the inputs, lets a Generator make the main, then
 * the daily, then the endless levels, and writes tables only once the levels exist. The Generator
 * picks answers from a theme within the limits of a Band and keeps a pick only if GenerateLayout
 * and BoardsFit find boards for it. Main and daily levels share one count of used words, so their
 * order affects the result. Random choices come from seeds derived from the settings, so the same
 * input gives the same tables.
 */
#include "ContentLevels.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "ContentText.h"
#include "ContentBuild.h"
#include "ContentLayouts.h"
#include "engine/Debug.h"
#include "engine/Number.h"

namespace lexora::content {

namespace fs = std::filesystem;

namespace {

using text::CsvCell;
using text::ToInt;
using text::Trim;

constexpr int kDailyStart = 100000;      // day d is level 100000 + d
constexpr int kDailyNumberStart = 1000;  // shown as 1000 + d, apart from the main level numbers
constexpr int kEndlessStart = 9000000;   // endless level n is 9000000 + n
constexpr int kCoinItem = 10010;
// Serves twice: ReadCurve allows no longer answer than this, and Fits takes columns times this as
// the most letters a board can hold.
constexpr int kMaxRows = 13;
constexpr int kAttempts = 30;  // word sets tried for one level before the next theme is tried

// A file that cannot be opened reads as an empty text, not as an error, so Settings::Read,
// ReadCurve and ReadFixedLevels look first whether the file exists.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Calls `line` with every line of a source file that holds more than a "#" comment, trimmed, and
// where it stands ("file.txt:N"); stops at the first line it refuses.
bool ForEachSourceLine(const fs::path& file, const std::function<bool(const std::string& line, const std::string& where)>& line) {
    std::istringstream in(ReadText(file));
    std::string text;
    // n also counts the blank and comment lines that are skipped, so the place in a message is the
    // line number an editor shows.
    for (int n = 1; std::getline(in, text); ++n) {
        // Without a "#" find returns npos, and substr then takes the whole line.
        text = Trim(text.substr(0, text.find('#')));
        if (!text.empty() && !line(text, file.filename().string() + ":" + std::to_string(n))) return false;
    }
    return true;
}

// A small seeded generator (splitmix64): the same word picks on every build and platform.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        // The state moves on by a constant step and the mixing works on a copy, so the sequence
        // depends on the seed alone. A change to any constant or shift here changes the words of
        // the generated levels.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo to hi, both included.
    int Between(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
    // Fisher-Yates from the back: with three items, items[2] swaps with one of 0 to 2, then
    // items[1] with one of 0 to 1. std::shuffle may order the same items differently from one
    // standard library to the next; this depends on Next alone.
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Next() % i]);
    }

private:
    uint64_t state_;
};

// FNV-1a: a text's number, the same with every standard library.
uint64_t Fnv(const std::string& text) {
    uint64_t h = 0xCBF29CE484222325ull;
    // The bytes are taken as unsigned because a plain char is signed on some platforms, where
    // bytes above 127 would give another number.
    for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
    return h;
}

// Folds up to three numbers into the base seed and sends the result through one step of Rng, so
// neighbouring ids start unrelated sequences. The shifts keep small values of b and c in different
// bits.
uint64_t SeedOf(uint64_t seed, uint64_t a, uint64_t b = 0, uint64_t c = 0) {
    Rng r(seed ^ (a * 0x100000001B3ull) ^ (b << 20) ^ (c << 40));
    return r.Next();
}

// "name = value" lines of content/levels/settings.txt.
class Settings {
public:
    bool Read(const fs::path& file, std::string& error) {
        if (!fs::exists(file)) {
            error = "cannot read " + file.string();
            return false;
        }
        std::istringstream in(ReadText(file));
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            // A "#" starts a comment anywhere in the line, so a value cannot contain one.
            line = Trim(line.substr(0, line.find('#')));
            if (line.empty()) continue;
            // The line is split at its first "=", so the value may hold further ones. A name given
            // twice keeps its last value, and a name nobody asks for raises no error.
            const size_t eq = line.find('=');
            if (eq == std::string::npos) {
                error = file.string() + ":" + std::to_string(n) + ": expected \"name = value\"";
                return false;
            }
            values_[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
        }
        return true;
    }
    // A name with nothing after the "=" is treated like a missing one.
    bool Text(const std::string& name, std::string& out, std::string& error) const {
        auto it = values_.find(name);
        if (it == values_.end() || it->second.empty()) {
            error = "settings.txt has no \"" + name + "\"";
            return false;
        }
        out = it->second;
        return true;
    }
    // Numbers are separated by white space: "50 10 100" gives {50, 10, 100}. If a piece is not a
    // number, out keeps the ones before it, so callers must not use it after false.
    bool Ints(const std::string& name, std::vector<int>& out, std::string& error) const {
        std::string text;
        if (!Text(name, text, error)) return false;
        std::istringstream in(text);
        std::string piece;
        out.clear();
        while (in >> piece) {
            int v = 0;
            if (!ToInt(piece, v)) {
                error = "settings.txt: \"" + name + "\" holds \"" + piece + "\", not a number";
                return false;
            }
            out.push_back(v);
        }
        return true;
    }
    // Goes through Ints so that "10 20" is refused instead of being cut down to 10.
    bool Int(const std::string& name, int& out, std::string& error) const {
        std::vector<int> v;
        if (!Ints(name, v, error)) return false;
        if (v.size() != 1) {
            error = "settings.txt: \"" + name + "\" must be one number";
            return false;
        }
        out = v[0];
        return true;
    }

private:
    std::map<std::string, std::string> values_;
};

// One row of content/levels/curve.csv: the shape of the levels of a band.
struct Band {
    std::string mode;  // main (level number), daily-opening (day), daily (place in a daily group), endless (difficulty)
    // Both ends belong to the band. What they count depends on the mode, as noted above, and
    // FindBand compares them with the number it is given.
    int first = 0, last = 0;
    int answersMin = 0, answersMax = 0;
    // Letters in an answer, both ends included, measured on the American spelling.
    int lengthMin = 0, lengthMax = 0;
    // Copied unchanged by Generator::Row into each level of the band.
    int columns = 0, reverseRate = 0, freeReverseRate = 0, freeNum = 0, answerNum = 0;
};

// "5-8" gives 5 and 8, and a lone "6" gives 6 and 6. A range that runs backwards, such as "8-5",
// is refused.
bool ParseRange(const std::string& text, int& lo, int& hi) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos) return ToInt(text, lo) && ToInt(text, hi);
    return ToInt(text.substr(0, dash), lo) && ToInt(text.substr(dash + 1), hi) && lo <= hi;
}

bool ReadCurve(const fs::path& file, std::vector<Band>& bands, std::string& error) {
    if (!fs::exists(file)) {
        error = "cannot read " + file.string();
        return false;
    }
    std::string text;
    std::istringstream lines(ReadText(file));
    // Only a line that starts with "#" is dropped here; a "#" further on stays part of its cell,
    // unlike in the settings and theme files.
    for (std::string line; std::getline(lines, line);) {
        if (Trim(line).rfind('#', 0) != 0) text += line + "\n";
    }
    auto rows = ParseCsv(text);
    const std::vector<std::string> header = {"Mode",    "First",       "Last",            "Answers", "Lengths",
                                             "Columns", "ReverseRate", "FreeReverseRate", "FreeNum", "AnswerNum"};
    // The cells are read by position below, so the header has to match in names and order before
    // any row is trusted to them.
    if (rows.empty() || rows[0] != header) {
        error = file.string() + ": the header must be Mode,First,Last,Answers,Lengths,Columns,ReverseRate,FreeReverseRate,FreeNum,AnswerNum";
        return false;
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& c = rows[r];
        if (c.size() == 1 && Trim(c[0]).empty()) continue;
        Band b;
        // The number of cells is tested first, since the parsing below reads c[0] to c[9] without
        // looking.
        bool ok = c.size() == header.size();
        if (ok) {
            b.mode = Trim(c[0]);
            ok = ToInt(c[1], b.first) && ToInt(c[2], b.last) && b.first <= b.last && ParseRange(c[3], b.answersMin, b.answersMax) &&
                 ParseRange(c[4], b.lengthMin, b.lengthMax) && ToInt(c[5], b.columns) && ToInt(c[6], b.reverseRate) &&
                 ToInt(c[7], b.freeReverseRate) && ToInt(c[8], b.freeNum) && ToInt(c[9], b.answerNum);
        }
        // MakeLevel relies on these limits: at least one answer, so that there is a key word to
        // put first, and no more than kMaxAnswers, so that Row has a slot for each.
        ok = ok && (b.mode == "main" || b.mode == "daily-opening" || b.mode == "daily" || b.mode == "endless") &&
             b.answersMin >= 1 && b.answersMax <= LevelMapConfigInfos::kMaxAnswers && b.lengthMin >= 3 &&
             b.lengthMax <= kMaxRows && b.columns >= 3 && b.columns <= LevelMapConfigInfos::kMaxColumns;
        if (!ok) {
            // The number counts parsed rows with the header as row 1; comment lines were removed
            // before and are not counted.
            error = file.string() + ": row " + std::to_string(r + 1) + " is not a valid band";
            return false;
        }
        bands.push_back(b);
    }
    return true;
}

// Where bands of a mode overlap, the first in the file wins. The pointer leads into bands, so the
// vector must not change while it is in use; null means no band covers n.
const Band* FindBand(const std::vector<Band>& bands, const std::string& mode, int n) {
    for (const auto& b : bands) {
        if (b.mode == mode && n >= b.first && n <= b.last) return &b;
    }
    return nullptr;
}

// The words a level may use, and their British spelling.
class Words {
public:
    // The look-ups here use upper-case words, the form ReadThemes and ReadFixedLevels store.
    WordSet americanSmall, britishSmall, blocklist;
    // American spelling to British spelling.
    std::map<std::string, std::string> spellings;

    // A word without an entry is taken to be spelled alike in both, so callers need no separate
    // test.
    std::string British(const std::string& word) const {
        auto it = spellings.find(word);
        return it == spellings.end() ? word : it->second;
    }
    // Main and daily answers: common in American spelling and, respelled, in British.
    bool ForLevelTables(const std::string& w) const {
        // Both spellings must pass both tests, because the American and the British table each
        // show their own form of the same answer.
        return americanSmall.count(w) && !blocklist.count(w) && britishSmall.count(British(w)) && !blocklist.count(British(w));
    }
    // Endless answers serve both spellings unchanged (one endless database for every player).
    bool ForEndless(const std::string& w) const { return ForLevelTables(w) && !spellings.count(w) && britishSmall.count(w); }
    // A text respelled word by word, keeping each word's capitals ("Colors" -> "Colours").
    std::string BritishText(const std::string& text) const {
        std::string out, word;
        // Looks the word up in upper case and then puts its capitals back by position. Letters
        // beyond the old length follow the case of the last old letter: "Colors" becomes COLOURS,
        // the first six letters take their case from C-o-l-o-r-s, and the seventh follows the
        // final "s", giving "Colours". "COLORS" stays in capitals throughout. A word without
        // another spelling is passed on untouched.
        auto flush = [&] {
            if (word.empty()) return;
            std::string british = British(Upper(word));
            if (british != Upper(word)) {
                for (size_t i = 0; i < british.size(); ++i) {
                    const bool capital = i < word.size() ? (word[i] >= 'A' && word[i] <= 'Z') : (word.back() >= 'A' && word.back() <= 'Z');
                    british[i] = capital ? british[i] : static_cast<char>(british[i] - 'A' + 'a');
                }
                word = british;
            }
            out += word;
            word.clear();
        };
        // Anything but a plain letter ends the word and is copied as it is, so spaces, digits and
        // punctuation survive.
        for (char ch : text) {
            if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) {
                word += ch;
            } else {
                flush();
                out += ch;
            }
        }
        // A text that ends in a letter still has its last word waiting.
        flush();
        return out;
    }
};

std::string Reversed(std::string s) {
    std::reverse(s.begin(), s.end());
    return s;
}

// Two answers of a level clash when one can be read inside the other (forwards or backwards): a
// swipe of the shorter one could then take letters of the longer.
bool Clash(const std::string& a, const std::string& b) {
    // On equal length a counts as the shorter one, so two identical words clash as well. "TAR"
    // clashes with "START", and also with "CRATE", which holds it backwards as "RAT".
    const std::string& shorter = a.size() <= b.size() ? a : b;
    const std::string& longer = a.size() <= b.size() ? b : a;
    return longer.find(shorter) != std::string::npos || longer.find(Reversed(shorter)) != std::string::npos;
}

// With nothing picked yet this is false, so the first candidate is always free to be taken.
bool ClashesWithAny(const std::string& w, const std::vector<std::string>& picked) {
    return std::any_of(picked.begin(), picked.end(), [&](const std::string& p) { return Clash(w, p); });
}

// One level in both spellings. The two rows share ids, settings and the order of the answers, so
// the same slot holds the same answer in each.
struct Level {
    LevelMapRow american;
    LevelMapRow british;
};

// Makes levels one by one and remembers in usage_ how often each answer has served, so its results
// depend on the order of the calls.
class Generator {
public:
    Generator(const Words& words, const std::map<int, Theme>& themes, uint64_t seed, int probes)
        : words_(words), themes_(themes), seed_(seed), probes_(probes) {}

    // A level of the theme shaped by the band, or false when the theme cannot give one whose boards fit.
    bool MakeLevel(int id, int levelId, int chapterId, const Band& band, const Theme& theme, bool endless,
                   std::map<std::string, int>& usage, Level& level) {
        std::vector<std::string> candidates;
        for (const auto& w : theme.words) {
            // The band's lengths apply to the American word. COLOR counts as five letters even
            // though the British table gets six; Fits tries the British board separately.
            const int n = static_cast<int>(w.size());
            if (n < band.lengthMin || n > band.lengthMax) continue;
            if (endless ? words_.ForEndless(w) : words_.ForLevelTables(w)) candidates.push_back(w);
        }
        // With fewer usable words than the smallest answer count no attempt could succeed, so the
        // theme is given up at once.
        if (static_cast<int>(candidates.size()) < band.answersMin) return false;
        // Seeded by level and theme: the draws for one level do not shift when another level needs
        // more attempts. Earlier levels still have an influence through usage.
        Rng rng(SeedOf(seed_, static_cast<uint64_t>(id), static_cast<uint64_t>(theme.id)));
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            // The least used words first, ties broken at random.
            std::vector<std::pair<std::pair<int, uint64_t>, std::string>> keyed;
            // Each attempt draws new random numbers, so words used equally often come in a new
            // order and another set gets its chance. usage[w] creates a zero entry for a word not
            // seen before.
            for (const auto& w : candidates) keyed.push_back({{usage[w], rng.Next()}, w});
            // Sorts by use, then by the random number, then by the word itself, so no tie is left
            // for the library to settle in its own way.
            std::sort(keyed.begin(), keyed.end());
            // The first 15 of the 30 attempts draw a count from the band's range, the last 15 ask
            // for the minimum. For a band of 5-8 answers the second half tries for just 5, which
            // is easier to fit.
            const int wanted = attempt < kAttempts / 2 ? rng.Between(band.answersMin, band.answersMax) : band.answersMin;
            std::vector<std::string> picked;
            for (const auto& [key, w] : keyed) {
                if (static_cast<int>(picked.size()) == wanted) break;
                // A word has to be clear of the earlier picks in both spellings, as a respelling
                // can create a clash that the American words do not have.
                if (!ClashesWithAny(w, picked) && !ClashesWithAny(words_.British(w), Respelled(picked))) picked.push_back(w);
            }
            if (static_cast<int>(picked.size()) < wanted) continue;
            // The key word (Word1) is the longest answer.
            std::stable_sort(picked.begin(), picked.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
            // The longest word stays in front and the rest are shuffled, so that they do not stay
            // sorted by length. This needs at least one pick, which answersMin of 1 or more
            // guarantees.
            std::vector<std::string> others(picked.begin() + 1, picked.end());
            rng.Shuffle(others);
            std::copy(others.begin(), others.end(), picked.begin() + 1);
            level.american = Row(id, levelId, chapterId, band, theme.id, picked);
            level.british = Row(id, levelId, chapterId, band, theme.id, Respelled(picked));
            // The British board is tried only where a word differs; otherwise it would repeat the
            // same test. A set that fails is dropped and the next attempt overwrites both rows.
            if (!Fits(level.american) || (level.british.Words != level.american.Words && !Fits(level.british))) continue;
            // Words are counted only once the level is accepted, so failed attempts do not push
            // them back in the order. When the method returns false, level may hold a rejected set
            // and must not be used.
            for (const auto& w : picked) ++usage[w];
            return true;
        }
        return false;
    }

    // The first `count` levels of a mode, shaped by `shape`; the first ones take the opening themes,
    // the others the themes in a seeded turn (a theme that cannot give the level passes its turn on).
    // A level of `fixed` is taken as laid by hand.
    bool MakeSeries(const std::string& mode, int count, const std::vector<int>& opening, const std::map<int, FixedLevel>& fixed,
                    const std::function<void(int n, int& id, int& levelId, int& chapterId, const Band*& band)>& shape,
                    std::vector<Level>& out, std::string& error) {
        std::vector<int> order;
        for (const auto& [id, theme] : themes_) order.push_back(id);
        // Seeded by the name of the mode, so main and daily levels go through the themes in
        // different orders, and adding main levels does not reshuffle the daily order.
        Rng rng(SeedOf(seed_, Fnv(mode)));
        rng.Shuffle(order);
        size_t cursor = 0;
        for (int n = 1; n <= count; ++n) {
            int id = 0, levelId = 0, chapterId = 0;
            const Band* band = nullptr;
            // The caller decides ids, chapter and band for the n-th level; a band left null means
            // the curve has a gap there.
            shape(n, id, levelId, chapterId, band);
            if (!band) {
                error = "curve.csv has no " + mode + " band for " + std::to_string(n);
                return false;
            }
            Level level;
            // A level laid by hand does not move the cursor, so the theme whose turn it was goes
            // to the next generated level.
            if (auto f = fixed.find(n); f != fixed.end()) {
                if (!MakeFixedLevel(id, levelId, chapterId, *band, f->second, level, error)) return false;
                out.push_back(std::move(level));
                continue;
            }
            bool made = false;
            // Level n takes opening[n - 1]. If that id is unknown or its theme cannot give the
            // level, made stays false and the turn below supplies one.
            if (n <= static_cast<int>(opening.size())) {
                auto it = themes_.find(opening[static_cast<size_t>(n - 1)]);
                made = it != themes_.end() && MakeLevel(id, levelId, chapterId, *band, it->second, false, usage_, level);
            }
            // Tries each theme at most once, beginning at the cursor. With five themes and the
            // cursor at 3, if places 3 and 4 fail and place 0 succeeds, k is 2 and the cursor
            // moves to (3 + 2 + 1) % 5 = 1. Without themes the loop does not run, so the remainder
            // is never taken by zero.
            for (size_t k = 0; !made && k < order.size(); ++k) {
                const Theme& theme = themes_.at(order[(cursor + k) % order.size()]);
                if (MakeLevel(id, levelId, chapterId, *band, theme, false, usage_, level)) {
                    made = true;
                    cursor = (cursor + k + 1) % order.size();
                }
            }
            // One level that cannot be made ends the whole series, since leaving it out would
            // break the numbering.
            if (!made) {
                error = "no theme gives " + mode + " level " + std::to_string(n) + " a set of answers that fits its board";
                return false;
            }
            out.push_back(std::move(level));
        }
        return true;
    }

private:
    // A level laid by hand: its answers, theme, columns and layout as given, the band's other settings.
    // Its answers count as used, as a generated level's do.
    bool MakeFixedLevel(int id, int levelId, int chapterId, const Band& band, const FixedLevel& fixed, Level& level,
                        std::string& error) {
        const std::string where = std::string(kFixedLevelsFile) + ": level " + std::to_string(fixed.number);
        // The theme has to exist because its id goes into the row, but the answers need not be
        // among its words.
        if (!themes_.count(fixed.theme)) {
            error = where + ": there is no theme " + std::to_string(fixed.theme);
            return false;
        }
        // Each answer is compared with those before it, so every pair is tested once. A word with
        // another British spelling is refused because the one layout given by hand has to serve
        // both tables.
        for (size_t i = 0; i < fixed.answers.size(); ++i) {
            const std::string& w = fixed.answers[i];
            if (words_.blocklist.count(w)) {
                error = where + ": " + w + " is in the blocklist";
            } else if (words_.British(w) != w) {
                error = where + ": " + w + " is spelled " + words_.British(w) + " in British";
            } else if (ClashesWithAny(w, std::vector<std::string>(fixed.answers.begin(), fixed.answers.begin() + static_cast<std::ptrdiff_t>(i)))) {
                error = where + ": " + w + " and another answer read inside each other";
            }
            // error doubles as the sign that a test above failed, so it must be empty when the
            // method is called.
            if (!error.empty()) return false;
        }
        level.american = Row(id, levelId, chapterId, band, fixed.theme, fixed.answers);
        // The width laid by hand replaces the band's before the layout is replayed, as the replay
        // depends on it.
        level.american.MaxCols = fixed.columns;
        level.british = level.american;
        if (const std::string why = FixedLevelMismatch(fixed, level.american); !why.empty()) {
            error = where + ": " + why;
            return false;
        }
        // The drawn board has been proved by the replay above. This tries the boards generated for
        // the same answers with the seeds 0 to probes_ - 1.
        if (!BoardsFit(level.american, 0, probes_)) {
            error = where + ": the boards generated at a shuffle do not all fit " + std::to_string(fixed.columns) + " columns";
            return false;
        }
        for (const auto& w : fixed.answers) ++usage_[w];
        return true;
    }

    // Keeps order and number, so position i names the same answer in both lists.
    std::vector<std::string> Respelled(const std::vector<std::string>& answers) const {
        std::vector<std::string> out;
        for (const auto& w : answers) out.push_back(words_.British(w));
        return out;
    }

    // Takes the ids from the caller and the settings from the band. The first answer lands in
    // Word1, the key word, so the caller must have the order settled. There may be at most
    // kMaxAnswers answers, a limit that ReadCurve and ReadFixedLevels both enforce.
    static LevelMapRow Row(int id, int levelId, int chapterId, const Band& band, int theme, const std::vector<std::string>& answers) {
        LevelMapRow r;
        r.Id = id;
        r.LevelId = levelId;
        r.ChapterId = chapterId;
        r.AnswerNum = band.answerNum;
        r.FreeNum = band.freeNum;
        r.FreeReverseRate = band.freeReverseRate;
        r.ReverseRate = band.reverseRate;
        r.Theme = std::to_string(theme);
        // The board reverses the key word unless its flag is 1: a band without reversed answers keeps
        // every answer forward.
        const int forward = band.reverseRate == 0 && band.freeReverseRate == 0 ? 1 : 0;
        for (size_t i = 0; i < answers.size(); ++i) {
            r.Words[i] = answers[i];
            r.WordsReverse[i] = forward;
        }
        r.MaxCols = band.columns;
        return r;
    }

    // The packaged layout (seeded by the level number) and the probe boards all fit the grid.
    bool Fits(const LevelMapRow& row) const {
        // A cheap test before any board is built: 8 columns by 13 rows give 104 cells, so answers
        // of 105 letters in all cannot fit.
        size_t letters = 0;
        for (const auto& w : row.Words) letters += w.size();
        if (letters > static_cast<size_t>(row.MaxCols * kMaxRows)) return false;
        std::string layout, error;
        // The layout and the error text are thrown away, as only the verdict matters here. The
        // layouts command makes the layout again with the same seed, the level number.
        return GenerateLayout(row, static_cast<uint32_t>(row.LevelId), layout, error) && BoardsFit(row, 0, probes_);
    }

    // Held by reference, so the words and themes must outlive the generator and stay unchanged
    // while it works.
    const Words& words_;
    const std::map<int, Theme>& themes_;
    uint64_t seed_;
    int probes_;
    std::map<std::string, int> usage_;  // answers used so far by the main and daily levels
};

// ---- table files ----------------------------------------------------------------------------------

class Table {
public:
    // Rows collect in memory and reach the disk in one go through Write. The header is taken as
    // finished text, without the quoting that Row gives to cells.
    explicit Table(std::string header) : text_(std::move(header) + "\n") {}
    void Row(const std::vector<std::string>& cells) {
        for (size_t i = 0; i < cells.size(); ++i) text_ += (i ? "," : "") + CsvCell(cells[i]);
        text_ += "\n";
    }
    bool Write(const fs::path& file, std::string& error) const {
        // A folder that cannot be made is not reported here but shows up as a failed write below.
        // An existing file is replaced.
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text_;
        if (!out) error = "cannot write " + file.string();
        return static_cast<bool>(out);
    }

private:
    std::string text_;
};

// Header and cells are put together separately and must keep the same order. The column names are
// also the ones ReadLevelRows selects once the tables have become databases.
Table LevelTable(const std::vector<const LevelMapRow*>& rows) {
    std::string header = "Id:INTEGER,LevelId:INTEGER,ChapterId:INTEGER,AnswerNum:INTEGER,FreeNum:INTEGER,FreeReverseRate:INTEGER,"
                         "ReverseRate:INTEGER,Theme:TEXT";
    for (int i = 1; i <= 20; ++i) header += ",Word" + std::to_string(i) + ":TEXT";
    header += ",Graphic:INTEGER,MaxCols:INTEGER";
    for (int i = 1; i <= 20; ++i) header += ",Word" + std::to_string(i) + "Reverse:INTEGER";
    Table t(header);
    for (const LevelMapRow* r : rows) {
        std::vector<std::string> cells = {std::to_string(r->Id),        std::to_string(r->LevelId),         std::to_string(r->ChapterId),
                                          std::to_string(r->AnswerNum), std::to_string(r->FreeNum),         std::to_string(r->FreeReverseRate),
                                          std::to_string(r->ReverseRate), r->Theme};
        // Empty slots are written too: the header names 20 words and 20 flags, and a row with
        // fewer cells would shift the columns after them.
        for (const auto& w : r->Words) cells.push_back(w);
        cells.push_back(std::to_string(r->Graphic));
        cells.push_back(std::to_string(r->MaxCols));
        for (int flag : r->WordsReverse) cells.push_back(std::to_string(flag));
        t.Row(cells);
    }
    return t;
}

// The two word lists are read from the paths given in the settings, used as they stand, while the
// blocklist and the spellings are looked up inside the content folder. The settings must therefore
// be read first.
bool ReadWords(const fs::path& content, const Settings& settings, Words& words, std::string& error) {
    std::string american, british;
    return settings.Text("american-small", american, error) && settings.Text("british-small", british, error) &&
           ReadWordList(american, words.americanSmall, error) && ReadWordList(british, words.britishSmall, error) &&
           ReadWordLines((content / kBlocklistFile).string(), words.blocklist, error) &&
           ReadSpellings((content / kSpellingsFile).string(), words.spellings, error);
}

int Fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "lexora-content: %s\n", message.c_str());
    return code;
}

}  // namespace

bool ReadThemes(const std::string& contentDir, std::map<int, Theme>& themes, std::string& error) {
    const fs::path folder = fs::path(contentDir) / "levels" / "themes";
    if (!fs::is_directory(folder)) {
        error = "no theme folder " + folder.string();
        return false;
    }
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() == ".txt") files.push_back(e.path());
    }
    // A directory is listed in no particular order. Sorting makes the files come in the same order
    // on each machine, and with it the error that is reported first.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const bool read = ForEachSourceLine(file, [&](const std::string& line, const std::string& where) {
            // "12 Sea Life: whale reef" gives id 12, the name "Sea Life" and the words WHALE and
            // REEF. The first space ends the id, so a colon before it, as in "12: whale reef", is
            // refused.
            const size_t space = line.find(' '), colon = line.find(':');
            Theme t;
            if (space == std::string::npos || colon == std::string::npos || colon < space || !ToInt(line.substr(0, space), t.id) ||
                t.id < 1) {
                error = where + ": expected \"<id> <Name>: word word ...\"";
                return false;
            }
            t.name = Trim(line.substr(space + 1, colon - space - 1));
            std::istringstream list(line.substr(colon + 1));
            for (std::string w; list >> w;) {
                if (!IsPlainWord(w)) {
                    error = where + ": \"" + w + "\" is not a plain lower-case word";
                    return false;
                }
                // A word repeated within a theme is dropped without a message; words are kept in
                // upper case, as the word sets are searched with them.
                if (std::find(t.words.begin(), t.words.end(), Upper(w)) == t.words.end()) t.words.push_back(Upper(w));
            }
            if (t.name.empty() || t.words.empty()) {
                error = where + ": a theme needs a name and words";
                return false;
            }
            // Ids must be unique over all theme files, not just within one; emplace leaves the
            // first theme in place.
            if (!themes.emplace(t.id, t).second) {
                error = where + ": theme id " + std::to_string(t.id) + " is used twice";
                return false;
            }
            return true;
        });
        if (!read) return false;
    }
    return true;
}

bool ReadFixedLevels(const std::string& contentDir, std::map<int, FixedLevel>& levels, std::string& error) {
    const fs::path file = fs::path(contentDir) / kFixedLevelsFile;
    // The file is optional: without it the map stays empty and every level is generated.
    if (!fs::exists(file)) return true;
    // Fields are collected as raw text first and checked after the whole file is read, so they may
    // come in any order within a block.
    struct Block {
        int number;
        std::map<std::string, std::string> fields;
    };
    std::vector<Block> blocks;
    const bool read = ForEachSourceLine(file, [&](const std::string& line, const std::string& where) {
        if (line.front() == '[') {
            const std::string head = "[level ";
            int number = 0;
            // For "[level 12]" the head takes 7 of the 10 characters and the bracket 1, which
            // leaves "12". The head is compared before substr is called, so a short line such as
            // "[]" never gets that far.
            if (line.back() != ']' || line.rfind(head, 0) != 0 || !ToInt(line.substr(head.size(), line.size() - head.size() - 1), number) ||
                number < 1) {
                error = where + ": expected \"[level N]\"";
                return false;
            }
            blocks.push_back({number, {}});
            return true;
        }
        const size_t eq = line.find('=');
        // A field before the first block has nowhere to go, and blocks.back() must not be called
        // on an empty list. A name repeated in a block keeps its last value.
        if (blocks.empty() || eq == std::string::npos) {
            error = where + ": expected \"name = value\" in a \"[level N]\" block";
            return false;
        }
        blocks.back().fields[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
        return true;
    });
    if (!read) return false;
    for (const auto& block : blocks) {
        const std::string where = file.filename().string() + ": level " + std::to_string(block.number);
        // All five fields must be there and hold something, so the at() calls below cannot throw.
        for (const char* name : {"theme", "columns", "answers", "layout", "board"}) {
            auto it = block.fields.find(name);
            if (it == block.fields.end() || it->second.empty()) {
                error = where + ": no \"" + name + "\"";
                return false;
            }
        }
        FixedLevel f;
        f.number = block.number;
        f.layout = block.fields.at("layout");
        // Tests the form only; whether a theme with this id exists is decided in MakeFixedLevel.
        if (!ToInt(block.fields.at("theme"), f.theme) || f.theme < 1) {
            error = where + ": the theme must be a theme id";
            return false;
        }
        if (!ToInt(block.fields.at("columns"), f.columns) || f.columns < 1 || f.columns > LevelMapConfigInfos::kMaxColumns) {
            error = where + ": the columns must be a number from 1 to 10";
            return false;
        }
        std::istringstream answers(block.fields.at("answers"));
        for (std::string w; answers >> w;) {
            if (!IsPlainWord(w)) {
                error = where + ": \"" + w + "\" is not a plain lower-case word";
                return false;
            }
            // Unlike in a theme, a repeated word is an error here, because the layout was laid for
            // this exact list of answers.
            if (std::find(f.answers.begin(), f.answers.end(), Upper(w)) != f.answers.end()) {
                error = where + ": the answer " + Upper(w) + " is given twice";
                return false;
            }
            f.answers.push_back(Upper(w));
        }
        if (f.answers.size() > static_cast<size_t>(LevelMapConfigInfos::kMaxAnswers)) {
            error = where + ": more than 20 answers";
            return false;
        }
        std::istringstream board(block.fields.at("board"));
        // Board rows are separated by white space and later compared one by one with the replayed
        // GridRows.
        for (std::string row; board >> row;) f.board.push_back(row);
        if (!levels.emplace(f.number, f).second) {
            error = where + ": the level is laid twice";
            return false;
        }
    }
    return true;
}

// Says what differs, or returns an empty text when all agrees. Both the levels and the layouts
// command call it, so a row that changed between the two steps is noticed.
std::string FixedLevelMismatch(const FixedLevel& fixed, const LevelMapRow& row) {
    auto joined = [](const std::vector<std::string>& items) {
        std::string text;
        for (const auto& item : items) text += (text.empty() ? "" : " ") + item;
        return text;
    };
    std::vector<std::string> answers;
    for (const auto& w : row.Words) {
        // The first empty slot ends the answers.
        if (w.empty()) break;
        answers.push_back(w);
    }
    // Answers and width are compared before the replay, since the layout is read against them and
    // a difference there would only surface as a confusing board.
    if (answers != fixed.answers) return "its answers are " + joined(answers) + ", not " + joined(fixed.answers);
    if (row.MaxCols != fixed.columns) {
        return "it is " + std::to_string(row.MaxCols) + " columns wide, not " + std::to_string(fixed.columns);
    }
    std::string why;
    auto replayed = ReplayLayout(row, fixed.layout, why);
    if (!replayed) return "its layout does not replay (" + why + ")";
    // A layout can replay without complaint and still give another board than the one drawn, so
    // the rows are compared too.
    if (replayed->GridRows() != fixed.board) return "its layout replays to the board " + joined(replayed->GridRows()) + ", not " + joined(fixed.board);
    return "";
}

// Collects one message for each blocked word rather than stopping at the first; an empty list
// means that none was found.
std::vector<std::string> BlockedThemeWords(const std::map<int, Theme>& themes, const WordSet& blocklist) {
    std::vector<std::string> errors;
    for (const auto& [id, theme] : themes) {
        for (const auto& w : theme.words) {
            if (blocklist.count(w)) errors.push_back("theme " + std::to_string(id) + " (" + theme.name + "): " + w + " is in the blocklist");
        }
    }
    return errors;
}

int LevelsCommand(const std::vector<std::string>& args) {
    std::string contentDir, outDir;
    // Reads names and values in pairs after the command word. An unknown name is passed over
    // together with its value, and if an option is repeated the last one counts.
    for (size_t i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--content") contentDir = args[i + 1];
        if (args[i] == "--out") outDir = args[i + 1];
    }
    if (contentDir.empty() || outDir.empty()) return Fail("usage: lexora-content levels --content DIR --out DIR", 2);
    const fs::path content(contentDir), out(outDir);
    std::string error;
    Settings settings;
    std::vector<Band> bands;
    std::map<int, Theme> themes;
    Words words;
    int seed = 0, mainLevels = 0, chapterLevels = 0, dailyLevels = 0, dailyOpening = 0, dailyGroup = 0, perEntry = 0, probes = 0;
    std::vector<int> opening, coins;
    std::map<int, FixedLevel> fixed;
    // Stops at the first input that fails, and error then holds its message. settings.Read has to
    // come first, as the other settings calls look up what it stored.
    if (!settings.Read(content / "levels" / "settings.txt", error) || !settings.Int("seed", seed, error) ||
        !settings.Int("main-levels", mainLevels, error) || !settings.Int("chapter-levels", chapterLevels, error) ||
        !settings.Ints("chapter-coins", coins, error) || !settings.Ints("opening-themes", opening, error) ||
        !settings.Int("daily-levels", dailyLevels, error) || !settings.Int("daily-opening", dailyOpening, error) ||
        !settings.Int("daily-group", dailyGroup, error) || !settings.Int("endless-levels-per-entry", perEntry, error) ||
        !settings.Int("probe-seeds", probes, error) || !ReadCurve(content / "levels" / "curve.csv", bands, error) ||
        !ReadThemes(contentDir, themes, error) || !ReadFixedLevels(contentDir, fixed, error) || !ReadWords(content, settings, words, error)) {
        return Fail(error);
    }
    // chapterLevels, dailyGroup and perEntry must be at least 1, the first two because they are
    // divided by below. Main levels stay under kDailyNumberStart so that their numbers never meet
    // the daily ones, which WriteLayouts would refuse as shared.
    if (coins.size() != 3 || chapterLevels < 1 || chapterLevels > 10 || dailyGroup < 1 || perEntry < 1 || mainLevels < 1 ||
        mainLevels >= kDailyNumberStart) {
        return Fail("settings.txt: chapter-coins needs three numbers, chapter-levels 1 to 10, main-levels below 1000");
    }
    // The map is sorted by level number, so its last entry is the highest. A level beyond the main
    // ones would never be reached by MakeSeries and would be lost without a word.
    if (!fixed.empty() && fixed.rbegin()->first > mainLevels) {
        return Fail(std::string(kFixedLevelsFile) + ": level " + std::to_string(fixed.rbegin()->first) + " lies beyond the main levels");
    }
    if (auto blocked = BlockedThemeWords(themes, words.blocklist); !blocked.empty()) return Fail(blocked.front());
    engine::Debug::SetConsoleEnabled(false);
    Generator gen(words, themes, static_cast<uint64_t>(seed), probes);

    std::vector<Level> mainRows, dailyRows;
    // The main levels come first and get the least used words; the daily ones then choose by the
    // counts left behind. If the main series fails, the daily one is not started.
    const bool made =
        gen.MakeSeries("main", mainLevels, opening, fixed,
                       [&](int n, int& id, int& levelId, int& chapterId, const Band*& band) {
                           id = kMainStart + n - 1;
                           levelId = n;
                           // With 5 levels to a chapter, level 5 gives 4 / 5 + 1 = 1 and level 6
                           // gives 5 / 5 + 1 = 2.
                           chapterId = (n - 1) / chapterLevels + 1;
                           band = FindBand(bands, "main", n);
                       },
                       mainRows, error) &&
        gen.MakeSeries("daily", dailyLevels, {}, {},
                       [&](int n, int& id, int& levelId, int& chapterId, const Band*& band) {
                           // Days of the opening group are dealt in order, the later groups at random.
                           id = kDailyStart + n;
                           levelId = kDailyNumberStart + n;
                           // Chapter 0 marks the opening days. With 30 opening days and groups of
                           // 7, day 31 is place 1 of group 1, day 37 place 7 of group 1, and day
                           // 38 place 1 of group 2; the place picks the band.
                           chapterId = n <= dailyOpening ? 0 : (n - dailyOpening - 1) / dailyGroup + 1;
                           band = n <= dailyOpening ? FindBand(bands, "daily-opening", n)
                                                    : FindBand(bands, "daily", (n - dailyOpening - 1) % dailyGroup + 1);
                       },
                       dailyRows, error);
    if (!made) return Fail(error);

    // Endless levels: every theme whose name reads the same in both spellings, perEntry levels for
    // each difficulty of the curve.
    std::vector<const Band*> difficulties;
    for (const auto& b : bands) {
        if (b.mode == "endless") difficulties.push_back(&b);
    }
    std::vector<Level> endlessRows;
    Table pools("ThemeID:INTEGER,LevelsInfo:TEXT"), names("ThemeID:INTEGER,TextIDs:TEXT"), endlessNames("Id:INTEGER,Text:TEXT");
    size_t skipped = 0;
    for (const auto& [themeId, theme] : themes) {
        // The endless name table has a single text for both spellings, so a theme whose name
        // changes in British is left out.
        if (words.BritishText(theme.name) != theme.name) continue;
        // Counted anew for each theme and apart from the main and daily levels, so the words
        // spread evenly over the theme's own endless levels.
        std::map<std::string, int> usage;
        std::string info;
        for (const Band* band : difficulties) {
            for (int d = band->first; d <= band->last; ++d) {
                std::string ids;
                for (int j = 0; j < perEntry; ++j) {
                    // Taken from the number of levels kept so far, so a level that could not be
                    // made leaves no gap in the numbers.
                    const int levelId = static_cast<int>(endlessRows.size()) + 1;
                    Level level;
                    if (!gen.MakeLevel(kEndlessStart + levelId, levelId, 0, *band, theme, true, usage, level)) {
                        ++skipped;
                        continue;
                    }
                    ids += (ids.empty() ? "" : ",") + std::to_string(kEndlessStart + levelId);
                    endlessRows.push_back(std::move(level));
                }
                // Themes with more words weigh more in the draw (1 to 5).
                const int weight = std::clamp(static_cast<int>(theme.words.size()) / 6, 1, 5);
                // Entries read difficulty|ids|weight and are joined by "&", as in
                // "1|9000001,9000002|3&2|9000003|3". A difficulty without levels gets no entry.
                if (!ids.empty()) info += (info.empty() ? "" : "&") + std::to_string(d) + "|" + ids + "|" + std::to_string(weight);
            }
        }
        // A theme without any level is left out of all three tables, so they always list the same
        // themes.
        if (info.empty()) continue;
        pools.Row({std::to_string(themeId), info});
        // The theme id also serves as the id of its text, which is the key of the row added to
        // endlessNames next.
        names.Row({std::to_string(themeId), std::to_string(themeId)});
        endlessNames.Row({std::to_string(themeId), theme.name});
    }

    // Pointers into the finished level lists, which must not grow until the tables are written.
    std::vector<const LevelMapRow*> american, british, endless;
    for (const auto* set : {&mainRows, &dailyRows}) {
        for (const auto& l : *set) {
            american.push_back(&l.american);
            british.push_back(&l.british);
        }
    }
    // One spelling is enough, because ForEndless admits only words that are written alike in both.
    for (const auto& l : endlessRows) endless.push_back(&l.american);
    Table levelNames("Id:INTEGER,English:TEXT,British:TEXT"), britishNames("Id:INTEGER,English:TEXT,British:TEXT");
    for (const auto& [id, theme] : themes) {
        levelNames.Row({std::to_string(id), theme.name, words.BritishText(theme.name)});
        // The British database carries the British name in both columns, so either one gives the
        // right spelling there.
        britishNames.Row({std::to_string(id), words.BritishText(theme.name), words.BritishText(theme.name)});
    }
    Table chapters("Id:INTEGER,ChapterId:INTEGER,RewardIds:TEXT,RewardNums:TEXT,GroupId:INTEGER,LevelCount:INTEGER,StartLevelId:INTEGER");
    for (int c = 1; (c - 1) * chapterLevels < mainLevels; ++c) {
        // The three coin numbers are the first reward, the step and the cap. With 50 10 100,
        // chapter 1 pays 50, chapter 3 pays 70, and from chapter 6 on it stays at 100.
        const int reward = std::min(coins[0] + coins[1] * (c - 1), coins[2]);
        // The last chapter may be shorter: 23 levels in chapters of 5 leave 23 - 20 = 3 for
        // chapter 5.
        const int count = std::min(chapterLevels, mainLevels - (c - 1) * chapterLevels);
        // The start id follows the same rule as the main rows: with 5 levels to a chapter, chapter
        // 2 starts at kMainStart + 5, the id of level 6.
        chapters.Row({std::to_string(c), std::to_string(c), std::to_string(kCoinItem), std::to_string(reward), "0", std::to_string(count),
                      std::to_string(kMainStart + (c - 1) * chapterLevels)});
    }
    const fs::path db = out / "db";
    // Ends at the first table that cannot be written; the ones before it stay on disk.
    const bool written = LevelTable(american).Write(db / "LevelConfig.db" / "LevelConfig.csv", error) &&
                         levelNames.Write(db / "LevelConfig.db" / "LevelNameConfig.csv", error) &&
                         LevelTable(british).Write(db / "LevelConfigBritish.db" / "LevelConfig.csv", error) &&
                         britishNames.Write(db / "LevelConfigBritish.db" / "LevelNameConfig.csv", error) &&
                         LevelTable(endless).Write(db / "EndlessLevelConfig.db" / "LevelConfig.csv", error) &&
                         pools.Write(db / "EndlessLevelConfig.db" / "ThemeGeneratedLevelsConfig.csv", error) &&
                         names.Write(db / "EndlessLevelConfig.db" / "ThemeNames.csv", error) &&
                         endlessNames.Write(db / "EndlessLevelConfig.db" / "EndlessLevelNameConfig.csv", error) &&
                         chapters.Write(db / "Static.db" / "ChapterConfig.csv", error);
    if (!written) return Fail(error);
    std::fprintf(stderr, "lexora-content: made %zu main, %zu daily and %zu endless levels from %zu themes", mainRows.size(),
                 dailyRows.size(), endlessRows.size(), themes.size());
    // Endless levels left out are reported but do not fail the command, unlike a missing main or
    // daily level.
    if (skipped) std::fprintf(stderr, " (%zu endless levels left out: too few words)", skipped);
    std::fprintf(stderr, "\n");
    return 0;
}

}  // namespace lexora::content
