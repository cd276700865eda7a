/*
 * Takes tiles off the end of the hand and gives each a recall column or a vacated board place.
 * DoAction runs it all in one call: GetLastClick7Pos2 picks places on records alone, each tile is
 * then moved by ReturnRecallPropBlocksArea or ReturnBoard, and ActionEnd mends the hand, the draw
 * order and the masks and saves. The lists and the save do not wait for the glides. The hand keeps
 * its tiles until ActionEnd, because DoAction counts from its end.
 */
#include "tile/engine2d/TileRevive.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/tween/Tweens.h"
#include "tile/TileGameManager.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/BlockCreate.h"
#include "tile/engine2d/ColorBG.h"
#include "tile/engine2d/MoveRoot.h"
#include "tile/engine2d/TileGeometry.h"
#include "tile/engine2d/TilePropPanel.h"
#include "tile/engine2d/UITileGame.h"

namespace lexora {

namespace {

constexpr float kRecallOffsetY = 12;
constexpr int kRecallColumns = 5;

float Duration(float seconds) { return TileGameManager::levelDataTest ? 0 : seconds; }

}  // namespace

// Lower is better. A hidden place over four tiles scores 0.4 and beats a visible place over one
// tile, which scores 1; a place with nothing on the floor directly below scores 0 and beats both.
float FailedReturnBoard::GetBlockCoverNum(const CreateData& candidate, const std::vector<PosData>& occupied) {
    const float v = TileGameUtils::IsVisible(candidate, occupied) ? 1.0f : 0.1f;
    float value = 0;
    for (const PosData& p : occupied) {
        if (p.floor == candidate.floor - 1 && TileGameUtils::Collide(p.posId, candidate.posId)) value += v;
    }
    return value;
}

// Scores vacated places against the tiles on the board plus the places picked so far, so each pick
// sees the earlier ones as filled. For one cell vacated on floors 3 and 1, floor 1 is the
// candidate; floor 3 can be picked only after floor 1 has left the records. The result points into
// recordAlreadyEliBlockInfo, and is null when that list is empty.
const CreateData* FailedReturnBoard::FindMin() {
    std::vector<PosData> occupied;
    for (BaseBlock* b : uiTileGame.blocks) occupied.push_back(b->posData.CloneData());
    for (const CreateData& placed : alreadyArrangeBlock) {
        PosData p;
        p.floor = placed.floor;
        p.posId = placed.posId;
        occupied.push_back(p);
    }
    // One candidate a cell: its lowest vacated floor (the first on equal floors).
    std::vector<const CreateData*> candidates;
    for (const CreateData& r : recordAlreadyEliBlockInfo) {
        auto same = std::find_if(candidates.begin(), candidates.end(), [&r](const CreateData* c) { return c->posId == r.posId; });
        if (same == candidates.end()) {
            candidates.push_back(&r);
        } else if (r.floor < (*same)->floor) {
            *same = &r;
        }
    }
    const CreateData* best = nullptr;
    float bestValue = 0;
    for (const CreateData* c : candidates) {
        const float value = GetBlockCoverNum(*c, occupied);
        // The strict comparison lets the earlier candidate win a tie.
        if (!best || value < bestValue) {
            best = c;
            bestValue = value;
        }
    }
    return best;
}

std::vector<CreateData> FailedReturnBoard::GetLastClick7Pos2(int pCount) {
    recordAlreadyEliBlockInfo.clear();
    BlockCreate* builder = uiTileGame.Builder();
    if (builder) {
        for (const CreateData& r : builder->recordAllBlocksPosAndFloor) {
            if (!builder->GetBlock(r.posId, r.floor)) recordAlreadyEliBlockInfo.push_back(r);
        }
    }
    alreadyArrangeBlock.clear();
    std::vector<CreateData> result;
    for (int pick = 0; pCount != 0 && static_cast<int>(result.size()) < pCount; ++pick) {
        // A pick that adds nothing leaves the lists as they were, so the next one would choose the
        // same place again; the limit ends such a run.
        if (pick >= 299) {
            engine::Debug::LogWarning("TileRevive: no place found in 300 picks");
            break;
        }
        const CreateData* best = FindMin();
        if (!best) {
            // Fewer vacated places than tiles to return: the places found are used.
            engine::Debug::LogWarning("TileRevive: fewer vacated places than tiles");
            break;
        }
        // Copied because best points into the list that the erase below shifts.
        const CreateData chosen = *best;
        if (builder && builder->GetBlock(chosen.posId, chosen.floor)) engine::Debug::LogWarning("TileRevive: the chosen place is taken");
        auto info = std::find_if(recordAlreadyEliBlockInfo.rbegin(), recordAlreadyEliBlockInfo.rend(), [&chosen](const CreateData& r) {
            return r.floor == chosen.floor && r.posId == chosen.posId;
        });
        const bool taken = std::any_of(result.begin(), result.end(), [&chosen](const CreateData& r) {
            return r.floor == chosen.floor && r.posId == chosen.posId;
        });
        if (!taken && info != recordAlreadyEliBlockInfo.rend()) {
            result.push_back(*info);
            // A reverse iterator's base is the element after it, so the base of the next one is
            // the very record that info refers to.
            recordAlreadyEliBlockInfo.erase(std::next(info).base());
            alreadyArrangeBlock.push_back(chosen);
        }
    }
    engine::Debug::LogDebug("TileRevive: the best seven places are returned");
    return result;
}

void FailedReturnBoard::RecordProp1BlocksNum() {
    recordProp1BlocksNum.clear();
    for (int column = 0; column < kRecallColumns; ++column) {
        auto it = uiTileGame.useProp1Blocks.find(column);
        recordProp1BlocksNum[column] = it == uiTileGame.useProp1Blocks.end() ? 0 : static_cast<int>(it->second.size());
    }
}

int FailedReturnBoard::IsEmptyLocationInprop1Blocks() const {
    for (int column = 0; column < kRecallColumns; ++column) {
        auto it = recordProp1BlocksNum.find(column);
        if (it != recordProp1BlocksNum.end() && it->second == 0) return column;
    }
    return -1;
}

void FailedReturnBoard::DoAction(int pCount) {
    auto& hand = uiTileGame.displaySelectBlocks;
    pCount = std::min(pCount, static_cast<int>(hand.size()));
    std::vector<BaseBlock*> returned;
    if (pCount > 0) {
        for (BaseBlock* b : hand) b->ShowGrayMask(false);
        std::vector<CreateData> places = GetLastClick7Pos2(pCount);
        // The last pick goes to the last hand tile. With seven tiles, picks A, B, C and columns 0
        // and 1 empty, tile 7 takes column 0, tile 6 column 1, and tile 5 takes A on the board.
        // The picks used up by the columns are thus the latest ones, and a place that stays in use
        // never rests on a pick that was dropped, since a pick was scored only with earlier ones
        // filled.
        std::reverse(places.begin(), places.end());
        RecordProp1BlocksNum();
        const int handCount = static_cast<int>(hand.size());
        for (int j = 0; j < pCount && j < static_cast<int>(places.size()); ++j) {
            CreateData& place = places[static_cast<size_t>(j)];
            BaseBlock* tile = hand[static_cast<size_t>(handCount - 1 - j)];
            if (ColorBG* bg = tile->colorBG.Get()) bg->HideBG();
            const int column = IsEmptyLocationInprop1Blocks();
            if (column != -1) {
                // For a column the picked place is just a carrier: the tile keeps its own layout
                // index. Marking the column as filled sends the next tile to another one.
                place.index = tile->posData.index;
                recordProp1BlocksNum[column] = 1;
                place.prop1BlocksCol = column;
                ReturnRecallPropBlocksArea(place, tile);
            } else {
                ReturnBoard(place, tile);
            }
            returned.push_back(tile);
        }
    }
    ActionEnd(returned);
}

void FailedReturnBoard::ReturnRecallPropBlocksArea(const CreateData& pData, BaseBlock* pBlock) {
    const int col = pData.prop1BlocksCol;
    std::vector<BaseBlock*>& column = uiTileGame.useProp1Blocks[col];
    column.push_back(pBlock);
    pBlock->posData.SetBaseData(pData);
    pBlock->posData.isLook = true;
    pBlock->ClearMoveToSelectAreaPeriod();
    PropRoot* panel = uiTileGame.propRoot.Get();
    if (engine::RectTransform* area = panel ? panel->trans_useRecallPropArea.Get() : nullptr) {
        pBlock->gameObject()->SetParent(area->gameObject(), true);
        area->gameObject()->SetAsLastSibling();
    }
    const float r = BaseBlock::recallScale;
    const float offsetXFactor = -std::floor(kRecallColumns * 0.5f);
    const int index = static_cast<int>(column.size()) - 1;
    // The columns are centred on the area: column 0 lies two scaled tile widths left, column 2 at
    // 0 and column 4 two widths right. DoAction passes empty columns only, so index is 0 and y is
    // -12.
    const engine::Vec3 target{(col + offsetXFactor) * BaseBlock::blockWidth * r, kRecallOffsetY * (index - 1), 0};
    engine::Handle<BaseBlock> self(pBlock);
    engine::Tweens::LocalMove(pBlock->gameObject(), target, Duration(0.5f)).OnComplete([self] {
        // The handle is checked because the tile may be gone by the time the glide ends.
        if (BaseBlock* b = self.Get()) b->SetSelectedState(false);
    });
    engine::Tweens::Scale(pBlock->gameObject(), engine::Vec3{r, r, 1}, Duration(0.45f)).OnComplete([self, r] {
        if (BaseBlock* b = self.Get()) b->SetLocalScale(r, r);
    });
}

void FailedReturnBoard::ReturnBoard(const CreateData& pData, BaseBlock* pBlock) {
    engine::GameObject* handRoot = uiTileGame.SelectedBlocksRoot();
    if (handRoot) handRoot->SetAsLastSibling();
    uiTileGame.blocks.push_back(pBlock);
    BlockCreate* builder = uiTileGame.Builder();
    if (!builder) return;
    CreateData record;
    record.y = pData.y;
    record.floor = pData.floor;
    record.sort = pData.sort;
    record.posId = pData.posId;
    record.isLook = pData.isLook;
    record.blockType = pData.blockType;
    record.index = pData.index;  // the place's layout index: the saved board keeps matching the layout
    record.card = pBlock->cardData.card;
    record.showCard = pBlock->cardData.showCard;
    record.SetBlock(pBlock);
    builder->createBlocksSort.push_back(record);
    // The tile takes the place and the board scale and glides to it.
    const float scale = builder->blockScaleInBoard;
    pBlock->ClearMoveToSelectAreaPeriod();
    pBlock->posData.SetBaseData(record);
    pBlock->SetLocalScale(scale, scale);
    pBlock->SetSelectedState(false);
    const float handScale = handRoot ? handRoot->LocalScale().x : 1;
    // Dividing cancels the hand root's scale for a tile under that root: for 0.9 under a hand
    // scale of 0.75 the tile gets 1.2, which shows as 0.9. A scale of 0 is left out as it cannot
    // divide.
    if (handScale != 1 && handScale != 0) pBlock->SetLocalScale(scale / handScale, scale / handScale);
    engine::GameObject* root = uiTileGame.showRoot.Get();
    const engine::Vec3 local = builder->LocalPositionOf(record.posId, record.floor, record.isLook, scale);
    const engine::Vec3 world = root ? root->TransformPoint(local) : local;
    engine::Handle<BaseBlock> self(pBlock);
    // The target is in world space because ActionEnd changes the tile's parent while the glide is
    // under way; a local target would then be read against the wrong parent. At the end the board
    // scale and position are set exactly.
    engine::Tweens::Move(pBlock->gameObject(), world, Duration(0.5f)).OnComplete([self, scale] {
        BaseBlock* b = self.Get();
        if (!b || !b->uiTileGame) return;
        b->SetLocalScale(scale, scale);
        b->SetPosition(scale);
    });
}

// Runs even when no tile was returned, so the hand is laid out again and saved in that case too.
void FailedReturnBoard::ActionEnd(const std::vector<BaseBlock*>& returned) {
    auto& hand = uiTileGame.displaySelectBlocks;
    engine::GameObject* root = uiTileGame.showRoot.Get();
    for (BaseBlock* b : hand) {
        // Tiles sent to a recall column are not in blocks and so keep the parent they were given.
        if (root && std::find(uiTileGame.blocks.begin(), uiTileGame.blocks.end(), b) != uiTileGame.blocks.end()) {
            b->gameObject()->SetParent(root, true);
        }
    }
    if (BlockCreate* builder = uiTileGame.Builder()) {
        builder->SortBlocks(uiTileGame.blocks);
        builder->BlockSortOrder();
    }
    uiTileGame.SetBlockMask();
    for (BaseBlock* b : returned) {
        hand.erase(std::remove(hand.begin(), hand.end(), b), hand.end());
        auto& drawn = uiTileGame.animationBlocks;
        drawn.erase(std::remove(drawn.begin(), drawn.end(), b), drawn.end());
    }
    if (MoveRoot* handView = uiTileGame.moveRoot.Get()) {
        // The returned tiles must have left the hand by now, as the offsets and positions follow
        // the tiles that remain; positions count from 1.
        handView->RefreshGroupOffset();
        for (size_t i = 1; i <= hand.size(); ++i) handView->RefreshColorBGAndBlockPos(static_cast<int>(i));
    }
    uiTileGame.RefreshBlocksPosInSelectArea(-1);
    // Saved last, when board, columns and hand no longer share a tile.
    uiTileGame.SaveArchive();
}

}  // namespace lexora
