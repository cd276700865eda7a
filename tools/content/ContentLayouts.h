// Layout commands of lexora-content: replay a layout, generate one for a level row, and lay out the
// main and daily levels of a built data set into the packaged merged texts.
#pragma once

#include <string>
#include <vector>

namespace lexora::content {

// lexora-content replay ANSWERS COLUMNS LAYOUT
int ReplayCommand(const std::vector<std::string>& args);
// lexora-content generate ANSWERS COLUMNS [--seed N] [--free-num F] [--answer-num A] [--reverse-rate R]
//                         [--free-reverse-rate R] [--never-reverse I,J,...]
int GenerateCommand(const std::vector<std::string>& args);
// lexora-content layouts --assets DIR
int LayoutsCommand(const std::vector<std::string>& args);

}  // namespace lexora::content
