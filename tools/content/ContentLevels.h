// The level generator of lexora-content: main, daily and endless levels (with their chapters, level
// names and endless pools) made from the theme lists and the difficulty curve under content/levels,
// in American and British spelling, written as table files for `lexora-content build`.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ContentWords.h"

namespace lexora::content {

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

// lexora-content levels --content DIR --out DIR
int LevelsCommand(const std::vector<std::string>& args);

}  // namespace lexora::content
