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
// - a block journey row (BlockJourneyLevel) whose target parameters do not read in its mode, whose
//   starting board is missing, does not read back whole or holds a completed line; a block week
//   (Tile_LevelConfig_Block) level that names an unknown row, an Id that is not its position, and a
//   tutorial level whose rows are of another mode or whose first piece does not complete a line at its
//   only position (ValidateBlock checks these and the shapes alone, at build time);
// - with the content folder: a theme word in the blocklist, and a level laid by hand there
//   (levels/fixed-levels.txt) that the level tables or the packaged layouts do not hold as laid;
// - the 2D tile boards (ContentTileLayouts.h): a level row whose Id is not its position, a board id
//   without a layout, and a layout that breaks an authoring rule;
// - the butterfly tables of Static.db: a season's scene or a named kind or point that does not exist, a
//   scene without points or hatch order, hatch costs that do not start at round 1 or are not above 0,
//   and a main level that no cocoon output range covers;
// - the dated calendars of Static.db (ContentCalendars.h): one that ends within a year of the day the
//   check runs, a week of the year ahead without a timed event open, and a timed event that is not open
//   in some eight weeks of it;
// - the achievement rows of Static.db (meta/achievements/AchievementTableCheck.h): a row that is no task,
//   a timed row whose durations are not h:m:s below 24 hours or whose rewards and conditions do not have
//   one entry per stage, a ladder or date that does not read, a medal that is no item of type 7, a title
//   or description without its text;
// - the bingo tables of Static.db that break a rule of events/festival/BingoTableCheck.h (the same check
//   the game runs when it loads them), and a festival row whose eventType is no festival kind;
// - the theme table of Static.db without row 1 or with other than one endless theme, a colour that does
//   not read, an art name that is not plain or has no background and effect template, and a theme text
//   colour (Theme1 to Theme11) that does not read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"

namespace lexora::content {

// The errors found in the assets folder (and the theme lists of contentDir when it is not empty);
// empty when the data set is valid. The calendars are checked as on `today` (UTC; the clock's day
// without it).
std::vector<std::string> Validate(const std::string& assetsDir, const std::string& contentDir = "",
                                  std::optional<engine::DateTime> today = std::nullopt);
// The block puzzle's part of it: the shapes, the journey rows and boards, and the block week of Static.db.
std::vector<std::string> ValidateBlock(const std::string& assetsDir);

}  // namespace lexora::content
