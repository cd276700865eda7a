/*
 * Owns the three offered pieces and moves them between shapes, items and saved text. Init must run
 * first, since the item pointers are null until then. Dealing and loading both choose a colour
 * through DealtColor and hand the shape to the item, which fills its own cells. Saving writes each
 * piece in its dealt orientation, so a turn made by the player is not kept across a save and load.
 */
#include "minigames/block/PuzzlesRootData.h"

#include <algorithm>

#include "app/core/Log.h"
#include "engine/Random.h"
#include "engine/Split.h"
#include "minigames/block/ChessboardData.h"
#include "minigames/block/CommonMethod.h"
#include "minigames/block/PuzzleDataManager.h"
#include "minigames/block/PuzzleHost.h"

namespace lexora::block {

void PuzzlesRootData::Init() {
    for (int i = 0; i < PUZZLES_COUNT; ++i) PuzzleItemsData[static_cast<size_t>(i)] = std::make_unique<PuzzleItemData>(i, mHost);
}

int PuzzlesRootData::DealtColor(const std::vector<int32_t>& colors, int index) const {
    if (mHost && mHost->CurrentGameModeType() == GameModeType::Journey_EraseCellsCount) return ChessboardData::ColorsId;
    // Colours go by item number; a number past the drawn list falls back to colour 0.
    return index < static_cast<int>(colors.size()) ? colors[static_cast<size_t>(index)] : 0;
}

void PuzzlesRootData::SetPuzzlesRootData(std::vector<PuzzlePtr> shapes, bool shuffle) {
    if (shapes.empty() || !PuzzleItemsData[0]) return;
    // Shuffles the whole list before it is cut to three, so with five shapes any of them can be
    // dealt. The list is a by-value copy, so the caller's order is untouched.
    if (shuffle) ShufflePuzzles(shapes);
    const std::vector<int32_t> colors = CommonMethod::NoRepeatRandom(0, 6, PUZZLES_COUNT);
    const int count = std::min<int>(static_cast<int>(shapes.size()), PUZZLES_COUNT);
    for (int i = 0; i < count; ++i) {
        PuzzleItemData& item = *PuzzleItemsData[static_cast<size_t>(i)];
        // The colour must be set before SetItemData, which paints the cells with it.
        item.PuzzleColorId = DealtColor(colors, i);
        item.SetItemData(shapes[static_cast<size_t>(i)], nullptr);
    }
}

void PuzzlesRootData::ShufflePuzzles(std::vector<PuzzlePtr>& shapes) {
    const int n = static_cast<int>(shapes.size());
    for (int i = 0; i < n; ++i) {
        // One number is drawn per position even when nothing is swapped, so n shapes use n draws.
        const int j = engine::Random::Range(0, n);
        if (j != i) std::swap(shapes[static_cast<size_t>(i)], shapes[static_cast<size_t>(j)]);
    }
}

void PuzzlesRootData::CheckPuzzleCanPlace() {
    for (auto& item : PuzzleItemsData) {
        if (item) item->CheckPuzzleCanPlace();
    }
}

void PuzzlesRootData::Reset() {
    for (auto& item : PuzzleItemsData) {
        if (item) item->SetEmpty();
    }
}

bool PuzzlesRootData::IsEmpty() const {
    // An item not yet created counts as empty, so this is true before Init.
    return std::all_of(PuzzleItemsData.begin(), PuzzleItemsData.end(), [](const auto& item) { return !item || item->IsEmpty(); });
}

std::vector<PuzzleItemData*> PuzzlesRootData::GetCurrentPuzzleItems() const {
    std::vector<PuzzleItemData*> items;
    for (const auto& item : PuzzleItemsData) {
        if (item && !item->IsEmpty()) items.push_back(item.get());
    }
    return items;
}

std::string PuzzlesRootData::Serialize() const {
    std::string text;
    for (const auto& item : PuzzleItemsData) {
        if (!item || item->IsEmpty()) continue;
        const PuzzlePtr& dealt = item->OriginalPuzzle() ? item->OriginalPuzzle() : item->GetPuzzleData();
        // The "~" is written even without gems: a lone item 1 with shape 12, unturned and bare,
        // gives "1_12_0~".
        if (!text.empty()) text += '&';
        text += std::to_string(item->PuzzleItemNumber()) + "_" + std::to_string(dealt->ID) + "_" + std::to_string(dealt->RotateTimes) + "~" +
                item->Serialize();
    }
    return text;
}

void PuzzlesRootData::Deserialize(std::string_view text) {
    // Runs before the text is looked at, so an empty text clears the offer too.
    Reset();
    if (text.empty() || !PuzzleItemsData[0]) return;
    const std::vector<int32_t> colors = CommonMethod::NoRepeatRandom(0, 6, PUZZLES_COUNT);
    // The separators nest: "&" parts items, "~" parts shape from gems, and the gem text goes whole
    // to the item. "0_12_1~2_0,1&2_5_0~" puts shape 12 at rotation 1 with a gem of kind 2 at (0,
    // 1) in item 0, leaves item 1 empty and gives item 2 a bare shape 5.
    for (std::string_view entry : engine::Split(text, '&')) {
        const auto pieceAndAnnexes = engine::Split(entry, '~');
        const auto pieces = engine::Split(pieceAndAnnexes[0], '_');
        if (pieces.size() < 3) {
            Log::Error("PuzzlesRootData.Deserialize: Invalid string " + std::string(pieceAndAnnexes[0]));
            // Entries read before the bad one stay in their items.
            return;
        }
        const int index = CommonMethod::ToInt(pieces[0]);
        if (index < 0 || index >= PUZZLES_COUNT) {
            Log::Error("PuzzlesRootData.Deserialize: tIndex >= PuzzleItemsData.Length!");
            return;
        }
        PuzzlePtr shape = PuzzleDataManager::GetPuzzle(CommonMethod::ToInt(pieces[1]), CommonMethod::ToInt(pieces[2]));
        if (!shape) continue;
        PuzzleItemData& item = *PuzzleItemsData[static_cast<size_t>(index)];
        item.SetEmpty();  // an item named twice takes its last entry whole
        item.PuzzleColorId = DealtColor(colors, index);
        item.SetItemData(std::move(shape), nullptr);
        // Comes after SetItemData, because the gems need the filled cells.
        if (pieceAndAnnexes.size() > 1 && !pieceAndAnnexes[1].empty()) item.Deserialize(pieceAndAnnexes[1]);
    }
}

}  // namespace lexora::block
