// A piece the player can drag: one of the three offered pieces (numbers 0 to 2) or the hold slot's
// piece (number 3). It lays its shape, colour and gems (annexes) into a 5 by 5 grid of cells, follows
// the drag through its drag information, turns while the rotate mode is on and empties itself when it
// is placed or moved into the hold slot.
//
// Each item listens, in the normal slot and in creation order, to E_ChangeRotateMode (back to the
// dealt orientation when the mode goes off), E_PuzzleItemPlaced (the placed item empties itself, every
// item re-checks where it fits) and E_PuzzleItemHolded (the held item empties itself).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ListenerLifetime.h"
#include "minigames/block/CellData.h"
#include "minigames/block/Notifier.h"
#include "minigames/block/PuzzleData.h"
#include "minigames/block/Vector2Int.h"

namespace lexora::block {

class EraseInfo;
class PuzzleHost;

// A gem on a piece: where it was put (in the orientation the piece had then) and where it is now.
struct AnnexeData {
    AnnexeData(int id, int x, int y) : ID(id), positionX(x), positionY(y), PositionX(x), PositionY(y) {}
    AnnexeData(CellAnnexe kind, int x, int y) : AnnexeData(CellData::AnnexeTypeToID(kind), x, y) {}

    int ID = 0;           // the annexe kind's number
    int CellState = 0;    // not used
    int positionX = 0;    // dealt position
    int positionY = 0;
    int PositionX = 0;    // current position, follows the piece's turns
    int PositionY = 0;

    CellAnnexe AnnexeID() const { return CellData::AnnexeIDToType(ID); }
    bool IsRotate() const { return PositionX != positionX || PositionY != positionY; }
    void RecoverOriginal() {
        PositionX = positionX;
        PositionY = positionY;
    }
    // Turns with a W by H piece: a position inside it moves to (H - 1 - y, x); one outside stays.
    void Rotate(int width, int height) {
        if (PositionX < 0 || PositionY < 0 || PositionX >= width || PositionY >= height) return;
        const int x = PositionX;
        PositionX = height - 1 - PositionY;
        PositionY = x;
    }
};

struct PuzzleItemDragInfo {
    bool CanPlace = false;             // the board found a fit at the last drag move
    bool IsDraggedIntoHolder = false;  // over the hold slot, which may take the piece
    Vector2Int PositionInChessboard{-1, -1};  // board position of the piece's top-left corner, (-1, -1) off the board

    bool IsDraggedIntoChessboard() const { return PositionInChessboard.x >= 0 && PositionInChessboard.y >= 0; }
    void SetChessboardPosition(Vector2Int p) { PositionInChessboard = p; }
    void SetCanPlace(bool canPlace) { CanPlace = canPlace; }
    void DraggedIntoHolder() { IsDraggedIntoHolder = true; }
    void DraggedOutHolder() { IsDraggedIntoHolder = false; }
    void Reset() {
        CanPlace = false;
        IsDraggedIntoHolder = false;
        PositionInChessboard = {-1, -1};
    }
};

class PuzzleItemData : public ListenerLifetime {
public:
    static constexpr int PUZZLE_MAX_SIZE = 5;
    static constexpr Vector2Int UnlimitPosition{-1, -1};

    // An empty item; subscribes its three events. The host answers the board, the rotate mode and the
    // game mode (it must outlive the item).
    PuzzleItemData(int number, const PuzzleHost* host);
    ~PuzzleItemData() override;
    PuzzleItemData(const PuzzleItemData&) = delete;
    PuzzleItemData& operator=(const PuzzleItemData&) = delete;

    int PuzzleItemNumber() const { return mNumber; }
    PuzzleItemDragInfo DragInfo;
    Vector2Int LimitPosition = UnlimitPosition;  // the tutorial's only allowed board position
    std::vector<AnnexeData> AnnexeDatas;
    int PuzzleColorId = 0;
    Notifier<> OnSetPuzzleData;  // raised whenever the shape is set or cleared

    // The shape as it lies now (none: empty) and as it was dealt.
    const PuzzlePtr& GetPuzzleData() const { return mPuzzleData; }
    const PuzzlePtr& OriginalPuzzle() const { return mOriginalPuzzle; }
    bool IsEmpty() const { return !mPuzzleData; }
    int Width() const { return mPuzzleData ? mPuzzleData->Width : 0; }
    int Height() const { return mPuzzleData ? mPuzzleData->Height : 0; }
    bool IsCellFilled(int x, int y) const { return mPuzzleData && mPuzzleData->IsCellFilled(x, y); }
    bool CanRotateAnnexe() const { return !AnnexeDatas.empty(); }
    bool CanRotate() const { return !IsEmpty() && (mPuzzleData->CanRotate() || CanRotateAnnexe()); }
    // Turned away from the dealt shape, or a gem off its dealt position.
    bool IsRotate() const;

    // Lays a shape into the item (the dealt shape is kept across turns and set only when the item has
    // none: the given one, or the shape itself), or empties it for no shape. Annexes already in the
    // list are laid onto the new shape; then the fit marks are checked and the drag information reset.
    void SetItemData(PuzzlePtr shape, PuzzlePtr originalShape);
    // Drops the annexes and the shape (nothing for an empty item).
    void SetEmpty();
    // Takes over another item's piece: its annexes, colour, current and dealt shapes.
    void SetItemDataHolded(const PuzzleItemData& other);
    // Puts each annexe on the cell at its current position (ignored by cells that are not filled).
    void SetAnnexeItemData();
    // Marks the filled cells CannotPlace when the board cannot take the piece as it lies now.
    void CheckPuzzleCanPlace();
    // The cell at (x, y) of the 5 by 5 grid; outside it logs "PuzzleItemData.GetCellData: invalid
    // params" and gives nullptr.
    CellData* GetCellData(int x, int y);
    const CellData* GetCellData(int x, int y) const;
    // The filled cells, x from 0 to 4 as the outer loop, y inner.
    std::vector<CellData*> GetFilledCells();
    // One clockwise quarter turn, only while the rotate mode is on and CanRotate.
    void Rotate();
    void RotateAnnexe();
    void RecoverAnnexe();
    // The annexes as "kind_x,y" joined by "#", at their dealt positions; "" for an empty item.
    std::string Serialize() const;
    // Replaces the annexes with those of the text (nothing for ""); entries without "_" or "," are
    // ignored, and so are a position outside the grid (logged as GetCellData does) and a kind that is
    // no gem (logged).
    void Deserialize(std::string_view text);

    void OnChangeRotateMode();
    void OnPuzzleItemPlaced(int32_t number, const PuzzleData& shape, const EraseInfo& eraseInfo, bool rotated);
    void OnPuzzleItemHolded(int32_t number);

private:
    CellData& Cell(int x, int y) { return *mCellsData[static_cast<size_t>(x * PUZZLE_MAX_SIZE + y)]; }

    int mNumber;
    const PuzzleHost* mHost;
    std::vector<std::unique_ptr<CellData>> mCellsData;  // [x * 5 + y]
    PuzzlePtr mPuzzleData;
    PuzzlePtr mOriginalPuzzle;
};

}  // namespace lexora::block
