// Checks of the built data set. Validate refuses:
// - an answer missing from its lexicon (Lexicon.db; LexiconBritish.db for the British table; both
//   for the shared endless levels) or appearing twice in a level;
// - a level whose answers do not fit its grid (an answer longer than 13 letters, more letters than
//   the grid holds, or a packaged layout that is missing or does not replay to its answers);
// - two levels sharing an id or a level number; main, daily or endless ids with a gap;
// - a daily calendar with a gap: fewer than 366 days, or a daily group without levels before the last;
// - endless pools that could repeat a level within 1,000 endless levels (see CheckEndlessPools), or
//   that name missing levels, names or difficulties;
// - chapters that do not follow each other or do not hold their levels; page rows without a template;
// - a text id the code asks for (app/helpers/TextIds.h) or a table names that has no row;
// - a BlockPool shape whose layout does not read, a repeated shape id, a catalogue key the block
//   puzzle's code names without its shape, and fewer than three shapes that are not alien;
// - with the content folder: a theme word in the blocklist, and a level laid by hand there
//   (levels/fixed-levels.txt) that the level tables or the packaged layouts do not hold as laid.
#pragma once

#include <string>
#include <vector>

namespace lexora::content {

// The errors found in the assets folder (and the theme lists of contentDir when it is not empty);
// empty when the data set is valid.
std::vector<std::string> Validate(const std::string& assetsDir, const std::string& contentDir = "");

}  // namespace lexora::content
