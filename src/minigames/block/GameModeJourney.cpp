// The three journey modes: reach a score, collect gems, erase cells with a fixed list of pieces.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "engine/Random.h"
#include "engine/Split.h"
#include "minigames/block/CommonMethod.h"
#include "minigames/block/GameManager.h"
#include "minigames/block/GameMode.h"

namespace lexora::block {

namespace {

// Adds in 64 bits and then limits the sum to the int32_t range, so a counter stops at its limit
// instead of wrapping: 2147483647 plus 5 stays 2147483647.
int32_t AddClamped(int32_t a, int64_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

PuzzlePtr ParsePuzzle(std::string_view text) {
    if (text.empty()) {
        Log::Error("CommonMethod.ParsePuzzle: param is null");
        return nullptr;
    }
    const auto parts = engine::Split(text, '-');
    // Exactly two parts are accepted: "7-1" asks the catalogue for piece 7 with 1 rotation, while
    // "7" and "7-1-0" are logged and give null. The callers in the erase-count mode skip a null
    // piece.
    if (parts.size() != 2) {
        Log::Error("CommonMethod.ParsePuzzle: invalid param - " + std::string(text));
        return nullptr;
    }
    return PuzzleDataManager::GetPuzzle(CommonMethod::ToInt(parts[0]), CommonMethod::ToInt(parts[1]));
}

// --- Reach a score ----------------------------------------------------------------------------------

void GameMode_Journey_AchieveScore::EnterMode() {
    // The factory keeps the mode object after a game, so ExitMode has to undo this; otherwise the
    // object would go on adding to the shared score while another mode is played.
    EventDispatcher::AddEventListener(EventKey::E_EraseAll, this, &GameMode_Journey_AchieveScore::OnEraseAll);
}

void GameMode_Journey_AchieveScore::ExitMode() {
    EventDispatcher::RemoveEventListener(EventKey::E_EraseAll, this, &GameMode_Journey_AchieveScore::OnEraseAll);
}

bool GameMode_Journey_AchieveScore::IsGameSuccess() { return mManager.CurrentScore() >= Target; }

std::string GameMode_Journey_AchieveScore::SerializeProgress() const { return std::to_string(mManager.CurrentScore()); }

void GameMode_Journey_AchieveScore::DeserializeProgress(std::string_view text) {
    // The load runs this after the base data is restored, so the score saved as progress is the
    // one that stands.
    mManager.BaseData().SetCurrentScore(CommonMethod::ToInt(text));
}

void GameMode_Journey_AchieveScore::ParseTargetParams(std::string_view text) {
    const double target = CommonMethod::ToDouble(text);
    // The limits are tested before the cast, because converting a double outside the int32_t range
    // is undefined. A fraction is cut off, so 1500.9 gives 1500, and a value that is not finite
    // gives 0.
    Target = !std::isfinite(target)                            ? 0
             : target >= std::numeric_limits<int32_t>::max()   ? std::numeric_limits<int32_t>::max()
             : target <= std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                             : static_cast<int32_t>(target);
}

void GameMode_Journey_AchieveScore::OnEraseAll(const EraseInfo& eraseInfo) {
    GameBaseData& data = mManager.BaseData();
    data.SetCurrentScore(AddClamped(data.CurrentScore(), eraseInfo.eraseAllCount));
}

// --- Collect gems -----------------------------------------------------------------------------------

void GameMode_Journey_CollectProp::EnterMode() {
    // The priority slot makes the gems count before the manager's own listener for the same event
    // tests the finish; in the normal slot a winning move could be judged on the old counts.
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemPlaced, this, &GameMode_Journey_CollectProp::OnPuzzleItemPlaced, true);
    EventDispatcher::AddEventListener(EventKey::E_EraseAll, this, &GameMode_Journey_CollectProp::OnEraseAll, true);
}

void GameMode_Journey_CollectProp::ExitMode() {
    EventDispatcher::RemoveEventListener(EventKey::E_PuzzleItemPlaced, this, &GameMode_Journey_CollectProp::OnPuzzleItemPlaced, true);
    EventDispatcher::RemoveEventListener(EventKey::E_EraseAll, this, &GameMode_Journey_CollectProp::OnEraseAll, true);
}

bool GameMode_Journey_CollectProp::IsGameSuccess() {
    // A kind the level does not ask for has target 0 and passes at once; a single kind below its
    // target is enough to keep the game going.
    for (int i = 0; i < kGemKinds; ++i) {
        if (Current[static_cast<size_t>(i)] < Target[static_cast<size_t>(i)]) return false;
    }
    return true;
}

void GameMode_Journey_CollectProp::Collect(const EraseInfo& eraseInfo) {
    for (const auto& [kind, count] : eraseInfo.eraseAnnexesCount) {
        const int id = CellData::AnnexeTypeToID(kind);
        // IDs start at 1 and the arrays at 0, so kind 1 is counted in Current[0]. Annexes with an
        // ID outside the gem range are not collected and are passed over.
        if (id < 1 || id > kGemKinds) continue;
        int32_t& current = Current[static_cast<size_t>(id - 1)];
        current = AddClamped(current, count);
    }
}

void GameMode_Journey_CollectProp::OnPuzzleItemPlaced(int32_t, const PuzzleData&, const EraseInfo& eraseInfo, bool) {
    Collect(eraseInfo);
}

void GameMode_Journey_CollectProp::OnEraseAll(const EraseInfo& eraseInfo) { Collect(eraseInfo); }

CellAnnexe GameMode_Journey_CollectProp::GetRandomAnnexe() const {
    std::vector<int> candidates;
    for (int id = 1; id <= kGemKinds; ++id) {
        const auto i = static_cast<size_t>(id - 1);
        // A kind qualifies while the board holds fewer of it than are still missing. With target
        // 10 and 6 collected, 4 are missing: 3 on the board let it through, 4 do not. The
        // difference is taken in 64 bits so that it cannot overflow.
        if (Current[i] < Target[i] && mChessboardGEM[i] < static_cast<int64_t>(Target[i]) - Current[i]) candidates.push_back(id);
    }
    if (candidates.empty()) return CellAnnexe::Empty;
    return CellData::AnnexeIDToType(candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]);
}

void GameMode_Journey_CollectProp::AfterGeneratePuzzles() {
    // Taken before any return, because GetRandomAnnexe reads this snapshot. It is not updated
    // while the gems below are handed out, so two pieces of one deal can get the same kind even if
    // only one more is wanted.
    mChessboardGEM = mManager.Board().GetChessboardGEMCount();
    const std::vector<PuzzleItemData*> items = mManager.PuzzlesRoot().GetCurrentPuzzleItems();
    if (items.empty()) return;
    // A maximum below the minimum is raised to it, which makes the number of gems fixed at the
    // minimum.
    const int64_t high = std::max<int64_t>(mGenerateGEMCountMin, mGenerateGEMCountMax);
    int64_t n = mGenerateGEMCountMin;
    // The upper bound of Range is exclusive, hence the + 1: a minimum of 1 and a maximum of 3 call
    // Range(0, 3), which gives 0 to 2 and so 1 to 3 gems.
    if (high > mGenerateGEMCountMin) n = mGenerateGEMCountMin + engine::Random::Range(0, static_cast<int>(high - mGenerateGEMCountMin + 1));
    if (n < 1) return;
    // The indexes drawn below do not repeat, so a piece gets at most one gem and there cannot be
    // more gems than pieces.
    n = std::min<int64_t>(n, static_cast<int64_t>(items.size()));
    for (int32_t index : CommonMethod::NoRepeatRandom(0, static_cast<int32_t>(items.size()) - 1, static_cast<int32_t>(n))) {
        PuzzleItemData* item = items[static_cast<size_t>(index)];
        std::vector<CellData*> cells = item->GetFilledCells();
        if (cells.empty()) continue;
        CellData* cell = cells[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(cells.size())))];
        const CellAnnexe gem = GetRandomAnnexe();
        // No kind wanted: the chosen cell carries no gem, and the piece records none.
        if (gem == CellAnnexe::Empty) continue;
        // The gem is set on the cell and also noted in the piece's own list with the cell's
        // position; the two have to stay in step.
        cell->SetAnnexe(gem, 1);
        item->AnnexeDatas.emplace_back(gem, cell->PositionX(), cell->PositionY());
    }
}

std::string GameMode_Journey_CollectProp::SerializeProgress() const {
    // Joined with commas, as "|" already separates the parts of the record. The targets are not
    // saved; they come from the level row again.
    return CommonMethod::ListToString(std::vector<int32_t>(Current.begin(), Current.end()), ',');
}

void GameMode_Journey_CollectProp::DeserializeProgress(std::string_view text) {
    // Without saved progress the counts stay at the zeros ParseTargetParams has just set.
    if (text.empty()) return;
    const std::vector<int32_t> values = CommonMethod::ToListInt(text, ',');
    // A list of the wrong length is refused as a whole, so no kind takes over another kind's
    // count.
    if (values.size() != static_cast<size_t>(kGemKinds)) {
        Log::Error("GameMode_Journey_CollectProp.DeserializeProgress: invalid SerializedString");
        return;
    }
    std::copy(values.begin(), values.end(), Current.begin());
}

void GameMode_Journey_CollectProp::ParseTargetParams(std::string_view text) {
    static constexpr const char* kInvalid = "GameMode_Journey_CollectProp.ParseTargetParams: invalid TargetParams";
    // Format: wanted gems, "_", gems per deal. "1-10_1,2" sets Target[0] to 10 and deals 1 to 2
    // gems a round. Several wanted kinds are separated by commas, and if an ID is repeated, its
    // last entry counts.
    const auto parts = engine::Split(text, '_');
    if (parts.size() < 2) {
        Log::Error(kInvalid);
        return;
    }
    Current.fill(0);
    Target.fill(0);
    for (std::string_view entry : engine::Split(parts[0], ',')) {
        const auto pair = engine::Split(entry, '-');
        const int32_t id = pair.size() >= 2 ? CommonMethod::ToInt(pair[0]) : 0;
        if (pair.size() < 2 || id < 1 || id > kGemKinds) {
            Log::Error(kInvalid);
            return;
        }
        Target[static_cast<size_t>(id - 1)] = CommonMethod::ToInt(pair[1]);
    }
    const std::vector<int32_t> range = CommonMethod::ToListInt(parts[1], ',');
    if (range.size() < 2) {
        Log::Error(kInvalid);
        return;
    }
    mGenerateGEMCountMin = range[0];
    mGenerateGEMCountMax = range[1];
}

// --- Erase cells ------------------------------------------------------------------------------------

void GameMode_Journey_EraseCellsCount::EnterMode() {
    EventDispatcher::AddEventListener(EventKey::E_StartGame, this, &GameMode_Journey_EraseCellsCount::OnStartGame);
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemPlaced, this, &GameMode_Journey_EraseCellsCount::OnPuzzleItemPlaced, true);
}

void GameMode_Journey_EraseCellsCount::ExitMode() {
    EventDispatcher::RemoveEventListener(EventKey::E_StartGame, this, &GameMode_Journey_EraseCellsCount::OnStartGame);
    EventDispatcher::RemoveEventListener(EventKey::E_PuzzleItemPlaced, this, &GameMode_Journey_EraseCellsCount::OnPuzzleItemPlaced,
                                         true);
}

bool GameMode_Journey_EraseCellsCount::IsGameFailed() {
    if (GameMode::IsGameFailed()) return true;
    const std::vector<PuzzlePtr> pieces = mManager.GetCurrentPuzzles();
    // With nothing on hand the game is lost only when the list is used up too; otherwise another
    // deal can still follow.
    if (pieces.empty()) return PuzzlesToGenerate.empty();
    // One placeable piece keeps the game alive. Pieces still waiting in the list do not count
    // while those on hand are stuck.
    return std::none_of(pieces.begin(), pieces.end(), [this](const PuzzlePtr& p) { return p && mManager.CheckPuzzleCanPlace(*p); });
}

std::vector<PuzzlePtr> GameMode_Journey_EraseCellsCount::GeneratePuzzles() {
    // Deals from the front in the level's order, at most three at a time: a list of 7 gives rounds
    // of 3, 3 and 1, then empty ones. Dealt pieces must leave the list, because its size is what
    // IsGameFailed tests and SerializeProgress saves.
    const size_t n = std::min<size_t>(PuzzlesToGenerate.size(), 3);
    std::vector<PuzzlePtr> round(PuzzlesToGenerate.begin(), PuzzlesToGenerate.begin() + static_cast<std::ptrdiff_t>(n));
    PuzzlesToGenerate.erase(PuzzlesToGenerate.begin(), PuzzlesToGenerate.begin() + static_cast<std::ptrdiff_t>(n));
    return round;
}

std::string GameMode_Journey_EraseCellsCount::SerializeProgress() const {
    // Only the number of undealt pieces is stored, not the pieces: "12,4,1" means 12 cells erased,
    // 4 pieces to deal and 1 rotation left.
    return std::to_string(Current) + "," + std::to_string(PuzzlesToGenerate.size()) + "," + std::to_string(ResidueRewardCount);
}

void GameMode_Journey_EraseCellsCount::DeserializeProgress(std::string_view text) {
    const auto parts = engine::Split(text, ',');
    if (parts.size() < 3) {
        Log::Error("GameMode_Journey_EraseCellsCount.DeserializeProgress: invalid pSerializedString -- " + std::string(text));
        return;
    }
    // Needs the level row, which LoadArchive sets beforehand. The named copy keeps the text alive
    // for the views split from it.
    const std::string params = mConfig ? mConfig->targetParams : std::string();
    const auto targetParts = engine::Split(params, '_');
    if (targetParts.size() < 2) {
        Log::Error("GameMode_Journey_EraseCellsCount.DeserializeProgress: invalid tTargetParams -- " + params);
        return;
    }
    const int32_t remain = CommonMethod::ToInt(parts[1]);
    const auto configured = engine::Split(targetParts[1], ',');
    Target = CommonMethod::ToInt(targetParts[0]);
    Current = CommonMethod::ToInt(parts[0]);
    ResidueRewardCount = CommonMethod::ToInt(parts[2]);
    // ParseTargetParams has filled in the level's whole list, so it is emptied before the
    // remaining pieces are added. A count refused below therefore leaves nothing to deal.
    PuzzlesToGenerate.clear();
    // A count of pieces still to deal outside the level's list is refused like a list too short for it.
    if (remain < 0) {
        Log::Error("GameMode_Journey_EraseCellsCount.DeserializeProgress: tRemainPuzzleCount < 0");
        return;
    }
    if (configured.size() < static_cast<size_t>(remain)) {
        Log::Error("GameMode_Journey_EraseCellsCount.DeserializeProgress: tRemainPuzzleCount > tPuzzlesConfig.Length");
        return;
    }
    // Pieces are dealt from the front, so the undealt ones are the end of the list: with 10
    // configured and 4 remaining, entries 6 to 9 are taken.
    for (size_t i = configured.size() - static_cast<size_t>(remain); i < configured.size(); ++i) {
        if (PuzzlePtr piece = ParsePuzzle(configured[i])) PuzzlesToGenerate.push_back(std::move(piece));
    }
    // The slots were restored before this call, so pieces on hand are included: 4 undealt and 2 on
    // hand give 6.
    ResiduePuzzles = GetResiduePuzzlesCount();
    ChangeFreeRotate();
}

void GameMode_Journey_EraseCellsCount::ParseTargetParams(std::string_view text) {
    const auto parts = engine::Split(text, '_');
    if (parts.size() < 2) {
        Log::Error("GameMode_Journey_EraseCellsCount.ParseTargetParams: invalid TargetParams");
        return;
    }
    Current = 0;
    Target = CommonMethod::ToInt(parts[0]);
    PuzzlesToGenerate.clear();
    for (std::string_view entry : engine::Split(parts[1], ',')) {
        if (PuzzlePtr piece = ParsePuzzle(entry)) PuzzlesToGenerate.push_back(std::move(piece));
    }
    // At the start of a level the whole list is still to be placed, so its size alone is the
    // count.
    ResiduePuzzles = static_cast<int32_t>(PuzzlesToGenerate.size());
    // The free rotations come from the level row, so mConfig must already be the new level's;
    // without a row there are none.
    ResidueRewardCount = mConfig ? mConfig->rotateCount : 0;
    ChangeFreeRotate();
}

void GameMode_Journey_EraseCellsCount::OnPuzzleItemPlaced(int32_t, const PuzzleData&, const EraseInfo& eraseInfo, bool rotated) {
    Current = AddClamped(Current, eraseInfo.eraseCellsCount());
    // Falls with a placement and not with a deal, since dealing only moves pieces from the list
    // into the slots.
    --ResiduePuzzles;
    // A free rotation is spent when a rotated piece is placed, not when it is turned. Placing one
    // with 1 left brings the count to 0 and switches rotate mode off.
    if (rotated) {
        --ResidueRewardCount;
        ChangeFreeRotate();
    }
}

void GameMode_Journey_EraseCellsCount::OnStartGame(GameModeType, bool, int32_t) {
    ChangeFreeRotate();
    // Rotate mode is off at the start of a game even when free rotations are left.
    mManager.SetRotateMode(false);
}

void GameMode_Journey_EraseCellsCount::ChangeFreeRotate(int) {
    // Only switches the mode off; with 1 or more rotations left it stays as it was.
    if (ResidueRewardCount < 1) mManager.SetRotateMode(false);
}

int32_t GameMode_Journey_EraseCellsCount::GetResiduePuzzlesCount() const {
    // GetCurrentPuzzles includes the hold slot, so a held piece still counts as one to be placed.
    return static_cast<int32_t>(PuzzlesToGenerate.size() + mManager.GetCurrentPuzzles().size());
}

}  // namespace lexora::block
