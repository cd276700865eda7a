// The analyser's inputs from a 2D tile layout asset, and the line a tool prints for one analysis.
//
// Tile i of the layout is card i: its cell id, floor, face-up flag and card kind (the level's "cards"
// when present). Bombs are the level's "special" cards when its "specialMode" is 2. With the variants on,
// the level's "coloringAgent" cards become one new kind and its "magic" cards are magic, and the
// face-down tiles are laid out as five face-up piles.
//
// Pure code: compiled into the game and into the analyser tool.
#pragma once

#include <string>
#include <vector>

#include "tile/deal/AIHard2.h"
#include "tile/engine2d/TileLayoutAsset.h"

namespace lexora::deal {

struct AnalyseOptions {
    int exitPara = 1;
    int shieldPos = -1;
    bool visualError = false;
    bool variants = false;
    std::vector<float> paras{1, 1, 1, 1};
};

AnalyserInputs AnalyserInputsOf(const std::string& name, const DataAsset& asset, const AnalyseOptions& options);

// The mean of the per-step difficulties (NaN for none).
float MeanDifficulty(const AnalyserResult& result);

// "NAME: difficulty D, N picks of M, solved|unsolved (budget spent|no order fits the slot bar),
// B backtracks; hards [..]; averages [..]; hands [..]; order [..]"; numbers in their shortest form, NaN
// as "NaN".
std::string FormatAnalysis(const std::string& name, const AIHard2& analyser, const AnalyserResult& result);

// Analyses one layout text: true with the line, or false with the reason (not a layout, or inputs
// the analyser refuses).
bool AnalyseLayoutText(const std::string& name, const std::string& text, const AnalyseOptions& options, std::string& line);

}  // namespace lexora::deal
