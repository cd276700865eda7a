/*
 * Reads text files line by line into upper-case word sets and a spelling map. The three readers
 * share one loop, which opens the file and hands each line to a callback; the callback filters,
 * stores or refuses it. Results are added to the caller's container, so several files can be
 * merged, and entries stored before a refused line stay there.
 */
#include "ContentWords.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace lexora::content {

namespace {

// The line without its "#" comment and surrounding blanks.
std::string Content(const std::string& line) {
    // Without a "#", find gives npos and substr keeps the whole line.
    std::string s = line.substr(0, line.find('#'));
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Calls `line` with every line of the file (without a carriage return) and its number until it
// returns false; false when the file cannot be read or a line was refused.
bool ForEachLine(const std::string& path, std::string& error, const std::function<bool(const std::string&, int)>& line) {
    std::ifstream in(path);
    if (!in) {
        // Set here for a failed open; a callback that returns false has to set its own message.
        error = "cannot read " + path;
        return false;
    }
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!line(text, n)) return false;
    }
    return true;
}

}  // namespace

std::string Upper(std::string word) {
    for (auto& c : word) {
        // Plain ASCII arithmetic, independent of the locale; other bytes pass unchanged.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return word;
}

bool IsPlainWord(const std::string& word) {
    return word.size() >= kMinWordLength && word.size() <= kMaxWordLength &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool ReadWordList(const std::string& path, WordSet& words, std::string& error) {
    return ForEachLine(path, error, [&](const std::string& line, int) {
        // Unsuitable lines are skipped silently, unlike in ReadWordLines. The test comes before
        // Upper because it accepts lower case alone.
        if (IsPlainWord(line)) words.insert(Upper(line));
        return true;
    });
}

bool ReadWordLines(const std::string& path, WordSet& words, std::string& error) {
    return ForEachLine(path, error, [&](const std::string& line, int n) {
        const std::string word = Content(line);
        if (word.empty()) return true;
        if (!IsPlainWord(word)) {
            error = path + ":" + std::to_string(n) + ": \"" + word + "\" is not a plain lower-case word";
            return false;
        }
        words.insert(Upper(word));
        return true;
    });
}

bool ReadSpellings(const std::string& path, std::map<std::string, std::string>& spellings, std::string& error) {
    return ForEachLine(path, error, [&](const std::string& line, int n) {
        std::istringstream pair(Content(line));
        std::string american, british, rest;
        if (!(pair >> american)) return true;
        // Exactly two words pass: "color colour" is stored as COLOR to COLOUR, while "color" or
        // "color colour x" stops the reading.
        if (!(pair >> british) || (pair >> rest) || !IsPlainWord(american) || !IsPlainWord(british)) {
            error = path + ":" + std::to_string(n) + ": expected \"american british\"";
            return false;
        }
        // A repeated American word takes the spelling of its last line.
        spellings[Upper(american)] = Upper(british);
        return true;
    });
}

}  // namespace lexora::content
