/*
 * Runs the board rules on a fixed list of cells: fit tests, drag previews, placement, line erase,
 * and reading and writing the board text. Picking up a piece marks its only possible place, each
 * drag step rebuilds the place and erase marks, and the end of the drag places the piece if the
 * last step left a place preview. Placement writes the cells, erases the full lines and then
 * announces the result, so listeners meet the board after the erase. The steps hand over through
 * the preview lists, the last drag position and the erase info. Code that fills or erases a cell
 * must also move the running filled count.
 */
#include "minigames/block/ChessboardData.h"

#include <algorithm>
#include <limits>

#include "app/core/ClassState.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "engine/Clock.h"
#include "engine/Split.h"
#include "minigames/block/CommonMethod.h"
#include "minigames/block/PuzzleItemData.h"

namespace lexora::block {

namespace {

// The gem kind of a short board key (older texts and level files); Empty for any other value.
CellAnnexe ShortKeyAnnexe(int32_t value) {
    // Matches whole values only, so 8193 gives Gem3 while a near value such as 8192 gives Empty.
    switch (value) {
        case 2049: return CellAnnexe::Gem1;
        case 4097: return CellAnnexe::Gem2;
        case 8193: return CellAnnexe::Gem3;
        case 16385: return CellAnnexe::Gem4;
        case 32769: return CellAnnexe::Gem5;
        case 65537: return CellAnnexe::Gem6;
        default: return CellAnnexe::Empty;
    }
}

// The current colour is the running game's: a restart starts from colour 0.
const bool kColoursListed = (Registrations::AddPlayReset([] { ChessboardData::ColorsId = 0; }),
                             WatchState("ChessboardData::ColorsId", ChessboardData::ColorsId, 0), true);

}  // namespace

// Pushes the cells with y as the outer loop, so that a cell's place in the list is the x + 8 * y
// that Cell() computes: (3, 2) is pushed as number 19. Swapping the loops would mirror every
// lookup.
ChessboardData::ChessboardData() {
    mCellsData.reserve(CELLS_TOTAL_COUNT);
    for (int y = 0; y < CHESSBOARD_SIZE; ++y) {
        for (int x = 0; x < CHESSBOARD_SIZE; ++x) mCellsData.push_back(std::make_unique<CellData>(x, y));
    }
    // The drag handlers refill these two lists, and clear() keeps their capacity, so reserving
    // here spares allocations during a drag. A piece touches at most MAX_SIZE rows and MAX_SIZE
    // columns of 8 cells, crossings listed twice; the second reserve holds double that.
    mPlacePreviewCells.reserve(PuzzleData::MAX_SIZE * PuzzleData::MAX_SIZE);
    mErasePreviewCells.reserve(2 * 2 * PuzzleData::MAX_SIZE * CHESSBOARD_SIZE);
}

// Kept apart from the constructor because RegisterEvents is virtual: called during construction it
// would run this class's version and not an override.
void ChessboardData::Init() {
    if (mEventsRegistered) return;
    mEventsRegistered = true;
    RegisterEvents();
}

void ChessboardData::RegisterEvents() {
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemBeginDrag, this, &ChessboardData::OnPuzzleItemBeginDrag);
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemEndDrag, this, &ChessboardData::OnPuzzleItemEndDrag, true);
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemDrag, this, &ChessboardData::OnPuzzleItemDrag);
}

CellData* ChessboardData::GetCellData(int x, int y) const {
    if (!OnBoard(x, y)) {
        Log::Error("ChessboardData.GetCellData: invalid params");
        return nullptr;
    }
    // The pointer leads to a cell the board owns. Each cell has its own heap allocation and the
    // list is filled in the constructor, so the pointer can be kept as long as the board lives.
    return &Cell(x, y);
}

std::vector<CellData*> ChessboardData::GetCellsByPuzzle(int x, int y, const PuzzleData* shape) const {
    std::vector<CellData*> cells;
    // The whole bounding box must lie on the board, not just its filled cells. A shape 3 wide
    // passes at x = 5 (5 + 3 = 8) and is refused at x = 6.
    if (!shape || x < 0 || y < 0 || x + shape->Width > CHESSBOARD_SIZE || y + shape->Height > CHESSBOARD_SIZE) return cells;
    for (const Vector2Int& c : shape->FilledCells()) cells.push_back(&Cell(x + c.x, y + c.y));
    return cells;
}

bool ChessboardData::CollectCanPlaceCells(int x, int y, const PuzzleData* shape, std::vector<CellData*>& out) const {
    // Cleared before the test, so a failed fit leaves an empty list. The drag handlers read an
    // empty place preview as "does not fit here". Marks on the old cells must be taken off before
    // the call, since this drops only the pointers.
    out.clear();
    if (!CanPlaceAt(x, y, shape)) return false;
    for (const Vector2Int& c : shape->FilledCells()) out.push_back(&Cell(x + c.x, y + c.y));
    return true;
}

bool ChessboardData::CanPlaceAt(int x, int y, const PuzzleData* shape) const {
    // A shape without cells (a layout that did not read) fits nowhere.
    if (!shape || shape->Area == 0 || x < 0 || y < 0 || x + shape->Width > CHESSBOARD_SIZE || y + shape->Height > CHESSBOARD_SIZE) {
        return false;
    }
    for (const Vector2Int& c : shape->FilledCells()) {
        if (!Cell(x + c.x, y + c.y).CanPlace()) return false;
    }
    return true;
}

std::vector<CellData*> ChessboardData::GetCanPlaceCells(int x, int y, const PuzzleData* shape) const {
    std::vector<CellData*> cells;
    CollectCanPlaceCells(x, y, shape, cells);
    return cells;
}

std::vector<CellData*> ChessboardData::GetFirstPlaceCells(const PuzzleData* shape) const {
    for (int y = 0; y < CHESSBOARD_SIZE; ++y) {
        for (int x = 0; x < CHESSBOARD_SIZE; ++x) {
            // The scan may run over all 64 positions because CanPlaceAt itself refuses those where
            // the shape would stick out.
            if (CanPlaceAt(x, y, shape)) return GetCanPlaceCells(x, y, shape);
        }
    }
    return {};
}

std::vector<CellData*> ChessboardData::GetOnlyToPlaceCells(const PuzzleData* shape) const {
    bool found = false;
    Vector2Int only;
    for (int y = 0; y < CHESSBOARD_SIZE; ++y) {
        for (int x = 0; x < CHESSBOARD_SIZE; ++x) {
            if (!CanPlaceAt(x, y, shape)) continue;
            // A second fit settles the answer, so the scan stops there. The caller gets the same
            // empty list as when nothing fits.
            if (found) return {};
            found = true;
            only = {x, y};
        }
    }
    return found ? GetCanPlaceCells(only.x, only.y, shape) : std::vector<CellData*>{};
}

bool ChessboardData::IsPuzzleCanPlace(const PuzzleData* shape) const {
    if (!shape) return false;
    // The loops visit only positions where the bounding box stays on the board: a shape 3 wide is
    // tried at x = 0 to 5. A shape larger than the board enters no loop and gives false.
    for (int y = 0; y + shape->Height <= CHESSBOARD_SIZE; ++y) {
        for (int x = 0; x + shape->Width <= CHESSBOARD_SIZE; ++x) {
            if (CanPlaceAt(x, y, shape)) return true;
        }
    }
    return false;
}

bool ChessboardData::LineFilled(int line, bool horizontal, bool includePreview) const {
    for (int i = 0; i < CHESSBOARD_SIZE; ++i) {
        // For a row, line is y and i runs over x; for a column the two change places.
        const CellData& cell = horizontal ? Cell(i, line) : Cell(line, i);
        if (!cell.IsFilled(includePreview)) return false;
    }
    return true;
}

std::vector<int> ChessboardData::GetCanEraseLinesHorizontal(int x, int y, const PuzzleData* shape, bool includePreview) const {
    std::vector<int> rows;
    if (!shape) return rows;
    // Only rows under the piece's box are tested, since a placement can complete no other row. A
    // position off the board, such as OUTSIDE_POSITION, ends the loop at once and gives no rows.
    for (int row = y; row < y + shape->Height; ++row) {
        if (row < 0 || row >= CHESSBOARD_SIZE) break;
        if (LineFilled(row, true, includePreview)) rows.push_back(row);
    }
    return rows;
}

std::vector<int> ChessboardData::GetCanEraseLinesVertical(int x, int y, const PuzzleData* shape, bool includePreview) const {
    std::vector<int> columns;
    if (!shape) return columns;
    // The same walk over the columns under the box, but leaving the board is logged here, while
    // the row version stops silently.
    for (int column = x; column < x + shape->Width; ++column) {
        if (column < 0 || column >= CHESSBOARD_SIZE) {
            Log::Error("=== column " + std::to_string(column) + " lies outside the board");
            break;
        }
        if (LineFilled(column, false, includePreview)) columns.push_back(column);
    }
    return columns;
}

// Depends on the PlacePreview marks already being on the board: they make the line test count the
// dragged piece as placed, and they tell which cells lie under it.
void ChessboardData::CollectPreviewEraseCells(int x, int y, PuzzleItemData& item, std::vector<CellData*>& out) const {
    out.clear();
    if (mPlacePreviewCells.empty()) return;
    const PuzzleData* shape = item.GetPuzzleData().get();
    const std::vector<int> rows = GetCanEraseLinesHorizontal(x, y, shape, true);
    const std::vector<int> columns = GetCanEraseLinesVertical(x, y, shape, true);
    auto add = [&](int bx, int by) {
        CellData& cell = Cell(bx, by);
        // Under the dragged piece the mark falls on the piece's own cell.
        CellData* mark = cell.HasState(CellState::PlacePreview) ? item.GetCellData(bx - x, by - y) : &cell;
        if (mark) out.push_back(mark);
    };
    for (int row : rows) {
        for (int bx = 0; bx < CHESSBOARD_SIZE; ++bx) add(bx, row);
    }
    for (int column : columns) {
        for (int by = 0; by < CHESSBOARD_SIZE; ++by) add(column, by);
    }
}

std::vector<CellData*> ChessboardData::GetPreviewEraseCells(int x, int y, PuzzleItemData& item) const {
    std::vector<CellData*> cells;
    CollectPreviewEraseCells(x, y, item, cells);
    return cells;
}

// Takes the mark off and forgets the cells in one step, so that list and marks stay in agreement.
// The erase preview list may hold cells of the dragged piece as well as board cells, so that piece
// must still exist when its list is cleared.
void ChessboardData::ClearStateOf(std::vector<CellData*>& cells, CellState state) {
    for (CellData* cell : cells) cell->RemoveState(state);
    cells.clear();
}

void ChessboardData::OnPuzzleItemBeginDrag(PuzzleItemData* item) {
    if (!item) return;
    // Written to the static, so the colour changes for every board and not just for this one.
    ColorsId = item->PuzzleColorId;
    ClearStateOf(mOnlyToPlaceCells, CellState::OnlyToPlace);
    // Worked out once per pick-up, after the previous piece's hint is gone. The drag steps add
    // only preview marks, which do not change where the piece fits.
    mOnlyToPlaceCells = GetOnlyToPlaceCells(item->GetPuzzleData().get());
    for (CellData* cell : mOnlyToPlaceCells) cell->AddState(CellState::OnlyToPlace);
}

void ChessboardData::OnPuzzleItemDrag(engine::PointerEventData*, PuzzleItemData* item) {
    if (!item) return;
    const Vector2Int p = item->DragInfo.PositionInChessboard;
    // Pointer moves within one board cell end here and leave the previews and the can-place flag
    // as they are; the scans below run only when the position changes.
    if (p == mCurrentDragPuzzlePosition) return;
    ClearStateOf(mPlacePreviewCells, CellState::PlacePreview);
    mCurrentDragPuzzlePosition = p;
    ClearStateOf(mErasePreviewCells, CellState::ErasePreview);
    // Starts from "cannot place", so each early way out below leaves the flag false. It turns true
    // only after the fit test succeeds.
    item->DragInfo.SetCanPlace(false);
    // A piece bound to one position shows no preview anywhere else. The place preview list was
    // emptied above, so letting go there places nothing.
    if (item->LimitPosition != PuzzleItemData::UnlimitPosition && p != item->LimitPosition) return;
    if (CollectCanPlaceCells(p.x, p.y, item->GetPuzzleData().get(), mPlacePreviewCells)) {
        item->DragInfo.SetCanPlace(true);
        for (CellData* cell : mPlacePreviewCells) {
            cell->SetColorID(item->PuzzleColorId, true);
            cell->AddState(CellState::PlacePreview);
        }
    }
    // Must follow the loop that adds PlacePreview: without those marks the lines the piece would
    // complete still show gaps. When the piece does not fit, the place preview is empty and this
    // yields an empty list.
    CollectPreviewEraseCells(p.x, p.y, *item, mErasePreviewCells);
    for (CellData* cell : mErasePreviewCells) {
        cell->SetColorID(item->PuzzleColorId, true);
        cell->AddState(CellState::ErasePreview);
    }
}

void ChessboardData::OnPuzzleItemEndDrag(engine::PointerEventData*, PuzzleItemData* item, bool, bool) {
    ClearStateOf(mOnlyToPlaceCells, CellState::OnlyToPlace);
    // The decision rests on the place preview of the last drag step and on the item's drag info,
    // not on the two flags passed in. The hint is taken off first, whether or not a placement
    // follows.
    if (mPlacePreviewCells.empty() || !item || !item->DragInfo.IsDraggedIntoChessboard()) return;
    // Drops only the list and leaves the cells' marks alone, as PlacePuzzle writes the piece's
    // cells onto the board next.
    mPlacePreviewCells.clear();
    PlacePuzzle(*item);
}

void ChessboardData::PlacePuzzle(PuzzleItemData& item) {
    const PuzzlePtr shape = item.GetPuzzleData();  // kept: the placed item empties itself on the event
    if (!shape) return;
    ClearStateOf(mErasePreviewCells, CellState::ErasePreview);
    mFinallyPlaceCellData.clear();
    // Copies from the item's own cell grid rather than from the shape, because those cells also
    // carry the colour, gem and overlay data. The shape serves the line search and the event.
    for (int x = 0; x < PuzzleItemData::PUZZLE_MAX_SIZE; ++x) {
        for (int y = 0; y < PuzzleItemData::PUZZLE_MAX_SIZE; ++y) {
            const CellData* source = item.GetCellData(x, y);
            if (!source->HasState(CellState::Filled)) continue;
            const int bx = mCurrentDragPuzzlePosition.x + x;
            const int by = mCurrentDragPuzzlePosition.y + y;
            if (!OnBoard(bx, by)) continue;
            CellData& cell = Cell(bx, by);
            // Read before SetCellData overwrites the cell, so that writing over a filled cell does
            // not count it twice.
            const bool wasFilled = cell.HasState(CellState::Filled);
            cell.SetColorID(source->OriginalColorID(), false);
            cell.SetCellData(*source);
            if (!wasFilled) ++mFilledCellsCount;
            mFinallyPlaceCellData.push_back(&cell);
        }
    }
    // Lines are searched at the item's drag position, while the cells above were written at
    // mCurrentDragPuzzlePosition. OnPuzzleItemDrag makes the two equal; a direct caller of
    // PlacePuzzle must see to it that they are.
    TryEraseCells(item.DragInfo.PositionInChessboard, *shape);
    mEraseCellsCount += mEraseInfo.eraseCellsCount();
    // Raised last, so listeners see the erased board, the final erase info and the updated totals.
    // E_CollectMove has already gone out from TryEraseCells if gems were collected.
    EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemPlaced>(static_cast<int32_t>(item.PuzzleItemNumber()), *shape, mEraseInfo,
                                  item.IsRotate());
}

// Compares the state before and after because Erase may leave the block in place, as with a
// surviving batten. Only a block that really went lowers the count, so erase through this method
// and not through the cell directly.
void ChessboardData::EraseCell(CellData& cell, int totalLines, bool horizontal) {
    const bool wasFilled = cell.HasState(CellState::Filled);
    cell.Erase(totalLines, horizontal);
    if (wasFilled && !cell.HasState(CellState::Filled)) --mFilledCellsCount;
}

void ChessboardData::TryEraseCells(Vector2Int position, const PuzzleData& shape) {
    // Rows and columns are both found before anything is erased. Erasing a full row first would
    // open a gap in each column crossing it, and a column completed by the same piece would be
    // missed.
    std::vector<int> rows = GetCanEraseLinesHorizontal(position.x, position.y, &shape, false);
    std::vector<int> columns = GetCanEraseLinesVertical(position.x, position.y, &shape, false);
    mEraseInfo.Reset();
    mEraseInfo.eraseHorizontalLinesCount = static_cast<int>(rows.size());
    mEraseInfo.eraseVerticalLinesCount = static_cast<int>(columns.size());
    mEraseInfo.eraseLinesHorizontal = std::move(rows);
    mEraseInfo.eraseLinesVertical = std::move(columns);
    mHasAnnexeCellData.clear();
    // Read after both line counts are set and before the first erase, so each cell of this
    // placement gets the same total whichever line reaches it.
    const int total = mEraseInfo.eraseLinesCount();
    for (int row : mEraseInfo.eraseLinesHorizontal) {
        for (int x = 0; x < CHESSBOARD_SIZE; ++x) {
            CellData& cell = Cell(x, row);
            // Must come before EraseCell: the gem is read from the cell while it is still there.
            TryAddGEMCountToEraseInfo(cell);
            EraseCell(cell, total, true);
        }
    }
    // A crossing cell was erased by its row; the column meets it again only when a batten kept it.
    for (int column : mEraseInfo.eraseLinesVertical) {
        for (int y = 0; y < CHESSBOARD_SIZE; ++y) {
            CellData& cell = Cell(column, y);
            if (!cell.HasState(CellState::Filled)) continue;
            TryAddGEMCountToEraseInfo(cell);
            EraseCell(cell, total, false);
        }
    }
    if (!mHasAnnexeCellData.empty()) EventDispatcher::TriggerEvent<EventKey::E_CollectMove>(mHasAnnexeCellData);
}

void ChessboardData::TryAddGEMCountToEraseInfo(const CellData& cell) {
    // A covered gem is passed over for now. If the row pass removes the overlay and the block
    // stays, the column pass comes here again and can collect it.
    if (cell.HasOverlay() || !cell.HasAnnexe()) return;
    const int id = cell.GetAnnexeID();
    if (id < 1) return;
    int& count = mEraseInfo.eraseAnnexesCount[cell.AnnexeID()];
    // Added in 64 bits and then clamped, because gem counts can come from a board text: 2147483647
    // plus 1 stays at 2147483647 and does not overflow.
    const int64_t sum = static_cast<int64_t>(count) + cell.AnnexeCount();
    count = static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // One entry per collected cell, whatever its gem count; a gem at (3, 2) is listed with index
    // 19.
    mHasAnnexeCellData.emplace_back(cell.PositionX() + CHESSBOARD_SIZE * cell.PositionY(), id);
}

void ChessboardData::EraseAll() {
    mEraseInfo.Reset();
    mHasAnnexeCellData.clear();
    auto erase = [this](CellData& cell, bool horizontal) {
        if (!cell.HasState(CellState::Filled)) return;
        TryAddGEMCountToEraseInfo(cell);
        EraseCell(cell, 0, horizontal);
        // Counts erase hits, not distinct cells: a block a batten keeps through the row pass is
        // hit again in the column pass and adds 2.
        ++mEraseInfo.eraseAllCount;
    };
    // Rows first; then columns for the cells a batten kept.
    for (int y = 0; y < CHESSBOARD_SIZE; ++y) {
        for (int x = 0; x < CHESSBOARD_SIZE; ++x) erase(Cell(x, y), true);
    }
    for (int x = 0; x < CHESSBOARD_SIZE; ++x) {
        for (int y = 0; y < CHESSBOARD_SIZE; ++y) erase(Cell(x, y), false);
    }
    if (!mHasAnnexeCellData.empty()) EventDispatcher::TriggerEvent<EventKey::E_CollectMove>(mHasAnnexeCellData);
    EventDispatcher::TriggerEvent<EventKey::E_EraseAll>(mEraseInfo);
}

std::array<int, CellData::ANNEXE_TYPE_COUNT> ChessboardData::GetChessboardGEMCount() const {
    std::array<int, CellData::ANNEXE_TYPE_COUNT> counts{};
    for (const auto& cell : mCellsData) {
        const int id = cell->GetAnnexeID();
        // Kinds start at 1 and counters at 0, so kind 1 goes to counts[0]. The range test keeps
        // cells without a gem from indexing outside the array.
        if (id >= 1 && id <= CellData::ANNEXE_TYPE_COUNT) ++counts[static_cast<size_t>(id - 1)];
    }
    return counts;
}

bool ChessboardData::IsAllCellsEmpty() const {
    for (const auto& cell : mCellsData) {
        if (cell->State() != CellState::Empty) return false;
    }
    return true;
}

// Touches only the cells and the filled count. The preview lists, the erase info and the last drag
// position stay as they were.
void ChessboardData::Reset() {
    for (auto& cell : mCellsData) cell->SetState(CellState::Empty);
    mFilledCellsCount = 0;
}

int ChessboardData::CountFilledCells() const {
    int filled = 0;
    for (const auto& cell : mCellsData) filled += cell->HasState(CellState::Filled) ? 1 : 0;
    return filled;
}

std::array<std::array<bool, ChessboardData::CHESSBOARD_SIZE>, ChessboardData::CHESSBOARD_SIZE> ChessboardData::GetDataArray() const {
    std::array<std::array<bool, CHESSBOARD_SIZE>, CHESSBOARD_SIZE> grid{};
    for (int x = 0; x < CHESSBOARD_SIZE; ++x) {
        // Previewed cells are reported as free, because IsFilled is asked without previews.
        for (int y = 0; y < CHESSBOARD_SIZE; ++y) grid[static_cast<size_t>(x)][static_cast<size_t>(y)] = Cell(x, y).IsFilled(false);
    }
    return grid;
}

std::string ChessboardData::Serialize() const {
    std::vector<std::pair<std::string, std::string>> groups;  // key, indices; in the order keys are met
    for (int x = 0; x < CHESSBOARD_SIZE; ++x) {
        for (int y = 0; y < CHESSBOARD_SIZE; ++y) {
            const CellData& cell = Cell(x, y);
            if (!cell.HasState(CellState::Filled)) continue;
            std::string key = cell.GetDataKey();
            // A linear search over a vector, not a map, keeps the groups in the order their keys
            // were met, which fixes the order of the text.
            auto group = std::find_if(groups.begin(), groups.end(), [&key](const auto& g) { return g.first == key; });
            if (group == groups.end()) {
                groups.emplace_back(std::move(key), std::string());
                group = groups.end() - 1;
            } else {
                group->second += ',';
            }
            // With x as the outer loop the indices are not sorted: cells (0, 0), (0, 1) and (1, 0)
            // sharing a key K give "K_0,8,1". An empty board gives an empty text.
            group->second += std::to_string(x + CHESSBOARD_SIZE * y);
        }
    }
    std::string text;
    for (const auto& [key, indices] : groups) {
        if (!text.empty()) text += '&';
        text += key + "_" + indices;
    }
    return text;
}

void ChessboardData::Deserialize(std::string_view text) {
    Reset();
    // An empty text is a valid empty board; the current colour then stays unchanged.
    if (text.empty()) return;
    for (std::string_view group : engine::Split(text, '&')) {
        const auto parts = engine::Split(group, '_');
        if (parts.size() < 2) {
            Log::Error("ChessboardData.Deserialize: Invalid string " + std::string(group));
            return;
        }
        const std::string_view key = parts[0];
        const auto keyParts = engine::Split(key, '-');
        CellState state = CellState::Empty;
        CellAnnexe annexe = CellAnnexe::Empty;
        CellOverlay overlay = CellOverlay::Empty;
        int annexeCount = 0;
        int overlayCount = 0;
        // The long key holds state, annexe, annexe count, overlay and overlay count in this order,
        // with the colour as an optional sixth piece.
        if (keyParts.size() >= 5) {
            state = static_cast<CellState>(CommonMethod::ToInt(keyParts[0]));
            annexe = KnownAnnexe(CommonMethod::ToInt(keyParts[1]), "ChessboardData.Deserialize");
            annexeCount = CommonMethod::ToInt(keyParts[2]);
            const int32_t overlayId = CommonMethod::ToInt(keyParts[3]);
            overlay = overlayId == static_cast<int32_t>(CellOverlay::Batten) ? CellOverlay::Batten : CellOverlay::Empty;
            if (overlayId != 0 && overlay == CellOverlay::Empty) {
                Log::Error("ChessboardData.Deserialize: unknown overlay " + std::to_string(overlayId) + " read as none");
            }
            overlayCount = CommonMethod::ToInt(keyParts[4]);
        } else {
            // In the short form "1_0,8" fills (0, 0) and (0, 1) with plain blocks. A value of 0 or
            // less leaves the state Empty, so the cells it names are written as empty.
            const int32_t value = CommonMethod::ToInt(key);
            if (value == 1) {
                state = CellState::Filled;
            } else if (value >= 2) {
                state = CellState::FilledAnnexe;
                annexe = ShortKeyAnnexe(value);
                annexeCount = 1;
            }
        }
        // Set anew for each group and used for that group's cells. As it is the shared colour, the
        // last group read decides what remains: groups with colours 2 and then 5 leave 5.
        ColorsId = keyParts.size() >= 6 ? CommonMethod::ToInt(keyParts[5]) : static_cast<int>(engine::Clock::LocalNow().DayOfWeek());
        // The callback's return value reaches only ForEachWithRange; this flag carries the stop
        // out to the loop over the groups.
        bool stopped = false;
        CommonMethod::ForEachWithRange(parts[1], ',', '-', [&](int32_t index) {
            if (index < 0 || index >= CELLS_TOTAL_COUNT) {
                Log::Error("ChessboardData.Deserialize: tCellIndex >= CELLS_TOTAL_COUNT!");
                stopped = true;
                return false;
            }
            CellData& cell = *mCellsData[static_cast<size_t>(index)];
            // Read before the cell is overwritten, so the difference below is right for repeats:
            // the first mention of an index adds 1, a second adds 1 - 1 = 0, and a later group
            // that empties the cell takes 1 off.
            const bool wasFilled = cell.HasState(CellState::Filled);
            cell.SetColorID(ColorsId, false);
            cell.SetCellData(state, annexe, overlay, annexeCount, overlayCount);
            // A cell named twice counts once.
            mFilledCellsCount += (cell.HasState(CellState::Filled) ? 1 : 0) - (wasFilled ? 1 : 0);
            return true;
        });
        if (stopped) return;
    }
}

}  // namespace lexora::block
