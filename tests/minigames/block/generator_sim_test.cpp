// The generator's two simulators: placements, fill and erase, the free-room measure, the board measures
// and the fill-up scoring, and the bit board against the plain cell board over bot games.
#include <map>

#include "GeneratorFixture.h"

namespace lexora::block::testing {
namespace {

using Sim = GeneratorTest;

TEST_F(Sim, EveryShapeHasItsPlacementsInRowOrder) {
    const SimulateData& data = gen->Simulator().Data();
    int32_t total = 0;
    for (const SimulateData::Block& block : data.Blocks()) {
        EXPECT_EQ(block.count, (9 - block.Width) * (9 - block.Height)) << block.ID;
        EXPECT_EQ(block.firstIndex, total);
        // The last placement sits at the bottom-right corner of the board.
        EXPECT_EQ(data.PosX(block.firstIndex + block.count - 1), 8 - block.Width);
        EXPECT_EQ(data.PosY(block.firstIndex + block.count - 1), 8 - block.Height);
        EXPECT_EQ(data.PosX(block.firstIndex + 1), block.Width < 8 ? 1 : 0);
        total += block.count;
    }
    EXPECT_EQ(data.PlacementCount(), total);
    EXPECT_EQ(data.Blocks().size(), PuzzleDataManager::AllPuzzles().size());
}

TEST_F(Sim, FillWithEraseClearsCrossingLinesOnceAndFreesWhatTheyBlocked) {
    const SimulateData& data = gen->Simulator().Data();
    const SimulateData::Block& single = *data.FindBlock(10);
    const SimulateData::Block& square = *data.FindBlock(180);
    // Row 0 and column 0 are full but for (0, 0).
    uint64_t board = (bits::kRow0 | bits::kColumn0) & ~bits::Cell(0, 0);
    const int32_t corner = data.IndexAt(single, 0, 0);
    const int32_t squareAtOrigin = data.IndexAt(square, 0, 0);
    EXPECT_TRUE(data.IsBlocked(squareAtOrigin, board));
    EXPECT_EQ(data.GetEraseCount(board, corner), 2);
    data.FillBlock(board, corner, true);
    EXPECT_EQ(board, 0u);
    EXPECT_FALSE(data.IsBlocked(squareAtOrigin, board));
    // Without erase the placement itself is blocked afterwards.
    data.FillBlock(board, squareAtOrigin, false);
    EXPECT_TRUE(data.IsBlocked(squareAtOrigin, board));
    EXPECT_EQ(std::popcount(board), 9);
}

TEST_F(Sim, FreeRoomCountsFirstFitSquaresOnBothSimulators) {
    const struct {
        const char* name;
        uint64_t board;
        int room;
    } cases[] = {
        {"empty", 0, 4},
        {"(2, 2) and (5, 5)", bits::Cell(2, 2) | bits::Cell(5, 5), 2},
        {"mod-3 lattice", bits::Cell(2, 2) | bits::Cell(5, 2) | bits::Cell(2, 5) | bits::Cell(5, 5), 0},
    };
    for (const auto& c : cases) {
        DrawBits(c.board);
        BitSim& bit = gen->Simulator();
        bit.Load(board, c.board);
        EXPECT_EQ(bit.MaxPlace3x3Count(), c.room) << c.name;
        CellSim cell(PuzzleDataManager::AllPuzzles());
        cell.Load(board, 0);
        EXPECT_EQ(cell.MaxPlace3x3Count(), c.room) << c.name;
        // The squares stay on the simulator.
        EXPECT_EQ(std::popcount(bit.Bits()), std::popcount(c.board) + 9 * c.room) << c.name;
        EXPECT_EQ(cell.Bits(), bit.Bits()) << c.name;
    }
}

TEST_F(Sim, BoardMeasuresAgreeWithTheirCellByCellForm) {
    struct Measures {
        int holes, u, rows, columns, rowsOld, columnsOld, lines;
    };
    const uint64_t single = bits::Cell(3, 3);
    const uint64_t enclosed = bits::Cell(3, 2) | bits::Cell(2, 3) | bits::Cell(4, 3) | bits::Cell(3, 4);
    const struct {
        const char* name;
        uint64_t board;
        Measures expected;
    } cases[] = {
        {"empty", 0, {1, 0, 0, 0, 16, 16, 0}},
        {"full", bits::kFull, {0, 0, 0, 0, 0, 0, 16}},
        {"one cell away from the edges", single, {1, 0, 2, 2, 18, 18, 0}},
        // (0, 0) has the edges above and left and (1, 0) on its right: three closed sides.
        {"a U cell in the corner", bits::Cell(1, 0), {1, 1, 2, 1, 18, 16, 0}},
        // The middle cell is closed on four sides: a region of its own and no U cell; its four
        // neighbours' outer cells are not U cells either.
        {"an enclosed cell", enclosed, {2, 0, 8, 8, 24, 24, 0}},
        {"a full row", bits::kRow0, {1, 0, 0, 8, 14, 16, 1}},
    };
    for (const auto& c : cases) {
        cellmeasures::Flags flags{};
        for (int i = 0; i < 64; ++i) flags[static_cast<size_t>(i)] = (c.board >> i) & 1;
        const Measures bit{bits::HoleCount(c.board),         bits::UCount(c.board),
                           bits::RowTransitions(c.board),    bits::ColumnTransitions(c.board),
                           bits::RowTransitionsOld(c.board), bits::ColumnTransitionsOld(c.board),
                           bits::FullLines(c.board)};
        const Measures cell{cellmeasures::GetHoleCount(flags),       cellmeasures::GetUCount(flags),
                            cellmeasures::RowTransitions(flags),     cellmeasures::ColumnTransitions(flags),
                            cellmeasures::RowTransitionsOld(flags),  cellmeasures::ColumnTransitionsOld(flags),
                            cellmeasures::GetCanErase(flags)};
        for (const Measures& m : {bit, cell}) {
            EXPECT_EQ(m.holes, c.expected.holes) << c.name;
            EXPECT_EQ(m.u, c.expected.u) << c.name;
            EXPECT_EQ(m.rows, c.expected.rows) << c.name;
            EXPECT_EQ(m.columns, c.expected.columns) << c.name;
            EXPECT_EQ(m.rowsOld, c.expected.rowsOld) << c.name;
            EXPECT_EQ(m.columnsOld, c.expected.columnsOld) << c.name;
            EXPECT_EQ(m.lines, c.expected.lines) << c.name;
        }
    }
    // And on random boards of every density.
    std::mt19937_64 r(3);
    for (int i = 0; i < 2000; ++i) {
        uint64_t b = r();
        for (int k = 0; k < i % 4; ++k) b &= r();
        if (i % 8 >= 4) b = ~b;
        cellmeasures::Flags flags{};
        for (int j = 0; j < 64; ++j) flags[static_cast<size_t>(j)] = (b >> j) & 1;
        ASSERT_EQ(bits::HoleCount(b), cellmeasures::GetHoleCount(flags)) << std::hex << b;
        ASSERT_EQ(bits::UCount(b), cellmeasures::GetUCount(flags)) << std::hex << b;
        ASSERT_EQ(bits::RowTransitions(b), cellmeasures::RowTransitions(flags)) << std::hex << b;
        ASSERT_EQ(bits::ColumnTransitions(b), cellmeasures::ColumnTransitions(flags)) << std::hex << b;
        ASSERT_EQ(bits::RowTransitionsOld(b), cellmeasures::RowTransitionsOld(flags)) << std::hex << b;
        ASSERT_EQ(bits::ColumnTransitionsOld(b), cellmeasures::ColumnTransitionsOld(flags)) << std::hex << b;
        ASSERT_EQ(bits::FullLines(b), cellmeasures::GetCanErase(flags)) << std::hex << b;
    }
}

TEST_F(Sim, ScoringKeepsTheEarlierBlockOnEqualScoresThenOrdersByScoreRowColumn) {
    SimulateData& data = gen->Simulator().Data();
    data.BoardState = 0;
    // All weights 0: every placement scores 0, so each top-left cell keeps the earlier block of the
    // catalogue, and the cells come row by row.
    data.Weights = {};
    const std::vector<int64_t> ids = {180, 20};  // the square is later in the catalogue than shape 2
    const std::vector<FillInfo> flat = data.GetFillInfoJob(ids);
    ASSERT_FALSE(flat.empty());
    EXPECT_EQ(data.BlockOf(flat[0].index).ID, 20);
    EXPECT_EQ(data.PosX(flat[0].index), 0);
    EXPECT_EQ(data.PosY(flat[0].index), 0);
    EXPECT_EQ(data.PosX(flat[1].index), 1);
    EXPECT_EQ(data.PosY(flat[7].index), 1);  // a 2 by 1 bar has 7 positions per row
    // With a weight on full lines, the placement completing a line scores highest; between equal
    // scores the smaller row wins, then the smaller column.
    data.BoardState = bits::kRow0 & ~(bits::Cell(6, 0) | bits::Cell(7, 0));
    data.Weights = WeightParam::FromList({0, 0, 0, 0, 5});
    const std::vector<FillInfo> scored = data.GetFillInfoJob({20, 180});
    ASSERT_FALSE(scored.empty());
    EXPECT_EQ(scored[0].score, 5.f);
    EXPECT_EQ(data.BlockOf(scored[0].index).ID, 20);
    EXPECT_EQ(data.PosX(scored[0].index), 6);
    EXPECT_EQ(scored[1].score, 0.f);
    EXPECT_EQ(data.PosY(scored[1].index), 1);
    EXPECT_EQ(data.PosX(scored[1].index), 0);
    const std::optional<FillInfo> best = data.BestFill({20, 180});
    ASSERT_TRUE(best);
    EXPECT_EQ(best->index, scored[0].index);
    // Ids without a block are ignored; nothing free gives nothing.
    EXPECT_TRUE(data.GetFillInfoJob({999}).empty());
    data.BoardState = bits::kFull;
    EXPECT_FALSE(data.BestFill({20, 180}));
}

TEST_F(Sim, TheDebugLinesTimeTheFreeRoomAndTheScoringAndDrawTheBoard) {
    SimulateData& data = gen->Simulator().Data();
    EXPECT_FALSE(data.DebugLines) << "the fixture's generator has its lines off";
    data.BoardState = 0;
    data.GetMaxPlace3x3Count(data.BoardState);
    data.BestFill({20});
    EXPECT_FALSE(log.Contains("GetMaxPlace3x3Count")) << "nothing logged while off";
    EXPECT_FALSE(log.Contains("job cost:"));
    gen->SetDebugLines(true);
    EXPECT_TRUE(data.DebugLines) << "the generator switches its simulator's lines";
    data.BoardState = 0;
    data.GetMaxPlace3x3Count(data.BoardState);
    EXPECT_TRUE(log.Contains("GetMaxPlace3x3Count took: "));
    EXPECT_TRUE(log.Contains(", at most 4 3x3 squares placed"));
    data.BoardState = 0;
    data.GetFillInfoJob({20});
    EXPECT_EQ(log.Count("job cost:"), 1u);
    data.BestFill({20});
    EXPECT_EQ(log.Count("job cost:"), 2u);
    gen->SetDebugLines(false);
    const std::vector<std::string> lines = SimulateData::BoardStateLines(bits::Cell(0, 0) | bits::Cell(7, 7));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "====== the board now ======");
    EXPECT_EQ(lines[1], "■□□□□□□□");
    EXPECT_EQ(lines[4], "□□□□□□□□");
    EXPECT_EQ(lines[8], "□□□□□□□■");
    SimulateData::ShowBoardState(0);
    EXPECT_TRUE(log.Contains("====== the board now ======"));
}

TEST_F(Sim, CellBoardPlaceAndUndoRestoreTheBoardAndCountCells) {
    Draw({"#######.", "......#.", "......#.", "......#.", "......#.", "......#.", "......#.", "........"});
    const int before = board.FilledCellsCount();
    const uint64_t bitsBefore = board.Bits();
    const PuzzlePtr cell = Shape(10);
    const auto lines = board.PlacePuzzle({7, 0}, *cell);
    EXPECT_EQ(lines.first, std::vector<int>{0});
    EXPECT_TRUE(lines.second.empty());
    EXPECT_EQ(board.FilledCellsCount(), before + 1 - 8);
    board.UndoPlacePuzzle({7, 0}, *cell, lines);
    EXPECT_EQ(board.Bits(), bitsBefore);
    EXPECT_EQ(board.FilledCellsCount(), before);
    // A 3-cell bar completing a row and a column at once: 3 - 8 - 8 + 1 cells.
    Draw({"#####...", "......#.", "......#.", "......#.", "......#.", "......#.", "......#.", "......#."});
    const int start = board.FilledCellsCount();
    const auto both = board.PlacePuzzle({5, 0}, *Shape(30));
    EXPECT_EQ(both.first, std::vector<int>{0});
    EXPECT_EQ(both.second, std::vector<int>{6});
    EXPECT_EQ(board.FilledCellsCount(), start + 3 - 8 - 8 + 1);
    EXPECT_EQ(board.CountFilledCells(), board.FilledCellsCount());
    // The 2 by 2 square completing two rows and one column: 3 two-way, 2 one-way, 0 where it does not fit.
    Draw({"######..", "######..", "......#.", "......#.", "......#.", "......#.", "......#.", "......#."});
    const PuzzlePtr square = Shape(70);
    EXPECT_EQ(board.PuzzleCanEraseCount(6, 0, *square, false), 3);
    EXPECT_EQ(board.PuzzleCanEraseCount(6, 0, *square, true), 2);
    EXPECT_EQ(board.PuzzleCanEraseCount(0, 0, *square, false), 0);
    EXPECT_EQ(board.PuzzleCanEraseMaxCount(*square, false), 3);
    // Every shape fits an empty board.
    Draw({"........", "........", "........", "........", "........", "........", "........", "........"});
    EXPECT_TRUE(board.ClassifyPuzzles(pool).second.empty());
}

TEST_F(Sim, BitBoardAnswersAsTheCellBoardOverBotGames) {
    CellSim cell(PuzzleDataManager::AllPuzzles());
    const WeightParam weights = WeightParam::FromList({-3, -3, -5, -10, 20});
    int boards = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        BotGame game(seed, GameModeType::Normal);
        std::mt19937 deal(seed);
        while (!game.over && game.input.round < 60) {
            const std::string diff = CompareSimulators(gen->Simulator(), cell, game.board, pool, weights);
            ASSERT_EQ(diff, "") << "seed " << seed << " round " << game.input.round;
            ++boards;
            std::vector<PuzzlePtr> pieces;
            for (int k = 0; k < 3; ++k) pieces.push_back(pool[deal() % pool.size()]);
            game.Play(pieces);
        }
    }
    EXPECT_GT(boards, 100);
}

}  // namespace
}  // namespace lexora::block::testing
