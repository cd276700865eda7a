/*
 * Runs a 3D tile-matching level: it builds the pile from level data, steps its physics, and moves
 * tapped tiles into a bar where a run of equal ones is removed. Each frame Tick advances prop
 * timers, physics and then the clock; taps pass TapChecks before MoveToEliminate updates the bar,
 * the goals and the outcome. A tile is listed either in the pile or in the bar, and its body is on
 * only in the pile. Delayed work runs in routines that hold handles, since a tile may be gone when
 * they wake. The controller at the end forwards to the current game, if there is one.
 */
#include "tile/modes/tile3d/Tile3DGame.h"

#include <algorithm>
#include <cmath>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "ui/framework/pages/PageBase.h"
#include "tile/modes/tile3d/UITile3DGameLevel.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::tile3d {

using engine::Vec3;

namespace {

constexpr float kRadToDeg = 57.29578f;
// Fixed steps run per frame at most (a long frame does not stall the game).
constexpr int kMaxStepsPerFrame = 5;

// Silent when there is no audio manager.
void Play(AudioName sound) {
    if (AudioManager* audio = AudioManager::CurrentInstance()) audio->PlaySound(sound);
}

// A zero vector comes back unchanged instead of being divided by zero.
Vec3 Normalised(Vec3 v) {
    const float l = v.Length();
    return l > 0 ? v / l : v;
}

}  // namespace

// --- Tile3dProp ---------------------------------------------------------------------------------------

void Tile3dProp::AddMutual(Tile3dProp* partner) {
    if (std::find(mutualProp.begin(), mutualProp.end(), partner) == mutualProp.end()) mutualProp.push_back(partner);
}

// The three timers start together and Advance lets them run on below zero; CanUse takes a cooldown
// of 0 or less as over.
void Tile3dProp::Use() {
    cdLeftTime = cd;
    effectLeftTime = effectTime;
    postLeftTime = postTime;
}

void Tile3dProp::Advance(float dt) {
    cdLeftTime -= dt;
    effectLeftTime -= dt;
    postLeftTime -= dt;
}

// An empty function among the checks is skipped, not treated as a refusal. A partner whose effect
// is still running blocks the use even when this prop's own cooldown is over.
bool Tile3dProp::CanUse(const std::vector<std::function<bool()>>& checks) const {
    for (const auto& check : checks) {
        if (check && !check()) return false;
    }
    for (const Tile3dProp* partner : mutualProp) {
        if (!partner->EffectFinish()) return false;
    }
    return cdLeftTime <= 0;
}

// --- TileEntity ---------------------------------------------------------------------------------------

Physics3D* TileEntity::Physics() const { return game ? game->Physics() : nullptr; }

// The scale must be set on the object before this call: held, bar and pile sizes are all computed
// from the originScale taken here.
void TileEntity::Init(const std::string& pId) {
    Id = pId;
    originScale = gameObject()->LocalScale();
}

// On enabling, the body takes its size and pose from the object first, because the object may have
// been moved while the body was off. The size comes from originScale, not from the scale shown at
// the moment.
void TileEntity::EnablePhysics(bool enable) {
    Physics3D* physics = Physics();
    if (!physics || body < 0) return;
    if (enable) {
        physics->SetHalfExtents(body, templateHalfExtents.Scale(originScale));
        physics->SetPose(body, gameObject()->Position(), gameObject()->Rotation());
    }
    physics->SetEnabled(body, enable);
}

// Freezes the whole body, position as well as rotation.
void TileEntity::LockRotate() {
    if (Physics3D* physics = Physics(); physics && body >= 0) physics->SetFrozen(body, true);
}

void TileEntity::OnMouseHoldDown() { gameObject()->SetLocalScale(originScale * 1.1f); }

void TileEntity::OnMouseHoldLeave() { gameObject()->SetLocalScale(originScale); }

// The body goes off first, so a tile in the bar neither falls nor catches rays.
void TileEntity::OnEnterEliminateArea() {
    EnablePhysics(false);
    gameObject()->SetLocalScale(originScale * 0.6f);
    gameObject()->SetLocalEulerAngles({-30, 0, 180});
}

// The object must already stand where the tile re-enters, since enabling copies its pose. The
// collider has full size at once; only the visible scale grows over the given time.
void TileEntity::OnEnterChessboardArea(float resumeOriginScaleTime) {
    EnablePhysics(true);
    engine::Tweens::Scale(gameObject(), originScale, resumeOriginScaleTime).SetEase(engine::Ease::InQuart).SetTarget(gameObject());
}

// --- Tile3DGame: life cycle -----------------------------------------------------------------------------

void Tile3DGame::Awake() {
    // Each pair is linked from both sides, so while one prop's effect runs the other two refuse.
    propMagnet.AddMutual(&propRevert);
    propMagnet.AddMutual(&propShuffle);
    propRevert.AddMutual(&propMagnet);
    propRevert.AddMutual(&propShuffle);
    propShuffle.AddMutual(&propRevert);
    propShuffle.AddMutual(&propMagnet);
    props = {&propMagnet, &propRevert, &propShuffle};
    if (!ground) ground = engine::GameObject::Create("ground", gameObject());
    EventDispatcher::AddEventListener(EventKey::E_PageClosed, this, &Tile3DGame::PopupClose);
    EventDispatcher::AddEventListener(EventKey::E_PageBeginOpen, this, &Tile3DGame::PopupOpen);
}

// The listeners hold a bare pointer to this object, so they must go before it does.
void Tile3DGame::OnDestroy() {
    EventDispatcher::RemoveEventListener(EventKey::E_PageClosed, this, &Tile3DGame::PopupClose);
    EventDispatcher::RemoveEventListener(EventKey::E_PageBeginOpen, this, &Tile3DGame::PopupOpen);
}

void Tile3DGame::Update() { Tick(engine::Time::DeltaTime()); }

// Timers and physics run in every game state, so tiles still settle behind a pop-up or after the
// end; only the clock below needs an ongoing game.
void Tile3DGame::Tick(float dt) {
    for (Tile3dProp* p : props) p->Advance(dt);
    entityMovingDown -= dt;
    if (physics_) {
        stepTime_ += dt;
        int steps = 0;
        while (stepTime_ >= Physics3D::kStep && steps < kMaxStepsPerFrame) {
            physics_->Step();
            stepTime_ -= Physics3D::kStep;
            ++steps;
        }
        // Time that five steps could not use up is dropped, not carried over: a 0.2 s frame is
        // worth 12 steps, runs 5 and forgets the rest. Otherwise one slow frame would burden the
        // ones after it.
        if (steps == kMaxStepsPerFrame) stepTime_ = 0;
        if (steps > 0) {
            for (TileEntity* tile : chessboradItems) {
                if (tile->body < 0) continue;
                const BodyPose pose = physics_->Pose(tile->body);
                tile->gameObject()->SetPosition(pose.position);
            }
        }
    }
    if (gameState != GameState::Ongoing) return;
    // The frame that uses up the hold still returns here, so the clock goes on from the next
    // frame.
    if (pauseTime > 0) {
        pauseTime -= dt;
        return;
    }
    RemainTime -= dt;
    // With no goals left, running out of time is not a loss: the success comes from
    // RemovalSequence, which may still be waiting.
    if (RemainTime <= 0.001f && RemainGoalCount() > 0) DoFailed();
}

// --- Building a level --------------------------------------------------------------------------------

void Tile3DGame::Reset() {
    goalCards.clear();
    chessboradItems.clear();
    eliminateAreaItems.clear();
    revertings.clear();
    if (engine::GameObject* g = ground.Get()) {
        for (engine::GameObject* child : g->Children()) {
            child->SetActive(false);
            engine::Destroy(child);
        }
    }
    gameState = GameState::Prepare;
    // A level starts with its clock running: a hold of the last level's pop-up or guide does not carry over.
    pauseTime = 0;
    // The new world starts without bodies. Walls are added before tiles, and body numbers from the
    // old world mean nothing in it.
    physics_ = physicsFactory ? physicsFactory() : MakePhysics();
    stepTime_ = 0;
    BuildWalls();
}

void Tile3DGame::BuildWalls() { frontWall_ = AddPileWalls(*physics_, nearFrontWallZ); }

// On failure it returns false with the reason in why, if given. The old level is gone by then: the
// state stays Prepare with no tiles, so the clock doesn't run.
bool Tile3DGame::Init(int pLevel, std::string* why) {
    Reset();
    Level = pLevel;
    std::string reason = "no level source";
    std::optional<Tile3dLevelData> map = levelSource ? levelSource(pLevel, &reason) : std::nullopt;
    if (!map) {
        Log::Error("Tile3D: level " + std::to_string(pLevel) + " cannot be loaded: " + reason);
        if (why) *why = reason;
        return false;
    }
    curMap = std::move(*map);
    // A level whose tiles have no template cannot be built at all (checked before anything is made).
    std::map<std::string, TileTemplate> templates;
    for (const CardLayout& layout : curMap.cardsLayout) {
        if (templates.count(layout.id)) continue;
        std::optional<TileTemplate> t = templateSource ? templateSource(layout.id) : std::nullopt;
        if (!t) {
            reason = "the card " + layout.id + " has no tile template";
            Log::Error("Tile3D: level " + std::to_string(pLevel) + " cannot be loaded: " + reason);
            if (why) *why = reason;
            return false;
        }
        templates[layout.id] = *t;
    }
    RemainTime = timeLimit;
    // Seeded anew on each build, so with an unchanged seed a retry draws the same random numbers.
    // A seed of 0 means the level number is used.
    random_.seed(seed != 0 ? seed : static_cast<uint32_t>(pLevel));
    for (const CardLayout& layout : curMap.cardsLayout) {
        const TileTemplate& t = templates[layout.id];
        for (int code : layout.posInfos) {
            const Vec3 p = DecodePosition(code);
            engine::GameObject* go = engine::GameObject::Create(layout.id, ground.Get());
            go->SetPosition(p);
            // Before Init, which records this scale as the tile's own; the body's size below
            // depends on that record.
            go->SetLocalScale({modelScale, modelScale, modelScale});
            go->SetLayer(Tile3dConst::TileLayer);
            auto* tile = go->AddComponent<TileEntity>();
            tile->game = this;
            tile->templateHalfExtents = t.halfExtents;
            tile->color = t.color;
            tile->Init(layout.id);
            tile->body = physics_->AddBox(p, t.halfExtents.Scale(tile->originScale), Tile3dConst::TileLayer, true);
            tile->EnablePhysics(false);
            chessboradItems.push_back(tile);
            // The height of the highest tile; RevertInner uses half of it as its lift.
            mapHeight = std::max(mapHeight, p.y);
        }
    }
    for (const CardGroup& g : curMap.goalCards) {
        // If the data lists an id twice, the first entry counts.
        if (!IsGoal(g.id)) goalCards.emplace_back(g.id, g.count);
    }
    StartGame();
    return true;
}

void Tile3DGame::StartGame() {
    // Bodies must be on before the push, as an impulse on a switched-off body is ignored.
    for (TileEntity* tile : chessboradItems) tile->EnablePhysics(true);
    if (Level == kRulesGuideBoard) {
        for (TileEntity* tile : chessboradItems) tile->LockRotate();
    } else {
        // The opening push is an ordinary Shuffle: it passes the same checks and starts that
        // prop's timers.
        Shuffle();
    }
    gameState = GameState::Ongoing;
}

bool Tile3DGame::Retry() { return Init(Level); }

// --- Goals ----------------------------------------------------------------------------------------------

int Tile3DGame::RemainGoalCount() const {
    int sum = 0;
    for (const auto& [id, count] : goalCards) sum += std::max(count, 0);
    return sum;
}

// May be negative for a kind taken beyond its goal; 0 also stands for an id that is no goal.
int Tile3DGame::GoalCount(const std::string& id) const {
    for (const auto& [goal, count] : goalCards) {
        if (goal == id) return count;
    }
    return 0;
}

bool Tile3DGame::IsGoal(const std::string& id) const {
    return std::any_of(goalCards.begin(), goalCards.end(), [&](const auto& g) { return g.first == id; });
}

// Counted when the tile enters the bar, not when its group is removed. RevertGoal takes it back if
// the tile returns to the pile, and sends the same event.
void Tile3DGame::CheckGoal(TileEntity* tile) {
    for (auto& [id, count] : goalCards) {
        if (id != tile->Id) continue;
        --count;
        if (Tile3dController* c = Tile3dController::Instance(); !c->goalCollectEvent.Empty()) c->goalCollectEvent(Level, id);
        return;
    }
}

void Tile3DGame::RevertGoal(TileEntity* tile) {
    for (auto& [id, count] : goalCards) {
        if (id != tile->Id) continue;
        ++count;
        if (Tile3dController* c = Tile3dController::Instance(); !c->goalCollectEvent.Empty()) c->goalCollectEvent(Level, id);
        return;
    }
}

bool Tile3DGame::IsPropPost() const {
    return std::any_of(props.begin(), props.end(), [](const Tile3dProp* p) { return p->IsPost(); });
}

// --- The bar -----------------------------------------------------------------------------------------

Vec3 Tile3DGame::BarSlotPosition(int i) const {
    // The usable width d is split into Capacity equal slots centred on x 0; adding 0.5 gives a
    // slot's middle, so slot 0 lies half a slot in from the left end.
    const float d = eliminateBgWidth - 0.4f * eliminateBgScaleX;
    return {-d / 2 + (d / Tile3dConst::Capacity) * (static_cast<float>(i) + 0.5f), eliminateBgPosition.y + 0.3f, eliminateBgPosition.z - 0.15f};
}

void Tile3DGame::MoveToEliminate(TileEntity* tile) {
    if (!tile) return;
    // As long as the slide to the slot in OnUpdateErase; the props wait for it through
    // EntityMoveDownEnd.
    entityMovingDown = 0.4f;
    int index = static_cast<int>(eliminateAreaItems.size());
    // The tile goes right after the last one of its kind, else to the end: taking A with A B in
    // the bar gives A A B. This keeps equal tiles adjacent, which FindAnswerIndex relies on.
    for (int i = index - 1; i >= 0; --i) {
        if (eliminateAreaItems[static_cast<size_t>(i)]->Id == tile->Id) {
            index = i + 1;
            break;
        }
    }
    eliminateAreaItems.insert(eliminateAreaItems.begin() + index, tile);
    std::erase(chessboradItems, tile);
    tile->OnEnterEliminateArea();
    // The goal is counted before HitAnswer, which may end the level or start the removal that
    // later checks for success.
    CheckGoal(tile);
    OnUpdateErase();
    HitAnswer();
}

// Sends each tile to the slot of its current index, so it must run after every change to the bar's
// order.
void Tile3DGame::OnUpdateErase() {
    for (size_t i = 0; i < eliminateAreaItems.size(); ++i) {
        engine::GameObject* go = eliminateAreaItems[i]->gameObject();
        engine::Tweens::Move(go, BarSlotPosition(static_cast<int>(i)), 0.4f).SetTarget(go);
    }
}

// Returns the first index of the leftmost run of Group equal neighbours, or -1. With a Group of 3,
// A B B B gives 1.
int Tile3DGame::FindAnswerIndex() const {
    int runStart = 0;
    for (size_t i = 0; i < eliminateAreaItems.size(); ++i) {
        if (i > 0 && eliminateAreaItems[i]->Id != eliminateAreaItems[i - 1]->Id) runStart = static_cast<int>(i);
        if (static_cast<int>(i) - runStart + 1 >= Tile3dConst::Group) return runStart;
    }
    return -1;
}

void Tile3DGame::HitAnswer() {
    // Looked for before the full-bar test, so a tile that fills the last slot but completes a
    // group doesn't lose the level.
    const int i = FindAnswerIndex();
    if (i >= 0) {
        std::vector<engine::Handle<TileEntity>> copy(eliminateAreaItems.begin(), eliminateAreaItems.end());
        // The group leaves the list at once and frees its slots while its tiles are still shown.
        // The copy, taken before the erase, keeps index i valid for the routine.
        eliminateAreaItems.erase(eliminateAreaItems.begin() + i, eliminateAreaItems.begin() + i + Tile3dConst::Group);
        StartRoutine(RemovalSequence(std::move(copy), i));
    } else if (eliminateAreaItems.size() > static_cast<size_t>(Tile3dConst::Capacity - 1)) {
        DoFailed();
    }
}

engine::Routine Tile3DGame::RemovalSequence(std::vector<engine::Handle<TileEntity>> copy, int i) {
    // Lets the last tile finish its 0.4 s slide before the group draws together.
    co_await engine::WaitSeconds(0.4f);
    // The group gathers at its second tile. If that one is gone there is no gathering, but the
    // rest of the routine still runs.
    TileEntity* middle = copy[static_cast<size_t>(i + 1)].Get();
    if (middle) {
        const Vec3 to = middle->gameObject()->Position();
        for (int k = 0; k < Tile3dConst::Group; ++k) {
            TileEntity* tile = copy[static_cast<size_t>(i + k)].Get();
            if (!tile) continue;
            engine::GameObject* go = tile->gameObject();
            engine::Handle<TileEntity> handle = tile;
            engine::Handle<Tile3DGame> self = this;
            // Both handles are looked up again on completion, since the tile or the game may be
            // destroyed while the tween runs.
            engine::Tweens::Move(go, to, 0.2f).SetTarget(go).OnComplete([handle, self, k] {
                if (TileEntity* t = handle.Get()) {
                    t->removed = true;
                    t->gameObject()->SetActive(false);
                    // One tile of the group reports for all of them, so a group gives one count
                    // and one sound.
                    if (k == 1) {
                        if (Tile3DGame* g = self.Get()) {
                            g->eliminatedAt = t->gameObject()->Position();
                            ++g->eliminations;
                        }
                        Play(AudioName::Tile_Brick_eliminate);
                    }
                }
            });
        }
    }
    co_await engine::WaitSeconds(0.2f);
    // Catches tiles whose tween has not completed by now; the removed flag leaves those already
    // handled alone.
    for (int k = 0; k < Tile3dConst::Group; ++k) {
        if (TileEntity* t = copy[static_cast<size_t>(i + k)].Get(); t && !t->removed) {
            t->removed = true;
            t->gameObject()->SetActive(false);
        }
    }
    OnUpdateErase();
    // Tested only here, after the removal has been shown, although the goals reached zero when the
    // tiles entered the bar.
    if (RemainGoalCount() < 1) DoSuccess();
}

void Tile3DGame::DoFailed() {
    if (gameState == GameState::Failed) return;
    // Set before the event, so a listener that leads back here finds the level already failed and
    // the event isn't sent twice.
    gameState = GameState::Failed;
    if (Tile3dController* c = Tile3dController::Instance(); !c->levelFailedEvent.Empty()) c->levelFailedEvent(Level);
    Log::Error("Failed!");
}

void Tile3DGame::DoSuccess() {
    if (gameState == GameState::Success) return;
    gameState = GameState::Success;
    if (Tile3dController* c = Tile3dController::Instance(); !c->levelSuccessEvent.Empty()) c->levelSuccessEvent(Level);
    engine::Debug::Log("Success!");
}

// --- Taps and pages -----------------------------------------------------------------------------------

bool Tile3DGame::PageAllows() const {
    // A given check replaces the page rules entirely. Without one, the level's own page must be
    // the full page, uncovered and not guiding; no page manager means no taps.
    if (pageCheck) return pageCheck();
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return false;
    PageBase* full = pages->GetCurrentFullPage();
    auto* level = dynamic_cast<UITile3DGameLevel*>(full);
    if (!level || !pages->GetCoverPage(full).empty()) return false;
    return !level->isGuiding;
}

// Only a release asks for the test against revertings: a tile on its way back can be highlighted
// but not taken until Recollide drops it from that list.
bool Tile3DGame::TapChecks(TileEntity* tile, bool checkRevertings) const {
    if (!clickable || gameState != GameState::Ongoing || !tile) return false;
    if (checkRevertings && std::find(revertings.begin(), revertings.end(), tile) != revertings.end()) return false;
    if (std::find(chessboradItems.begin(), chessboradItems.end(), tile) == chessboradItems.end()) return false;
    return PageAllows();
}

void Tile3DGame::OnTileRelease(engine::GameObject* go) {
    TileEntity* tile = go ? go->GetComponent<TileEntity>() : nullptr;
    if (!TapChecks(tile, true)) return;
    tile->outline = false;
    Play(AudioName::Tile_Brick_Click);
    // During a prop's post time the tap still sounds and clears the outline, but the tile stays in
    // the pile.
    if (!IsPropPost()) MoveToEliminate(tile);
}

void Tile3DGame::OnTileHold(engine::GameObject* go) {
    TileEntity* tile = go ? go->GetComponent<TileEntity>() : nullptr;
    if (!TapChecks(tile, false)) return;
    tile->OnMouseHoldDown();
    tile->outline = true;
}

void Tile3DGame::OnTileLeave(engine::GameObject* go) {
    TileEntity* tile = go ? go->GetComponent<TileEntity>() : nullptr;
    if (!TapChecks(tile, false)) return;
    tile->OnMouseHoldLeave();
    tile->outline = false;
}

void Tile3DGame::PopupOpen(std::string name, PageBase*) {
    if (name == kPageName) return;
    clickable = false;
    ++openPages;
    // Only a running game is paused, so a page opened after the end does not overwrite Failed or
    // Success.
    if (gameState == GameState::Ongoing) gameState = GameState::Pause;
}

void Tile3DGame::PopupClose(std::string name, PageBase*) {
    if (name == kPageName) return;
    // Lowered at the close itself, never below 0: a close without a counted open (the page that showed
    // while the scene loaded) cannot leave the counter behind.
    openPages = std::max(0, openPages - 1);
    StartRoutine(ResumeAfterClose());
}

engine::Routine Tile3DGame::ResumeAfterClose() {
    co_await engine::WaitSeconds(0.5f);
    // Counted after the wait: if a second page opened during the half second, nothing resumes, and
    // that page's own close starts a new wait.
    if (openPages == 0) {
        clickable = true;
        if (gameState == GameState::Pause) gameState = GameState::Ongoing;
    }
}

// --- Props ----------------------------------------------------------------------------------------------

float Tile3DGame::RandomInt(int from, int to) { return static_cast<float>(std::uniform_int_distribution<int>(from, to - 1)(random_)); }

float Tile3DGame::RandomRange(float from, float to) {
    // An empty or reversed range gives from, as the distribution requires its bounds in order.
    if (to <= from) return from;
    return std::uniform_real_distribution<float>(from, to)(random_);
}

bool Tile3DGame::CanUseShuffle() const { return !chessboradItems.empty() && EntityMoveDownEnd() && propShuffle.CanUse(); }

bool Tile3DGame::Shuffle() {
    if (!CanUseShuffle()) return false;
    propShuffle.Use();
    for (TileEntity* tile : chessboradItems) {
        // RandomInt excludes its upper bound, so these are whole degrees from 0 to 44 and from 0
        // to 359.
        const float a = RandomInt(0, 45), b = RandomInt(0, 360);
        const Vec3 dir = engine::Quat::Euler({a, b, 0}) * Vec3(0, 1, 0);
        if (tile->body >= 0) physics_->ApplyImpulse(tile->body, dir * force);
    }
    return true;
}

bool Tile3DGame::CanUseMagnet() const { return !chessboradItems.empty() && propMagnet.CanUse() && EntityMoveDownEnd(); }

void Tile3DGame::MagnetEliminate(const std::string& id, int count, bool& moved) {
    // Collected first, because MoveToEliminate erases from chessboradItems and would upset a loop
    // over it. A pile with fewer than count such tiles gives what it has.
    std::vector<TileEntity*> taken;
    for (TileEntity* tile : chessboradItems) {
        if (static_cast<int>(taken.size()) >= count) break;
        if (tile->Id == id) taken.push_back(tile);
    }
    for (TileEntity* tile : taken) {
        MoveToEliminate(tile);
        moved = true;
    }
}

bool Tile3DGame::Magnet() {
    if (!CanUseMagnet()) return false;
    propMagnet.Use();
    // Bar counts by id in bar order: goal ids and the others.
    std::vector<std::pair<std::string, int>> goalIds, otherIds;
    for (TileEntity* tile : eliminateAreaItems) {
        auto& counts = IsGoal(tile->Id) ? goalIds : otherIds;
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == tile->Id; });
        if (it == counts.end()) {
            counts.emplace_back(tile->Id, 1);
        } else {
            ++it->second;
        }
    }
    // Picks the kind that lacks the most tiles among those whose lack fits the free space; a tie
    // goes to the one first in the bar. With a Group of 3 and room for 2, A A B C lack 1, 2 and 2,
    // so B is picked.
    const auto pick = [this](const std::vector<std::pair<std::string, int>>& counts, std::string& id, int& lack) {
        lack = 0;
        for (const auto& [cid, n] : counts) {
            const int l = Tile3dConst::Group - n;
            if (RemainSpace() >= l && l > lack) {
                lack = l;
                id = cid;
            }
        }
        return lack > 0;
    };
    bool moved = false;
    std::string id;
    int lack = 0;
    // Order of preference: complete a goal kind already in the bar, then bring a whole group of an
    // unfinished goal, and only when there is no room for a group, complete another kind.
    if (pick(goalIds, id, lack)) {
        MagnetEliminate(id, lack, moved);
    } else if (RemainSpace() >= Tile3dConst::Group) {
        for (const auto& [gid, count] : goalCards) {
            if (count >= Tile3dConst::Group) {
                MagnetEliminate(gid, Tile3dConst::Group, moved);
                // One group per use; the move has also just lowered the counts this loop reads.
                break;
            }
        }
    } else if (pick(otherIds, id, lack)) {
        MagnetEliminate(id, lack, moved);
    }
    // Success only when a tile actually moved: a kind the pile no longer holds spends nothing.
    return moved;
}

bool Tile3DGame::CanUseRevert() const { return !eliminateAreaItems.empty() && propRevert.CanUse() && EntityMoveDownEnd(); }

void Tile3DGame::RevertOne() {
    if (CanUseRevert()) RevertInner(-1);
}

void Tile3DGame::RevertAll() {
    if (!CanUseRevert()) return;
    // The number is fixed now, so tiles that enter the bar later don't lengthen the run.
    StartRoutine(RevertAllRoutine(static_cast<int>(eliminateAreaItems.size())));
}

engine::Routine Tile3DGame::RevertAllRoutine(int count) {
    for (int i = 0; i < count; ++i) {
        co_await engine::WaitSeconds(0.05f);
        // Calls RevertInner directly: the first call starts the prop's cooldown, and going through
        // CanUseRevert again could stop the run after one tile. A bar emptied in between is
        // handled there.
        RevertInner(0);
    }
}

void Tile3DGame::RevertInner(float yaw) {
    if (eliminateAreaItems.empty()) return;
    propRevert.Use();
    TileEntity* tile = eliminateAreaItems.back();
    engine::GameObject* go = tile->gameObject();
    // Stops the slide to the bar slot, which would go on moving the tile. It has to come before
    // OnEnterChessboardArea, whose scale tween has the same target.
    engine::Tweens::Kill(go);
    // Moves the tile towards the camera, against its view direction, before the body is enabled
    // with this position.
    go->SetPosition(go->Position() - tile3dMainCamera.Forward() * (mapHeight / 2));
    go->SetLocalEulerAngles({0, 0, 0});
    tile->OnEnterChessboardArea(1);
    RevertGoal(tile);
    const Vec3 p = go->Position();
    // The unsigned angle, seen from above, between +z and the line from the tile to (x, 0) on z 0.
    // From x 0, z -3 to x -3 it is 45 degrees. The clamp keeps rounding from pushing acos out of
    // its domain.
    const auto angleTo = [p](float x) {
        const Vec3 dir = Normalised(Vec3(x - p.x, 0, 0 - p.z));
        return std::acos(std::clamp(dir.z, -1.0f, 1.0f));
    };
    const float toMin = angleTo(Tile3dConst::TileMapMinX), toMax = angleTo(Tile3dConst::TileMapMaxX);
    const float pitch = RandomInt(20, 45);
    // A yaw of -1 asks for a random angle; RevertAll passes 0 and gets no sideways turn. A
    // positive turn about z leans the up vector towards -x, so the limit for the maximum x is the
    // negative end.
    const float side = yaw == -1 ? RandomRange(-toMax * kRadToDeg, toMin * kRadToDeg) : yaw;
    const Vec3 dir = engine::Quat::Euler({pitch, 0, side}) * Vec3(0, 1, 0);
    physics_->ApplyImpulse(tile->body, dir * revertForce);
    // Lets the tile fly through the front wall into the pile; Recollide makes the wall solid for
    // it again after 1.5 s.
    physics_->IgnoreCollision(tile->body, frontWall_, true);
    revertings.push_back(tile);
    eliminateAreaItems.pop_back();
    chessboradItems.push_back(tile);
    StartRoutine(Recollide(tile));
}

engine::Routine Tile3DGame::Recollide(engine::Handle<TileEntity> tile) {
    co_await engine::WaitSeconds(1.5f);
    // If the tile was destroyed during the wait, as when a level is rebuilt, there is nothing to
    // restore.
    TileEntity* t = tile.Get();
    if (!t) co_return;
    if (physics_ && t->body >= 0) physics_->IgnoreCollision(t->body, frontWall_, false);
    std::erase(revertings, t);
}

// --- Tile3dController ---------------------------------------------------------------------------------

void Tile3dController::OnGameUnload() {
    goalCollectEvent.Clear();
    levelSuccessEvent.Clear();
    levelFailedEvent.Clear();
    ActivityGameController::OnGameUnload();
}

bool Tile3dController::Init(int level, std::string* why) { return game ? game->Init(level, why) : false; }
// Without a game an empty list is returned; decltype only names the type and doesn't touch the
// null game.
std::vector<std::pair<std::string, int>> Tile3dController::GoalCards() const { return game ? game->goalCards : decltype(game->goalCards){}; }
std::vector<TileEntity*> Tile3dController::ChessboradItems() const { return game ? game->chessboradItems : std::vector<TileEntity*>{}; }
int Tile3dController::Level() const { return game ? game->Level : -1; }
float Tile3dController::RemainTime() const { return game ? game->RemainTime : 0; }
void Tile3dController::SetRemainTime(float t) {
    if (game) game->RemainTime = t;
}
int Tile3dController::GetRemainItemCount() const { return game ? game->GetRemainItemCount() : 0; }
// Without a game the value is positive, which in Tick's terms is a held clock, not a running one.
float Tile3dController::GetPauseTime() const { return game ? game->GetPauseTime() : 9999999; }
void Tile3dController::SetPauseTime(float t) {
    if (game) game->SetPauseTime(t);
}
void Tile3dController::SetGameState(GameState s) {
    if (game) game->SetGameState(s);
}
void Tile3dController::SetClickable(bool c) {
    if (game) game->SetClickable(c);
}
void Tile3dController::MoveToEliminate(TileEntity* tile) {
    if (game) game->MoveToEliminate(tile);
}
bool Tile3dController::Magnet() { return game ? game->Magnet() : false; }
bool Tile3dController::CanUseRevert() const { return game ? game->CanUseRevert() : false; }
bool Tile3dController::CanUseShuffle() const { return game ? game->CanUseShuffle() : false; }
void Tile3dController::RevertOne() {
    if (game) game->RevertOne();
}
void Tile3dController::RevertAll() {
    if (game) game->RevertAll();
}
bool Tile3dController::Shuffle() { return game ? game->Shuffle() : false; }
void Tile3dController::Frozen() {
    if (game) game->Frozen();
}

}  // namespace lexora::tile3d
