// The piece generator's proving ground, shared by its tests and its benchmark: the packaged shape
// catalogue, a seeded bot that plays dealt rounds on a cell board, and the comparison of the bit-board
// simulator with the plain cell-board one on a board (every fit, erase position, erase count and
// fill-up pick).
#pragma once

#include <bit>
#include <cstdint>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "minigames/block/BlockPool.h"
#include "minigames/block/PuzzleDataManager.h"
#include "minigames/block/generator/BoardSims.h"
#include "minigames/block/generator/PuzzleGeneratorD.h"

namespace lexora::block::testing {

// The rows of content/db/Static.db/BlockPool.csv (ID, ..., isAlien, layout).
inline std::vector<BlockPool> PackagedShapeRows(const std::string& sourceDir) {
    std::ifstream in(sourceDir + "/content/db/Static.db/BlockPool.csv");
    std::vector<BlockPool> rows;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream s(line);
        for (std::string part; std::getline(s, part, ',');) f.push_back(part);
        if (f.size() < 7) continue;
        rows.emplace_back(std::stoi(f[0]), f[6], f[5] == "1");
    }
    return rows;
}

// The packaged rule rows' values: three bands of mode 0 and a catch-all of mode 1.
inline std::vector<BlockGenerateLogic> PackagedLikeRows() {
    const std::string w = "-3&-3&-5&-10&20";
    return {
        BlockGenerateLogic(1, 0, 0, 1e7f, 1, 5, false, 0.35f, 0.2f, 0.3f, "0", "0", w),
        BlockGenerateLogic(2, 0, 0, 1e7f, 0, 1, true, 0.6f, 0.2f, 0.3f, "0", "0", w),
        BlockGenerateLogic(3, 0, 0, 1e7f, 0, 1, false, 0.5f, 0.2f, 0.3f, "0", "0", w),
        BlockGenerateLogic(4, 1, 0, 1e7f, 0, 5, false, 0.35f, 0.2f, 0.3f, "0", "0", w),
    };
}
inline BlockGenerateRules PackagedLikeRules() { return BlockGenerateRules::FromRows(PackagedLikeRows()); }

// A seeded bot's game: it plays each dealt piece, in slot order, at the fitting position that erases
// most lines and leaves fewest empty regions (ties drawn from its own random), until a piece fits
// nowhere or the round limit.
struct BotGame {
    SimulateChessboardData board;
    std::mt19937 bot;
    GenerateRoundInput input;
    int32_t collected = 0;
    bool over = false;

    BotGame(uint32_t seed, GameModeType mode) : bot(seed) {
        board.Init();
        input.board = &board;
        input.mode = mode;
        if (mode == GameModeType::Journey_AchieveScore) input.scoreTarget = 3000;
        if (mode == GameModeType::Journey_CollectProp) {
            input.collectTarget = {20, 20};
            input.collectCurrent = {0, 0};
        }
        if (mode != GameModeType::Normal) input.hardness = BlockLevelHardness{{80.f}};
    }

    // Plays the pieces; false when the game ended.
    bool Play(const std::vector<PuzzlePtr>& pieces) {
        ++input.round;
        for (const PuzzlePtr& piece : pieces) {
            if (!piece) continue;
            const std::vector<Vector2Int> fits = board.GetCanPlacePositions(*piece);
            if (fits.empty()) {
                over = true;
                return false;
            }
            const uint64_t bits = board.Bits();
            int best = -1000;
            std::vector<Vector2Int> ties;
            for (const Vector2Int& p : fits) {
                uint64_t trial = bits;
                for (const Vector2Int& c : piece->FilledCells()) trial |= 1ULL << (p.x + c.x + 8 * (p.y + c.y));
                const int value = 100 * bits::FullLines(trial) - bits::HoleCount(bits::EraseFullLines(trial));
                if (value > best) ties.clear();
                if (value >= best) {
                    best = value;
                    ties.push_back(p);
                }
            }
            const Vector2Int at = ties[static_cast<size_t>(bot() % ties.size())];
            const auto lines = board.PlacePuzzle(at, *piece);
            const int erased = static_cast<int>(lines.first.size() + lines.second.size());
            input.currentScore += piece->Area + 20 * erased * erased;
            if (erased > 0) {
                input.streakTimes += 1;
                input.streakMaxTimes = std::max(input.streakMaxTimes, input.streakTimes);
                collected += erased;
                if (!input.collectCurrent.empty()) input.collectCurrent[static_cast<size_t>(collected % 2)] += erased;
            } else if (input.streakTimes > 0 && bot() % 3 == 0) {
                input.streakTimes = 0;
            }
        }
        return true;
    }
};

// Everything the generator asks a simulator about one board: per pool shape whether and where it fits,
// its erasing positions (piece-box and whole-board lines), its best one-way and two-way erase counts,
// and the fill-up pick over the pool; `enumerated` counts the placements looked at. Position lists are
// kept as digests (each position folded in, in order), so that the survey allocates nothing per shape.
struct BoardSurvey {
    struct Shape {
        uint64_t fits = 0, boxErases = 0, boardErases = 0;
        int fitCount = 0, oneWay = 0, twoWay = 0;
        bool operator==(const Shape&) const = default;
    };
    std::vector<Shape> shapes;
    std::optional<FillPick<int>> pick;  // position and shape; the simulator's own handle is dropped
    int64_t enumerated = 0;

    bool operator==(const BoardSurvey& o) const {
        auto samePick = [](const std::optional<FillPick<int>>& a, const std::optional<FillPick<int>>& b) {
            return a.has_value() == b.has_value() && (!a || (a->uniqueId == b->uniqueId && a->position == b->position && a->score == b->score));
        };
        return shapes == o.shapes && samePick(pick, o.pick);
    }
};

template <class Sim>
BoardSurvey Survey(Sim& sim, const std::vector<PuzzlePtr>& pool, const std::vector<int64_t>& fillIds, const WeightParam& weights) {
    BoardSurvey survey;
    survey.shapes.reserve(pool.size());
    auto fold = [&sim](uint64_t& digest, int* count = nullptr) {
        return [&sim, &digest, count](auto pos) {
            const Vector2Int p = sim.PositionOf(pos);
            digest = digest * 1000003u + static_cast<uint64_t>(p.x + 8 * p.y + 1);
            if (count) ++*count;
            return true;
        };
    };
    for (const PuzzlePtr& shape : pool) {
        BoardSurvey::Shape& s = survey.shapes.emplace_back();
        const int64_t placements = (9 - shape->Width) * (9 - shape->Height);
        survey.enumerated += 5 * placements + (shape->ID != 1 ? placements : 0);
        sim.ForEachFit(*shape, fold(s.fits, &s.fitCount));
        sim.ForEachEraseFit(*shape, LineScope::PieceBox, fold(s.boxErases));
        sim.ForEachEraseFit(*shape, LineScope::WholeBoard, fold(s.boardErases));
        s.oneWay = sim.MaxEraseCount(*shape, true);
        s.twoWay = sim.MaxEraseCount(*shape, false);
    }
    if (auto best = sim.BestFill(fillIds, weights)) survey.pick = FillPick<int>{best->score, best->uniqueId, best->position, 0};
    return survey;
}

// The pool's unique ids that the fill-up scoring considers (catalogue shape 1 has no bit block).
inline std::vector<int64_t> FillIds(const std::vector<PuzzlePtr>& pool) {
    std::vector<int64_t> ids;
    for (const PuzzlePtr& shape : pool) {
        if (shape->ID != 1) ids.push_back(shape->UniqueID);
    }
    return ids;
}

// Random boards of 30 to 45 filled cells with several near-full lines (rows or columns short of one or
// two cells) and no full line.
inline std::vector<uint64_t> AdversarialBoards(uint32_t seed, int count) {
    std::mt19937 r(seed);
    std::vector<uint64_t> boards;
    while (static_cast<int>(boards.size()) < count) {
        uint64_t b = 0;
        const int target = 30 + static_cast<int>(r() % 16);
        for (int line = 0; line < 5; ++line) {
            const int i = static_cast<int>(r() % 8);
            const bool row = r() & 1;
            uint64_t cells = row ? bits::RowCells(1ULL << (8 * i)) : bits::ColumnCells(1ULL << i);
            for (int g = 0; g < 1 + static_cast<int>(r() % 2); ++g) {
                const int j = static_cast<int>(r() % 8);
                cells &= ~(row ? bits::Cell(j, i) : bits::Cell(i, j));
            }
            if (std::popcount(b | cells) <= target) b |= cells;
        }
        while (std::popcount(b) < target) b |= 1ULL << (r() % 64);
        if (bits::FullLines(b) == 0) boards.push_back(b);
    }
    return boards;
}

// Compares the two simulators loaded with the same board over every shape of the pool; empty when they
// agree, else the first difference.
inline std::string CompareSimulators(BitSim& bit, CellSim& cell, const ChessboardData& board, const std::vector<PuzzlePtr>& pool,
                                     const WeightParam& weights) {
    cell.Load(board, 0);
    bit.Load(board, cell.Bits());
    const std::vector<int64_t> ids = FillIds(pool);
    const BoardSurvey a = Survey(bit, pool, ids, weights);
    const BoardSurvey b = Survey(cell, pool, ids, weights);
    if (a == b) return {};
    for (size_t i = 0; i < pool.size(); ++i) {
        const BoardSurvey::Shape& x = a.shapes[i];
        const BoardSurvey::Shape& y = b.shapes[i];
        const std::string name = "shape " + std::to_string(pool[i]->UniqueID);
        if (x.fits != y.fits || x.fitCount != y.fitCount) return name + ": fit positions differ";
        if (x.boxErases != y.boxErases || x.boardErases != y.boardErases) return name + ": erase positions differ";
        if (x.oneWay != y.oneWay || x.twoWay != y.twoWay) return name + ": erase counts differ";
    }
    return "the fill-up picks differ";
}

}  // namespace lexora::block::testing
