// The jam tray: where arriving items go, triples, the full tray, the placing order, the undo cool-down
// and the replace prop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "minigames/jam/Board.h"

namespace lexora::jam {
namespace {

// An item that arrives in its place at once.
class Item : public VirusItem {
public:
    explicit Item(int colour) { virusColor = colour; }
    // Stays -1 until DoReplace runs, so a test can tell an item that was never parked from one
    // parked in cell 0.
    int holding = -1;
    void OnStateChanged(VirusState) override {}
    void AssignColor(int c, int) override { virusColor = c; }
    void DoPath() override {}
    void Unlock() override {}
    void Undo() override {}
    bool IsUndoing() const override { return false; }
    // Goes to Place within the call, with no move to wait for, which is why one board.Update() is
    // enough to see an item placed.
    void DoPlace(Slot*) override { SetState(VirusState::Place); }
    void DoReplace(int cell) override {
        holding = cell;
        SetState(VirusState::Replace);
    }
    void OnItemClick() override {}
};

class TrayTest : public ::testing::Test {
protected:
    JamClock clock;
    // Declared after the clock because it takes the clock's address; members are built in
    // declaration order.
    Board board{&clock};
    // Owns the items. The tests and the board work with raw pointers, which stay valid as the
    // vector grows because each item has its own allocation.
    std::vector<std::unique_ptr<Item>> items;

    Item* Make(int colour) {
        items.push_back(std::make_unique<Item>(colour));
        items.back()->introduction = VirusItem::NextIntroduction();
        return items.back().get();
    }
    // An item sent out and arrived at the exit, then placed by the tray's frame.
    Item* Arrive(int colour) {
        Item* item = Make(colour);
        // The state has to be set before Update: an item still Moving is passed over. DetectSlot
        // is not called here, so a finished triple stays in the tray until the test asks for it.
        item->SetState(VirusState::WaitToPlace);
        board.PlaceColor(item);
        board.Update();
        return item;
    }
    // The tray's colours, '_' for an empty place; letters A.. for colours 0..
    std::string Tray() {
        std::string out;
        for (int i = 0; i < board.SlotCount(); ++i) {
            VirusItem* v = board.SlotAt(i).GetVirusItem();
            // Colour 0 prints as A and colour 7 as H, so "AAB____" is two items of colour 0, one
            // of colour 1 and four empty places.
            out += v ? static_cast<char>('A' + v->virusColor) : '_';
        }
        return out;
    }
};

TEST_F(TrayTest, AnItemJoinsItsColourAndATripleVanishes) {
    Arrive(0);
    Arrive(0);
    Arrive(1);
    EXPECT_EQ(Tray(), "AAB____");
    Item* a = Arrive(0);
    // The third A goes in at place 2, right after its colour, and pushes B from place 2 to place
    // 3.
    EXPECT_EQ(Tray(), "AAAB___");
    EXPECT_EQ(a->State(), VirusState::Place);
    // False means the game is not lost. The same call takes the triple out and closes the gap, so
    // B moves to place 0.
    EXPECT_FALSE(board.DetectSlot());
    EXPECT_EQ(Tray(), "B______");
    EXPECT_EQ(board.PurgeCount, 1);
    EXPECT_EQ(a->State(), VirusState::Disappear);
}

TEST_F(TrayTest, TheLastPlaceTakenWithoutATripleLoses) {
    for (int c = 0; c < 6; ++c) Arrive(c);
    EXPECT_FALSE(board.IsFull());
    EXPECT_FALSE(board.DetectSlot());
    // The seventh item only makes a pair of F, so the tray fills with nothing to clear and
    // DetectSlot answers true.
    Arrive(5);
    EXPECT_EQ(Tray(), "ABCDEFF");
    EXPECT_TRUE(board.IsFull());
    EXPECT_TRUE(board.DetectSlot());
    // A full tray refuses further items; they keep waiting.
    Item* late = Make(2);
    late->SetState(VirusState::WaitToPlace);
    board.PlaceColor(late);
    board.Update();
    EXPECT_EQ(board.Waiting().size(), 1u);
}

TEST_F(TrayTest, WithOnePlaceLeftTheTapOrderHolds) {
    for (int c = 0; c < 6; ++c) Arrive(c);
    ASSERT_EQ(board.AvailableSlotCount(), 1);
    Item* first = Make(6);
    first->SetState(VirusState::Moving);  // tapped first, still walking
    board.PlaceColor(first);
    Item* second = Arrive(7);  // tapped second, already at the exit
    EXPECT_EQ(second->State(), VirusState::WaitToPlace);
    EXPECT_EQ(Tray(), "ABCDEF_");
    first->SetState(VirusState::WaitToPlace);
    // The place was kept for the item sent first, so this one update seats G; the second item is
    // then left without a place.
    board.Update();
    EXPECT_EQ(first->State(), VirusState::Place);
    EXPECT_EQ(Tray(), "ABCDEFG");
}

TEST_F(TrayTest, WithRoomItemsEnterInTheOrderTheyArrive) {
    Item* first = Make(0);
    first->SetState(VirusState::Moving);
    board.PlaceColor(first);
    Item* second = Arrive(1);
    EXPECT_EQ(second->State(), VirusState::Place);
    EXPECT_EQ(Tray(), "B______");
}

TEST_F(TrayTest, AnUndoWithinHalfASecondIsRefused) {
    Arrive(0);
    Item* later = Arrive(1);
    Arrive(0);  // joins the first: A A B, but B was sent before it
    EXPECT_EQ(Tray(), "AAB____");
    TileItem* undone = board.Undo();
    ASSERT_NE(undone, nullptr);
    // Undo follows the order of sending, not the places: B stands rightmost, yet an A sent after
    // it comes back first.
    EXPECT_EQ(undone->virusColor, 0);  // the last one sent
    EXPECT_EQ(Tray(), "AB_____");
    EXPECT_EQ(board.Undo(), nullptr);
    clock.Advance(0.49);
    EXPECT_EQ(board.Undo(), nullptr);
    // 0.49 + 0.02 = 0.51 s since the undo that worked. The refused calls in between do not restart
    // the wait.
    clock.Advance(0.02);
    EXPECT_EQ(board.Undo(), later);
    EXPECT_EQ(Tray(), "A______");
}

TEST_F(TrayTest, AnUndoOfAnEmptyTrayGivesNone) { EXPECT_EQ(board.Undo(), nullptr); }

TEST_F(TrayTest, ReplaceParksTheRightmostItemsInTheFirstHoldingCells) {
    Item* i1 = Arrive(0);
    Item* i2 = Arrive(1);
    Item* i3 = Arrive(2);
    Item* i4 = Arrive(3);
    ASSERT_TRUE(board.Replace());
    // Three items are taken from the right, so D, C and B land in holding cells 0, 1 and 2 and A
    // keeps its place.
    EXPECT_EQ(Tray(), "A______");
    EXPECT_EQ(board.SlotAt(0).GetVirusItem(), i1);
    EXPECT_EQ(board.Holding(0), i4);
    EXPECT_EQ(board.Holding(1), i3);
    EXPECT_EQ(board.Holding(2), i2);
    EXPECT_EQ(i4->holding, 0);
    EXPECT_EQ(i2->State(), VirusState::Replace);
    EXPECT_EQ(board.ReplaceCount(), 3);
}

TEST_F(TrayTest, ReplaceWithAFullHoldingRowIsRefused) {
    for (int round = 0; round < 2; ++round) {
        // Colours 0 to 2, then 3 to 5: all different, so no triple can form, and each Replace
        // empties the tray.
        for (int c = 0; c < 3; ++c) Arrive(round * 3 + c);
        ASSERT_TRUE(board.Replace());
    }
    Arrive(6);
    // With a single item in the tray just that one is parked, which brings the holding row to 3 +
    // 3 + 1 = 7, its limit.
    ASSERT_TRUE(board.Replace());
    EXPECT_EQ(board.ReplaceCount(), 7);
    EXPECT_FALSE(board.CanReplace());
    Arrive(7);
    EXPECT_FALSE(board.Replace());
    EXPECT_EQ(Tray(), "H______");
    // An empty tray has nothing to park.
    Board empty(&clock);
    EXPECT_FALSE(empty.Replace());
}

TEST_F(TrayTest, CountsAndThePullColour) {
    Arrive(2);
    Arrive(1);
    Arrive(1);
    EXPECT_EQ(Tray(), "CBB____");
    EXPECT_EQ(board.HandCount(), 3);
    EXPECT_EQ(board.HandColorCount(), 2);
    EXPECT_EQ(board.GetPlaceColorInfo(), (std::vector<int>{2, 1, 1}));
    // Colour 1 is the one held twice. An empty tray answers 0, which is also a real colour, so the
    // result alone does not show that the tray is empty.
    EXPECT_EQ(board.GetPullColor(), 1);
    Board empty(&clock);
    EXPECT_EQ(empty.GetPullColor(), 0);
}

}  // namespace
}  // namespace lexora::jam
