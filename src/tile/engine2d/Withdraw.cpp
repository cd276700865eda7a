/*
 * Moves tiles from the end of the hand into the columns of the recall area, and rebuilds those
 * columns from the saved game. Hand and columns are references to the page's own containers, so a
 * change made here is at once the page's state. An undo takes tiles off the hand, gives each to
 * the shortest column, starts its move and then closes up the hand. Mask, taps and a further save
 * wait for the moves to end.
 */
#include "tile/engine2d/Withdraw.h"

#include <algorithm>
#include <cmath>

#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/audio/AudioNames.h"
#include "engine/Debug.h"
#include "engine/tween/Tweens.h"
#include "tile/TileGameArchive.h"
#include "tile/TileGameManager.h"
#include "tile/TilePropManager.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/ColorBG.h"
#include "tile/engine2d/UITileGame.h"

namespace lexora {

namespace {

// A tile that is not in the list leaves it unchanged.
void Erase(std::vector<BaseBlock*>& list, BaseBlock* tile) {
    auto it = std::find(list.begin(), list.end(), tile);
    if (it != list.end()) list.erase(it);
}

// A recall tile answers taps, is not in the hand and shows its face.
void Settle(BaseBlock* tile) {
    tile->SetImgRaycastTarget(true);
    tile->SetSelectedState(false);
    tile->posData.isLook = true;
}

}  // namespace

Withdraw::Withdraw(UITileGame& page, std::vector<BaseBlock*>& boardBlocks, std::map<int, std::vector<BaseBlock*>>& columns,
                   std::vector<BaseBlock*>& hand)
    : uiTileGame(page), blocks(boardBlocks), useProp1Blocks(columns), displaySelectBlocks(hand) {
    // Indexing creates the empty column, so keys 0 to kColumns - 1 exist before the size is read
    // below and before any search for the shortest column.
    for (int c = 0; c < kColumns; ++c) useProp1Blocks[c];
    // Centres the columns on x = 0: three columns give -1, so they stand at -1, 0 and 1 tile
    // widths; an even count leans left, four giving -2 to 1.
    offsetXFactor = -std::floor(static_cast<float>(useProp1Blocks.size()) * 0.5f);
    // Restoring needs the page's builder and the offset above, so it comes last; without a builder
    // nothing is restored.
    LoadWithdrawArchive();
}

// Row 0 lies at -offsetY, row 1 at 0 and row 2 at +offsetY.
engine::Vec3 Withdraw::RecallPosition(int col, int r) {
    return {(static_cast<float>(col) + offsetXFactor) * BaseBlock::blockWidth * BaseBlock::recallScale, offsetY * static_cast<float>(r - 1), 0};
}

// The strict comparison lets the leftmost column win a tie: sizes 2, 1, 1 give column 1. An empty
// list gives 0.
int Withdraw::FewestColumn(const std::vector<int>& sizes) {
    int best = 0;
    for (size_t c = 0; c < sizes.size(); ++c) {
        if (sizes[c] < sizes[static_cast<size_t>(best)]) best = static_cast<int>(c);
    }
    return best;
}

// The map iterates in key order and its keys run from 0 without gaps, so the index found is also
// the column key.
int Withdraw::GetBlockBelongCol() const {
    std::vector<int> sizes;
    for (const auto& [column, tiles] : useProp1Blocks) sizes.push_back(static_cast<int>(tiles.size()));
    return FewestColumn(sizes);
}

// Takes from the back, so a hand A, B, C, D with a count of 3 yields D, C, B. A count above the
// hand's size takes the whole hand.
std::vector<BaseBlock*> Withdraw::GetTargetBlockForProp1(int withdrawCount) {
    std::vector<BaseBlock*> targets;
    const int n = std::min(withdrawCount, static_cast<int>(displaySelectBlocks.size()));
    for (int i = 0; i < n; ++i) {
        BaseBlock* tile = displaySelectBlocks.back();
        targets.push_back(tile);
        displaySelectBlocks.pop_back();
        Erase(uiTileGame.animationBlocks, tile);
    }
    return targets;
}

bool Withdraw::DoAction(int withdrawCount) { return Take(withdrawCount, true); }

bool Withdraw::DoActionFree(int withdrawCount) { return Take(withdrawCount, false); }

// The refusals come before any change, so false means hand, columns and prop count are untouched.
bool Withdraw::Take(int withdrawCount, bool paid) {
    if (displaySelectBlocks.empty() || withdrawCount < 1) return false;
    if (paid && TilePropManager::Instance()->GetPropCount(kPropId) < 1) return false;
    const std::vector<BaseBlock*> targets = GetTargetBlockForProp1(withdrawCount);
    AudioManager::Instance()->PlaySound(AudioName::Tile_Prop_Backout);
    engine::Debug::Log("Withdraw: " + std::to_string(targets.size()) + " tiles into the recall area" + (paid ? "" : " (unpaid)"));
    for (size_t i = 0; i < targets.size(); ++i) {
        BaseBlock* tile = targets[i];
        const int col = GetBlockBelongCol();
        // The tile joins its column before the move, which reads its row from the column's size;
        // the next pass then also counts it, so three tiles spread over three empty columns.
        useProp1Blocks[col].push_back(tile);
        // A tile still flying into the hand takes its slot first.
        tile->ClearMoveToSelectAreaPeriod();
        MoveToUseProp1Area(col, tile, i + 1 == targets.size());
    }
    // The tiles left in the hand close up.
    uiTileGame.RefreshBlocksPosInSelectArea(-1);
    if (paid) {
        // The board with the tiles in the recall area is saved before the prop is spent: a kill in
        // between never charges an undo without its effect.
        uiTileGame.SaveArchive();
        TilePropManager::Instance()->UseProp(kPropId, 1);
        AnalyticsApi::Current().PutTileHintConsume(kPropId);
    }
    return true;
}

// The tile must already be the last of its column.
void Withdraw::MoveToUseProp1Area(int col, BaseBlock* item, bool needCallComplete) {
    auto& column = useProp1Blocks[col];
    const int r = static_cast<int>(column.size()) - 1;
    engine::GameObject* area = uiTileGame.RecallArea();
    engine::GameObject* go = item->gameObject();
    if (area) {
        go->SetParent(area, true);
        area->SetAsLastSibling();
    }
    // The tile is settled only when its move ends: until then it answers no tap.
    item->SetImgRaycastTarget(false);
    const float moveTime = TileGameManager::levelDataTest ? 0 : kMoveSeconds;
    // The handles let the callback find out that a tile was destroyed during the move.
    engine::Handle<BaseBlock> tile(item);
    engine::Handle<BaseBlock> below(r > 0 ? column[static_cast<size_t>(r - 1)] : nullptr);
    UITileGame* page = &uiTileGame;
    engine::Tweens::LocalMove(go, RecallPosition(col, r), moveTime).SetTarget(go).OnComplete([tile, below, needCallComplete, page] {
        BaseBlock* b = tile.Get();
        if (!b) return;
        // The upper tile is registered with the one beneath it, the same link that loading makes.
        if (BaseBlock* lower = below.Get()) lower->posData.AddPreset(b);
        Settle(b);
        if (needCallComplete) page->SetUseProp1AreaMask();
        page->SaveArchive();
    });
    engine::Tweens::Scale(go, engine::Vec3{BaseBlock::recallScale, BaseBlock::recallScale, 1}, TileGameManager::levelDataTest ? 0 : kScaleSeconds)
        .SetTarget(go)
        .OnComplete([tile] {
            if (BaseBlock* b = tile.Get()) b->SetLocalScale(BaseBlock::recallScale, BaseBlock::recallScale);
        });
    if (ColorBG* bg = item->colorBG.Get(); bg && bg->gameObject()->ActiveInHierarchy()) bg->HideBG();
}

// The order within a column is its row order, so loading restores the rows by appending. An empty
// area writes an empty list, which replaces the earlier one.
void Withdraw::SaveWithdrawArchive() {
    std::vector<CacheWithdrawBlockData> list;
    int counter = 0;
    for (const auto& [column, tiles] : useProp1Blocks) {
        for (BaseBlock* tile : tiles) {
            if (tile) list.push_back(CacheWithdrawBlockData{counter, 0, tile->cardData.card});
        }
        ++counter;
    }
    TileGameArchive::SetWithdrawBlockData(list);
}

void Withdraw::LoadWithdrawArchive() {
    const std::optional<std::vector<CacheWithdrawBlockData>> saved = TileGameArchive::GetWithdrawBlockData();
    if (!saved || saved->empty()) return;
    BlockCreate* builder = uiTileGame.Builder();
    if (!builder) return;
    for (const CacheWithdrawBlockData& record : *saved) {
        // Indexing the map with such a column would add a key and break the fixed set of columns.
        if (record.col < 0 || record.col >= kColumns) {
            engine::Debug::Log("Withdraw: a saved recall tile names column " + std::to_string(record.col) + "; it is skipped");
            continue;
        }
        CreateData data;
        data.card = record.card;
        data.showCard = record.card;
        BaseBlock* tile = builder->AddBlockToProp1Area(data);
        if (!tile) continue;
        tile->SetLocalScale(BaseBlock::recallScale, BaseBlock::recallScale);
        useProp1Blocks[record.col].push_back(tile);
    }
    // Links and positions need the complete columns, so they follow in a second pass, without
    // animation.
    for (auto& [column, tiles] : useProp1Blocks) {
        for (size_t r = 0; r < tiles.size(); ++r) {
            BaseBlock* tile = tiles[r];
            if (r > 0) tiles[r - 1]->posData.AddPreset(tile);
            Settle(tile);
            tile->gameObject()->SetLocalPosition(RecallPosition(column, static_cast<int>(r)));
        }
    }
    uiTileGame.SetUseProp1AreaMask();
}

}  // namespace lexora
