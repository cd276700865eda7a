// The board text of saved games and journey levels: its examples, the short keys of older texts, and
// damaged texts that stop where they break.
#include <gtest/gtest.h>

#include "BlockFixture.h"

namespace lexora::block::testing {
namespace {

class BoardStringTest : public BlockTest {
protected:
    BoardStringTest() { MakeGame(); }
    const CellData& At(int index) const { return *board->GetCellData(index % 8, index / 8); }
};

TEST_F(BoardStringTest, TextsRoundTrip) {
    const char* texts[] = {
        "",
        "1-0-0-0-0-0_0,1&1025-1-1-0-0-2_8",
        "1-0-0-0-0-3_0,8,16,24,32,40,48,56",
        "3073-2-1-1-2-4_27&1025-6-5-0-0-1_7,15&2049-0-0-1-3-5_63",
    };
    for (const char* text : texts) {
        board->Deserialize(text);
        EXPECT_EQ(board->Serialize(), text);
        EXPECT_EQ(board->FilledCellsCount(), board->CountFilledCells()) << text;
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(BoardStringTest, TheExampleBoard) {
    board->Deserialize("1-0-0-0-0-0_0,1&1025-1-1-0-0-2_8");
    EXPECT_EQ(board->FilledCellsCount(), 3);
    EXPECT_EQ(At(1).State(), CellState::Filled);
    EXPECT_EQ(At(8).State(), CellState::FilledAnnexe);
    EXPECT_EQ(At(8).AnnexeID(), CellAnnexe::Gem1);
    EXPECT_EQ(At(8).AnnexeCount(), 1);
    EXPECT_EQ(At(8).OriginalColorID(), 2);
    EXPECT_EQ(ChessboardData::ColorsId, 2);  // the colour last read
    EXPECT_EQ(board->GetChessboardGEMCount(), (std::array<int, 6>{1, 0, 0, 0, 0, 0}));
}

TEST_F(BoardStringTest, ShortKeysAndRangesTakeTheWeekdayColour) {
    // 2026-01-03 is a Saturday (6); at 23:00 UTC it is already Sunday (0) two hours east.
    clock->SetUtcNow(engine::DateTime(2026, 1, 3, 23, 0, 0, 0, engine::DateTimeKind::Utc));
    board->Deserialize("1_0-7");
    EXPECT_EQ(board->FilledCellsCount(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(At(i).OriginalColorID(), 6) << i;
    EXPECT_FALSE(At(8).HasState(CellState::Filled));
    clock->SetLocalOffset(engine::TimeSpan::FromHours(2));
    board->Deserialize("2049_9&4000_10&4097_11&0_12");
    EXPECT_EQ(ChessboardData::ColorsId, 0);
    EXPECT_EQ(At(9).State(), CellState::FilledAnnexe);
    EXPECT_EQ(At(9).AnnexeID(), CellAnnexe::Gem1);
    EXPECT_EQ(At(9).AnnexeCount(), 1);
    // 4000 is no gem: filled and marked as carrying one, the annexe itself Empty.
    EXPECT_EQ(At(10).State(), CellState::FilledAnnexe);
    EXPECT_EQ(At(10).AnnexeID(), CellAnnexe::Empty);
    EXPECT_EQ(At(10).AnnexeCount(), 0);
    EXPECT_FALSE(At(10).HasAnnexe());
    EXPECT_EQ(At(11).AnnexeID(), CellAnnexe::Gem2);
    EXPECT_EQ(At(12).State(), CellState::Empty);
    EXPECT_EQ(board->FilledCellsCount(), 3);
    EXPECT_EQ(board->Serialize(), "1025-1-1-0-0-0_9&1025-0-0-0-0-0_10&1025-2-1-0-0-0_11");
}

TEST_F(BoardStringTest, DamagedTextsStopWhereTheyBreak) {
    struct Case {
        const char* text;
        const char* logged;
        std::vector<int> filled;  // cell indices
    };
    const Case cases[] = {
        // A group without "_": the first group stays.
        {"1-0-0-0-0-3_0,1&1", "ChessboardData.Deserialize: Invalid string 1", {0, 1}},
        {"1-0-0-0-0-3_0,1&&1-0-0-0-0-3_2", "ChessboardData.Deserialize: Invalid string ", {0, 1}},
        // Index 64 stops everything after it, earlier indices and groups stay.
        {"1-0-0-0-0-0_5&1-0-0-0-0-1_6,64,7&1-0-0-0-0-2_8", "ChessboardData.Deserialize: tCellIndex >= CELLS_TOTAL_COUNT!", {5, 6}},
        // A range running past the board stops at 64 without spelling itself out.
        {"1-0-0-0-0-0_60-2147483647", "tCellIndex >= CELLS_TOTAL_COUNT!", {60, 61, 62, 63}},
        // Junk numbers read as 0.
        {"1-0-0-0-0-0_x,3", "SafeConverter.ToInt Failed! String: x", {0, 3}},
        {"1-0_4", "SafeConverter.ToInt Failed! String: 1-0", {}},
        // A reversed range is empty.
        {"1-0-0-0-0-0_7-5,9", nullptr, {9}},
        // Kinds the game does not have read as none: the cells stay filled.
        {"1025-9-1-0-0-0_3", "ChessboardData.Deserialize: unknown annexe 9 read as none", {3}},
        {"1025--2-1-0-0-0_3", "SafeConverter.ToInt Failed! String: ", {3}},
        {"3073-1-1-7-2-0_4", "ChessboardData.Deserialize: unknown overlay 7 read as none", {4}},
    };
    for (const auto& c : cases) {
        log.Clear();
        board->Deserialize(c.text);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.text;
        } else {
            EXPECT_TRUE(log.Entries().empty()) << c.text;
        }
        std::vector<int> filled;
        for (int i = 0; i < 64; ++i) {
            if (At(i).HasState(CellState::Filled)) filled.push_back(i);
        }
        EXPECT_EQ(filled, c.filled) << c.text;
        EXPECT_EQ(board->FilledCellsCount(), static_cast<int>(c.filled.size())) << c.text;
    }
}

TEST_F(BoardStringTest, UnknownKindsLeaveAPlainBlock) {
    board->Deserialize("1025-9-1-0-0-0_3&3073-1-1-7-2-0_4");
    EXPECT_FALSE(At(3).HasAnnexe());
    EXPECT_EQ(At(3).AnnexeCount(), 0);
    EXPECT_TRUE(At(4).HasAnnexe());
    EXPECT_FALSE(At(4).HasOverlay());
    EXPECT_EQ(board->GetChessboardGEMCount(), (std::array<int, 6>{1, 0, 0, 0, 0, 0}));
}

TEST_F(BoardStringTest, ACellNamedTwiceCountsOnce) {
    board->Deserialize("1-0-0-0-0-0_3,3&1025-1-1-0-0-0_3&1-0-0-0-0-0_0-0");
    EXPECT_EQ(board->FilledCellsCount(), 2);
    EXPECT_EQ(board->CountFilledCells(), 2);
    EXPECT_EQ(At(3).AnnexeID(), CellAnnexe::Gem1);  // the later group wins
    board->Deserialize("");
    EXPECT_EQ(board->FilledCellsCount(), 0);
    EXPECT_TRUE(board->IsAllCellsEmpty());
}

TEST_F(BoardStringTest, TheStateIsWrittenWhole) {
    board->Deserialize("1-0-0-0-0-0_0");
    board->GetCellData(0, 0)->AddState(CellState::ErasePreview);
    EXPECT_EQ(board->Serialize(), "5-0-0-0-0-0_0");
}

}  // namespace
}  // namespace lexora::block::testing
