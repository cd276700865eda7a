// Word lists of the content tool: Debian's plain word lists, word-a-line lists (the blocklist) and
// the British spellings of American words. Words are kept in upper case, the case of the answers
// and of the Lexicon table.
#pragma once

#include <map>
#include <set>
#include <string>

namespace lexora::content {

using WordSet = std::set<std::string>;

constexpr size_t kMinWordLength = 3;   // a swipe is checked from three letters on
constexpr size_t kMaxWordLength = 13;  // the board is 13 rows high and 10 columns wide

// Appends the plain lower-case words of kMinWordLength to kMaxWordLength letters of a word list
// (no capitals, apostrophes or accents: names and foreign words stay out). False when unreadable.
bool ReadWordList(const std::string& path, WordSet& words, std::string& error);
// Appends the words of a word-a-line file where "#" starts a comment.
bool ReadWordLines(const std::string& path, WordSet& words, std::string& error);
// Reads "american british" pairs, one a line, "#" comments.
bool ReadSpellings(const std::string& path, std::map<std::string, std::string>& spellings, std::string& error);

std::string Upper(std::string word);
// Whether the text is kMinWordLength to kMaxWordLength letters a to z.
bool IsPlainWord(const std::string& word);

}  // namespace lexora::content
