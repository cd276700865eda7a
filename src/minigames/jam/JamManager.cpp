/*
 * Runs a chain of maps through the states Start, Playing and End. StartGame or StartNewGame loads
 * the first map, EndGame moves on to the next one, and a later map stays in Start until its slide
 * has finished. Board, grid and manager share one clock, which Update advances each frame; the
 * delayed steps hang on it. Scene objects are held through weak handles, so methods test them
 * before use. SetTransform and the host callbacks have to be in place before a game starts.
 */
#include "minigames/jam/JamManager.h"

#include <algorithm>
#include <cmath>

#include "app/core/Log.h"
#include "engine/Application.h"
#include "engine/Debug.h"

namespace lexora::jam {

namespace {

// Sets both the delayed call that ends the slide and the interpolation in Update, so the two
// finish together.
constexpr float kSlideSeconds = 0.5f;
constexpr double kTwinsDelay = 0.2;

}  // namespace

void JamManager::OnInit() { materials_.clear(); }

// Has to run before StartGame, which creates the floor only when gameParent_ is set.
void JamManager::SetTransform(engine::GameObject* levelParent, engine::GameObject* buildParent, engine::GameObject* gameParent) {
    levelParent_ = levelParent;
    buildParent_ = buildParent;
    gameParent_ = gameParent;
    mainCamera_ = engine::GameObject::FindWithTag("JamCamera");
}

void JamManager::OnSceneUnloaded() {
    // The delayed calls belong to the scene's maps and tray.
    clock_->CancelAll();
    // CancelAll has already dropped the call behind this token; zero means no slide end is
    // pending, so no later Cancel uses the old one.
    slideEnd_ = 0;
    slide_ = {};
    mainCamera_.Reset();
    levelParent_.Reset();
    buildParent_.Reset();
    gameParent_.Reset();
    floor_.Reset();
    map_.Reset();
    board_.reset();
    // The pool's blocks belong to the scene; a map still waiting to be freed keeps its own reference.
    pool_ = std::make_shared<TerrainPool>();
    // Only a running game is ended here; Start and End stay as they are.
    if (gameState_ == GameState::Playing) gameState_ = GameState::End;
}

// --- Steps exchange ---------------------------------------------------------------------------------

void JamManager::UpdateStepsExchangeIndex(int levelId, int threshold) {
    // Counts plays of the same level in a row. With threshold 3, the first two plays keep index 0,
    // the third gives 1 and the fourth gives 2. Another level starts again at one play and index
    // 0.
    if (levelId == lastLevelId_) {
        ++lastLevelIdPlayTimes_;
        if (lastLevelIdPlayTimes_ >= threshold) ++exchangeIndex_;
    } else {
        lastLevelIdPlayTimes_ = 1;
        exchangeIndex_ = 0;
    }
    lastLevelId_ = levelId;
}

bool JamManager::RefreshCurStepExchangeConfig(const std::string& stepsExchange) {
    std::string error;
    auto entries = SplitStepsExchange(stepsExchange, &error);
    // Malformed text leaves the previously picked entry in place, while an empty list clears it.
    if (!entries) return false;
    if (entries->empty()) {
        curExchangeConfStr_.clear();
        return true;
    }
    // The index grows without limit, so it is held to the list: with three entries, index 5 picks
    // the last one, at position 2. The empty list was handled above, so size() - 1 cannot wrap
    // around.
    const size_t at = std::min(static_cast<size_t>(std::max(0, exchangeIndex_)), entries->size() - 1);
    curExchangeConfStr_ = (*entries)[at];
    return true;
}

// --- Game flow --------------------------------------------------------------------------------------

bool JamManager::StartGame(const std::vector<int>& levels) {
    if (!floor_ && gameParent_) {
        engine::GameObject* floor = engine::GameObject::Create("Floor", gameParent_.Get());
        floor_ = floor;
        if (jamTriggerEvents_ && jamTriggerEvents_->JamLoadResourceByRelativePathInJamPackage) {
            jamTriggerEvents_->JamLoadResourceByRelativePathInJamPackage("BundleResources/Materials/level_plane");
        }
    }
    // The board is made once per scene and reused, hence the Clear that follows. Its sound
    // callback captures this, which holds because the manager owns the board.
    if (!board_) {
        board_ = std::make_unique<Board>(clock_.get());
        board_->playSound = [this](const char* sound) { PlaySoundAction(sound); };
    }
    board_->Clear();
    if (gameParent_) gameParent_->SetActive(true);
    if (buildParent_) buildParent_->SetActive(false);
    if (levelParent_) levelParent_->SetLocalPosition(engine::Vec3(0, 0, 0));
    levelMaps_ = levels;
    levelIndex_ = 0;
    bool loaded = false;
    if (levels.empty()) {
        LoadFailed(0, "the level names no map");
    } else {
        loaded = LoadLevel(levels[0]);
    }
    // Runs after a failed load too; the host learns of the failure through the load-failure
    // handler, which has been called by then.
    if (jamTriggerEvents_ && jamTriggerEvents_->JamAfterStartGame) jamTriggerEvents_->JamAfterStartGame();
    return loaded;
}

void JamManager::LoadFailed(int mapId, const std::string& why) {
    Log::Error("Jam: map " + std::to_string(mapId) + " cannot be loaded (" + why + "); the level goes back to its start page");
    // The state changes before the handler runs, so a handler that asks for it already sees End.
    SetState(GameState::End);
    if (loadFailed_) loadFailed_(why);
}

bool JamManager::LoadLevel(int mapId) {
    // Leaving Playing first blocks taps, placements and props for as long as the map loads and
    // slides in.
    SetState(GameState::Start);
    const JamTriggerEvents* host = jamTriggerEvents_.get();
    if (!host || !host->JamLoadLevelFunc || !host->JamLoadResourceFunc) {
        LoadFailed(mapId, "the host gives no map loaders");
        return false;
    }
    // Everything the map needs is read and checked before the map is built.
    const std::string steps = host->JamStepExchangeStringFunc ? host->JamStepExchangeStringFunc(mapId) : std::string();
    if (!RefreshCurStepExchangeConfig(steps)) {
        LoadFailed(mapId, "its steps exchange \"" + steps + "\" is not entries of two integers");
        return false;
    }
    std::string error;
    const std::string terrainText = host->JamLoadResourceFunc(mapId, JamTriggerEvents::ResType::TerrainConfig);
    std::optional<GridConfig> terrain = terrainText.empty() ? std::nullopt : GridConfig::Parse(terrainText, &error);
    if (!terrain) {
        LoadFailed(mapId, terrainText.empty() ? "it has no terrain" : "its terrain does not read: " + error);
        return false;
    }
    engine::GameObject* object = host->JamLoadLevelFunc(mapId, levelParent_.Get());
    JamMap* holder = object ? object->GetComponent<JamMap>() : nullptr;
    // The template's map is turned back into text so that it passes through the same checked
    // parser, which fills error on failure.
    std::optional<MapData> map = holder ? MapData::Parse(holder->map.dump(), &error) : std::nullopt;
    if (!map) {
        // The template is already under the level anchor, so each failure from here on has to
        // destroy it, or a dead map would stay among the anchor's children.
        if (object) engine::Destroy(object);
        LoadFailed(mapId, !object ? "it has no template" : !holder ? "its template holds no map" : "its map does not read: " + error);
        return false;
    }
    // Pool and clock are handed over as shared pointers, so the grid can keep them alive by
    // itself.
    auto grid = std::make_unique<JamGrid>(std::move(*map), pool_, clock_, random_);
    if (!curExchangeConfStr_.empty()) grid->ParseSwapSetting(curExchangeConfStr_);
    if (!grid->Construct(*terrain, &error)) {
        engine::Destroy(object);
        LoadFailed(mapId, error);
        return false;
    }
    // The holder takes over the grid only once it is fully constructed. Until map_ is set,
    // JamGridMono still answers with the previous map's grid, so nothing called during Construct
    // may ask the manager for the new one.
    holder->grid = std::move(grid);
    map_ = holder;
    JamGrid* g = holder->grid.get();
    const float size = static_cast<float>(g->gridSize);
    if (floor_) floor_->SetLocalScale(engine::Vec3(size, 1, size / 3));
    // Maps lie side by side along x. With grid size 20, the third map (index 2) sits at local x
    // 40, and the slide moves the anchor to -40, which brings the map to the centre.
    object->SetLocalPosition(engine::Vec3(size * static_cast<float>(levelIndex_), 0, 0));

    const int width = screenWidth_ > 0 ? screenWidth_ : engine::Screen::Width();
    const int height = screenHeight_ > 0 ? screenHeight_ : engine::Screen::Height();
    camera_ = PlaceCamera(g->GetOffsetX(), g->GetRowCount(), width, height);
    if (!mainCamera_) return true;  // built, but it stays in Start without a camera
    mainCamera_->SetLocalPosition(camera_.position);
    mainCamera_->SetLocalEulerAngles(engine::Vec3(camera_.pitch, 0, 0));

    // The first map has nothing to slide away from, so play begins at once.
    if (levelIndex_ == 0) {
        SetState(GameState::Playing);
        return true;
    }
    // Starts from wherever the anchor is now, so a slide that follows an unfinished one does not
    // jump.
    slide_.from = levelParent_ ? levelParent_->LocalPosition() : engine::Vec3(0, 0, 0);
    slide_.to = engine::Vec3(-size * static_cast<float>(levelIndex_), 0, 0);
    slide_.elapsed = 0;
    slide_.running = true;
    // A leftover end call would finish the new slide early and set Playing too soon.
    if (slideEnd_) clock_->Cancel(slideEnd_);
    slideEnd_ = clock_->After(kSlideSeconds, [this] {
        slideEnd_ = 0;
        slide_.running = false;
        // Snaps to the exact target, then hides the previous map: the new one is the last child,
        // so its predecessor is at ChildCount - 2. With a single child there is nothing to hide.
        if (levelParent_) {
            levelParent_->SetLocalPosition(slide_.to);
            if (levelParent_->ChildCount() > 1) levelParent_->GetChild(levelParent_->ChildCount() - 2)->SetActive(false);
        }
        if (board_) board_->Clear();
        SetState(GameState::Playing);
    });
    return true;
}

CameraPlacement JamManager::PlaceCamera(float offsetX, float rowCount, int screenWidth, int screenHeight) {
    CameraPlacement c;
    // This comes to a fifth of the row count: 10 rows give d = 2, so the camera stands at z -55
    // and the tray at z -1.5.
    const float d = 0.5f * (rowCount - 0.6f * rowCount);
    c.position = engine::Vec3(offsetX, 105, -53 - d);
    c.pitch = 65;
    c.trayPosition = engine::Vec3(offsetX, 0.1f, 0.5f - d);
    // Half the height-to-width ratio, so the view widens only on screens taller than 2:1. 1080 x
    // 2400 gives 1.11 and a field of view of about 11.7; 1080 x 1920 gives 0.89 and keeps 10.5. A
    // width of zero also keeps the default.
    const float a = screenWidth > 0 ? static_cast<float>(screenHeight) / static_cast<float>(screenWidth) * 0.5f : 0;
    c.fieldOfView = a > 1 ? GameFiledOfView * a : GameFiledOfView;
    return c;
}

void JamManager::EndGame(bool success) {
    engine::Debug::Log("end game");
    // A map ends once: further win or loss reports are dropped until the state is Playing again.
    if (gameState_ != GameState::Playing) return;
    SetState(GameState::End);
    const JamTriggerEvents* host = jamTriggerEvents_.get();
    if (success) {
        // From here the index equals the number of maps won. In a chain of three, the first win
        // reports sub-level 1, and the third win reports level success with 3.
        ++levelIndex_;
        if (levelIndex_ >= static_cast<int>(levelMaps_.size())) {
            if (host && host->JamLevelSuccessEvent) host->JamLevelSuccessEvent(levelIndex_);
            return;
        }
        // When the next map fails to load, LoadFailed has already told the host, so no sub-level
        // success is sent.
        if (!LoadLevel(levelMaps_[static_cast<size_t>(levelIndex_)])) return;
        if (host && host->JamSubLevelSuccessEvent) host->JamSubLevelSuccessEvent(levelIndex_);
        return;
    }
    Log::Info("game over");
    if (host && host->JamLevelFailedEvent) host->JamLevelFailedEvent(levelIndex_);
}

// Items that arrive while no game is playing do not enter the tray.
void JamManager::PlaceItem(VirusItem* item) {
    if (gameState_ == GameState::Playing && board_) board_->PlaceColor(item);
}

std::optional<std::vector<int>> JamManager::StartNavigation(int tileIndex) {
    JamGrid* grid = JamGridMono();
    if (gameState_ != GameState::Playing || !grid || grid->IsBlocker(tileIndex)) return std::nullopt;
    return grid->FindPath(tileIndex);
}

// Runs the full path search and throws the route away, so it costs as much as StartNavigation.
bool JamManager::HasRoute(int tileIndex) { return StartNavigation(tileIndex).has_value(); }

// A true result from DetectSlot means the map is lost.
void JamManager::DetectMatch() {
    if (board_ && board_->DetectSlot()) EndGame(false);
}

// More than a query: a cleared field ends the map and may load the next one before this returns.
// Callers must not go on using a grid pointer they fetched earlier as the current one.
bool JamManager::IsFinished() {
    JamGrid* grid = JamGridMono();
    if (!grid || !grid->AllBlocksRemoved()) return false;
    EndGame(true);
    return true;
}

bool JamManager::ContinueGame() {
    // Checked before anything changes, so a refused continue leaves the lost game in its ended
    // state.
    if (!board_ || !board_->CanReplace()) return false;
    SetState(GameState::Playing);
    board_->playing = true;
    board_->Replace();
    return true;
}

// Rewinds the grid that is already built instead of loading the map again; the place in the chain
// stays the same.
void JamManager::Replay() {
    SetState(GameState::Playing);
    if (JamGrid* grid = JamGridMono()) grid->ReBron();
    if (board_) board_->Clear();
}

void JamManager::DestroyMaps() {
    if (!levelParent_) return;
    // Works on a copy of the child list, so destroying objects cannot disturb the loop.
    std::vector<engine::GameObject*> maps = levelParent_->Children();
    for (auto it = maps.rbegin(); it != maps.rend(); ++it) {
        if (JamMap* holder = (*it)->GetComponent<JamMap>()) holder->grid.reset();
        engine::Destroy(*it);
    }
    map_.Reset();
}

void JamManager::StartNewGame() {
    // Must come before the maps go: a pending slide end would otherwise move the anchor and set
    // Playing in the middle of the restart.
    if (slideEnd_) clock_->Cancel(slideEnd_);
    slideEnd_ = 0;
    slide_.running = false;
    DestroyMaps();
    // LoadLevel reads this index for the map's offset and for choosing between slide and immediate
    // start, so it is reset before the load.
    levelIndex_ = 0;
    if (board_) board_->Clear();
    if (levelParent_) levelParent_->SetLocalPosition(engine::Vec3(0, 0, 0));
    pool_->HideObjects("grass_block");
    pool_->HideObjects("dirt_block");
    if (!levelMaps_.empty()) LoadLevel(levelMaps_.front());
}

// Hands the scene back to the build view: maps destroyed, camera at its resting place, game
// objects hidden. levelMaps_ is kept.
void JamManager::ExitGame() {
    if (slideEnd_) clock_->Cancel(slideEnd_);
    slideEnd_ = 0;
    slide_.running = false;
    pool_->HideObjects("grass_block");
    pool_->HideObjects("dirt_block");
    DestroyMaps();
    if (mainCamera_) {
        mainCamera_->SetLocalPosition(engine::Vec3(0, 0, -10));
        mainCamera_->SetLocalEulerAngles(engine::Vec3(0, 0, 0));
    }
    camera_.fieldOfView = FieldOfView;
    if (gameParent_) gameParent_->SetActive(false);
    if (buildParent_) buildParent_->SetActive(true);
    levelIndex_ = 0;
}

void JamManager::UnloadScene() {
    if (jamTriggerEvents_ && jamTriggerEvents_->JamUnloadScene) jamTriggerEvents_->JamUnloadScene();
}

void JamManager::PlaySoundAction(const std::string& sound) {
    if (jamTriggerEvents_ && jamTriggerEvents_->JamPlaySoundAction) jamTriggerEvents_->JamPlaySoundAction(sound);
}

void JamManager::Update(float deltaTime) {
    // The clock goes first because a call falling due may end the slide or change the map. The
    // grid is therefore fetched afterwards, and a slide that has just ended is not moved again
    // below.
    clock_->Advance(deltaTime);
    if (JamGrid* grid = JamGridMono()) grid->Tick(deltaTime);
    if (slide_.running && levelParent_) {
        // Capped at the full length so that a long frame cannot overshoot. After 0.125 seconds t
        // is 0.25, a quarter of the way.
        slide_.elapsed = std::min(kSlideSeconds, slide_.elapsed + deltaTime);
        const float t = slide_.elapsed / kSlideSeconds;
        levelParent_->SetLocalPosition(slide_.from + (slide_.to - slide_.from) * t);
    }
    if (board_) board_->Update();
}

// --- Props ------------------------------------------------------------------------------------------

void JamManager::Record() {
    // Keeps the tray's counts from before a prop acts, for the GetBefore queries. Shuffle and
    // Replace record even when they are then refused; Undo records only while playing.
    beforeHandCardNum_ = GetHandCardCount();
    beforeColorNum_ = GetHandCardColorCount();
}

bool JamManager::Shuffle() {
    Record();
    JamGrid* grid = JamGridMono();
    return gameState_ == GameState::Playing && grid && grid->Shuffle();
}

bool JamManager::Replace() {
    Record();
    return gameState_ == GameState::Playing && board_ && board_->Replace();
}

bool JamManager::Undo() {
    if (gameState_ != GameState::Playing) return false;
    Record();
    return PutGridItemsBackInGridSpots() != -1;
}

int JamManager::PutGridItemsBackInGridSpots() {
    JamGrid* grid = JamGridMono();
    // The board's undo is not called without a grid, so no item leaves the tray when there is no
    // field to return it to.
    TileItem* item = board_ && grid ? board_->Undo() : nullptr;
    if (!item) return -1;
    TerrainTile* cell = grid->GetGridSpot(item->index);
    // A spawned item goes back through its spawner, whose index the fed cell holds in affectItem;
    // zero there means no spawner.
    if (item->sourceType == SourceType::Spawn && cell && cell->affectItem != 0) {
        if (TileItem* spawner = grid->GetTileItem(cell->affectItem)) spawner->Undo();
        return 1;
    }
    if (!cell) {
        item->Undo();
        return 1;
    }
    // The item's own undo runs once: through the cell when the cell records it.
    if (cell->RecordedItem() == item) {
        cell->AssignChildGridItem();
    } else {
        // The cell does not hold this item, so it is marked as occupied by hand and its neighbours
        // are updated; otherwise routes would still lead through it.
        item->Undo();
        cell->walkable = false;
        cell->isBlock = true;
        cell->AdjacentSpotClose();
    }
    return 1;
}

// --- Blockers ---------------------------------------------------------------------------------------

void JamManager::DoTwinsBlocker(int index, SourceType sourceType) {
    JamGrid* grid = JamGridMono();
    if (!grid) return;
    int at = index;
    // For a spawned item the twins blocker is looked up on the spawner's cell, not on the cell the
    // item stood on.
    if (sourceType == SourceType::Spawn) {
        TerrainTile* cell = grid->GetGridSpot(index);
        TileItem* spawner = cell ? cell->GetAdjacentSpawn() : nullptr;
        if (!spawner) return;
        at = spawner->index;
    }
    Blocker* blocker = grid->GetBlocker(at);
    if (!blocker || blocker->type != BlockerType::Twins) return;
    engine::Handle<JamMap> map = map_;
    clock_->After(kTwinsDelay, [map, grid, blocker] {
        // grid and blocker are raw pointers, so the call does nothing if the map has gone or has
        // another grid by the time the 0.2 seconds are over.
        if (map && map->grid.get() == grid) blocker->OtherDoPath();
    });
}

bool JamManager::HideTwinsBlocker(int index) {
    JamGrid* grid = JamGridMono();
    Blocker* blocker = grid ? grid->GetBlocker(index) : nullptr;
    return blocker && blocker->ClearBlockerEffect();
}

void JamManager::DoIceBlocker() {
    JamGrid* grid = JamGridMono();
    if (!grid) return;
    for (Blocker* b : grid->GetBlockersByType(BlockerType::Ice)) {
        TerrainTile* cell = grid->GetGridSpot(b->index);
        TileItem* item = cell ? cell->RecordedItem() : nullptr;
        // Ice is cleared only over an item that is idle; empty cells and items in any other state
        // keep theirs.
        if (item && item->State() == VirusState::Idle) b->ClearBlockerEffect();
    }
}

// --- Queries ----------------------------------------------------------------------------------------

JamGrid* JamManager::JamGridMono() const { return map_ ? map_->grid.get() : nullptr; }

engine::Vec3 JamManager::TileIndexToPosition(int index) const {
    JamGrid* grid = JamGridMono();
    return grid ? grid->TileIndexToPosition(index) : engine::Vec3(0, 0, 0);
}

engine::Vec3 JamManager::SlotPosition(int k) const {
    // The tray runs along the field's near edge, one and a half rows in front of the exit row, centred
    // under the columns the map uses.
    const int places = board_ ? board_->SlotCount() : Board::MaxReplaceNum;
    JamGrid* grid = JamGridMono();
    const float x = grid ? grid->GetOffsetX() : 0;
    const float z = grid ? grid->GetMin() - 1.5f : 0;
    // Places are one unit apart and centred on x. With seven places, k = 0 stands at x - 3, k = 3
    // at x and k = 6 at x + 3.
    return engine::Vec3(x + static_cast<float>(k) - static_cast<float>(places - 1) * 0.5f, 0, z);
}

VirusItem* JamManager::FigureAt(int index) const {
    JamGrid* grid = JamGridMono();
    return grid ? grid->FigureAt(index) : nullptr;
}

TerrainTile* JamManager::GetTerrainTile(int index) const {
    JamGrid* grid = JamGridMono();
    return grid ? grid->GetGridSpot(index) : nullptr;
}

TileItem* JamManager::GetTileItem(int index) const {
    JamGrid* grid = JamGridMono();
    return grid ? grid->GetTileItem(index) : nullptr;
}

TerrainTile* JamManager::GetNeighborTerrainTile(int index, Direction direction) const {
    JamGrid* grid = JamGridMono();
    // Neighbours are still given in Start, while a map slides in, but not after the end.
    if (gameState_ == GameState::End || !grid) return nullptr;
    switch (direction) {
        case Direction::Left: return grid->GetLeftGridSpot(index);
        case Direction::Up: return grid->GetTopGridSpot(index);
        case Direction::Right: return grid->GetRightGridSpot(index);
        case Direction::Down: return grid->GetBottomGridSpot(index);
    }
    return nullptr;
}

// "#FF8000" gives 1, about 0.502 and 0. Only the first six digits count; shorter text or a bad
// digit among them gives white, and alpha is always 1.
engine::Color JamManager::ParseColor(const std::string& color) {
    std::string hex = color;
    if (!hex.empty() && hex.front() == '#') hex.erase(0, 1);
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    float parts[3] = {1, 1, 1};
    if (hex.size() >= 6) {
        for (int i = 0; i < 3; ++i) {
            const int hi = digit(hex[static_cast<size_t>(2 * i)]), lo = digit(hex[static_cast<size_t>(2 * i + 1)]);
            if (hi < 0 || lo < 0) return engine::Color(1, 1, 1, 1);
            parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
    }
    return engine::Color(parts[0], parts[1], parts[2], 1);
}

engine::Color JamManager::GetMaterial(int index) {
    // All ten colours are read on the first call and then kept, so the host callbacks must be
    // registered before it. Without a loader each text is empty and parses as white.
    if (!materialsLoaded_) {
        materialsLoaded_ = true;
        materials_.clear();
        for (int n = 1; n <= 10; ++n) {
            std::string text;
            if (jamTriggerEvents_ && jamTriggerEvents_->JamLoadResourceByRelativePathInJamPackage) {
                text = jamTriggerEvents_->JamLoadResourceByRelativePathInJamPackage("BundleResources/Materials/virus" + std::to_string(n));
            }
            materials_.push_back(ParseColor(text));
        }
    }
    if (index < 0 || index >= static_cast<int>(materials_.size())) return engine::Color(1, 1, 1, 1);
    return materials_[static_cast<size_t>(index)];
}

std::string JamManager::GetGridElementInfo() const {
    JamGrid* grid = JamGridMono();
    return grid ? grid->GetLevelElementInfo() : "";
}
int JamManager::GetGridItemCount() const {
    JamGrid* grid = JamGridMono();
    return grid ? grid->GridItemCount() : 0;
}
int JamManager::GetGridGroupCount() const {
    JamGrid* grid = JamGridMono();
    return grid ? grid->GridGroupCount() : 0;
}

}  // namespace lexora::jam
