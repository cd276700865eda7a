// The offered pieces and the hold slot: dealing, turning with gems, the lock, taking a piece aside,
// and their saved texts.
#include <gtest/gtest.h>

#include <set>

#include "BlockFixture.h"

namespace lexora::block::testing {
namespace {

class PiecesTest : public BlockTest {
protected:
    PiecesTest() {
        MakeGame();
        // Every raise is counted, so a test can tell one change of the lock from a repeated call
        // that changes nothing.
        EventDispatcher::AddEventListener(EventKey::E_ChangeHolderLockState, Callback<>::Make([this] { ++lockEvents; }));
    }
    PuzzleItemData& Item(int i) { return *root->PuzzleItemsData[static_cast<size_t>(i)]; }
    // Reads the gems from the 5 by 5 cells, not from AnnexeDatas, so the two can be compared. The
    // scan goes column by column, x before y, and expected lists must be in that order.
    static std::vector<Vector2Int> Gems(const PuzzleItemData& item) {
        std::vector<Vector2Int> at;
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) {
                if (item.GetCellData(x, y)->HasAnnexe()) at.push_back({x, y});
            }
        }
        return at;
    }
    // The flag is set before the event is raised, so that listeners asking for the mode find the
    // new value.
    void SetRotateMode(bool on) {
        host.rotate = on;
        EventDispatcher::TriggerEvent<EventKey::E_ChangeRotateMode>();
    }

    int lockEvents = 0;
};

// An entry is item, shape and turns, then "~" and the gems: "0_12_1~2_0,1" is item 0 with shape 12
// turned once and a gem 2 at (0, 1). "&" parts entries and "#" parts gems. The "~" stays even
// without gems.
TEST_F(PiecesTest, OfferedPieceTextsRoundTrip) {
    const char* texts[] = {"", "0_12_1~2_0,1", "0_12_1~2_0,1&2_5_0~", "1_5_0~", "0_7_3~1_0,0#6_1,2&1_20_0~&2_30_1~"};
    for (const char* text : texts) {
        root->Deserialize(text);
        EXPECT_EQ(root->Serialize(), text);
    }
    EXPECT_TRUE(log.Entries().empty());
    // The text before this one filled all three items, so the empty items 0 and 2 show that items
    // not named are cleared.
    root->Deserialize("1_5_0~");
    EXPECT_TRUE(Item(0).IsEmpty());
    EXPECT_EQ(Item(1).GetPuzzleData(), Shape(5));
    EXPECT_TRUE(Item(2).IsEmpty());
    root->Deserialize("0_12_1~2_0,1&2_5_0~");
    EXPECT_EQ(Gems(Item(0)), (std::vector<Vector2Int>{{0, 1}}));
    EXPECT_EQ(Item(0).GetCellData(0, 1)->AnnexeID(), CellAnnexe::Gem2);
    // Three different colours, drawn anew.
    std::set<int> colours{Item(0).PuzzleColorId, Item(2).PuzzleColorId};
    // Colours are not part of the text, so only their being different can be tested, not their
    // values.
    EXPECT_EQ(colours.size(), 2u);
}

// Two kinds of damage behave differently. An entry that is cut short or names an item outside 0 to
// 2 ends the reading, and the entries before it stay. A shape or turn that does not exist leaves
// just its own item empty, and later entries are still read.
TEST_F(PiecesTest, DamagedOfferedPieceTextsStop) {
    struct Case {
        const char* text;
        const char* logged;
        std::vector<bool> filled;
    };
    const Case cases[] = {
        {"0_5", "PuzzlesRootData.Deserialize: Invalid string 0_5", {false, false, false}},
        {"3_5_0~", "PuzzlesRootData.Deserialize: tIndex >= PuzzleItemsData.Length!", {false, false, false}},
        {"-1_5_0~", "PuzzlesRootData.Deserialize: tIndex >= PuzzleItemsData.Length!", {false, false, false}},
        {"0_5_0~&1_5&2_5_0~", "PuzzlesRootData.Deserialize: Invalid string 1_5", {true, false, false}},
        {"0_99_0~&2_5_0~", "GetRotatedPuzzle with ID 99 and RotateTimes 0 return null!", {false, false, true}},
        {"1_5_7~", "GetRotatedPuzzle with ID 5 and RotateTimes 7 return null!", {false, false, false}},
        // Gems outside the 5 by 5 grid are refused; the piece and its other gems stay.
        {"0_7_0~1_-1,0#2_0,5#9_0,0#0_2,0#3_1,0#4_x", "PuzzleItemData.GetCellData: invalid params", {true, false, false}},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a message logged by an earlier text cannot satisfy this
        // one.
        log.Clear();
        root->Deserialize(c.text);
        EXPECT_TRUE(log.Contains(c.logged)) << c.text;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(!Item(i).IsEmpty(), c.filled[static_cast<size_t>(i)]) << c.text << " item " << i;
    }
    // The checks from here on look at the last case, whose log and pieces are still in place after
    // the loop.
    EXPECT_TRUE(log.Contains("PuzzleItemData.Deserialize: unknown annexe 9 read as none"));
    EXPECT_EQ(Item(0).AnnexeDatas.size(), 1u);  // 3_1,0 only: kind 0 is no gem, "4_x" has no ","
    EXPECT_EQ(Gems(Item(0)), (std::vector<Vector2Int>{{1, 0}}));
    // Refused gems are not written back, so saving again gives a text that reads without
    // complaint.
    EXPECT_EQ(root->Serialize(), "0_7_0~3_1,0");
}

// The second entry replaces the first completely: the gem of shape 7 must not stay behind on shape
// 12, and the original shape must follow too, or the item would count as turned.
TEST_F(PiecesTest, AnItemNamedTwiceTakesItsLastEntry) {
    root->Deserialize("0_7_0~1_0,0&0_12_0~");
    EXPECT_EQ(Item(0).GetPuzzleData(), Shape(12));
    EXPECT_EQ(Item(0).OriginalPuzzle(), Shape(12));
    EXPECT_FALSE(Item(0).IsRotate());
    EXPECT_TRUE(Item(0).AnnexeDatas.empty());
}

TEST_F(PiecesTest, AGemTurnsWithItsPieceAndBack) {
    root->Deserialize("0_7_0~1_0,0");  // the L, 3 by 2, a gem at its top-left
    PuzzleItemData& item = Item(0);
    item.Rotate();  // rotate mode off: nothing
    EXPECT_FALSE(item.IsRotate());
    SetRotateMode(true);
    item.Rotate();
    // The unique id is the shape id times ten plus the turns: 7 * 10 + 1.
    EXPECT_EQ(item.GetPuzzleData()->UniqueID, 71);
    // A clockwise turn moves (x, y) to (height - 1 - y, x). The L is 2 high, so (0, 0) goes to (1,
    // 0).
    EXPECT_EQ(item.AnnexeDatas[0].PositionX, 1);
    EXPECT_EQ(item.AnnexeDatas[0].PositionY, 0);
    EXPECT_EQ(Gems(item), (std::vector<Vector2Int>{{1, 0}}));
    EXPECT_TRUE(item.IsRotate());
    // Written as dealt, while turned.
    EXPECT_EQ(root->Serialize(), "0_7_0~1_0,0");
    // Leaving rotate mode takes back turns that were not placed, for the piece and its gem alike.
    SetRotateMode(false);
    EXPECT_EQ(item.GetPuzzleData(), Shape(7));
    EXPECT_EQ(Gems(item), (std::vector<Vector2Int>{{0, 0}}));
    EXPECT_FALSE(item.IsRotate());
}

TEST_F(PiecesTest, ASquareWithAGemTurnsItsGem) {
    root->Deserialize("0_20_0~4_0,0");
    PuzzleItemData& item = Item(0);
    EXPECT_FALSE(item.GetPuzzleData()->CanRotate());
    // The item answers differently from its shape: turning a square changes nothing by itself, but
    // it moves the gem to another cell.
    EXPECT_TRUE(item.CanRotate());
    SetRotateMode(true);
    item.Rotate();
    EXPECT_EQ(item.GetPuzzleData(), Shape(20));  // the same shape object
    EXPECT_EQ(Gems(item), (std::vector<Vector2Int>{{1, 0}}));
    // Shape and original are the same object here, so comparing the two could not show the turn.
    EXPECT_TRUE(item.IsRotate());
    // A square without gems does not turn.
    root->Deserialize("1_20_0~");
    EXPECT_FALSE(Item(1).CanRotate());
}

TEST_F(PiecesTest, DealingFillsTheItemsInOrder) {
    // Fills item 2 beforehand, to show that a list of two pieces leaves the third item alone.
    root->Deserialize("2_1_0~");
    root->SetPuzzlesRootData({Shape(5), Shape(7)}, false);
    EXPECT_EQ(Item(0).GetPuzzleData(), Shape(5));
    EXPECT_EQ(Item(1).GetPuzzleData(), Shape(7));
    EXPECT_EQ(Item(2).GetPuzzleData(), Shape(1));  // left as it was
    EXPECT_NE(Item(0).PuzzleColorId, Item(1).PuzzleColorId);
    EXPECT_EQ(Item(1).GetCellData(0, 0)->OriginalColorID(), Item(1).PuzzleColorId);
    // An empty list clears nothing.
    root->SetPuzzlesRootData({}, false);
    EXPECT_FALSE(Item(0).IsEmpty());
    root->SetPuzzlesRootData({nullptr, Shape(12), Shape(18)}, true);
    // Item 0 was filled before this deal, so a count of two means that the null in the list
    // emptied it.
    EXPECT_EQ(root->GetCurrentPuzzleItems().size(), 2u);

    // In the erase-count journey every piece has the board's colour.
    host.mode = GameModeType::Journey_EraseCellsCount;
    // The colour is static, shared by all boards, so it is set on the class.
    ChessboardData::ColorsId = 5;
    root->Reset();
    EXPECT_TRUE(root->IsEmpty());
    root->SetPuzzlesRootData({Shape(5), Shape(7), Shape(12)}, false);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Item(i).PuzzleColorId, 5);
    // Reading a saved text follows the same colour rule as dealing.
    root->Deserialize("1_5_0~");
    EXPECT_EQ(Item(1).PuzzleColorId, 5);
}

TEST_F(PiecesTest, APieceThatFitsNowhereIsMarked) {
    // Cells 0 to 62 are filled, leaving one of the 64 free: room for shape 1 but not for shape 5,
    // which is at least three cells wide.
    board->Deserialize("1-0-0-0-0-0_0-62");
    root->SetPuzzlesRootData({Shape(1), Shape(5)}, false);
    EXPECT_FALSE(Item(0).GetCellData(0, 0)->HasState(CellState::CannotPlace));
    EXPECT_TRUE(Item(1).GetCellData(2, 0)->HasState(CellState::CannotPlace));
    EXPECT_FALSE(Item(1).GetCellData(3, 0)->HasState(CellState::CannotPlace));  // not a cell of the piece
    board->Reset();
    // Works the marks out again for the emptied board. It has to remove old marks as well as set
    // new ones.
    root->CheckPuzzleCanPlace();
    EXPECT_FALSE(Item(1).GetCellData(2, 0)->HasState(CellState::CannotPlace));
}

TEST_F(PiecesTest, LockingTheSlotEmptiesItAndRaisesOnce) {
    holder->Deserialize("7_2~");
    EXPECT_FALSE(holder->IsEmpty());
    holder->SetLocked(true);
    EXPECT_TRUE(holder->IsEmpty());
    EXPECT_EQ(lockEvents, 1);
    // Locking a locked slot is no change and raises nothing.
    holder->SetLocked(true);
    EXPECT_EQ(lockEvents, 1);
    holder->SetLocked(false);
    EXPECT_EQ(lockEvents, 2);
    // Unlocking does not bring back the piece that locking threw away.
    EXPECT_TRUE(holder->IsEmpty());
}

TEST_F(PiecesTest, HolderTexts) {
    // The slot's text is an offered piece's entry without the item number in front.
    const char* texts[] = {"", "7_2~", "12_0~1_2,1#5_0,0", "20_0~"};
    for (const char* text : texts) {
        holder->Deserialize(text);
        EXPECT_EQ(holder->Serialize(), text);
    }
    EXPECT_TRUE(log.Entries().empty());
    holder->Deserialize("7");
    EXPECT_TRUE(log.Contains("PuzzleHolderData.Deserialize: Invalid string 7"));
    EXPECT_TRUE(holder->IsEmpty());
    // A gem cannot stay without its piece: the unknown shape leaves the slot empty and its gem is
    // not kept.
    holder->Deserialize("99_0~1_0,0");
    EXPECT_TRUE(holder->IsEmpty());
    EXPECT_TRUE(holder->GetPuzzleItemData()->AnnexeDatas.empty());
    holder->Deserialize("7_0~1_0,-3");
    EXPECT_TRUE(log.Contains("PuzzleItemData.GetCellData: invalid params"));
    EXPECT_TRUE(holder->GetPuzzleItemData()->AnnexeDatas.empty());
}

// A turned held piece with a gem is written as dealt, so it comes back with the gem on its cell.
TEST_F(PiecesTest, ATurnedHeldPieceIsWrittenAsDealt) {
    root->Deserialize("0_7_0~1_0,0");
    PuzzleItemData& item = Item(0);
    item.DragInfo.DraggedIntoHolder();
    // The drag is marked as going into the slot before it ends, since the end of the drag is what
    // moves the piece there.
    EndDrag(item);
    ASSERT_FALSE(holder->IsEmpty());
    // Reading a text refills this same item, so the reference still serves after the Deserialize
    // calls below.
    PuzzleItemData& held = *holder->GetPuzzleItemData();
    SetRotateMode(true);
    held.Rotate();
    held.Rotate();
    EXPECT_EQ(held.GetPuzzleData()->UniqueID, 72);
    // Two turns, traced: (0, 0) on the L, 2 high, goes to (1, 0). The turned piece is 3 high, so
    // (1, 0) goes to (2, 1).
    EXPECT_EQ(Gems(held), (std::vector<Vector2Int>{{2, 1}}));
    const std::string text = holder->Serialize();
    EXPECT_EQ(text, "7_0~1_0,0");
    holder->Deserialize(text);
    // Only the turns are lost: the piece returns as it was dealt.
    EXPECT_EQ(held.GetPuzzleData(), Shape(7));
    EXPECT_EQ(Gems(held), (std::vector<Vector2Int>{{0, 0}}));
    // A text of an older version, written as the piece lay, still reads as written.
    holder->Deserialize("7_2~1_0,0");
    EXPECT_EQ(held.GetPuzzleData()->UniqueID, 72);
    EXPECT_TRUE(Gems(held).empty());  // (0, 0) is not a cell of the L turned twice
    // The gem stays in the list although no cell shows it, so list and cells may differ after such
    // a text.
    EXPECT_EQ(held.AnnexeDatas.size(), 1u);
}

}  // namespace
}  // namespace lexora::block::testing
