/*
 * Runs one magnet use from the tapped tile to the saved or won level. DoAction looks for the
 * matching tiles, and once it has a full set Launch takes each tile out of the page's lists and
 * starts its lift. A delayed call then leads to EndEliminate, which rebuilds covers and order,
 * destroys the tiles, settles the level and charges the prop. Between the two, tapped_ and
 * targets_ are the record of the tiles in flight, and isMagnetEliminating marks the run, so Cancel
 * can end it at that stage.
 */
#include "tile/engine2d/TileMagnet.h"

#include <algorithm>

#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/audio/AudioNames.h"
#include "app/core/EventDispatcher.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/tween/Tweens.h"
#include "tile/TileGameManager.h"
#include "tile/TilePropManager.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/BlockCreate.h"
#include "tile/engine2d/ColorBG.h"
#include "tile/engine2d/TileGameMajiangRule.h"
#include "tile/engine2d/TileGameNormalRule.h"
#include "tile/engine2d/TilePropPanel.h"
#include "tile/engine2d/UITileGame.h"
#include "tile/TileApi.h"

namespace lexora {

namespace {

// Drops the pointer from the list without destroying the tile; a tile that is not in the list
// changes nothing.
void Erase(std::vector<BaseBlock*>& list, BaseBlock* tile) { list.erase(std::remove(list.begin(), list.end(), tile), list.end()); }

// The magnet's tiles are gone from every list: destroy each once.
void DestroyTile(BaseBlock* tile, bool immediately) {
    if (!tile) return;
    tile->posData.Remove();
    tile->Destroy(immediately, "");
}

}  // namespace

// Counts the partners, not the tapped tile: two make a triple, one makes a pair. The page and the
// random generator are held by reference and must outlive this object.
Eliminate::Eliminate(UITileGame& page, std::mt19937& random)
    : targetEliminateCount(IsPlayMode(page.PlayMode(), TilePlayMode::Triple) ? 2 : 1), uiTileGame(page), random_(&random) {}

// The delayed call holds this object's address, so it has to be killed before the object goes.
Eliminate::~Eliminate() { Cancel(); }

void Eliminate::Cancel() {
    // Outside a run there is nothing to undo. EndEliminate clears the flag first, so a Cancel
    // reached from there does nothing either.
    if (!isMagnetEliminating) return;
    end_.Kill();
    end_ = engine::Tween();
    isMagnetEliminating = false;
    DestroyTile(tapped_, true);
    for (BaseBlock* t : targets_) DestroyTile(t, true);
    tapped_ = nullptr;
    targets_.clear();
}

// The side offset grows with the scale, plus a fixed gap of 5: at scale 1 and width 100 the first
// target stops 105 to the left and the other 105 to the right, at the same height. A lone partner
// counts as the first and goes left.
engine::Vec3 Eliminate::TargetPosition(engine::Vec3 tapped, float scale, float blockWidth, bool first) {
    const float f = first ? -1.0f : 1.0f;
    return {tapped.x + (scale * blockWidth + 5) * f, tapped.y, tapped.z};
}

std::vector<BaseBlock*> Eliminate::Prop3GetRamdomBlockFormCurrentMatchingItems(int need, std::vector<BaseBlock*> candidates) {
    if (candidates.empty()) return {};
    // Taking all the candidates uses no random draw and keeps their order.
    if (need >= static_cast<int>(candidates.size())) return candidates;
    std::vector<BaseBlock*> picked;
    for (int i = 0; i < need; ++i) {
        const int r = engine::Random::Range(*random_, 0, static_cast<int>(candidates.size()));
        picked.push_back(candidates[static_cast<size_t>(r)]);
        // A drawn tile leaves the local copy, so the next draw cannot pick it again and the
        // caller's list is untouched.
        candidates.erase(candidates.begin() + r);
    }
    return picked;
}

std::optional<std::vector<BaseBlock*>> Eliminate::GetUseProp3TargetBlock(BaseBlock* block) {
    const int card = block->cardData.card;
    auto matches = [&](const BaseBlock* b) { return b && b != block && b->cardData.card == card; };
    int need = targetEliminateCount;
    std::vector<BaseBlock*> result;
    // Hand tiles are taken first; need then holds only what is still missing for the board and the
    // recall area to supply.
    for (BaseBlock* b : uiTileGame.displaySelectBlocks) {
        if (!matches(b)) continue;
        result.push_back(b);
        --need;
    }
    if (need < 1) return result;
    const auto [floors, byFloor] = BlockUtil::GetFloorToBlocks(uiTileGame.blocks);
    // Floors come in ascending order, and a floor may give only part of the set. With two needed,
    // one match on floor 0 and three on floor 1, the single one is taken and then one of the three
    // is drawn.
    for (int floor : floors) {
        std::vector<BaseBlock*> candidates;
        for (BaseBlock* b : byFloor.at(floor)) {
            if (matches(b)) candidates.push_back(b);
        }
        if (candidates.empty()) continue;
        const std::vector<BaseBlock*> picked = Prop3GetRamdomBlockFormCurrentMatchingItems(need, std::move(candidates));
        need -= static_cast<int>(picked.size());
        result.insert(result.end(), picked.begin(), picked.end());
        if (static_cast<int>(result.size()) >= targetEliminateCount) return result;
    }
    size_t height = 0;
    for (const auto& [column, tiles] : uiTileGame.useProp1Blocks) height = std::max(height, tiles.size());
    // Walks the rows from the tallest column's last index down to 0, and not at all when the
    // columns are empty. With columns of 3 and 1 tiles, rows 2 and 1 look at the first column
    // only, and row 0 at both.
    for (size_t r = height; r-- > 0;) {
        std::vector<BaseBlock*> candidates;
        for (int column = 0; column < 5; ++column) {
            auto it = uiTileGame.useProp1Blocks.find(column);
            if (it == uiTileGame.useProp1Blocks.end() || it->second.size() < r + 1) continue;
            if (matches(it->second[r])) candidates.push_back(it->second[r]);
        }
        if (candidates.empty()) continue;
        const std::vector<BaseBlock*> picked = Prop3GetRamdomBlockFormCurrentMatchingItems(need, std::move(candidates));
        result.insert(result.end(), picked.begin(), picked.end());
        if (static_cast<int>(result.size()) >= targetEliminateCount) return result;
        need -= static_cast<int>(picked.size());
    }
    engine::Debug::LogDebug("TileMagnet: no result found");
    // A partial set is thrown away here; since the search has moved no tile, there is nothing to
    // put back.
    return std::nullopt;
}

void Eliminate::DoAction(BaseBlock* block, int propID, bool reorder) {
    if (!block || isMagnetEliminating) return;
    if (TileGameManager::levelDataTest) {
        // These zeros overwrite the fields, so they hold for later runs of this object too.
        actionDelay = 0;
        moveTime = 0;
        delayMoveTime = 0;
    }
    PropRoot* panel = uiTileGame.propRoot.Get();
    // The magnet is disarmed before the search, so a search that fails also ends the armed state
    // and its masks.
    if (panel) panel->SetProp3UseState(false);
    // Searched before anything moves: without a full set nothing is spent and the tile stays.
    std::optional<std::vector<BaseBlock*>> targets = GetUseProp3TargetBlock(block);
    if (!targets) {
        block->SetImgRaycastTarget(true);
        return;
    }
    // The run's state is set before the first Launch, because the lift callbacks and Cancel read
    // it.
    isMagnetEliminating = true;
    propID_ = propID;
    tapped_ = block;
    targets_ = *targets;
    Launch(block, false, 0);
    if (ColorBG* bg = block->colorBG.Get()) bg->HideBG();
    for (size_t i = 0; i < targets_.size(); ++i) {
        if (ColorBG* bg = targets_[i]->colorBG.Get()) bg->HideBG();
        Launch(targets_[i], true, static_cast<int>(i));
    }
    AudioManager::Instance()->PlaySound(AudioName::Tile_Prop_magnet);
    // The pause must outlast the flight: lift and move take 0.2 + 0.2 = 0.4 of its 0.65 seconds by
    // default. Raise those times past the pause and the tiles are destroyed on their way.
    end_ = engine::Tweens::DelayedCall(actionDelay, [this, reorder] {
        end_ = engine::Tween();
        EndEliminate(reorder);
    });
}

void Eliminate::RemoveFromUseProp1Blocks(BaseBlock* block) {
    for (auto& [column, tiles] : uiTileGame.useProp1Blocks) Erase(tiles, block);
}

// Takes the tile out of the board, the hand, the animation list and the recall columns, so that no
// other action on the page can pick it up in flight. Only targets follow on to the tapped tile;
// the tapped tile itself just lifts.
void Eliminate::Launch(BaseBlock* block, bool follow, int targetOrder) {
    Erase(uiTileGame.blocks, block);
    block->RemoveCreateBlocks();
    Erase(uiTileGame.displaySelectBlocks, block);
    Erase(uiTileGame.animationBlocks, block);
    RemoveFromUseProp1Blocks(block);
    if (engine::Button* button = block->baseBlockBtn.Get()) button->SetInteractable(false);
    PropRoot* panel = uiTileGame.propRoot.Get();
    if (engine::GameObject* root = panel ? panel->go_useMagnetPropRoot.Get() : nullptr) block->gameObject()->SetParent(root, true);
    if (engine::Image* mask = block->img_mask.Get()) mask->gameObject()->SetActive(false);
    // Read after the change of parent, since the tween sets a local scale. A tile at 0.8 grows to
    // 0.88.
    const float s = block->gameObject()->LocalScale().x;
    engine::Tween lift = engine::Tweens::Scale(block->gameObject(), engine::Vec3{1.1f * s, 1.1f * s, s}, delayMoveTime);
    if (!follow) return;
    engine::Handle<BaseBlock> self(block);
    lift.OnComplete([this, self, targetOrder] {
        BaseBlock* b = self.Get();
        BaseBlock* tapped = tapped_;
        if (!b || !tapped || !isMagnetEliminating) return;
        // The place is read when the lift ends, not at launch. Local coordinates fit because both
        // tiles were put under the same magnet root.
        const engine::Vec3 at = tapped->gameObject()->LocalPosition();
        const float scale = tapped->gameObject()->LocalScale().x;
        engine::Tweens::LocalMove(b->gameObject(), TargetPosition(at, scale, BaseBlock::blockWidth, targetOrder == 0), moveTime);
        engine::Tweens::Scale(b->gameObject(), engine::Vec3{scale, scale, 1}, moveTime);
    });
}

void Eliminate::EndEliminate(bool reorder) {
    isMagnetEliminating = false;
    for (BaseBlock* t : targets_) t->posData.Remove();
    uiTileGame.RefreshBlocksPosInSelectArea(-1);
    // Recall columns may have lost a tile from their middle, so all their cover links are dropped
    // and then built again from the neighbours that remain.
    for (auto& [column, tiles] : uiTileGame.useProp1Blocks) {
        for (BaseBlock* b : tiles) b->posData.Remove();
    }
    BlockUtil::AddUseProp1BlocksPresent(uiTileGame.useProp1Blocks);
    if (BlockCreate* builder = uiTileGame.Builder()) {
        builder->SortBlocks(uiTileGame.blocks);
        builder->BlockSortOrder();
    }
    // Comes after the builder's own ordering, so the mahjong order is the one that stays.
    if (reorder) MajiangSortBlock();
    uiTileGame.SetBlockMask();
    EventDispatcher::TriggerEvent<EventKey::E_MajiangFlashlight>(false);
    // The tiles move to a local list and the members are cleared before anything is destroyed, so
    // a later Cancel cannot destroy them a second time.
    std::vector<BaseBlock*> gone{tapped_};
    gone.insert(gone.end(), targets_.begin(), targets_.end());
    tapped_ = nullptr;
    targets_.clear();
    for (BaseBlock* b : gone) {
        // The position is read while the tile still exists; the effect is created there
        // afterwards.
        const engine::Vec3 at = b->gameObject()->Position();
        DestroyTile(b, false);
        uiTileGame.CreateEliminateEffect(at);
    }
    if (auto* mahjong = dynamic_cast<TileGameMajiangRule*>(uiTileGame.Rule())) {
        // The mahjong rule checks the board for a dead end, then saves it or wins.
        mahjong->MagnetEnded();
    } else if (!uiTileGame.blocks.empty() || uiTileGame.GetRecallAreaBlockNum() > 0) {
        uiTileGame.SaveArchive();
    } else if (auto* triple = dynamic_cast<TileGameNormalRule*>(uiTileGame.Rule())) {
        // One success a level, whichever clearing comes last.
        if (!triple->succeeded) {
            triple->succeeded = true;
            uiTileGame.StartFlow(uiTileGame.LevelSuccess());
        }
    } else {
        uiTileGame.StartFlow(uiTileGame.LevelSuccess());
    }
    // Charged once the result is stored.
    TilePropManager::Instance()->UseProp(propID_, 1);
    AnalyticsApi::Current().PutTileHintConsume(propID_);
    // The refresh in UseMagnet or UseMajiangMagnet comes when the run starts, before the charge,
    // so the buttons need this one to show the new count.
    if (PropRoot* panel = uiTileGame.propRoot.Get()) panel->RefreshPropBtn();
}

// Puts the tiles in draw order by moving each to the end of its siblings in turn: lower floors
// first, then left to right, then higher before lower. On one floor, tiles at (0, 0), (0, 100) and
// (50, 0) end up as (0, 100), (0, 0), (50, 0).
void Eliminate::MajiangSortBlock() {
    const auto [floors, byFloor] = BlockUtil::GetFloorToBlocks(uiTileGame.blocks);
    for (int floor : floors) {
        std::vector<BaseBlock*> tiles = byFloor.at(floor);
        std::stable_sort(tiles.begin(), tiles.end(), [](BaseBlock* a, BaseBlock* b) {
            const engine::Vec3 pa = a->gameObject()->Position();
            const engine::Vec3 pb = b->gameObject()->Position();
            if (pa.x != pb.x) return pa.x < pb.x;
            return pa.y > pb.y;
        });
        for (BaseBlock* b : tiles) b->gameObject()->SetAsLastSibling();
    }
}

}  // namespace lexora
