// The piece generator's tests: the packaged shape catalogue and pool, a generator on each simulator
// with the packaged rule rows, boards drawn as pictures, and brute-force answers on plain cell flags.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "support/BlockGeneratorBot.h"
#include "support/EngineFixture.h"

namespace lexora::block::testing {

class GeneratorTest : public ::testing::Test {
protected:
    GeneratorTest() {
        Registrations::ResetAll();
        PuzzleDataManager::Init(PackagedShapeRows(LEXORA_SOURCE_DIR));
        pool = PuzzleDataManager::GetUnlockedPuzzles(true);
        gen.emplace(PuzzleDataManager::AllPuzzles());
        gen->SetPool(pool);
        gen->SetRules(PackagedLikeRules());
        gen->SetDebugLines(false);
        board.Init();
        input.board = &board;
        input.random = &random;
    }
    ~GeneratorTest() override { Registrations::ResetAll(); }

    // Eight rows from the top, '#' filled.
    void Draw(std::initializer_list<const char*> rows) {
        std::array<std::array<int, 8>, 8> grid{};
        int y = 0;
        for (const char* row : rows) {
            for (int x = 0; x < 8; ++x) grid[static_cast<size_t>(x)][static_cast<size_t>(y)] = row[x] == '#' ? 1 : 0;
            ++y;
        }
        board.CopyChessboardData(grid);
    }
    void DrawBits(uint64_t bits) {
        std::array<std::array<int, 8>, 8> grid{};
        for (int i = 0; i < 64; ++i) grid[static_cast<size_t>(i % 8)][static_cast<size_t>(i / 8)] = (bits >> i) & 1 ? 1 : 0;
        board.CopyChessboardData(grid);
    }

    static PuzzlePtr Shape(int64_t uniqueId) { return PuzzleDataManager::GetPuzzle(uniqueId); }
    PuzzlePtr Slot(int32_t index) const { return pool[static_cast<size_t>(index)]; }

    // --- Brute force on 64 flags, independent of both simulators ---------------------------------------
    using Flags = uint64_t;
    static bool FitsAt(const PuzzleData& s, int x, int y, Flags b) {
        if (x + s.Width > 8 || y + s.Height > 8) return false;
        for (const Vector2Int& c : s.FilledCells()) {
            if ((b >> (x + c.x + 8 * (y + c.y))) & 1) return false;
        }
        return true;
    }
    static bool FitsAnywhere(const PuzzleData& s, Flags b) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (FitsAt(s, x, y, b)) return true;
            }
        }
        return false;
    }
    // The board after the placement with full lines cleared, and how many lines were full.
    static Flags PlaceAt(const PuzzleData& s, int x, int y, Flags b, int& lines) {
        for (const Vector2Int& c : s.FilledCells()) b |= 1ULL << (x + c.x + 8 * (y + c.y));
        Flags clear = 0;
        lines = 0;
        for (int i = 0; i < 8; ++i) {
            bool row = true, column = true;
            for (int j = 0; j < 8; ++j) {
                row = row && ((b >> (j + 8 * i)) & 1);
                column = column && ((b >> (i + 8 * j)) & 1);
            }
            for (int j = 0; j < 8; ++j) {
                if (row) clear |= 1ULL << (j + 8 * i);
                if (column) clear |= 1ULL << (i + 8 * j);
            }
            lines += (row ? 1 : 0) + (column ? 1 : 0);
        }
        return b & ~clear;
    }
    // Every board the shape can leave (erasing placements only when asked).
    static std::vector<Flags> Afters(const PuzzleData& s, Flags b, bool erasingOnly) {
        std::vector<Flags> out;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (!FitsAt(s, x, y, b)) continue;
                int lines = 0;
                const Flags after = PlaceAt(s, x, y, b, lines);
                if (!erasingOnly || lines > 0) out.push_back(after);
            }
        }
        return out;
    }
    // Some erasing placement of the piece makes room for c.
    static bool FreesAlone(const PuzzleData& p, const PuzzleData& c, Flags b) {
        for (Flags after : Afters(p, b, true)) {
            if (FitsAnywhere(c, after)) return true;
        }
        return false;
    }

    std::vector<PuzzlePtr> pool;
    std::optional<PuzzleGeneratorD<BitSim>> gen;
    SimulateChessboardData board;
    std::mt19937 random{11};
    GenerateRoundInput input;
    lexora::testing::LogCapture log;
};

}  // namespace lexora::block::testing
