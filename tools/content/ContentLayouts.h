// Layout commands of lexora-content: replay a layout, generate one for a level row, and lay out the
// levels of a built data set into the packaged merged texts; and the layout helpers the level
// generator and the validator share.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "word/LevelMapBuilder.h"

namespace lexora::content {

// lexora-content replay ANSWERS COLUMNS LAYOUT
int ReplayCommand(const std::vector<std::string>& args);
// lexora-content generate ANSWERS COLUMNS [--seed N] [--free-num F] [--answer-num A] [--reverse-rate R]
//                         [--free-reverse-rate R] [--never-reverse I,J,...]
int GenerateCommand(const std::vector<std::string>& args);
// lexora-content layouts --assets DIR [--content DIR]: the main and daily levels of LevelConfig.db, the
// British levels whose spelling differs and the endless levels, each into their packaged folder; with
// the content folder the levels laid by hand there keep their layouts.
int LayoutsCommand(const std::vector<std::string>& args);

// Replays a layout without the game's random fallback; a malformed one gives the reason.
std::unique_ptr<LevelMapBuilder> ReplayLayout(const LevelMapRow& row, const std::string& layout, std::string& error);
// A layout generated for the row with the seed, checked by replaying it onto the same grid.
bool GenerateLayout(const LevelMapRow& row, uint32_t seed, std::string& layout, std::string& error);
// Whether the boards generated for the row with the seeds firstSeed .. firstSeed + seeds - 1 all
// fit its grid (the game generates one at every shuffle).
bool BoardsFit(const LevelMapRow& row, uint32_t firstSeed, int seeds);
// Every LevelConfig row of a built level database, by id.
bool ReadLevelRows(const std::string& dbPath, std::vector<LevelMapRow>& rows, std::string& error);

}  // namespace lexora::content
