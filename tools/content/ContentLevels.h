// The level generator of lexora-content: main, daily and endless levels (with their chapters, level
// names and endless pools) made from the theme lists and the difficulty curve under content/levels,
// in American and British spelling, written as table files for `lexora-content build`.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ContentWords.h"
#include "word/LevelMapConfigInfos.h"

namespace lexora::content {

constexpr int kMainStart = 40000;  // main level n is 40000 + n - 1

// Under the content folder: words never used (and left out of the word lists), and the British
// spellings of American words.
constexpr const char* kBlocklistFile = "words/blocklist.txt";
constexpr const char* kSpellingsFile = "words/british.txt";

// One theme list: content/levels/themes/*.txt, lines "<id> <Name>: word word ...".
struct Theme {
    int id = 0;
    std::string name;
    std::vector<std::string> words;  // upper case, in list order, without repeats
};

// Every theme of the content folder, by id.
bool ReadThemes(const std::string& contentDir, std::map<int, Theme>& themes, std::string& error);
// "theme N: WORD is in the blocklist" for every theme word of the blocklist.
std::vector<std::string> BlockedThemeWords(const std::map<int, Theme>& themes, const WordSet& blocklist);

// A main level laid by hand in content/levels/fixed-levels.txt instead of generated.
struct FixedLevel {
    int number = 0;  // the shown level number
    int theme = 0;
    int columns = 0;
    std::vector<std::string> answers;  // upper case, in list order; the first is the key word
    std::string layout;                // the packaged layout
    std::vector<std::string> board;    // the board the layout replays to, top row first

    int Id() const { return kMainStart + number - 1; }
};

constexpr const char* kFixedLevelsFile = "levels/fixed-levels.txt";

// The fixed levels of the content folder by level number; none without the file. False on a malformed
// block (a missing field, an answer that is no plain word, a repeated level).
bool ReadFixedLevels(const std::string& contentDir, std::map<int, FixedLevel>& levels, std::string& error);
// Why the row does not hold the fixed level (other answers or columns, or the fixed layout does not
// replay to its board on the row); empty when it does.
std::string FixedLevelMismatch(const FixedLevel& fixed, const LevelMapRow& row);

// lexora-content levels --content DIR --out DIR
int LevelsCommand(const std::vector<std::string>& args);

}  // namespace lexora::content
