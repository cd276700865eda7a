/*
 * Runs the field items and blockers of the jam puzzle as state machines: a state change sets up
 * position, animation or a timed move, and ticks carry moves and walks forward. A tapped figure
 * asks the manager for a route, opens its cell, walks the route and then waits to be placed; its
 * arrival in the tray starts the match, twins and ice checks. Spawners, pins, keys and locks react
 * to cells opening through the grid's cells and the manager's route search. The registration at
 * the end must run before a map naming these kinds is built.
 */
#include "minigames/jam/JamItems.h"

#include <algorithm>
#include <cmath>

#include "app/core/Log.h"
#include "engine/Debug.h"
#include "minigames/jam/Board.h"
#include "minigames/jam/JamGrid.h"
#include "minigames/jam/JamKinds.h"
#include "minigames/jam/JamManager.h"

namespace lexora::jam {

namespace {

constexpr float kPlaceSeconds = 0.5f;
constexpr float kUndoSeconds = 0.2f;
constexpr float kShuffleSeconds = 1.5f;  // lift, move across, lower: 0.5 s each
constexpr float kVanishSeconds = 0.3f;
constexpr float kPinSlideSeconds = 0.5f;
// Distance along negative z between a tray slot's position and the figure DoReplace holds beside
// it.
constexpr float kHoldingDepth = 1.2f;

// Returns true just once, on the step that reaches the end, and leaves running `done` to the
// caller. Time past the end is cut off: 0.4 s elapsed of 0.5 s plus a 0.2 s step gives t = 1, so
// the position lands exactly on `to`. A duration of zero or less finishes on the first step.
bool StepMotion(ItemMotion& m, float deltaTime, engine::Vec3& position, float& scale) {
    if (!m.active) return false;
    m.elapsed += deltaTime;
    const float t = m.duration > 0 ? std::min(1.0f, m.elapsed / m.duration) : 1.0f;
    position = m.from + (m.to - m.from) * t;
    scale = m.fromScale + (m.toScale - m.fromScale) * t;
    if (t < 1) return false;
    m.active = false;
    return true;
}

}  // namespace

// Looked up on each call rather than stored; the callers here use the result without a null check,
// so the manager must exist while items are in play.
JamManager* KindBase::Manager() const { return JamManager::GetSingleton(); }

void KindBase::Play(const std::string& state) {
    animation = state;
    played.push_back(state);
}

// --- Figure -----------------------------------------------------------------------------------------

engine::Vec3 FigureItem::CellPosition() const { return grid ? grid->TileIndexToPosition(index) : engine::Vec3(); }

// Starts from the current position and scale and replaces a move in progress, whose `done` then
// never runs. A flag which that callback would have cleared has to be cleared by whoever
// interrupts it. A negative toScale keeps the present scale.
void FigureItem::Move(engine::Vec3 to, float seconds, std::function<void()> done, float toScale) {
    motion_.from = position;
    motion_.to = to;
    motion_.fromScale = scale;
    motion_.toScale = toScale < 0 ? scale : toScale;
    motion_.duration = seconds;
    motion_.elapsed = 0;
    motion_.active = true;
    motion_.done = std::move(done);
}

void FigureItem::OnStateChanged(VirusState state) {
    // A waypoint belongs to the walk that chose it, so a state change drops it and the next walk
    // takes a fresh cell from pathList.
    moveTarget.reset();
    switch (state) {
        case VirusState::Hide:
            // Zero scale keeps a queued figure out of sight, and clearing StandUp lets it play the
            // standing animation again when it is next handed out.
            scale = 0;
            StandUp = false;
            break;
        case VirusState::Born:
            position = CellPosition();
            scale = 1;
            walking = false;
            Play("Idle_Short");
            StandUp = false;
            break;
        case VirusState::Idle:
            position = CellPosition();
            scale = 1;
            walking = false;
            // Played once per rise: a figure returning to Idle from the tray still has StandUp set
            // and does not repeat the animation. Born and Hide clear the flag.
            if (!StandUp) {
                Play("StandUp");
                StandUp = true;
            }
            break;
        case VirusState::Shuffle: {
            // A second request during the move is ignored, so the running move and its closing
            // route check stay intact.
            if (onShuffle_) break;
            onShuffle_ = true;
            // cacheIndex_ is the cell where the last finished shuffle ended. A figure whose index
            // still equals it moves to its own position, so it spends the same 1.5 s and gets the
            // same route check as the others.
            const engine::Vec3 target = cacheIndex_ == index ? position : CellPosition();
            Move(target, kShuffleSeconds, [this] {
                cacheIndex_ = index;
                onShuffle_ = false;
                // The way out depends on the cell, so it is looked up again after the move: with a
                // route the figure stands, without one it goes back to Born.
                auto route = Manager()->StartNavigation(index);
                pathList = route ? *route : std::vector<int>{};
                SetState(route ? VirusState::Idle : VirusState::Born);
            });
            break;
        }
        case VirusState::Disappear:
            walking = false;
            // Two moves in a row: 0.3 s rising by half a unit, then Dead and 0.3 s shrinking to
            // nothing. The game state is therefore checked 0.6 s after the vanishing began, when
            // the figure is already Dead.
            Move(position + engine::Vec3(0, 0.5f, 0), kVanishSeconds, [this] {
                SetState(VirusState::Dead);
                Move(position, kVanishSeconds, [this] { Manager()->DetectGameState(); }, 0);
            });
            break;
        case VirusState::Reborn: {
            // Stopping a move skips its callback, so the shuffle and undo flags are cleared by
            // hand below. With onShuffle_ left set, later shuffles of this figure would be
            // ignored.
            StopMove();
            walking = false;
            onShuffle_ = false;
            isUndoing_ = false;
            position = CellPosition() + engine::Vec3(0, 0.5f, 0);
            auto route = Manager()->StartNavigation(index);
            pathList = route ? *route : std::vector<int>{};
            SetState(route ? VirusState::Idle : VirusState::Born);
            break;
        }
        default: break;
    }
}

void FigureItem::AssignColor(int color, int) { virusColor = color; }

// Does nothing without a route, so a blocked figure keeps its state and its cell. The route is
// fetched before the cell is unblocked, and PlaceItem is called at the start of the walk, not on
// arrival.
void FigureItem::DoPath() {
    JamManager* manager = Manager();
    auto route = manager->StartNavigation(index);
    if (!route) return;
    pathList = *route;
    SetState(VirusState::Moving);
    if (grid) grid->Unblock(index);
    introduction = NextIntroduction();
    walking = true;
    manager->PlaceItem(this);
}

// Only a Born figure reacts, so repeated calls, or calls on a figure already walking or placed,
// change nothing.
void FigureItem::Unlock() {
    if (State() == VirusState::Born) SetState(VirusState::Idle);
}

// The figure flies straight back to its cell in 0.2 s and keeps its old state until it lands, with
// IsUndoing true meanwhile. Interrupting a flight to the tray also cancels that flight's arrival
// checks.
void FigureItem::Undo() {
    ++undoCount;
    isUndoing_ = true;
    StopMove();
    walking = false;
    Move(CellPosition(), kUndoSeconds, [this] {
        isUndoing_ = false;
        SetState(VirusState::Idle);
    });
    moveTarget.reset();
}

// Match detection waits for the arrival, not the start of the flight. Ice is worked on only when
// HideTwinsBlocker returns false for this figure's cell.
void FigureItem::DoPlace(Slot* slot) {
    StopMove();
    walking = true;
    SetState(VirusState::Place);
    Move(Manager()->SlotPosition(slot->Position()), kPlaceSeconds, [this] {
        walking = false;
        JamManager* manager = Manager();
        manager->DetectMatch();
        if (!manager->HideTwinsBlocker(index)) manager->DoIceBlocker();
    });
}

// Jumps to the holding cell with no flight. In Replace, a tap sends the figure to be placed again
// without a walk, as OnItemClick shows.
void FigureItem::DoReplace(int holdingCell) {
    StopMove();
    walking = false;
    position = Manager()->SlotPosition(holdingCell) + engine::Vec3(0, 0, -kHoldingDepth);
    SetState(VirusState::Replace);
}

// What a tap does depends on the state: Born refuses, Replace goes back to the tray, Idle walks.
// Other states, including Fake and Moving, only log a warning, so a second tap on a walking figure
// has no effect.
void FigureItem::OnItemClick() {
    JamManager* manager = Manager();
    manager->PlaySoundAction("Tile_Brick_Click");
    switch (State()) {
        case VirusState::Born: Play("No"); break;
        case VirusState::Replace:
            SetState(VirusState::WaitToPlace);
            manager->PlaceItem(this);
            break;
        case VirusState::Idle:
            // The tapped figure sets off first, and only then is the twins band asked to send the
            // partner.
            DoPath();
            manager->DoTwinsBlocker(index, sourceType);
            break;
        default:
            engine::Debug::LogWarning("click no stand up item : " + std::to_string(index) + " state :" + VirusStateName(State()));
            break;
    }
}

// A timed move takes precedence over walking, so route steps wait until no move is active.
void FigureItem::Tick(float deltaTime) {
    if (motion_.active) {
        if (StepMotion(motion_, deltaTime, position, scale)) {
            // The callback is taken out before it runs because it may call Move, which assigns
            // motion_.done; run in place, it would be overwritten while still executing. Disappear
            // chains its second move this way.
            std::function<void()> done = std::move(motion_.done);
            motion_.done = nullptr;
            if (done) done();
        }
        return;
    }
    if (State() == VirusState::Moving) Walk(deltaTime);
}

// Covers at most one cell per tick, and distance left over at a waypoint is not carried to the
// next. At speed 6 a 0.1 s tick moves 0.6 units.
void FigureItem::Walk(float deltaTime) {
    if (!moveTarget && !pathList.empty()) {
        moveTarget = grid ? grid->TileIndexToPosition(pathList.front()) : position;
        pathList.erase(pathList.begin());
    }
    // Reached on the tick after the last cell, or on the first tick when the route is empty.
    if (!moveTarget) {
        walking = false;
        SetState(VirusState::WaitToPlace);
        return;
    }
    // The waypoint's height is ignored; the figure keeps its own y along the whole route.
    const engine::Vec3 target(moveTarget->x, position.y, moveTarget->z);
    const engine::Vec3 to = target - position;
    const float distance = to.Length();
    const float step = kSpeed * deltaTime;
    // Snapping when the target is within one step prevents overshoot and also avoids dividing by a
    // zero distance.
    position = distance <= step ? target : position + to * (step / distance);
    if ((target - position).Length() < 0.01f) moveTarget.reset();
}

// --- Disguised figure -------------------------------------------------------------------------------

void FakeItem::DoFake() {
    covered = true;
    scale = 1;
    StandUp = false;
    Play("Idle_Short");
}

// Turns Born into Fake, so a disguised figure does not rest in Born and the plain figure's Unlock
// would not match it. Reborn covers it again without a route search; the remaining states behave
// as for a plain figure.
void FakeItem::OnStateChanged(VirusState state) {
    switch (state) {
        case VirusState::Born:
            DoFake();
            sourceType = SourceType::Fake;
            SetState(VirusState::Fake);
            break;
        case VirusState::Reborn:
            DoFake();
            position = CellPosition();
            SetState(VirusState::Fake);
            break;
        default: FigureItem::OnStateChanged(state); break;
    }
}

// Uncovers only from Fake, so uncoverEffects rises once per uncovering however often neighbours
// open.
void FakeItem::Unlock() {
    if (State() != VirusState::Fake) return;
    covered = false;
    ++uncoverEffects;
    SetState(VirusState::Idle);
}

void FakeItem::DoPath() {
    // A twin can be sent off while still covered, so the disguise comes off before the walk.
    Unlock();
    FigureItem::DoPath();
}

// --- Spawner ----------------------------------------------------------------------------------------

void SpawnItem::CreateQueue() {
    // The queue is built once. A spawner brought back to Born by Undo keeps its figures and their
    // states.
    if (!virusItems_.empty()) return;
    int fed = -1;
    const int g = grid ? grid->gridSize : 0;
    // The fed cell is the neighbour in front. With gridSize 8 and index 20: Left 19, Up 12, Right
    // 21, Down 28.
    switch (direction) {
        case Direction::Left: fed = index - 1; break;
        case Direction::Up: fed = index - g; break;
        case Direction::Right: fed = index + 1; break;
        case Direction::Down: fed = index + g; break;
    }
    affectTile = grid ? grid->GetGridSpot(fed) : nullptr;
    if (affectTile) {
        // Links the fed cell back to this spawner. All queued figures share that cell's index and
        // position, and it stays closed to routes while the spawner feeds it.
        affectTile->affectItem = index;
        virusColors_.resize(static_cast<size_t>(std::max(0, capacity)), 0);
        for (int i = 0; i < capacity; ++i) {
            auto figure = std::make_unique<FigureItem>();
            figure->grid = grid;
            figure->tileItemType = TileItemType::Virus;
            figure->sourceType = SourceType::Spawn;
            figure->index = affectTile->index;
            figure->position = grid->TileIndexToPosition(affectTile->index);
            figure->SetState(VirusState::Hide);
            virusItems_.push_back(std::move(figure));
        }
        affectTile->walkable = false;
    } else {
        Log::Error("spawn item direction error " + std::to_string(index));
    }
    current_ = nullptr;
    counter_ = CanSpawnCount();
}

void SpawnItem::OnStateChanged(VirusState state) {
    if (state == VirusState::Born) {
        CreateQueue();
    } else if (state == VirusState::Reborn) {
        if (virusItems_.empty()) {
            Log::Error("virus array not initialization!!!");
            return;
        }
        // Restarting hides every figure, wherever it had got to, so the full capacity can be
        // handed out again; the colours are kept.
        for (auto& f : virusItems_) f->SetState(VirusState::Hide);
        current_ = nullptr;
        counter_ = capacity;
    }
}

// `order` is a position in the queue, not the hand-out order: figures leave from the highest
// position down, so with capacity 3 the colour given for order 2 comes out first. Before the queue
// exists the colour is only stored and a warning is logged.
void SpawnItem::AssignColor(int color, int order) {
    if (!virusItems_.empty()) {
        if (order < 0 || order >= capacity) {
            Log::Error("spawn item is full");
            return;
        }
        virusColors_[static_cast<size_t>(order)] = color;
        virusItems_[static_cast<size_t>(order)]->AssignColor(color, 0);
        return;
    }
    if (static_cast<int>(virusColors_.size()) < capacity) virusColors_.resize(static_cast<size_t>(std::max(0, capacity)), 0);
    if (order >= 0 && order < static_cast<int>(virusColors_.size())) virusColors_[static_cast<size_t>(order)] = color;
    engine::Debug::LogWarning("spawn item is not born");
}

std::vector<VirusItem*> SpawnItem::Held() {
    std::vector<VirusItem*> out;
    out.reserve(virusItems_.size());
    for (auto& f : virusItems_) out.push_back(f.get());
    return out;
}

// Counts by state rather than by a running number, so a figure hidden again by an undo is counted
// again.
int SpawnItem::CanSpawnCount() const {
    return static_cast<int>(std::count_if(virusItems_.begin(), virusItems_.end(), [](const auto& f) { return f->State() == VirusState::Hide; }));
}

// The highest hidden position is next. The result is also 0 when nothing is hidden, which is why
// DONext checks CanSpawnCount first.
int SpawnItem::NextIndex() const {
    for (int i = static_cast<int>(virusItems_.size()) - 1; i >= 0; --i) {
        if (virusItems_[static_cast<size_t>(i)]->State() == VirusState::Hide) return i;
    }
    return 0;
}

VirusItem* SpawnItem::Next() const { return virusItems_.empty() ? nullptr : virusItems_[static_cast<size_t>(NextIndex())].get(); }

// Converts queue position to hand-out order: with 3 figures, position 2 gives 1 and position 0
// gives 3. Only an Idle figure counts as standing; one waiting in Born does not.
int SpawnItem::CurrentIndex() const {
    const int n = static_cast<int>(virusItems_.size());
    for (int i = 0; i < n; ++i) {
        if (virusItems_[static_cast<size_t>(i)]->State() == VirusState::Idle) return n - i;
    }
    return n;
}

VirusItem* SpawnItem::DONext(bool hasPath, bool violent) {
    (void)violent;
    // A figure already out but without a way is raised in place instead of bringing out another.
    // If the current one is Idle it is simply returned, so repeated calls do not drain the queue.
    if (current_ && current_->State() == VirusState::Born) {
        current_->SetState(VirusState::Idle);
    } else if (!current_ || current_->State() != VirusState::Idle) {
        if (CanSpawnCount() == 0) {
            SetState(VirusState::Dead);
            return nullptr;
        }
        if (virusItems_.empty()) return nullptr;
        current_ = virusItems_[static_cast<size_t>(NextIndex())].get();
        current_->SetState(hasPath ? VirusState::Idle : VirusState::Born);
        // Recounted after the state change, so the figure just handed out is no longer included.
        counter_ = CanSpawnCount();
    }
    return current_;
}

// Either the current figure itself is in the tray and flies back, or its successor is already out
// and must be hidden first to free the fed cell.
void SpawnItem::Undo() {
    if (current_ && current_->State() == VirusState::Place) {
        current_->Undo();
    } else {
        FigureItem* back = nullptr;
        // Hand-out runs from high positions to low, so the first placed figure found from the
        // front is the latest one out. With 2 and 1 placed and 0 standing, 0 is hidden and 1
        // returns.
        for (auto& f : virusItems_) {
            if (f.get() != current_ && f->State() == VirusState::Place) {
                back = f.get();
                break;
            }
        }
        if (current_) current_->SetState(VirusState::Hide);
        if (back) {
            back->Undo();
            current_ = back;
        }
    }
    // A spawner that had run out holds a figure again.
    if (State() == VirusState::Dead) SetState(VirusState::Born);
    // A figure occupies the fed cell again, so it is closed and its neighbours are told.
    if (affectTile) {
        affectTile->isBlock = true;
        affectTile->walkable = false;
        affectTile->AdjacentSpotClose();
    }
    counter_ = CanSpawnCount();
}

// --- Pin --------------------------------------------------------------------------------------------

Direction PinItem::DirectionOfYaw(float yaw) {
    // fmod keeps the sign, so negative angles are shifted up: -90 becomes 270 and gives Up.
    float y = std::fmod(yaw, 360.0f);
    if (y < 0) y += 360;
    if (std::fabs(y - 90) <= 1) return Direction::Down;
    if (std::fabs(y - 270) <= 1) return Direction::Up;
    if (std::fabs(y - 180) <= 1) return Direction::Left;
    return Direction::Right;
}

// The cell at the bar's other end. With gridSize 8, index 20 and affectRange 2: Left 18, Up 4,
// Right 22, Down 36.
int PinItem::FarIndex() const {
    const int g = grid ? grid->gridSize : 0;
    switch (direction) {
        case Direction::Left: return index - affectRange;
        case Direction::Up: return index - g * affectRange;
        case Direction::Right: return index + affectRange;
        case Direction::Down: return index + g * affectRange;
    }
    return -1;
}

// The cell directly behind the pin, opposite to its direction and one step away whatever
// affectRange is.
int PinItem::BackIndex() const {
    const int g = grid ? grid->gridSize : 0;
    switch (direction) {
        case Direction::Left: return index + 1;
        case Direction::Up: return index + g;
        case Direction::Right: return index - 1;
        case Direction::Down: return index - g;
    }
    return -1;
}

// Marks the far cell as blocked and stores the pin's index there, so an opening that reaches that
// cell leads back to this pin. Stopping the slide also drops its callback, which would otherwise
// hide a pin that has just been set again.
void PinItem::Occupy() {
    TerrainTile* far = grid ? grid->GetGridSpot(FarIndex()) : nullptr;
    if (!far) {
        Log::Error(std::to_string(index) + " pin affect range " + std::to_string(affectRange) + " error.");
        return;
    }
    shown = true;
    slide.active = false;
    far->walkable = false;
    far->isBlock = true;
    far->tileItem = index;
}

void PinItem::OnStateChanged(VirusState state) {
    if (state == VirusState::Born || state == VirusState::Reborn) Occupy();
}

void PinItem::Unlock() {
    // Opening the pin's own cell spreads to its far cell, which asks the pin again.
    if (unlocking_ || !grid) return;
    TerrainTile* far = grid->GetGridSpot(FarIndex());
    // A pin that has already gone does not slide twice; a later call only clears the far cell.
    if (State() == VirusState::Dead) {
        if (far) far->ClearGridItem(true);
        return;
    }
    TerrainTile* back = grid->GetGridSpot(BackIndex());
    // The pin has room to slide out only once the cell behind it is walkable; until then the call
    // has no effect and can be repeated.
    if (!back || !back->walkable) return;
    if (!far) {
        Log::Error(std::to_string(index) + " pin affect range " + std::to_string(affectRange) + " error.");
        return;
    }
    // The state turns Dead only in DoDisappear at the end, so until then this flag alone stops the
    // nested call. The pin's own cell is unblocked before the route search from the far cell,
    // which decides whether that cell is cleared or only pre-unlocked.
    unlocking_ = true;
    grid->Unblock(index);
    if (Manager()->StartNavigation(far->index)) {
        far->ClearGridItem(true);
    } else {
        far->OnPreUnlock(false);
    }
    unlocking_ = false;
    DoDisappear();
}

// The pin is Dead at once for the game logic but stays shown for the 0.5 s slide, moving one unit
// backwards and shrinking to half size.
void PinItem::DoDisappear() {
    SetState(VirusState::Dead);
    const engine::Vec3 at = grid->TileIndexToPosition(index);
    engine::Vec3 back(0, 0, 0);
    switch (direction) {
        case Direction::Left: back = engine::Vec3(1, 0, 0); break;
        case Direction::Up: back = engine::Vec3(0, 0, -1); break;
        case Direction::Right: back = engine::Vec3(-1, 0, 0); break;
        case Direction::Down: back = engine::Vec3(0, 0, 1); break;
    }
    slide = {at, at + back, 1, 0.5f, kPinSlideSeconds, 0, true, [this] { shown = false; }};
}

void PinItem::Tick(float deltaTime) {
    engine::Vec3 position;
    float scale = 1;
    // The computed position and scale are not kept; the tick only advances the timing inside
    // `slide` and hides the pin at the end.
    if (StepMotion(slide, deltaTime, position, scale)) {
        std::function<void()> done = std::move(slide.done);
        slide.done = nullptr;
        if (done) done();
    }
}

// --- Key and lock -----------------------------------------------------------------------------------

void KeyItem::OnStateChanged(VirusState state) {
    if (state == VirusState::Reborn) Play("Idle");
}

void KeyItem::Link(TileItem* other) {
    // The type tag is what makes the cast valid, so it must match the object's real class; other
    // items are ignored.
    if (other && other->tileItemType == TileItemType::Lock) lockItem = static_cast<LockItem*>(other);
}

void KeyItem::Unlock() {
    if (State() == VirusState::Dead || !grid) return;
    Play("Key");
    // Dead has to be set before the lock is asked, because LockItem::Unlock refuses while its key
    // is in another state.
    SetState(VirusState::Dead);
    if (TerrainTile* cell = grid->GetGridSpot(index)) cell->ClearGridItem(false);
    if (lockItem) lockItem->Unlock();
}

void LockItem::OnStateChanged(VirusState state) {
    if (state == VirusState::Reborn) Play("Idle");
}

void LockItem::Link(TileItem* other) {
    if (other && other->tileItemType == TileItemType::Key) keyItem = static_cast<KeyItem*>(other);
}

void LockItem::Unlock() {
    if (!keyItem || State() == VirusState::Dead || keyItem->State() != VirusState::Dead || !grid) return;
    Play("Lock_Open");
    TerrainTile* cell = grid->GetGridSpot(index);
    // Without a route from its cell the lock is only pre-unlocked and does not become Dead, so a
    // later call can finish the opening.
    if (!Manager()->StartNavigation(index)) {
        if (cell) cell->OnPreUnlock(true);
        return;
    }
    if (cell) cell->ClearGridItem(false);
    SetState(VirusState::Dead);
}

// --- Twins band -------------------------------------------------------------------------------------

void TwinsBlocker::ShowBlockerEffect() {
    // On the field the partner is the next cell: from index 20 with gridSize 8, 28 when vertical,
    // otherwise 21. Twins from a spawner both stand on the same fed cell, so the two indices are
    // equal.
    if (spawnOrder == -1) {
        affectIndex = direction == BlockerDirection::Vertical ? index + (grid ? grid->gridSize : 0) : index + 1;
    } else {
        affectIndex = index;
    }
    adhesionsShown = true;
}

SpawnItem* TwinsBlocker::Spawner() const {
    TileItem* item = grid ? grid->GetTileItem(spawnerIndex) : nullptr;
    return item && item->tileItemType == TileItemType::Spawn ? static_cast<SpawnItem*>(item) : nullptr;
}

void TwinsBlocker::Break() {
    // With blood at 0 ClearBlockerEffect returns early, so the effect does not play twice for one
    // band.
    blood = 0;
    ++effectPlays;
    adhesionsShown = false;
}

// False is returned only by the call that breaks the band; true means it still holds or was
// already broken.
bool TwinsBlocker::ClearBlockerEffect() {
    if (blood <= 0) return true;
    // With capacity 4 and spawnOrder 1, the first twin standing gives CurrentIndex 1, below 2, and
    // the band holds. The second gives 2 and breaks it; an empty fed cell gives 4 and breaks it
    // too.
    if (spawnOrder >= 0) {
        SpawnItem* spawner = Spawner();
        // The band holds until the second twin has come out onto the fed cell. The partner follows
        // the first twin 0.2 s after the tap, so by the first twin's arrival the second may have left
        // too: the band breaks then as well (it would otherwise never break).
        if (!spawner || spawner->CurrentIndex() < spawnOrder + 1) return true;
    }
    Break();
    return false;
}

void TwinsBlocker::OtherDoPath() {
    if (!grid) return;
    if (spawnOrder >= 0) {
        // The partner of a pair inside a spawner is the second twin, which stands on the fed cell once
        // the first has left it (the spawner's Next is a figure still hidden inside).
        SpawnItem* spawner = Spawner();
        VirusItem* partner = spawner ? spawner->Current() : nullptr;
        if (partner && partner->State() == VirusState::Idle) partner->DoPath();
        return;
    }
    TileItem* item = grid->GetTileItem(affectIndex);
    VirusItem* partner = item ? item->AsVirus() : nullptr;
    if (!partner) return;
    // Born and Fake partners are asked as well: DoPath does its own route check, and a covered
    // figure uncovers itself there. Partners already walking or placed are left alone.
    const VirusState s = partner->State();
    if (s == VirusState::Idle || s == VirusState::Born || s == VirusState::Fake) partner->DoPath();
}

// --- Registration -----------------------------------------------------------------------------------

namespace {

// Sets the type tag together with the class, which the casts in Link and Spawner rely on. Cell and
// colour are not set here.
template <class T>
std::unique_ptr<T> Make(JamGrid& grid, TileItemType type) {
    auto item = std::make_unique<T>();
    item->grid = &grid;
    item->tileItemType = type;
    return item;
}

}  // namespace

void RegisterJamKinds() {
    JamKinds::RegisterItem("Figure", [](const MapItem&, JamGrid& grid) -> std::unique_ptr<TileItem> {
        return Make<FigureItem>(grid, TileItemType::Virus);
    });
    JamKinds::RegisterItem("Fake", [](const MapItem&, JamGrid& grid) -> std::unique_ptr<TileItem> {
        return Make<FakeItem>(grid, TileItemType::Fake);
    });
    JamKinds::RegisterItem("Spawn", [](const MapItem& data, JamGrid& grid) -> std::unique_ptr<TileItem> {
        auto spawner = Make<SpawnItem>(grid, TileItemType::Spawn);
        // The map's number is cast unchecked, so it must match the values of Direction.
        spawner->direction = static_cast<Direction>(data.direction);
        return spawner;
    });
    JamKinds::RegisterItem("Pin", [](const MapItem& data, JamGrid& grid) -> std::unique_ptr<TileItem> {
        auto pin = Make<PinItem>(grid, TileItemType::Pin);
        pin->direction = PinItem::DirectionOfYaw(data.yaw);
        pin->affectRange = data.affectRange;
        return pin;
    });
    JamKinds::RegisterItem("Key", [](const MapItem& data, JamGrid& grid) -> std::unique_ptr<TileItem> {
        auto key = Make<KeyItem>(grid, TileItemType::Key);
        key->keysColor = data.keysColor;
        return key;
    });
    JamKinds::RegisterItem("Lock", [](const MapItem& data, JamGrid& grid) -> std::unique_ptr<TileItem> {
        auto lock = Make<LockItem>(grid, TileItemType::Lock);
        lock->keysColor = data.keysColor;
        return lock;
    });
    JamKinds::RegisterItem("Foliage", [](const MapItem&, JamGrid& grid) -> std::unique_ptr<TileItem> {
        return Make<FoliageItem>(grid, TileItemType::Foliage);
    });
    JamKinds::RegisterBlocker("Ice", [](const MapBlocker&, JamGrid&) -> std::unique_ptr<Blocker> {
        auto ice = std::make_unique<IceBlocker>();
        ice->type = BlockerType::Ice;
        return ice;
    });
    JamKinds::RegisterBlocker("Grass", [](const MapBlocker&, JamGrid&) -> std::unique_ptr<Blocker> {
        auto grass = std::make_unique<Blocker>();
        grass->type = BlockerType::Grass;
        return grass;
    });
    // Of the three blocker kinds, this one alone is given the grid, which it needs to find the
    // neighbouring cell, the partner and the spawner.
    JamKinds::RegisterBlocker("Twins", [](const MapBlocker& data, JamGrid& grid) -> std::unique_ptr<Blocker> {
        auto twins = std::make_unique<TwinsBlocker>();
        twins->type = BlockerType::Twins;
        twins->grid = &grid;
        twins->direction = static_cast<BlockerDirection>(data.direction);
        twins->spawnOrder = data.spawnOrder;
        twins->spawnerIndex = data.spawnerIndex;
        return twins;
    });
}

}  // namespace lexora::jam
