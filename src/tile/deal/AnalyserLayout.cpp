/*
 * Turns a parsed tile layout into analyser inputs, runs the analyser on it and renders the outcome
 * as one line of text. AnalyseLayoutText drives the whole path: parse, build the inputs, construct
 * the analyser, run it, format. A layout that cannot be parsed or analysed puts its reason in the
 * same output string, so the return value tells which of the two it holds.
 */
#include "tile/deal/AnalyserLayout.h"

#include <charconv>
#include <cmath>

namespace lexora::deal {

namespace {

std::string Number(float v) {
    // Tested first because to_chars spells NaN in its own way, "nan", possibly with a sign.
    if (std::isnan(v)) return "NaN";
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <typename T>
std::string List(const std::vector<T>& values) {
    std::string out = "[";
    for (size_t k = 0; k < values.size(); ++k) {
        if (k) out += ", ";
        // std::to_string would print a float with six decimals, 0.5 as 0.500000.
        if constexpr (std::is_same_v<T, float>) {
            out += Number(values[k]);
        } else {
            out += std::to_string(values[k]);
        }
    }
    return out + "]";
}

std::vector<float> Floats(const std::vector<int>& v) { return std::vector<float>(v.begin(), v.end()); }

}  // namespace

AnalyserInputs AnalyserInputsOf(const std::string& name, const DataAsset& asset, const AnalyseOptions& options) {
    AnalyserInputs in;
    in.levelName = name;
    // Block order must be kept: the bomb, colour and magic lists below name cards by index.
    for (size_t i = 0; i < asset.blocks.size(); ++i) {
        in.nodes.push_back({asset.blocks[i].isLook, asset.PosIdOf(i), asset.blocks[i].floor, asset.CardOf(i)});
    }
    in.paras = options.paras;
    in.exitPara = options.exitPara;
    in.shieldPos = options.shieldPos;
    in.calcuVisualError = options.visualError;
    // Only the first level is read; a layout without levels gets neither bombs nor variants, even
    // with options.variants set.
    if (!asset.levels.empty()) {
        const DataLevel& level = asset.levels[0];
        if (level.specialMode == 2) {
            in.specialMode = 2;
            in.specials = level.special;
        }
        if (options.variants) {
            in.winNum = {0, 0, 0};
            in.colorAndMagicInfo = {Floats(level.coloringAgent), Floats(level.magic)};
        }
    }
    return in;
}

float MeanDifficulty(const AnalyserResult& result) {
    float sum = 0;
    for (float h : result.hards) sum += h;
    return sum / static_cast<float>(result.hards.size());
}

std::string FormatAnalysis(const std::string& name, const AIHard2& analyser, const AnalyserResult& result) {
    const size_t picks = result.hards.size();
    const int needed = analyser.NodeNum() / 3;
    // The end flag is also set when the budget runs out, so the pick count decides: with 30 tiles
    // 10 picks are needed, and a flagged end with 8 is "budget spent".
    const bool solved = analyser.DFSEND() && static_cast<int>(picks) >= needed;
    std::string state = solved ? "solved" : (analyser.DFSEND() ? "unsolved (budget spent)" : "unsolved (no order fits the slot bar)");
    return name + ": difficulty " + Number(MeanDifficulty(result)) + ", " + std::to_string(picks) + " picks of " +
           std::to_string(needed) + ", " + state + ", " + std::to_string(analyser.BACKTIME()) + " backtracks; hards " +
           List(result.hards) + "; averages " + List(result.averages) + "; hands " + List(result.hands) + "; order " +
           List(result.order);
}

bool AnalyseLayoutText(const std::string& name, const std::string& text, const AnalyseOptions& options, std::string& line) {
    std::string error;
    const std::optional<DataAsset> asset = ParseDataAsset(text, &error);
    if (!asset) {
        line = "not a tile layout: " + error;
        return false;
    }
    AIHard2 analyser(AnalyserInputsOf(name, *asset, options));
    if (!analyser.Error().empty()) {
        line = analyser.Error();
        return false;
    }
    const AnalyserResult result = analyser.startCalcula();
    // Asked again because the run itself can refuse the inputs; its empty lists would otherwise be
    // printed as a result.
    if (!analyser.Error().empty()) {
        line = analyser.Error();
        return false;
    }
    line = FormatAnalysis(name, analyser, result);
    return true;
}

}  // namespace lexora::deal
