// The text ids the game's code asks for: language rows (LanguageConfig, read through LocalLanguage)
// and themed texts (ThemeTextColorConfig, whose Describeid names a language row, read through
// DataManager::SelectDescribeById). lexora-content validate refuses a data set without one of them;
// code that starts to read a fixed text id adds it here. Ids that come from table rows (item names,
// level names, theme names) are checked against their tables instead.
#pragma once

#include <array>

namespace lexora::textids {

inline constexpr std::array kLanguage = {
    20009,                                                                       // a bonus word found again
    50001,                                                                       // an answer-list hint still playing
    70013,                                                                       // the version label
    70014, 70324, 70325,                                                         // level and endless labels
    70326,                                                                       // no endless level to play
    70045,                                                                       // a theme reward's title
    70067, 70070, 70071,                                                         // the no-network tip
    70098, 70099, 70100, 70101, 70102, 70103, 70104, 70105, 70106, 70107, 70108, 70109,  // month names
    70331, 70332,                                                                // an app update needed for the rank list
    70068, 70266,                                                                // the sign-in choice's Facebook button
    70435, 70436, 70437,                                                         // keeping this device's progress over the cloud's
    70094, 70087, 70088, 70095,                                                  // confirming the progress chosen
    70245, 70115,                                                                // a failed social sign-in, another device took over
    70438,                                                                       // new main levels after an endless level
    70557,                                                                       // a nick-name effect's count
    70034,                                                                       // a chapter group's title on the map
    70384, 70217, 70218, 70386,                                                  // the treasure chest: all done, hours, minutes, its reward page
    95062, 95063, 95066,                                                         // the tile level replay pop-up
    95015, 95016, 95126, 95136, 95173,                                           // the jam and screw failure pop-ups
    95190, 95191, 95192, 95193,                                                  // the tile rules of modes 0 and 2
    95140, 95142,                                                                // where a tower fall lands
    95106, 95121, 95171,                                                         // a finished tile journey (block, jam, screw)
    95108, 95109, 95110, 95111, 95112, 95113, 95114, 95115, 95116, 95032, 95036,  // the block tutorials
    95004, 95029, 95030, 95033, 95035, 95123, 95124, 95125,                      // the jam play page and its tutorials
    95028, 95031, 95034, 95127, 95129, 95049, 95050, 95065, 95069,               // the Pebblix page's guides and pop-ups
    95147, 95148, 95149, 95150, 95151, 95152, 95153, 95154, 95155, 95156, 95157, 95158, 95159,  // the Pebblix obstacle guides
    95174, 95175,                                                                // the go-back pop-up's "Exit" and "Continue"
    70286, 95021, 95022, 95132, 95133, 95134,                                    // the 3D tile pop-ups
    70039, 70040, 70041, 70042,                                                  // reward page titles
    70430,                                                                       // the reward page's claim button
    70194, 70217, 70218, 70277, 70289,                                           // reward item names and durations
    70339, 70376,                                                                // joining a task's list items
    70372, 70373, 70374, 70378, 70379, 70380,                                    // a task's level modes, word types
    70901,                                                                       // what the bee of the video offer does
    70902, 70903,                                                                // what a chapter or endless gift is for
};

inline constexpr std::array kThemed = {
    20029,  // the remaining time of a time-limited prop
};

}  // namespace lexora::textids
