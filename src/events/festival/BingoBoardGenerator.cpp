/*
 * Turns config rows and a caller-supplied random source into plain board data, and holds no state
 * between calls. Both Create functions check their input, return nullopt with an error logged on
 * most bad input, and otherwise shuffle first and then move one chosen element into place. They
 * agree through the goal-line number: the spin side decodes it with GetBingoInfo to choose the
 * closing cell, and the reward side uses it minus 1 as the winner's position. Since every choice
 * comes from rng, a replayed random sequence gives the same board only while the order of the
 * draws stays the same.
 */
#include "events/festival/BingoBoardGenerator.h"

#include <algorithm>
#include <string>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "engine/Debug.h"
#include "events/festival/BingoTableCheck.h"

namespace lexora {

const char* BingoTypeName(BingoType type) {
    switch (type) {
        case BingoType::Row: return "Row";
        case BingoType::Column: return "Column";
        case BingoType::Cross: return "Cross";
        default: return "None";
    }
}

namespace BingoBoardGenerator {

namespace {

// The specified shuffle: every position swapped with one drawn over the whole array.
template <class T>
void Shuffle(std::vector<T>& items, const BingoRandom& rng) {
    // An empty list makes no draws. Otherwise exactly n draws are consumed, and a draw outside
    // 0..n-1 leaves that step without a swap instead of indexing past the end.
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
        const int j = rng(0, n);
        if (j >= 0 && j < n) std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
    }
}

}  // namespace

// With n = 3, goals 1..3 give rows 0..2, goals 4..6 give columns 0..2 and goal 7 gives the
// diagonal. For example, goal 5 yields column 5 - 3 - 1 = 1.
bool GetBingoInfo(int n, int goal, BingoType& type, int& param) {
    if (goal >= 1 && goal <= n) {
        type = BingoType::Row;
        param = goal - 1;
        return true;
    }
    if (goal > n && goal <= 2 * n) {
        type = BingoType::Column;
        param = goal - n - 1;
        return true;
    }
    if (goal == 2 * n + 1) {
        type = BingoType::Cross;
        param = 0;
        return true;
    }
    type = BingoType::None;
    param = -1;
    return false;
}

// The inverse of GetBingoInfo: for n = 3, column 1 gives 3 + 1 + 1 = 5. The diagonal ignores
// param, and None gives 0, a goal that GetBingoInfo rejects.
int GetBingoGoal(int n, BingoType type, int param) {
    switch (type) {
        case BingoType::Row: return param + 1;
        case BingoType::Column: return n + param + 1;
        case BingoType::Cross: return 2 * n + 1;
        default: return 0;
    }
}

bool getBingo(int n, const std::vector<std::vector<int>>& panel, BingoType& type, int& id) {
    type = BingoType::None;
    id = -1;
    // A row or cell missing from a short panel reads as unfilled, so a partly built panel can be
    // passed in without an out-of-range access.
    auto at = [&](int r, int c) {
        return r < static_cast<int>(panel.size()) && c < static_cast<int>(panel[static_cast<size_t>(r)].size()) &&
               panel[static_cast<size_t>(r)][static_cast<size_t>(c)] != 0;
    };
    for (int r = 0; r < n; ++r) {
        bool full = true;
        for (int c = 0; c < n && full; ++c) full = at(r, c);
        if (full) {
            type = BingoType::Row;
            id = r;
            return true;
        }
    }
    for (int c = 0; c < n; ++c) {
        bool full = true;
        for (int r = 0; r < n && full; ++r) full = at(r, c);
        if (full) {
            type = BingoType::Column;
            id = c;
            return true;
        }
    }
    // Both diagonals are followed in one pass; for n = 3 the second runs through (0,2), (1,1) and
    // (2,0). When both are full, the main one is reported.
    bool main = true, other = true;
    for (int x = 0; x < n; ++x) {
        main = main && at(x, x);
        other = other && at(x, n - 1 - x);
    }
    if (main || other) {
        type = BingoType::Cross;
        id = main ? 0 : 1;
        return true;
    }
    return false;
}

std::optional<BingoRewardData> CreateBingoRewardData(int n, const std::vector<const BingoRewardConfig*>& rows, int goalLine,
                                                     const BingoRandom& rng) {
    // Weights become repeated ids: levels 1 and 2 with weights 2 and 1 give {1, 1, 2}, so a
    // uniform draw picks level 1 two times in three. A weight of zero or less adds nothing, which
    // leaves that level on the board but never the winner.
    std::vector<int> draws;
    for (const BingoRewardConfig* row : rows) {
        for (int w = 0; w < row->Weight(n); ++w) draws.push_back(row->Id);
    }
    const int cells = 2 * n + 1;
    if (draws.empty() || static_cast<int>(rows.size()) < cells || goalLine < 1 || goalLine > cells) {
        Log::Error("Bingo rewards cannot be drawn: size " + std::to_string(n) + ", " + std::to_string(rows.size()) +
                   " levels, " + std::to_string(draws.size()) + " draws, goal line " + std::to_string(goalLine));
        return std::nullopt;
    }
    const int drawn = rng(0, static_cast<int>(draws.size()));
    // The clamp keeps the index inside the list even if rng returns a value outside the range it
    // was asked for.
    const int winner = draws[static_cast<size_t>(std::clamp(drawn, 0, static_cast<int>(draws.size()) - 1))];
    std::vector<std::vector<int>> pairs(static_cast<size_t>(cells));
    for (int i = 0; i < cells; ++i) {
        const BingoRewardConfig* row = rows[static_cast<size_t>(i)];
        if (row->Id < 1 || row->Id > cells) {
            Log::Error("Bingo rewards cannot be drawn: level " + std::to_string(row->Id) + " stands at place " + std::to_string(i + 1));
            return std::nullopt;
        }
        // Each pair is [level, alternative index], the form that GetRewardStringByLevelAndIndex
        // reads back. It is filed under its level rather than its table position, so a duplicate
        // Id overwrites its slot and leaves another one empty for the check below to find.
        pairs[static_cast<size_t>(row->Id - 1)] = {row->Id, rng(0, row->AlternativeCount(n))};
    }
    for (const auto& pair : pairs) {
        if (pair.empty()) return std::nullopt;  // a level repeated, so another is missing
    }
    // The shuffle has to come before the winner is placed, or it would carry the winner off the
    // goal line again. The swap moves whichever pair stood at goalLine - 1 to the winner's old
    // position, so no level is lost.
    Shuffle(pairs, rng);
    for (int i = 0; i < cells; ++i) {
        if (pairs[static_cast<size_t>(i)][0] == winner) {
            std::swap(pairs[static_cast<size_t>(i)], pairs[static_cast<size_t>(goalLine - 1)]);
            break;
        }
    }
    return BingoRewardData{winner, std::move(pairs)};
}

std::optional<BingoSpinData> CreateBingoSpinData(int n, const BingoStepLayoutConfig& layout, float probability,
                                                 const BingoRandom& rng) {
    std::vector<std::vector<int>> cells;
    if (!bingo::ParseStepLayout(layout.stepLayout, n, cells)) {
        Log::Error("Step layout config is valid.");
        return std::nullopt;
    }
    BingoType type = BingoType::None;
    int param = -1;
    if (!GetBingoInfo(n, layout.goalLine, type, param)) {
        Log::Error("stepLayout is not valid");
        return std::nullopt;
    }
    engine::Debug::Log(CommonMethod::GetText("bingoType:{0}, id:{1}", BingoTypeName(type), param));
    // The final cell is drawn on the goal line itself: any column of a goal row, any row of a goal
    // column, or any cell (x, x) of the main diagonal, the one getBingo reports as Cross 0.
    pos final;
    switch (type) {
        case BingoType::Row: final = {param, rng(0, n)}; break;
        case BingoType::Column: final = {rng(0, n), param}; break;
        default: {
            const int x = rng(0, n);
            final = {x, x};
            break;
        }
    }
    engine::Debug::Log(CommonMethod::GetText("Bingo final pos [{0},{1}]", final.row, final.column));

    std::vector<pos> path;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (cells[static_cast<size_t>(r)][static_cast<size_t>(c)] == 1) path.push_back({r, c});
        }
    }
    Shuffle(path, rng);
    // Swapping the final cell to the end after the shuffle leaves the other steps in random order.
    // If the layout does not mark that cell, the path stays as shuffled.
    auto last = std::find(path.begin(), path.end(), final);
    if (last != path.end()) std::iter_swap(last, path.end() - 1);

    std::vector<pos> onPath, offPath;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // Leaving the final cell out of both lists is what keeps the golden cell off the
            // closing step.
            if (pos{r, c} == final) continue;
            (cells[static_cast<size_t>(r)][static_cast<size_t>(c)] != 0 ? onPath : offPath).push_back({r, c});
        }
    }
    // The roll is expected in 0..99 and the comparison is strict: a probability of 0.25 gives 25 >
    // roll, true for rolls 0..24, so 25 in 100. A probability of 0 never selects the path and 1
    // always does.
    const int roll = rng(0, 100);
    const std::vector<pos>& candidates = static_cast<double>(probability) * 100.0 > roll ? onPath : offPath;
    if (candidates.empty()) {
        Log::Error("Bingo layout " + std::to_string(layout.Id) + " has no cell for the golden cell");
        return std::nullopt;
    }
    const int pick = std::clamp(rng(0, static_cast<int>(candidates.size())), 0, static_cast<int>(candidates.size()) - 1);
    const pos golden = candidates[static_cast<size_t>(pick)];
    const int cellType = rng(1, 6);

    BingoSpinData data;
    // The grid is one larger than the board each way, so a 3x3 board gets 4x4 zeros. The path
    // travels separately in steps, in the order it is to be played.
    data.layout.assign(static_cast<size_t>(n + 1), std::vector<int>(static_cast<size_t>(n + 1), 0));
    data.stepLayoutId = layout.Id;
    for (const pos& p : path) data.steps.push_back({p.row, p.column});
    data.bingoType = static_cast<int>(type);
    data.bingoParam = param;
    data.specialPos = {golden.row, golden.column};
    data.cellType = cellType;
    data.sizeType = n;
    return data;
}

}  // namespace BingoBoardGenerator

}  // namespace lexora
