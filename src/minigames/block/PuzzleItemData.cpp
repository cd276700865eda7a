/*
 * Keeps one draggable piece as a shape plus a list of gems, and mirrors both into a fixed set of
 * grid cells. Dealing, turning, holding and clearing all go through SetItemData, which rebuilds
 * the cells and then raises OnSetPuzzleData. Colour and gems are read during that rebuild, so
 * callers change them first; Deserialize instead adds gems to a shape that is already set. Bus
 * events lead into the same path when the rotate mode goes off or a piece is placed or held.
 */
#include "minigames/block/PuzzleItemData.h"

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "engine/Split.h"
#include "minigames/block/ChessboardData.h"
#include "minigames/block/CommonMethod.h"
#include "minigames/block/EraseInfo.h"
#include "minigames/block/PuzzleHost.h"

namespace lexora::block {

namespace {
bool InGrid(int x, int y) { return x >= 0 && y >= 0 && x < PuzzleItemData::PUZZLE_MAX_SIZE && y < PuzzleItemData::PUZZLE_MAX_SIZE; }
}  // namespace

PuzzleItemData::PuzzleItemData(int number, const PuzzleHost* host) : mNumber(number), mHost(host) {
    mCellsData.reserve(PUZZLE_MAX_SIZE * PUZZLE_MAX_SIZE);
    // The push order must match Cell(), which reads index x * 5 + y: cell (2, 3) is pushed at
    // index 13.
    for (int x = 0; x < PUZZLE_MAX_SIZE; ++x) {
        for (int y = 0; y < PUZZLE_MAX_SIZE; ++y) mCellsData.push_back(std::make_unique<CellData>(x, y));
    }
    EventDispatcher::AddEventListener(EventKey::E_ChangeRotateMode, this, &PuzzleItemData::OnChangeRotateMode);
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemPlaced, this, &PuzzleItemData::OnPuzzleItemPlaced);
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemHolded, this, &PuzzleItemData::OnPuzzleItemHolded);
}

// The bus skips the listeners of a destroyed item (ListenerLifetime) and drops them at the next raise.
PuzzleItemData::~PuzzleItemData() = default;

bool PuzzleItemData::IsRotate() const {
    if (mPuzzleData && mOriginalPuzzle && mPuzzleData->UniqueID != mOriginalPuzzle->UniqueID) return true;
    // CanRotate also lets a piece turn just because it has gems, so the shape ids alone may not
    // show a turn; a gem off its dealt position does.
    for (const AnnexeData& annexe : AnnexeDatas) {
        if (annexe.IsRotate()) return true;
    }
    return false;
}

void PuzzleItemData::SetItemData(PuzzlePtr shape, PuzzlePtr originalShape) {
    mPuzzleData = std::move(shape);
    if (mPuzzleData) {
        // Filled only while it is none: a turn passes nullptr and so keeps the dealt shape until
        // the item is cleared.
        if (!mOriginalPuzzle) mOriginalPuzzle = originalShape ? std::move(originalShape) : mPuzzleData;
        for (int x = 0; x < PUZZLE_MAX_SIZE; ++x) {
            for (int y = 0; y < PUZZLE_MAX_SIZE; ++y) {
                CellData& cell = Cell(x, y);
                cell.SetColorID(PuzzleColorId, false);
                cell.SetState(mPuzzleData->IsCellFilled(x, y) ? CellState::Filled : CellState::Empty);
            }
        }
        // Runs after the cells are filled, because a cell that is not filled ignores a gem and the
        // fit check marks filled cells only.
        SetAnnexeItemData();
        CheckPuzzleCanPlace();
    } else {
        mOriginalPuzzle.reset();
        for (auto& cell : mCellsData) cell->SetState(CellState::Empty);
    }
    OnSetPuzzleData();
    DragInfo.Reset();
}

void PuzzleItemData::SetEmpty() {
    // Clearing an item that is already empty raises no second OnSetPuzzleData.
    if (IsEmpty()) return;
    AnnexeDatas.clear();
    SetItemData(nullptr, nullptr);
}

void PuzzleItemData::SetItemDataHolded(const PuzzleItemData& other) {
    // Gems and colour are copied first because SetItemData lays both into the cells. The other
    // item's dealt shape is taken over only when this item has none.
    AnnexeDatas = other.AnnexeDatas;
    PuzzleColorId = other.PuzzleColorId;
    SetItemData(other.mPuzzleData, other.mOriginalPuzzle);
}

void PuzzleItemData::SetAnnexeItemData() {
    for (const AnnexeData& annexe : AnnexeDatas) {
        if (CellData* cell = GetCellData(annexe.PositionX, annexe.PositionY)) cell->SetAnnexe(annexe.AnnexeID(), 1);
    }
}

// Without a piece, a host or a board the marks stay as they were.
void PuzzleItemData::CheckPuzzleCanPlace() {
    if (IsEmpty()) return;
    const ChessboardData* board = mHost ? mHost->Chessboard() : nullptr;
    if (!board) return;
    if (board->IsPuzzleCanPlace(mPuzzleData.get())) {
        for (auto& cell : mCellsData) {
            if (cell->HasState(CellState::CannotPlace)) cell->RemoveState(CellState::CannotPlace);
        }
    } else {
        for (auto& cell : mCellsData) {
            if (cell->HasState(CellState::Filled)) cell->AddState(CellState::CannotPlace);
        }
    }
}

CellData* PuzzleItemData::GetCellData(int x, int y) {
    if (!InGrid(x, y)) {
        Log::Error("PuzzleItemData.GetCellData: invalid params");
        return nullptr;
    }
    return &Cell(x, y);
}

const CellData* PuzzleItemData::GetCellData(int x, int y) const { return const_cast<PuzzleItemData*>(this)->GetCellData(x, y); }

// The pointers are borrowed: the item owns the cells and keeps the same ones for its whole life.
std::vector<CellData*> PuzzleItemData::GetFilledCells() {
    std::vector<CellData*> cells;
    for (auto& cell : mCellsData) {
        if (cell->HasState(CellState::Filled)) cells.push_back(cell.get());
    }
    return cells;
}

void PuzzleItemData::Rotate() {
    if (!mHost || !mHost->RotateMode() || !CanRotate()) return;
    PuzzlePtr turned = mPuzzleData->Rotate(1);
    if (!turned) return;  // the catalogue lost the shape: the piece stays as it is
    // The gems turn while Width() and Height() still describe the unturned shape, and before
    // SetItemData lays them out. On a piece 3 wide and 2 high, a gem at (2, 0) moves to (2 - 1 -
    // 0, 2) = (1, 2), inside the turned 2 by 3 piece.
    RotateAnnexe();
    SetItemData(std::move(turned), nullptr);
}

void PuzzleItemData::RotateAnnexe() {
    for (AnnexeData& annexe : AnnexeDatas) annexe.Rotate(Width(), Height());
}

void PuzzleItemData::RecoverAnnexe() {
    for (AnnexeData& annexe : AnnexeDatas) annexe.RecoverOriginal();
}

std::string PuzzleItemData::Serialize() const {
    std::string text;
    if (IsEmpty()) return text;
    for (const AnnexeData& annexe : AnnexeDatas) {
        if (!text.empty()) text += '#';
        // Writes the lower-case, dealt positions, which match the dealt shape that PuzzlesRootData
        // saves beside them. A gem of kind 1 dealt at (2, 0) gives "1_2,0" however the piece lies
        // now.
        text += std::to_string(annexe.ID) + "_" + std::to_string(annexe.positionX) + "," + std::to_string(annexe.positionY);
    }
    return text;
}

// The shape must be set before this call, since gems stay only on filled cells.
void PuzzleItemData::Deserialize(std::string_view text) {
    if (text.empty()) return;
    AnnexeDatas.clear();
    for (std::string_view entry : engine::Split(text, '#')) {
        const auto kindAndPosition = engine::Split(entry, '_');
        if (kindAndPosition.size() < 2) continue;
        const auto position = engine::Split(kindAndPosition[1], ',');
        if (position.size() < 2) continue;
        const CellAnnexe kind = KnownAnnexe(CommonMethod::ToInt(kindAndPosition[0]), "PuzzleItemData.Deserialize");
        const int x = CommonMethod::ToInt(position[0]);
        const int y = CommonMethod::ToInt(position[1]);
        if (!InGrid(x, y)) {
            Log::Error("PuzzleItemData.GetCellData: invalid params");
            continue;
        }
        if (kind == CellAnnexe::Empty) continue;  // a gem of no kind
        AnnexeDatas.emplace_back(kind, x, y);
    }
    SetAnnexeItemData();
}

void PuzzleItemData::OnChangeRotateMode() {
    if (IsEmpty() || !mOriginalPuzzle || (mHost && mHost->RotateMode())) return;
    // Gems go back before the dealt shape is laid, so that both share one orientation again.
    RecoverAnnexe();
    SetItemData(mOriginalPuzzle, nullptr);
}

void PuzzleItemData::OnPuzzleItemPlaced(int32_t number, const PuzzleData&, const EraseInfo&, bool) {
    if (number == mNumber) SetEmpty();
    CheckPuzzleCanPlace();
}

void PuzzleItemData::OnPuzzleItemHolded(int32_t number) {
    if (number == mNumber) SetEmpty();
}

}  // namespace lexora::block
