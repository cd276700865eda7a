/*
 * Holds the state of one map: its tiles, the items on its cells, the blockers and the colours
 * dealt to the figures. Construct builds these in a fixed order, later steps reading what earlier
 * ones left. Items are listed in tileItems_ and found by cell through entryOf_, so the two must
 * agree; Shuffle keeps this by swapping items between entries whose cells stay put. Tiles are
 * borrowed from the pool, while items and blockers are owned here. Delayed work runs on a shared
 * clock and is cancelled with the grid.
 */
#include "minigames/jam/JamGrid.h"

#include <algorithm>
#include <climits>

#include "app/core/Log.h"
#include "engine/Random.h"
#include "minigames/jam/JamKinds.h"

namespace lexora::jam {

JamGrid::JamGrid(MapData map, std::shared_ptr<TerrainPool> pool, std::shared_ptr<JamClock> clock, std::mt19937* random)
    : map_(std::move(map)), pool_(std::move(pool)), clock_(std::move(clock)), random_(random) {
    gridSize = map_.gridSize;
    swapSetting = map_.swapSetting;
    hasFake = map_.hasFake;
    hasKey = map_.hasKey;
    hasSpawn = map_.hasSpawn;
    hasPin = map_.hasPin;
}

// The shuffle callback captures this, so it must be off the clock before the grid goes; work
// handed to After is cancelled for the same reason. The borrowed tiles go back last.
JamGrid::~JamGrid() {
    if (clock_ && shuffleLock_) clock_->Cancel(shuffleLock_);
    if (clock_) {
        for (JamClock::Token t : pending_) clock_->Cancel(t);
    }
    ReleaseTerrain();
}

void JamGrid::ReleaseTerrain() {
    for (TerrainTile* t : terrain_) {
        if (pool_) pool_->PutBack(t);
    }
    terrain_.clear();
    ClearWalkableTiles();
}

int JamGrid::Draw(int minInclusive, int maxExclusive) {
    return random_ ? engine::Random::Range(*random_, minInclusive, maxExclusive) : engine::Random::Range(minInclusive, maxExclusive);
}

// Items mark the tiles they fill, so terrain comes first; the block state reads tiles and items,
// and the colours need totalCapacity from the items. On false the parts built so far stay in
// place.
bool JamGrid::Construct(const GridConfig& gridConfig, std::string* error) {
    uniqueColorsCount = gridConfig.uniqueColorsCount;
    SetUpTerrains(gridConfig);
    if (!AssignTileItem(error) || !SetUpBlocker(error)) return false;
    SetupGridBlockState();
    RandomColors(uniqueColorsCount, false);
    return true;
}

void JamGrid::SetUpTerrains(const GridConfig& gridConfig) {
    ReleaseTerrain();
    for (const CellInfo& info : gridConfig.cellInfo) {
        const char* name = info.walkable ? "dirt_block" : "grass_block";
        TerrainTile* cell = pool_ ? pool_->GetPooledObject(name, true, false) : nullptr;
        if (!cell) {
            Log::Error(std::string("terrain name error : ") + name);
            continue;
        }
        cell->Init(this, info.index);
        cell->walkable = info.walkable;
        terrain_.push_back(cell);
        if (info.walkable) AddWalkableTile(cell);
    }
}

bool JamGrid::AssignTileItem(std::string* error) {
    minRow = gridSize;
    minCol = INT_MAX;
    maxCol = 0;
    tileItems_.clear();
    // One slot per cell, holding the item's place in tileItems_ or -1. It is reset before the
    // loop, whose test for two items on a cell reads it through GetTileItem.
    entryOf_.assign(static_cast<size_t>(gridSize) * static_cast<size_t>(gridSize), -1);
    ownedItems_.clear();
    totalCapacity = 0;
    for (const MapItem& data : map_.items) {
        const JamKinds::ItemFactory* make = JamKinds::Item(data.kind);
        if (!make) {
            if (error) *error = "the item kind " + data.kind + " is not part of the game";
            return false;
        }
        if (data.index < 0 || data.index >= gridSize * gridSize) {
            if (error) *error = data.kind + " at cell " + std::to_string(data.index) + " lies outside the square";
            return false;
        }
        if (GetTileItem(data.index)) {
            if (error) *error = "two items stand on cell " + std::to_string(data.index);
            return false;
        }
        std::unique_ptr<TileItem> item = (*make)(data, *this);
        if (!item) {
            if (error) *error = "the item kind " + data.kind + " made no item";
            return false;
        }
        item->index = data.index;
        item->capacity = data.capacity;
        const int col = data.index % gridSize, row = data.index / gridSize;
        minCol = std::min(minCol, col);
        maxCol = std::max(maxCol, col);
        minRow = std::min(minRow, row);
        if (item->capacity > 0) totalCapacity += item->capacity;
        if (TerrainTile* cell = GetGridSpot(data.index); cell && cell->walkable) cell->FillInItem();
        TileItem* raw = item.get();
        ownedItems_.push_back(std::move(item));
        // The size before the push is the place the new entry gets. Born is set after the item is
        // registered, so code run by SetState can find it by its cell.
        entryOf_[static_cast<size_t>(data.index)] = static_cast<int>(tileItems_.size());
        tileItems_.push_back({data.index, raw});
        raw->SetState(VirusState::Born);
    }
    return true;
}

bool JamGrid::SetUpBlocker(std::string* error) {
    blockers_.clear();
    for (const MapBlocker& data : map_.blockers) {
        const JamKinds::BlockerFactory* make = JamKinds::BlockerOf(data.type);
        if (!make) {
            if (error) *error = "the blocker kind " + data.type + " is not part of the game";
            return false;
        }
        std::unique_ptr<Blocker> blocker = (*make)(data, *this);
        if (!blocker) continue;
        blocker->index = data.index;
        blocker->blood = data.blood;
        blockers_.push_back(std::move(blocker));
        blockers_.back()->ShowBlockerEffect();
    }
    return true;
}

void JamGrid::SetupGridBlockState() {
    std::vector<int> route;
    // One cell after the other: an exit-row cell turns walkable during the loop, which later cells see.
    for (TerrainTile* cell : WalkableTiles()) {
        SetupGridNeighbors(cell);
        // The route itself is not used, just whether one exists. An exit-row cell is made walkable
        // regardless; another cell without a route is shut.
        const bool hasPath = FindPath(cell->index, route);
        if (IsEndPoint(cell->index)) {
            cell->walkable = true;
        } else if (cell->walkable && !hasPath) {
            cell->walkable = false;
        }
        if (cell->tileItem == 0) continue;
        TileItem* item = GetTileItem(cell->tileItem);
        if (!item) continue;
        switch (item->tileItemType) {
            case TileItemType::Fake: item->SetState(VirusState::Fake); break;
            case TileItemType::Spawn:
                // A tile can name an item standing on another cell; here a spawner turns Idle only
                // through such a tile, not through its own.
                if (cell->index != item->index) item->SetState(VirusState::Idle);
                break;
            case TileItemType::Virus:
                if (hasPath) item->SetState(VirusState::Idle);
                break;
            default: break;
        }
    }
}

void JamGrid::SetupGridNeighbors(TerrainTile* cell) {
    cell->ClearData();
    for (int n : {cell->index - 1, cell->index + 1, cell->index - gridSize, cell->index + gridSize}) {
        if (TerrainTile* t = GetGridSpot(n)) cell->AddAdjacentTile(t);
    }
}

void JamGrid::RandomColors(int colorNum, bool demote) {
    (void)demote;
    std::vector<int> colours(static_cast<size_t>(std::max(0, totalCapacity)));
    const int n = std::max(1, colorNum);
    // Colours are dealt in threes, so each colour's count is a multiple of three when
    // totalCapacity is. With 9 figures and n = 2 the list is 0 0 0 1 1 1 0 0 0.
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<int>((i / 3) % static_cast<size_t>(n));
    const int last = static_cast<int>(colours.size()) - 1;
    for (int p = 0; p <= last; ++p) {
        // Each place is swapped with itself or a later one, at most swapTimer * (swapStep - 1)
        // further on: 2 draws with step 4 reach 6 places at most. Swaps leave the count of each
        // colour unchanged.
        int t = p;
        for (int k = 0; k < swapSetting.swapTimer && t <= last; ++k) {
            t += swapSetting.swapStep > 0 ? Draw(0, swapSetting.swapStep) : 0;
        }
        t = std::min(t, last);
        std::swap(colours[static_cast<size_t>(p)], colours[static_cast<size_t>(t)]);
    }
    size_t r = 0;
    for (const Entry& e : tileItems_) {
        TileItem* item = e.item;
        if (item->tileItemType == TileItemType::Key) {
            if (TileItem* lock = FindKeyLock(item->keysColor)) {
                item->Link(lock);
                lock->Link(item);
            }
        }
        // Items take colours off the mixed list in tileItems_ order, so one with capacity 3 gets
        // three neighbours from it.
        for (int k = 0; k < item->capacity && r < colours.size(); ++k) item->AssignColor(colours[r++], k);
    }
}

// Replaces the present items with fresh ones before testing, so pointers to the old ones are dead
// afterwards. A total of 10 is refused, since 10 % 3 = 1 would leave a colour without its full
// three.
bool JamGrid::TestAssignColor(int colorsCount) {
    if (!AssignTileItem()) return false;
    if (totalCapacity % 3 != 0) {
        Log::Error("item count error");
        return false;
    }
    RandomColors(colorsCount, false);
    return true;
}

bool JamGrid::ParseSwapSetting(const std::string& setting) {
    auto parsed = ParseSwapEntry(setting);
    if (!parsed) return false;
    swapSetting = *parsed;
    return true;
}

TileItem* JamGrid::FindKeyLock(int color) const {
    for (const Entry& e : tileItems_) {
        if (e.item->tileItemType == TileItemType::Lock && e.item->keysColor == color) return e.item;
    }
    return nullptr;
}

TileItem* JamGrid::GetTileItem(int index) const {
    if (index < 0 || index >= static_cast<int>(entryOf_.size())) return nullptr;
    const int at = entryOf_[static_cast<size_t>(index)];
    return at < 0 ? nullptr : tileItems_[static_cast<size_t>(at)].item;
}

std::vector<TileItem*> JamGrid::TileItems() const {
    std::vector<TileItem*> out;
    out.reserve(tileItems_.size());
    for (const Entry& e : tileItems_) out.push_back(e.item);
    return out;
}

VirusItem* JamGrid::FigureAt(int index) const {
    if (TileItem* item = GetTileItem(index); item && item->AsVirus()) return item->AsVirus();
    // A spawner's figure standing on its fed cell first, then one that has left it.
    for (bool standing : {true, false}) {
        for (const Entry& e : tileItems_) {
            for (VirusItem* held : e.item->Held()) {
                const VirusState s = held->State();
                const bool stands = s == VirusState::Born || s == VirusState::Idle;
                if (held->index == index && (standing ? stands : s != VirusState::Hide && s != VirusState::Dead)) return held;
            }
        }
    }
    return nullptr;
}

// Includes hidden and dead figures; a caller that wants others has to look at their state.
std::vector<VirusItem*> JamGrid::Figures() const {
    std::vector<VirusItem*> out;
    for (const Entry& e : tileItems_) {
        if (VirusItem* v = e.item->AsVirus()) out.push_back(v);
        for (VirusItem* held : e.item->Held()) out.push_back(held);
    }
    return out;
}

void JamGrid::Tick(float deltaTime) {
    for (const Entry& e : tileItems_) {
        e.item->Tick(deltaTime);
        for (VirusItem* held : e.item->Held()) held->Tick(deltaTime);
    }
}

void JamGrid::After(double seconds, std::function<void()> fn) {
    if (!clock_) return;
    pending_.push_back(clock_->After(seconds, std::move(fn)));
}

engine::Vec3 JamGrid::TileIndexToPosition(int index) const {
    const int col = index % gridSize, row = index / gridSize;
    return engine::Vec3(GetMin() + static_cast<float>(col), 0, GetMax() - static_cast<float>(row));
}

// Undoes TileIndexToPosition for cell centres: on a grid of 8, x = min + 3 and z = max - 2 give 3
// + 2 * 8 = 19. Beyond the outermost centres it answers -1.
int JamGrid::TilePositionToIndex(engine::Vec3 position) const {
    const float lo = GetMin(), hi = GetMax();
    if (position.x < lo || position.x > hi || position.z < lo || position.z > hi) return -1;
    return static_cast<int>((position.x - lo) + (hi - position.z) * static_cast<float>(gridSize));
}

// The middle of the columns that hold items: columns 1 and 6 give min + 3.5. A bare column number
// is also the index of a cell in row 0, so it can be passed as one.
float JamGrid::GetOffsetX() const {
    return (TileIndexToPosition(minCol).x + TileIndexToPosition(maxCol).x) * 0.5f;
}

std::string JamGrid::GetLevelElementInfo() const {
    std::vector<int> codes;
    if (hasFake) codes.push_back(1);
    if (hasSpawn) codes.push_back(2);
    if (hasPin) codes.push_back(3);
    if (hasKey) codes.push_back(4);
    std::string out;
    for (int c : codes) out += (out.empty() ? "" : "_") + std::to_string(c);
    return out;
}

// More than a lookup: a live twins blocker is also found through its partner cell, gridSize
// further for Vertical and 1 further otherwise, and ClickOther is then called on it. A worn-out
// blocker is passed over so that another on the same cell can answer.
Blocker* JamGrid::GetBlocker(int index) const {
    for (const auto& b : blockers_) {
        if (b->index == index) {
            if (b->blood >= 1) return b.get();
            continue;
        }
        if (b->type == BlockerType::Twins && b->blood > 0) {
            const int partner = b->index + (b->direction == BlockerDirection::Vertical ? gridSize : 1);
            if (partner == index) {
                b->ClickOther();
                return b.get();
            }
        }
    }
    return nullptr;
}

bool JamGrid::IsBlocker(int index) const {
    for (const auto& b : blockers_) {
        // The first blocker listed on the cell decides, whatever its blood; a twins partner cell
        // is not considered.
        if (b->index == index) return !b->CanMove();
    }
    return false;
}

std::vector<Blocker*> JamGrid::GetBlockersByType(BlockerType type) const {
    std::vector<Blocker*> out;
    for (const auto& b : blockers_) {
        if (b->type == type) out.push_back(b.get());
    }
    return out;
}

bool JamGrid::AllBlocksRemoved() const {
    for (TerrainTile* cell : WalkableTiles()) {
        if (cell->tileItem == 0) continue;
        TileItem* item = GetTileItem(cell->tileItem);
        if (item && item->State() != VirusState::Dead) return false;
    }
    return true;
}

void JamGrid::Unblock(int index) {
    if (TerrainTile* cell = GetGridSpot(index)) cell->ClearGridItem(true);
}

bool JamGrid::Shuffle() {
    if (onShuffle) return false;
    std::vector<size_t> candidates;
    for (size_t i = 0; i < tileItems_.size(); ++i) {
        TileItem* item = tileItems_[i].item;
        const bool idle = item->State() == VirusState::Idle;
        const bool resting = item->State() == VirusState::Born && item->AsVirus() && item->tileItemType != TileItemType::Fake &&
                             !GetBlocker(tileItems_[i].key);
        if (idle || resting) candidates.push_back(i);
    }
    if (candidates.size() < 2) return false;
    onShuffle = true;
    while (!candidates.empty()) {
        if (candidates.size() == 1) {
            tileItems_[candidates[0]].item->SetState(VirusState::Shuffle);
            break;
        }
        // Drawing from 1 keeps the first candidate from being paired with itself.
        const size_t r = static_cast<size_t>(Draw(1, static_cast<int>(candidates.size())));
        Entry& a = tileItems_[candidates[0]];
        Entry& b = tileItems_[candidates[r]];
        std::swap(a.item, b.item);
        // The items trade entries and then indices, so each item's index again equals the key of
        // its entry and entryOf_ needs no change.
        std::swap(a.item->index, b.item->index);
        a.item->SetState(VirusState::Shuffle);
        b.item->SetState(VirusState::Shuffle);
        // The later place is erased first, as erasing the front would shift r. With 5 candidates
        // two pairs trade and the fifth stays put, though it takes the Shuffle state too.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(r));
        candidates.erase(candidates.begin());
    }
    if (clock_) {
        shuffleLock_ = clock_->After(1.5, [this] {
            // Zeroed first, so the destructor does not cancel a token that has already fired.
            shuffleLock_ = 0;
            EndShuffling();
        });
    }
    return true;
}

// Shuts the items' cells and sets the items to Reborn before new colours are dealt over the same
// total.
void JamGrid::ReBron() {
    onShuffle = false;
    ClearGridSpotsOpen();
    RandomColors(uniqueColorsCount, false);
}

void JamGrid::ClearGridSpotsOpen() {
    for (const Entry& e : tileItems_) {
        if (TerrainTile* cell = GetGridSpot(e.key)) {
            cell->walkable = false;
            cell->isBlock = true;
        }
        e.item->SetState(VirusState::Reborn);
    }
}

}  // namespace lexora::jam
