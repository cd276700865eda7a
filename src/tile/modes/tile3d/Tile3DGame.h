// The 3D tile game (play mode 3 of the tile activity): the root of the scene "Tile". A level's tiles
// fall into a pile; each tapped tile goes into a collect bar of seven places where tiles of one id stand
// together and three equal ones side by side are removed. Goals (tiles of some ids to collect) win the
// level at the end of a removal; a full bar or the clock running out loses it. The props (magnet,
// revert, shuffle, freeze) work on the same state. Tile3dController is the facade the tile activity, the
// play page and the result pop-ups reach the game through.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "framework/activities/ActivityScene.h"
#include "tile/modes/tile3d/Physics3D.h"
#include "tile/modes/tile3d/Tile3dFraming.h"
#include "tile/modes/tile3d/Tile3dLevelData.h"

namespace lexora {
class PageBase;
}

namespace lexora::tile3d {

enum class GameState { Prepare = 0, Ongoing = 1, Pause = 2, Success = 3, Failed = 4 };

namespace Tile3dConst {
inline constexpr int Capacity = 7;
inline constexpr int Group = 3;
inline constexpr int TileMapWidth = 6;
inline constexpr int TileMapHeight = 6;
inline constexpr float TileEmiliteAreaZ = -7.0f;
inline constexpr float TileMapMaxY = 15.0f;
inline constexpr float TileMapMinY = 1.0f;
inline constexpr float TileMapMinX = -2.5f;
inline constexpr float TileMapMaxX = 2.5f;
inline constexpr float TileMapMinZ = -2.5f;
inline constexpr float TileMapMaxZ = 2.5f;
inline constexpr const char* LevelPathRoot = "Tile3D/";
// The collision layer "Tile3d" and the broadcaster's mask (layer 18 only).
inline constexpr int TileLayer = 18;
inline constexpr uint32_t TileLayerMask = 0x40000;
}  // namespace Tile3dConst

// A multicast callback list keyed by its owner.
template <class... A>
class CallbackList {
public:
    void Add(const void* owner, std::function<void(A...)> fn) { entries_.push_back({owner, std::move(fn)}); }
    void Remove(const void* owner) {
        std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
    }
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    void operator()(A... args) const {
        const auto copy = entries_;
        for (const Entry& e : copy) e.fn(args...);
    }

private:
    struct Entry {
        const void* owner;
        std::function<void(A...)> fn;
    };
    std::vector<Entry> entries_;
};

// The timers of one prop: cool-down, effect and post time, and the partners whose effect must have
// ended before it can be used.
class Tile3dProp {
public:
    Tile3dProp(int pId, float pCd, float pEffect, float pPost) : id(pId), cd(pCd), effectTime(pEffect), postTime(pPost) {}
    int id;
    float cd, cdLeftTime = 0;
    float effectTime, effectLeftTime = 0;
    float postTime, postLeftTime = 0;
    std::vector<Tile3dProp*> mutualProp;

    void AddMutual(Tile3dProp* partner);
    void Use();
    void Advance(float dt);
    bool EffectFinish() const { return effectLeftTime <= 0; }
    bool IsPost() const { return postLeftTime > 0; }
    bool CanUse(const std::vector<std::function<bool()>>& checks = {}) const;
};

class Tile3DGame;

// A tile of the pile or the bar: its card id, the scale it was built with, its physics body.
class TileEntity : public engine::Component {
public:
    std::string Id;
    engine::Vec3 originScale{1, 1, 1};
    engine::Vec3 templateHalfExtents{0.09f, 0.03f, 0.09f};
    engine::Color color{1, 1, 1, 1};
    int body = -1;
    bool outline = false;
    // Removed as part of a run of three: hidden until the next rebuild.
    bool removed = false;
    Tile3DGame* game = nullptr;

    void Init(const std::string& pId);
    void EnablePhysics(bool enable);
    void LockRotate();
    void OnMouseHoldDown();
    void OnMouseHoldLeave();
    void OnEnterEliminateArea();
    void OnEnterChessboardArea(float resumeOriginScaleTime);
    std::string TypeName() const override { return "TileEntity"; }

private:
    Physics3D* Physics() const;
};

// A tile template: the box and the colour of its card ("Tile3D/Common/{id}").
struct TileTemplate {
    engine::Vec3 halfExtents{0.09f, 0.03f, 0.09f};
    engine::Color color{1, 1, 1, 1};
    std::string label;
};

class Tile3DGame : public ActivityScene {
public:
    static constexpr const char* kPageName = "UITile3DGameLevel";

    // Scene anchors and settings.
    engine::Handle<engine::GameObject> ground;
    engine::Vec3 eliminateBgPosition{0, 0, -4.0f};
    float eliminateBgWidth = 5.9f;
    float eliminateBgScaleX = 0.984f;
    float nearFrontWallZ = -2.8f;
    float modelScale = 5;
    float force = 10;
    float revertForce = 10;

    float RemainTime = 0;
    int Level = 0;
    std::vector<TileEntity*> chessboradItems;
    std::vector<TileEntity*> eliminateAreaItems;
    // Remaining count per goal id, in the level's goal order.
    std::vector<std::pair<std::string, int>> goalCards;
    Tile3dLevelData curMap;
    GameState gameState = GameState::Prepare;
    float pauseTime = 0;
    bool clickable = true;
    float mapHeight = 1;
    OrthoCamera tile3dMainCamera;
    // Where three tiles last vanished (world) and how many runs vanished so far: the view plays its
    // particle burst there at each new one.
    engine::Vec3 eliminatedAt;
    int eliminations = 0;
    int openPages = 0;
    float entityMovingDown = 0;
    std::vector<TileEntity*> revertings;
    Tile3dProp propMagnet{1, 0.3f, 0.4f, 0.4f};
    Tile3dProp propRevert{2, 0.1f, 2.0f, 0.1f};
    Tile3dProp propShuffle{3, 2.0f, 2.0f, 1.5f};
    std::vector<Tile3dProp*> props;
    // The time limit of the level to build (the hub's level row), seconds.
    float timeLimit = 150;
    // Seeds the scatter and revert angles of each level (the level number when 0).
    uint32_t seed = 0;
    // Where the play page check comes from; tests without pages answer it themselves.
    std::function<bool()> pageCheck;
    // Makes the physics of each level (the stand-in in tests).
    static inline std::function<std::unique_ptr<Physics3D>()> physicsFactory;
    // Where the level texts and tile templates come from (the resource loader in the game).
    static inline std::function<std::optional<Tile3dLevelData>(int level, std::string* why)> levelSource;
    static inline std::function<std::optional<TileTemplate>(const std::string& id)> templateSource;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    std::string TypeName() const override { return "Tile3DGame"; }

    // Builds and starts the level; false (logged, nothing built) when its map does not load.
    bool Init(int pLevel, std::string* why = nullptr);
    void StartGame();
    bool Retry();
    // One frame of the game's own time: the prop timers, the physics, the clock.
    void Tick(float dt);

    void MoveToEliminate(TileEntity* tile);
    bool Shuffle();
    void SetGameState(GameState s) { gameState = s; }
    void SetClickable(bool c) { clickable = c; }
    float GetPauseTime() const { return pauseTime; }
    void SetPauseTime(float t) { pauseTime = t; }
    int GetRemainItemCount() const { return static_cast<int>(chessboradItems.size() + eliminateAreaItems.size()); }
    int GetEliminateAreaItmeCount() const { return static_cast<int>(eliminateAreaItems.size()); }
    int RemainSpace() const { return Tile3dConst::Capacity - GetEliminateAreaItmeCount(); }
    // The sum of the goals still lacking (a goal collected beyond its count pays for no other).
    int RemainGoalCount() const;
    bool EntityMoveDownEnd() const { return entityMovingDown <= 0; }
    bool IsPropPost() const;
    int GoalCount(const std::string& id) const;
    bool IsGoal(const std::string& id) const;

    // Props.
    bool CanUseMagnet() const;
    bool Magnet();
    bool CanUseRevert() const;
    void RevertOne();
    void RevertAll();
    bool CanUseShuffle() const;
    void Frozen() { pauseTime += 10; }

    // Pointer notices about a tile object (from the broadcaster).
    void OnTileRelease(engine::GameObject* tile);
    void OnTileHold(engine::GameObject* tile);
    void OnTileLeave(engine::GameObject* tile);
    // Pages over the game.
    void PopupOpen(std::string name, PageBase* page);
    void PopupClose(std::string name, PageBase* page);

    Physics3D* Physics() const { return physics_.get(); }
    // Where bar place i lies.
    engine::Vec3 BarSlotPosition(int i) const;
    int FindAnswerIndex() const;

private:
    void Reset();
    void OnUpdateErase();
    void HitAnswer();
    void CheckGoal(TileEntity* tile);
    void RevertGoal(TileEntity* tile);
    void DoFailed();
    void DoSuccess();
    bool TapChecks(TileEntity* tile, bool checkRevertings) const;
    bool PageAllows() const;
    void RevertInner(float yaw);
    void MagnetEliminate(const std::string& id, int count, bool& moved);
    engine::Routine RemovalSequence(std::vector<engine::Handle<TileEntity>> copy, int i);
    engine::Routine ResumeAfterClose();
    engine::Routine RevertAllRoutine(int count);
    engine::Routine Recollide(engine::Handle<TileEntity> tile);
    void BuildWalls();
    float RandomInt(int from, int to);
    float RandomRange(float from, float to);

    std::unique_ptr<Physics3D> physics_;
    std::mt19937 random_{1};
    float stepTime_ = 0;
    int frontWall_ = -1;
};

// The scene's facade, bound to the loaded Tile3DGame by the activity scene manager.
class Tile3dController : public ActivityGameController<Tile3dController, Tile3DGame> {
public:
    CallbackList<int, std::string> goalCollectEvent;
    CallbackList<int> levelSuccessEvent;
    CallbackList<int> levelFailedEvent;

    void OnGameUnload() override;

    bool Init(int level, std::string* why = nullptr);
    std::vector<std::pair<std::string, int>> GoalCards() const;
    std::vector<TileEntity*> ChessboradItems() const;
    int Level() const;
    float RemainTime() const;
    void SetRemainTime(float t);
    int GetRemainItemCount() const;
    float GetPauseTime() const;
    void SetPauseTime(float t);
    void SetGameState(GameState s);
    void SetClickable(bool c);
    void MoveToEliminate(TileEntity* tile);
    bool Magnet();
    bool CanUseRevert() const;
    bool CanUseShuffle() const;
    void RevertOne();
    void RevertAll();
    bool Shuffle();
    void Frozen();
    Tile3DGame* Game() const { return game.Get(); }
};

}  // namespace lexora::tile3d
