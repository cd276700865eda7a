// One cell: the annexe and overlay that follow its state, and the notifications its view subscribes to.
#include <gtest/gtest.h>

#include "minigames/block/CellData.h"

namespace lexora::block {
namespace {

TEST(CellTest, AnnexeAndOverlayFollowTheState) {
    CellData cell(3, 4);
    cell.SetAnnexe(CellAnnexe::Gem2, 1);  // not filled: ignored
    EXPECT_EQ(cell.State(), CellState::Empty);
    cell.SetState(CellState::Filled);
    cell.SetAnnexe(CellAnnexe::Gem2, 3);
    cell.SetOverlay(CellOverlay::Batten, 2);
    EXPECT_EQ(cell.State(), CellState::FilledAnnexe | CellState::FilledOverlay);
    EXPECT_EQ(cell.GetDataKey(), "3073-2-3-1-2-0");
    EXPECT_EQ(cell.GetAnnexeID(), 2);
    // Taking the overlay bit away drops the batten and keeps the gem.
    cell.RemoveState(CellState(2048));
    EXPECT_FALSE(cell.HasOverlay());
    EXPECT_EQ(cell.OverlayCount(), 0);
    EXPECT_TRUE(cell.HasAnnexe());
    cell.SetState(CellState::Filled);
    EXPECT_EQ(cell.GetDataKey(), "1-0-0-0-0-0");
    // A kind Empty on an annexed cell leaves no stray count.
    cell.SetCellData(CellState::FilledAnnexe, CellAnnexe::Empty, CellOverlay::Empty, 4, 0);
    EXPECT_EQ(cell.AnnexeCount(), 0);
    EXPECT_EQ(CellData::GetCellColor(3), (engine::Color{0.15f, 0.75f, 0.10f}));
    EXPECT_EQ(CellData::GetCellColor(9), CellData::GetCellColor(1));
}

TEST(CellTest, ListenersAreRemovedByTheirToken) {
    CellData cell(0, 0);
    std::vector<std::string> heard;
    int second = 0;
    const int first = cell.OnStateChange.Add([&] {
        heard.push_back("first");
        cell.OnStateChange.Remove(second);  // removed before its turn: skipped
        cell.OnStateChange.Add([&] { heard.push_back("late"); });
    });
    second = cell.OnStateChange.Add([&] { heard.push_back("second"); });
    cell.SetState(CellState::Filled);
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    cell.OnStateChange.Remove(first);
    heard.clear();
    cell.SetState(CellState::Empty);
    EXPECT_EQ(heard, (std::vector<std::string>{"late"}));
    EXPECT_EQ(cell.OnStateChange.Count(), 1u);
    cell.SetState(CellState::Empty);  // unchanged: no notification
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace lexora::block
