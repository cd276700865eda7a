/*
 * Builds the board's tile records from the level layout or a saved game, fits the board to the
 * screen and turns the records into tile views. Init comes first: it sets the tile size, fills
 * createBlocksSort and works out the scale, gap and root position that later steps read. DoAction
 * then makes the views, links each tile to those covering it, orders the records for drawing and
 * starts the fall. createBlocksSort is the shared state throughout: it holds one record per tile,
 * is put in drawing order by BlockSortOrder and is what SaveBlockDataArchive writes out.
 */
#include "tile/engine2d/BlockCreate.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "app/core/Log.h"
#include "app/core/PriorityQueue.h"
#include "app/resources/ResourcesManager.h"
#include "engine/Debug.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/MahjongDeal.h"
#include "tile/engine2d/TileGameMajiangRule.h"
#include "tile/engine2d/TileCoverGraph.h"
#include "tile/engine2d/TileGeometry.h"
#include "tile/TileApi.h"

namespace lexora {

BlockCreate::BlockCreate(TileBoardHost* host, std::shared_ptr<const DataAsset> data, int iconNumber_, int /*scale*/,
                         int reDealCardNew, Save* save)
    : offsetM(host->distance_m),
      iconNumber(iconNumber_),
      newReDealCard(reDealCardNew == 1),
      host_(host),
      levelData(std::move(data)),
      save_(save) {}

// The size goes into statics of BaseBlock and into TileGameUtils, so it holds for all boards at
// once. It has to be set before any position or region is computed, which is why Init calls it
// first.
void BlockCreate::SetTileSize() {
    if (IsPlayMode(host_->playMode, TilePlayMode::Mahjong)) {
        BaseBlock::blockWidth = 128.8f;
        BaseBlock::blockHeight = 142;
    } else {
        BaseBlock::blockWidth = 140;
        BaseBlock::blockHeight = 148;
    }
    TileGameUtils::SetBlockSize(BaseBlock::blockWidth, BaseBlock::blockHeight);
}

// Returns false only when a saved board was asked for and could not be used; the records then hold
// a newly started level, so the builder is usable either way.
bool BlockCreate::Init(bool pIsNewLevel, bool pIsBack, bool pIsSpecial) {
    SetTileSize();
    isBack = pIsBack;
    isSpecial = pIsSpecial;
    bool restored = true;
    if (pIsNewLevel) {
        ParseLevelData();
        // The copy is taken after the deal and so carries the dealt kinds, whereas the restoring
        // path fills this list straight from the layout.
        recordAllBlocksPosAndFloor = createBlocksSort;
    } else {
        restored = ParseCacheLevelData();
    }
    // Comes last because it measures the layout with the tile size and spacing set above. Views
    // made before it would get a stale scale.
    SetBlockScale();
    return restored;
}

// The three percentages become fractions, such as 30 to 0.3. A list of any other length leaves the
// current shares untouched.
void BlockCreate::ReadSpacing() {
    const std::vector<int>& space = levelData->spacePercent;
    if (space.size() == 3) {
        topDisPercent = space[0] / 100.0f;
        middleDisPercent = space[1] / 100.0f;
        bottomDisPercent = space[2] / 100.0f;
    }
}

std::vector<CreateData> BlockCreate::RecordsFromLayout() const {
    std::vector<CreateData> records;
    records.reserve(levelData->blocks.size());
    for (size_t i = 0; i < levelData->blocks.size(); ++i) {
        const DataBlock& b = levelData->blocks[i];
        CreateData r;
        // The index is the tile's position in the layout's list. Saves refer to tiles by it, so
        // reordering a layout's blocks changes which tile a save means.
        r.index = static_cast<int>(i);
        r.y = static_cast<float>(levelData->CellYOf(i));
        r.posId = levelData->PosIdOf(i);
        r.floor = b.floor;
        r.isLook = b.isLook;
        r.card = r.showCard = levelData->CardOf(i);
        records.push_back(r);
    }
    return records;
}

void BlockCreate::ParseLevelData() {
    ReadSpacing();
    createBlocksSort = RecordsFromLayout();
    // Outside the triple mode a level naming a kind count deals its kinds at random (an odd tile count
    // has no pair deal and keeps the layout's).
    if (iconNumber >= 1 && !IsPlayMode(host_->playMode, TilePlayMode::Triple)) {
        const std::vector<int> deal = MahjongDeal::RandomDeal(static_cast<int>(createBlocksSort.size()), iconNumber, host_->faceCount);
        if (deal.size() == createBlocksSort.size()) {
            for (size_t i = 0; i < deal.size(); ++i) createBlocksSort[i].card = createBlocksSort[i].showCard = deal[i];
        } else {
            Log::Error("The tile board of " + std::to_string(createBlocksSort.size()) + " tiles has no pair deal of " +
                       std::to_string(iconNumber) + " kinds; the layout's deal is used");
        }
    }
    // Tiles leave in groups of three in triple mode and in pairs otherwise, so each kind's count
    // should divide evenly. Seven tiles of a kind in triple mode leave 7 % 3 = 1 and are logged as
    // 2 missing. The board is still built.
    const int unit = IsPlayMode(host_->playMode, TilePlayMode::Triple) ? 3 : 2;
    std::map<int, int> counts;
    for (const CreateData& r : createBlocksSort) ++counts[r.card];
    for (const auto& [kind, count] : counts) {
        if (count % unit != 0) Log::Error("tile kind " + std::to_string(kind) + " is " + std::to_string(unit - count % unit) + " missing");
    }
}

// Checks each saved tile against the layout and stops at the first mismatch. A save with fewer
// tiles than the layout passes, since tiles already taken are absent from it. The reason is
// written only when why is given.
bool BlockCreate::SaveFitsLayout(const std::vector<CacheBlockData>& saved, const DataAsset& layout, int faceCount,
                                 std::string* why) {
    std::vector<char> seen(layout.blocks.size(), 0);
    for (const CacheBlockData& s : saved) {
        auto fail = [&](const std::string& reason) {
            if (why) *why = "saved tile " + std::to_string(s.index) + ": " + reason;
            return false;
        };
        // The range check must stay ahead of the others, because they all index by s.index.
        if (s.index < 0 || static_cast<size_t>(s.index) >= layout.blocks.size()) return fail("no such tile in the layout");
        if (seen[s.index]) return fail("saved twice");
        seen[s.index] = 1;
        if (s.posId != layout.PosIdOf(s.index)) return fail("its cell is not the layout's");
        if (s.floor != layout.blocks[s.index].floor) return fail("its floor is not the layout's");
        if (s.card < 0 || s.card >= faceCount) return fail("its card kind has no face");
    }
    return true;
}

bool BlockCreate::ParseCacheLevelData() {
    ReadSpacing();
    recordAllBlocksPosAndFloor = RecordsFromLayout();
    std::optional<std::vector<CacheBlockData>> saved = save_ ? save_->Load() : std::nullopt;
    std::string why = "nothing is saved";
    // A missing save stops the test before it is dereferenced and keeps the default reason; a save
    // that does not fit replaces the reason with its own.
    if (!saved || !SaveFitsLayout(*saved, *levelData, host_->faceCount, &why)) {
        Log::Error("The saved tile board is discarded (" + why + "); the level starts anew");
        if (save_) save_->Discard();
        ParseLevelData();
        return false;
    }
    createBlocksSort.clear();
    createBlocksSort.reserve(saved->size());
    for (const CacheBlockData& s : *saved) {
        // Indexing is within bounds because SaveFitsLayout has checked every index and
        // recordAllBlocksPosAndFloor has one entry per layout tile, in layout order.
        const CreateData& layout = recordAllBlocksPosAndFloor[s.index];
        CreateData r;
        r.card = s.card;
        r.showCard = s.card;
        r.floor = s.floor;
        r.posId = s.posId;
        r.index = s.index;
        r.isPropShow = s.isPropShow;
        // Row and light or dark state come from the layout even though the save stores them too,
        // so the layout decides both.
        r.y = layout.y;
        r.isLook = layout.isLook;
        createBlocksSort.push_back(r);
    }
    return true;
}

// Finds the lowest centre among the light tiles and goes half a tile down to its edge. The dark
// stacks hang from this line. With no light tile it is 0.
float BlockCreate::GetLightCardBottomEdgePos() const {
    bool any = false;
    float lowest = 0;
    for (size_t i = 0; i < levelData->blocks.size(); ++i) {
        if (!levelData->blocks[i].isLook) continue;
        const float y = TileGameUtils::IdToPos2(levelData->PosIdOf(i)).y;
        if (!any || y < lowest) lowest = y;
        any = true;
    }
    return any ? lowest - BaseBlock::blockHeight / 2 : 0;
}

// The region spans tile centres, not edges, so callers add one tile width or height to get the
// full extent. It reads lightCardBottomEdgePos and offsetDarkY, which must be current when it is
// called.
TileBoardRegion BlockCreate::GetBoardRegion(float scale) const {
    TileBoardRegion region;
    bool first = true;
    for (size_t i = 0; i < levelData->blocks.size(); ++i) {
        const DataBlock& b = levelData->blocks[i];
        TilePoint p = TileGameUtils::IdToPos2(levelData->PosIdOf(i));
        // Dark tiles ignore their cell's height: each floor lies 10 units below the one before, so
        // floor 1 gets no extra drop and floor 3 gets 20. LocalPositionOf uses the same steps, and
        // the two must change together or the fit no longer matches the drawn tiles.
        if (!b.isLook) p.y = lightCardBottomEdgePos - offsetDarkY - BaseBlock::blockHeight / 2 - (10.0f * b.floor - 10);
        p.x *= scale;
        p.y *= scale;
        if (first) {
            region = {p.y, p.y, p.x, p.x};
            first = false;
        } else {
            region.maxY = std::max(region.maxY, p.y);
            region.minY = std::min(region.minY, p.y);
            region.minX = std::min(region.minX, p.x);
            region.maxX = std::max(region.maxX, p.x);
        }
    }
    return region;
}

void BlockCreate::SetBlockScale() {
    TileGameUtils::SetBlockScale(1);
    // Cleared so that the first region is measured without a gap between light and dark tiles; the
    // gap is then chosen from the height left over.
    offsetDarkY = 0;
    const float bw = BaseBlock::blockWidth;
    const float bh = BaseBlock::blockHeight;
    // With a banner the strip below the board starts from REFERENCE_DISTANCE_BELOW + 180. Without
    // one, a noBannerBoardMoveDownY of 40 makes it REFERENCE_DISTANCE_BELOW - 10, giving the board
    // more room downwards.
    const float margin = host_->canShowBanner ? 150.0f : -host_->noBannerBoardMoveDownY;
    distanceBelow = margin + REFERENCE_DISTANCE_BELOW + 30;
    if (!IsPlayMode(host_->playMode, TilePlayMode::Triple)) distanceBelow -= 427;
    distanceAbove = REFERENCE_DISTANCE_ABOVE;
    if (IsPlayMode(host_->playMode, TilePlayMode::Flip)) distanceAbove += 250;
    boardWidth = REFERENCE_RESOLUTION_X - 2 * offsetM;
    lightCardBottomEdgePos = GetLightCardBottomEdgePos();

    TileBoardRegion region = GetBoardRegion(1);
    const float freeHeight = REFERENCE_RESOLUTION_Y - distanceBelow - distanceAbove;
    float residue = freeHeight - ((region.maxY - region.minY) + bh);
    if (residue > 0) offsetDarkY = residue * middleDisPercent;
    // The gap takes its share of the spare height but is at least 100, even if the board must then
    // be scaled down to fit.
    offsetDarkY = std::max(offsetDarkY, 100.0f);
    region.minY -= offsetDarkY;

    // The tightest limit wins. Centres 860 apart with tiles 140 wide need 1000 units; on a board
    // 900 wide that gives 0.9, unless the height or maxScale asks for less.
    float scale = std::min({boardWidth / ((region.maxX - region.minX) + bw), freeHeight / ((region.maxY - region.minY) + bh),
                            host_->maxScale});
    blockScaleInBoard = scale;
    // An enlarged board uses up some of the spare height, so the gap is worked out again from what
    // remains at the new scale.
    if (scale > 1) {
        offsetDarkY = 0;
        region = GetBoardRegion(scale);
        residue = freeHeight - ((region.maxY - region.minY) + bh * scale);
        if (residue > 0) {
            offsetDarkY = residue * middleDisPercent;
        } else {
            offsetDarkY = freeHeight / ((region.maxY - region.minY) + bh * scale + 100) * 100;
        }
    }
    // Measured again with the final gap. At a scale of exactly 1 the earlier region already had
    // the gap taken off its lower side.
    if (scale != 1) region = GetBoardRegion(scale);

    host_->boardCenterPos = {(region.minX + region.maxX) / 2, (region.maxY + region.minY) / 2};
    const float h = bh * scale / 2;
    // Positive means the tiles reach past that edge of the band, negative means room to spare.
    // With minY at -300, h at 74 and distanceBelow at 470, bottom is 374 - 500 = -126, so 126
    // units are free.
    const float bottom = (h - region.minY) - (970 - distanceBelow);
    const float top = (region.maxY + h) - (960 - distanceAbove);
    if (bottom + top > 0) {
        engine::Debug::Log("The tile board is taller than its band: " + std::to_string(bottom + top) +
                           " units overflow, shared between top and bottom");
    }
    const float shift = VerticalShift(bottom, top, topDisPercent, bottomDisPercent);
    boardRootPosition_ = {-host_->boardCenterPos.x, shift, 0};
    if (engine::GameObject* root = host_->showRoot) root->SetLocalPosition(boardRootPosition_);
}

// Returns how far to move the board up. On overflow both sides end up equal: 60 below and 20 above
// give a shift of 20, leaving 40 on each. Otherwise the spare height is split by the shares: -100
// below and -300 above with shares 0.25 and 0.75 give 200, leaving 100 free above and 300 below.
// The shares must not add up to zero.
float BlockCreate::VerticalShift(float bottomOverflow, float topOverflow, float topShare, float bottomShare) {
    if (bottomOverflow + topOverflow > 0) return (bottomOverflow - topOverflow) / 2;
    const float t = topShare / (topShare + bottomShare);
    return t * (bottomOverflow + topOverflow) - topOverflow;
}

engine::Vec3 BlockCreate::LocalPositionOf(int posId, int floor, bool isLook, float scale) const {
    TilePoint p = TileGameUtils::IdToPos2(posId);
    if (!isLook) {
        p.y = lightCardBottomEdgePos - offsetDarkY * TileGameUtils::blockScale - BaseBlock::blockHeight / 2 -
              (floor * 10.0f - 10);
    }
    // In mahjong mode this replaces the position above, dark or not: each floor moves left and up
    // to make the stack look raised. At scale 1, floor 3 sits 26 left and 26 up from its cell.
    if (IsPlayMode(host_->playMode, TilePlayMode::Mahjong)) {
        const TilePoint cell = TileGameUtils::IdToPos2(posId);
        const float k = (floor - 1) * 13.0f * scale;
        p = {cell.x - k, cell.y + k};
    }
    return {p.x * scale, p.y * scale, static_cast<float>(floor)};
}

// Gives null without a parent or a usable template, leaving the record without a view;
// BlockSortOrder later drops such records. The record and the page are linked before Init, so both
// are in place while it runs.
BaseBlock* BlockCreate::MakeView(CreateData& record, engine::GameObject* parent) {
    if (!parent) return nullptr;
    engine::GameObject* go = ResourcesManager::Instance()->Instantiate(BlockTemplate, parent, true);
    BaseBlock* view = go ? go->GetComponent<BaseBlock>() : nullptr;
    if (!view) {
        Log::Error("The tile view template " + std::string(BlockTemplate) + " has no NormalBlock");
        if (go) engine::DestroyImmediate(go);
        return nullptr;
    }
    record.SetBlock(view);
    view->uiTileGame = host_->page;
    view->Init(this, record, blockScaleInBoard);
    return view;
}

void BlockCreate::AddBlock(CreateData& record, bool needDropAnimation) {
    // A cell and floor that already has a view gets no second one, so CreateBlock followed by
    // DoAction does not double the tiles.
    if (GetBlock(record.posId, record.floor)) return;
    BaseBlock* view = MakeView(record, host_->showRoot);
    if (!view) return;
    if (needDropAnimation) view->AddDropOffsetY(static_cast<float>(dropOffsetY));
    if (record.isPropShow) view->PropShowIcon();
    host_->blocks->push_back(view);
}

// Unlike AddBlock, this does not add the view to the host's block list, so it plays no part in the
// board's cover links. The same holds for the recall area below.
BaseBlock* BlockCreate::AddBlockToSelectArea(CreateData& record) { return MakeView(record, host_->selectedBlocksRoot); }

BaseBlock* BlockCreate::AddBlockToProp1Area(CreateData& record) { return MakeView(record, host_->recallAreaRoot); }

// Ties a view back to the record of its place. The record takes over the kind the view shows, and
// as the archive writes r.card, the next save follows the view.
void BlockCreate::ResetCreateBlocksSortItemData(const PosData& pData, BaseBlock* pBlock) {
    for (CreateData& r : createBlocksSort) {
        if (r.posId != pData.posId || r.floor != pData.floor) continue;
        pBlock->posData.SetBaseData(r);
        r.block = pBlock;
        r.card = pBlock->cardData.showCard;
        return;
    }
}

void BlockCreate::CreateBlock() {
    for (CreateData& record : createBlocksSort) AddBlock(record, true);
}

void BlockCreate::RestorePropAfterCreate() {
    if (host_->blocks) SortBlocks(*host_->blocks);
    BlockSortOrder();
}

// Cell and floor are both compared because stacked tiles can share a cell.
BaseBlock* BlockCreate::GetBlock(int pPosId, int pFloor) const {
    if (!host_->blocks) return nullptr;
    for (BaseBlock* b : *host_->blocks) {
        if (b && b->posData.posId == pPosId && b->posData.floor == pFloor) return b;
    }
    return nullptr;
}

void BlockCreate::DoAction(bool needDropAnimation) {
    for (CreateData& record : createBlocksSort) AddBlock(record, needDropAnimation);
    // The cover links must exist before the masks are set below, since a tile counts as covered by
    // its presets list.
    if (host_->blocks) SortBlocks(*host_->blocks);
    // A new mahjong board (not the first level's, which its rules guide points at) is dealt again along
    // an order in which it can be taken.
    if (IsPlayMode(host_->playMode, TilePlayMode::Mahjong) && !isBack && !isSpecial && host_->blocks) {
        TileGameMajiangRule::ReDealBoard(this, *host_->blocks, newReDealCard);
    }
    BlockSortOrder();
    if (needDropAnimation) DoDropAnimation();
    for (CreateData& record : createBlocksSort) {
        // Called for every tile, as the tile itself decides from its cover whether the mask shows.
        if (record.block) record.block->ShowGrayMask(true);
    }
    if (IsPlayMode(host_->playMode, TilePlayMode::Flip)) {
        for (CreateData& record : createBlocksSort) {
            if (!record.block) continue;
            // In flip mode the one tile the host has marked as selected stays face up and the rest
            // are turned over without animation.
            if (record.index == host_->flipSelected) {
                record.block->ShowIconNoAnimation();
            } else {
                record.block->HideIcon(false);
            }
        }
    }
}

// Fills presets with all tiles above a tile, not just the direct ones, and children with those
// beneath. Graph numbers equal positions in pBlocks, so the list must not change meanwhile and
// must hold no null.
void BlockCreate::SortBlocks(std::vector<BaseBlock*>& pBlocks) {
    std::vector<TileCoverGraph::Tile> tiles;
    tiles.reserve(pBlocks.size());
    for (BaseBlock* b : pBlocks) {
        // Every tile is reset before any link is made, because linking one tile also writes into
        // the tiles above it.
        b->posData.Reset();
        tiles.push_back({b->posData.posId, b->posData.floor});
    }
    TileCoverGraph graph;
    graph.Build(tiles);
    for (int i = 0; i < graph.Size(); ++i) {
        for (int upper : graph.AllAbove(i)) {
            pBlocks[i]->posData.presets.push_back(pBlocks[upper]);
            pBlocks[upper]->posData.children.push_back(pBlocks[i]);
        }
    }
}

// Numbers the tiles from the top down: a tile enters the queue once all tiles directly on it have
// been numbered, so it gets a higher number than anything covering it. In a stack of three the top
// gets 1, the middle 2 and the bottom 3, and the final sort puts the bottom first.
void BlockCreate::OrderRecords(std::vector<CreateData>& records) {
    std::vector<TileCoverGraph::Tile> tiles;
    tiles.reserve(records.size());
    for (const CreateData& r : records) tiles.push_back({r.posId, r.floor});
    TileCoverGraph graph;
    graph.Build(tiles);
    const int n = graph.Size();
    std::vector<int> above(n);
    // Smallest row first, then the smaller tile index.
    PriorityQueue<int> queue([&records](const int& a, const int& b) {
        const int c = records[a].CompareTo(records[b]);
        return c > 0 || (c == 0 && records[a].index < records[b].index);
    });
    for (int i = 0; i < n; ++i) {
        records[i].isTop = false;
        above[i] = static_cast<int>(graph.DirectAbove(i).size());
        if (above[i] == 0) {
            records[i].MarkTop();
            queue.Enqueue(i);
        }
    }
    int next = 0;
    while (!queue.isEmpty()) {
        const int i = queue.Dequeue();
        records[i].sort = ++next;
        records[i].topFloor = next;
        for (int lower : graph.DirectBelow(i)) {
            if (--above[lower] == 0) queue.Enqueue(lower);
        }
    }
    // Must wait until the queue is empty, as the graph, the counts and the queue all refer to
    // records by their old positions.
    std::stable_sort(records.begin(), records.end(), [](const CreateData& a, const CreateData& b) { return a.sort > b.sort; });
}

void BlockCreate::BlockSortOrder() {
    // Walks backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = createBlocksSort.size(); i-- > 0;) {
        if (!createBlocksSort[i].block) createBlocksSort.erase(createBlocksSort.begin() + static_cast<long>(i));
    }
    OrderRecords(createBlocksSort);
    for (CreateData& record : createBlocksSort) {
        // Making each tile the last sibling in turn leaves the siblings in list order, with
        // covering tiles after the ones they cover.
        if (engine::GameObject* go = record.block ? record.block->gameObject() : nullptr) go->SetAsLastSibling();
    }
}

// Relies on the order and the isTop marks left by BlockSortOrder, so it has to run after it.
void BlockCreate::DoDropAnimation() {
    // The range of centre x of each floor's dark tiles.
    std::map<int, std::pair<float, float>> darkRanges;
    int highestDark = 0;
    bool anyDark = false;
    int lights = 0;
    for (const CreateData& r : createBlocksSort) {
        if (r.isLook) {
            ++lights;
            continue;
        }
        const float x = TileGameUtils::IdToPos2(r.posId).x;
        auto [it, added] = darkRanges.try_emplace(r.floor, 0.0f, 0.0f);
        it->second.first = std::min(it->second.first, x);
        it->second.second = std::max(it->second.second, x);
        highestDark = anyDark ? std::max(highestDark, r.floor) : r.floor;
        anyDark = true;
    }
    float running = host_->darkToLightDelayTime;
    for (size_t i = 0; i < createBlocksSort.size(); ++i) {
        CreateData& r = createBlocksSort[i];
        if (r.isLook) r.delayDropTime = running;
        // Without light tiles no running delay is needed, and the divisions by lights below would
        // have a zero divisor.
        if (lights == 0) continue;
        const int n = static_cast<int>(i);
        // The delay grows with every record, dark ones included. Indexes 1, 2 and 3 add 0.01 each,
        // while every fourth index, from 0 on, adds the larger term. n / lights is a whole-number
        // division: with 40 light tiles it is 0 up to index 39 and 1 from index 40.
        running += (n % 4 != 0) ? 0.01f : compLightBlockCounts * 0.05f / lights - 0.03f * static_cast<float>(n / lights);
    }
    for (CreateData& r : createBlocksSort) {
        if (r.isLook) continue;
        const auto& range = darkRanges[r.floor];
        const float middle = (range.first + range.second) / 2;
        const float d = std::fabs(middle - TileGameUtils::IdToPos2(r.posId).x) / BaseBlock::blockWidth;
        // The wait grows with the distance from the floor's middle, counted in tile widths, and
        // with the depth below the highest dark floor. With the middle at 0 and tiles 140 wide, a
        // tile at -280 has d = 2; on floor 1 under a highest floor of 3 it adds two darkZDelayTime
        // steps.
        r.delayDropTime = d * host_->darkXDelayTime + static_cast<float>(highestDark - r.floor) * host_->darkZDelayTime;
        if (r.isTop) r.scrollDelayTime = d * host_->scrollDelayTime;
    }
    for (CreateData& r : createBlocksSort) {
        if (r.block) r.block->DoDropAnimation(r.delayDropTime, r.isTop);
    }
}

// Removes the record only; the view and the host's block list are left to the caller. An unknown
// tile changes nothing.
void BlockCreate::RemoveItemFromCreateBlocksSort(BaseBlock* pBlock) {
    auto it = std::find_if(createBlocksSort.begin(), createBlocksSort.end(), [&](const CreateData& r) { return r.block == pBlock; });
    if (it != createBlocksSort.end()) createBlocksSort.erase(it);
}

// The pointer leads into createBlocksSort, so it must not be kept across a call that adds, erases
// or sorts records.
CreateData* BlockCreate::GetCreateDataWithBlock(BaseBlock* pBlock) {
    for (CreateData& r : createBlocksSort) {
        if (r.block == pBlock) return &r;
    }
    return nullptr;
}

void BlockCreate::SetBlockSortPropShowState(BaseBlock* pBlock, bool pPropShow) {
    // The flag is kept in the record so that it reaches the save, and AddBlock shows the preview
    // again when the board is restored.
    if (CreateData* r = GetCreateDataWithBlock(pBlock)) r->isPropShow = pPropShow;
}

// Writes the records as they stand, so tiles already removed from the list are missing from the
// save. The list is returned even when there is no save to store it in.
std::vector<CacheBlockData> BlockCreate::SaveBlockDataArchive() {
    std::vector<CacheBlockData> out;
    out.reserve(createBlocksSort.size());
    for (const CreateData& r : createBlocksSort) out.push_back({r.card, r.floor, r.index, r.posId, r.isLook, r.y, r.isPropShow});
    if (save_) save_->Store(out);
    return out;
}

}  // namespace lexora
