// The block puzzle's 8 by 8 board: where a piece fits, the previews while a piece is dragged, the
// placement with its erase of every completed row and column (battens absorb erases, gems are
// collected), the bomb that clears the board, the gem count, and the board text of saved games and
// journey levels.
//
// Cell (x, y): column x and row y, 0 to 7 from the top-left; its index is x + 8 * y. A piece's
// position is the board cell of its bounding box's top-left corner.
//
// Events handled (registered by Init through RegisterEvents): E_PuzzleItemBeginDrag,
// E_PuzzleItemDrag (the piece's drag position must already be set: the board view does it in the
// priority slot) and E_PuzzleItemEndDrag in the priority slot, so a placement and its
// E_PuzzleItemPlaced come before the hold slot and the game manager see the end of the drag.
// Events raised: E_CollectMove (the collected gems, after an erase or the bomb that collected any),
// E_PuzzleItemPlaced (once per placement, after the erase) and E_EraseAll (at the end of the bomb).
//
// FilledCellsCount counts the filled cells exactly: an erase or the bomb takes off the cells that
// became empty, so a batten that survives keeps its cell counted. EraseCellsCount adds each
// placement's eraseCellsCount (the cells the erased lines cover) and is never reset.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/ListenerLifetime.h"
#include "minigames/block/CellData.h"
#include "minigames/block/EraseInfo.h"
#include "minigames/block/PuzzleData.h"
#include "minigames/block/Vector2Int.h"

namespace engine {
class PointerEventData;
}

namespace lexora::block {

class PuzzleItemData;

class ChessboardData : public ListenerLifetime {
public:
    static constexpr int CHESSBOARD_SIZE = 8;
    static constexpr int CELLS_TOTAL_COUNT = 64;
    static constexpr Vector2Int OUTSIDE_POSITION{-1, -1};

    // The current colour, shared by every board: the colour of the piece picked up last, or the one a
    // board text was read with. The erase-count journey deals every piece in it.
    static inline int ColorsId = 0;

    // A board of 64 empty cells (made here, so that no operation meets a board without cells).
    ChessboardData();
    ~ChessboardData() override = default;
    ChessboardData(const ChessboardData&) = delete;
    ChessboardData& operator=(const ChessboardData&) = delete;

    // Registers the events (once; a later call does nothing).
    void Init();
    // The drag events; a board that must not follow the player's drags (a simulator) overrides it.
    virtual void RegisterEvents();

    // The cell at (x, y); outside the board logs "ChessboardData.GetCellData: invalid params" and gives
    // nullptr.
    CellData* GetCellData(int x, int y) const;
    // The board cells under the shape's filled cells at (x, y), row by row; none when the shape does not
    // lie wholly on the board.
    std::vector<CellData*> GetCellsByPuzzle(int x, int y, const PuzzleData* shape) const;
    // Those cells when none is filled (previews and hints do not block), else none.
    std::vector<CellData*> GetCanPlaceCells(int x, int y, const PuzzleData* shape) const;
    // Whether the shape fits at (x, y): GetCanPlaceCells without building the list.
    bool CanPlaceAt(int x, int y, const PuzzleData* shape) const;
    // The cells of the first position that fits (y from 0 to 7, x inner).
    std::vector<CellData*> GetFirstPlaceCells(const PuzzleData* shape) const;
    // The cells of the only position that fits; none when none or several fit.
    std::vector<CellData*> GetOnlyToPlaceCells(const PuzzleData* shape) const;
    bool IsPuzzleCanPlace(const PuzzleData* shape) const;
    // Rows y to y + height - 1 (columns x to x + width - 1) whose 8 cells are all IsFilled(include
    // preview), in increasing order.
    std::vector<int> GetCanEraseLinesHorizontal(int x, int y, const PuzzleData* shape, bool includePreview) const;
    std::vector<int> GetCanEraseLinesVertical(int x, int y, const PuzzleData* shape, bool includePreview) const;
    // The cells to mark as erase preview for the piece previewed at (x, y): board cells of the lines it
    // would complete, the piece's own cells where it would cover them (crossings listed twice).
    std::vector<CellData*> GetPreviewEraseCells(int x, int y, PuzzleItemData& item) const;

    void OnPuzzleItemBeginDrag(PuzzleItemData* item);
    void OnPuzzleItemDrag(engine::PointerEventData* pointer, PuzzleItemData* item);
    void OnPuzzleItemEndDrag(engine::PointerEventData* pointer, PuzzleItemData* item, bool canPlace, bool intoHolder);

    // Places the dragged piece at the last drag position, erases and raises E_PuzzleItemPlaced.
    void PlacePuzzle(PuzzleItemData& item);
    // Finds and erases the lines a placement at (x, y) completed.
    void TryEraseCells(Vector2Int position, const PuzzleData& shape);
    // The gem check of a cell about to be erased: a gem not under a batten is collected.
    void TryAddGEMCountToEraseInfo(const CellData& cell);
    // The bomb: erases every block (a row pass, then a column pass for cells a batten kept).
    void EraseAll();
    // Cells carrying Gem1 .. Gem6 (counter 0 to 5), under a batten or not; counts on a cell not added.
    std::array<int, CellData::ANNEXE_TYPE_COUNT> GetChessboardGEMCount() const;
    // Every cell's state is 0 (preview and hint marks count as not empty).
    bool IsAllCellsEmpty() const;
    // Every cell Empty, FilledCellsCount 0 (colours and EraseCellsCount stay).
    void Reset();
    void EraseAllCells() { Reset(); }
    // IsFilled(false) of each cell, indexed [x][y] (the generator's input).
    std::array<std::array<bool, CHESSBOARD_SIZE>, CHESSBOARD_SIZE> GetDataArray() const;

    // The board text: groups "key_indices" joined by "&", key GetDataKey() of the filled cells, indices
    // x + 8 * y joined by ",", groups in the order their keys are first met with x as the outer loop.
    std::string Serialize() const;
    // Reads a board text after Reset(). A group without "_" or a cell index outside 0 to 63 stops the
    // reading (logged); what was read stays. Keys of fewer than five pieces are the short form of older
    // texts (1 plain, 2049 .. 65537 a gem); without a colour piece the colour is today's weekday on the
    // local clock (Sunday 0). An annexe or overlay kind the game does not have reads as none (logged).
    void Deserialize(std::string_view text);

    int FilledCellsCount() const { return mFilledCellsCount; }
    int EraseCellsCount() const { return mEraseCellsCount; }
    // The filled cells counted one by one (FilledCellsCount keeps the same number as it goes).
    int CountFilledCells() const;
    const EraseInfo& GetEraseInfo() const { return mEraseInfo; }
    // The board cells covered by the last placement (the page's placement effect).
    const std::vector<CellData*>& FinallyPlaceCellData() const { return mFinallyPlaceCellData; }
    // The gems the last erase collected: (cell index, annexe kind).
    const std::vector<std::pair<int32_t, int32_t>>& HasAnnexeCellData() const { return mHasAnnexeCellData; }
    Vector2Int CurrentDragPuzzlePosition() const { return mCurrentDragPuzzlePosition; }
    const std::vector<CellData*>& PlacePreviewCells() const { return mPlacePreviewCells; }
    const std::vector<CellData*>& ErasePreviewCells() const { return mErasePreviewCells; }
    const std::vector<CellData*>& OnlyToPlaceCells() const { return mOnlyToPlaceCells; }

protected:
    static bool OnBoard(int x, int y) { return x >= 0 && y >= 0 && x < CHESSBOARD_SIZE && y < CHESSBOARD_SIZE; }
    CellData& Cell(int x, int y) const { return *mCellsData[static_cast<size_t>(x + CHESSBOARD_SIZE * y)]; }
    // Erases a cell and keeps FilledCellsCount: one less when the block went.
    void EraseCell(CellData& cell, int totalLines, bool horizontal);

    std::vector<std::unique_ptr<CellData>> mCellsData;  // [x + 8 * y]
    EraseInfo mEraseInfo;
    Vector2Int mCurrentDragPuzzlePosition = OUTSIDE_POSITION;  // not reset between drags
    std::vector<CellData*> mPlacePreviewCells;
    std::vector<CellData*> mErasePreviewCells;
    std::vector<CellData*> mOnlyToPlaceCells;
    int mFilledCellsCount = 0;
    int mEraseCellsCount = 0;
    std::vector<CellData*> mFinallyPlaceCellData;
    std::vector<std::pair<int32_t, int32_t>> mHasAnnexeCellData;

private:
    bool mEventsRegistered = false;
    bool LineFilled(int line, bool horizontal, bool includePreview) const;
    void ClearStateOf(std::vector<CellData*>& cells, CellState state);
    bool CollectCanPlaceCells(int x, int y, const PuzzleData* shape, std::vector<CellData*>& out) const;
    void CollectPreviewEraseCells(int x, int y, PuzzleItemData& item, std::vector<CellData*>& out) const;
};

}  // namespace lexora::block
