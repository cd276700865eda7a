// The jam puzzle's item kinds and blocker kinds, registered with JamKinds by their map names:
//   Figure   a plain figure: stands up when it has a way out, walks out on a tap and into the tray;
//   Fake     a disguised figure: covered until a figure leaves a cell right next to it;
//   Spawn    a spawner: hands out its queue of figures one at a time onto the cell in front of it;
//   Pin      a bar across its cell and a far cell; slides out once the cell behind it is open;
//   Key/Lock a key is collected by an opening right next to it and opens the lock of its colour;
//   Foliage  decoration on a cell no figure walks;
//   Ice      holds the figure under it until figures have arrived in the tray `blood` times;
//   Twins    ties two figures: tapping one sends the other 0.2 s later;
//   Grass    a plain blocker (kept at no hits by the content checks: nothing could clear one).
// Movements are stepped by the grid every frame on the package clock (the driver's frame time), so a
// walk, a move into the tray or a vanishing takes the same virtual time in a test as in the game.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "minigames/jam/TileItem.h"

namespace lexora::jam {

class JamGrid;
class JamManager;
class TerrainTile;
struct MapItem;
struct MapBlocker;

// A straight move of a position (and a scale) over a time, with what runs when it ends.
struct ItemMotion {
    engine::Vec3 from, to;
    float fromScale = 1, toScale = 1;
    float duration = 0, elapsed = 0;
    bool active = false;
    std::function<void()> done;
};

// What all kinds share: the grid they belong to and the animation they played last.
class KindBase {
public:
    JamGrid* grid = nullptr;
    // The last animation state played ("Idle_Short", "StandUp", "No", "Key", "Lock_Open", ...) and
    // every one played, in order.
    std::string animation;
    std::vector<std::string> played;
    void Play(const std::string& state);
    JamManager* Manager() const;
};

class FigureItem : public VirusItem, public KindBase {
public:
    static constexpr float kSpeed = 6;  // units per second along the route
    engine::Vec3 position;
    float scale = 1;
    bool StandUp = false;
    bool walking = false;
    std::vector<int> pathList;
    std::optional<engine::Vec3> moveTarget;
    int undoCount = 0;

    void OnStateChanged(VirusState state) override;
    void AssignColor(int color, int order) override;
    void DoPath() override;
    void Unlock() override;
    void Undo() override;
    bool IsUndoing() const override { return isUndoing_; }
    void DoPlace(Slot* slot) override;
    void DoReplace(int holdingCell) override;
    void OnItemClick() override;
    void Tick(float deltaTime) override;
    bool OnShuffle() const { return onShuffle_; }

protected:
    void Move(engine::Vec3 to, float seconds, std::function<void()> done, float toScale = -1);
    void StopMove() { motion_.active = false; }
    engine::Vec3 CellPosition() const;

private:
    void Walk(float deltaTime);
    ItemMotion motion_;
    bool isUndoing_ = false;
    bool onShuffle_ = false;
    int cacheIndex_ = 0;
};

class FakeItem : public FigureItem {
public:
    bool covered = false;
    int uncoverEffects = 0;
    void OnStateChanged(VirusState state) override;
    void Unlock() override;
    void DoPath() override;

private:
    void DoFake();
};

class SpawnItem : public TileItem, public KindBase {
public:
    Direction direction = Direction::Down;
    TerrainTile* affectTile = nullptr;

    void OnStateChanged(VirusState state) override;
    void AssignColor(int color, int order) override;
    void DoPath() override {}
    void Unlock() override {}
    void Undo() override;
    bool IsUndoing() const override { return false; }
    std::vector<VirusItem*> Held() override;

    // Hands out the next figure onto the fed cell (standing when hasPath); the figure now there, or
    // nullptr when none is left (the spawner is then Dead and the fed cell may open).
    VirusItem* DONext(bool hasPath, bool violent);
    int CanSpawnCount() const;
    int NextIndex() const;
    // The hand-out order of the figure standing on the fed cell (1 for the first out); the capacity
    // when none stands there.
    int CurrentIndex() const;
    VirusItem* Current() const { return current_; }
    VirusItem* Next() const;
    // The counter shown on the spawner.
    int Counter() const { return counter_; }
    const std::vector<int>& VirusColors() const { return virusColors_; }

private:
    void CreateQueue();
    std::vector<std::unique_ptr<FigureItem>> virusItems_;
    std::vector<int> virusColors_;
    FigureItem* current_ = nullptr;
    int counter_ = 0;
};

// The fixed kinds: no colour, no tap, no undo.
class FixedItem : public TileItem, public KindBase {
public:
    void AssignColor(int, int) override {}
    void DoPath() override {}
    void Undo() override {}
    bool IsUndoing() const override { return false; }
};

class PinItem : public FixedItem {
public:
    Direction direction = Direction::Right;
    int affectRange = 2;
    bool shown = false;
    // The slide out: from, to, time left (hidden at its end).
    ItemMotion slide;

    // The pointing direction of a yaw in degrees: within 1 degree of 90 Down, of 270 Up, of 180 Left,
    // any other Right.
    static Direction DirectionOfYaw(float yaw);
    int FarIndex() const;
    int BackIndex() const;
    void OnStateChanged(VirusState state) override;
    void Unlock() override;
    void Tick(float deltaTime) override;

private:
    void Occupy();
    void DoDisappear();
    bool unlocking_ = false;
};

class LockItem;

class KeyItem : public FixedItem {
public:
    LockItem* lockItem = nullptr;
    void OnStateChanged(VirusState state) override;
    void Unlock() override;
    void Link(TileItem* other) override;
};

class LockItem : public FixedItem {
public:
    KeyItem* keyItem = nullptr;
    void OnStateChanged(VirusState state) override;
    void Unlock() override;
    void Link(TileItem* other) override;
};

class FoliageItem : public FixedItem {
public:
    void OnStateChanged(VirusState) override {}
    void Unlock() override {}
};

class IceBlocker : public Blocker {};

class TwinsBlocker : public Blocker {
public:
    JamGrid* grid = nullptr;
    int affectIndex = 0;
    // -1: a pair standing on the field; otherwise the spawner hand-out order of the pair's first twin.
    int spawnOrder = -1;
    // The cell of the spawner whose queue holds the pair.
    int spawnerIndex = 0;
    bool adhesionsShown = false;
    int effectPlays = 0;

    void ShowBlockerEffect() override;
    bool CanMove() const override { return true; }
    void ClickOther() override { std::swap(index, affectIndex); }
    bool ClearBlockerEffect() override;
    void OtherDoPath() override;
    SpawnItem* Spawner() const;

private:
    void Break();
};

// Registers every kind above under its map name.
void RegisterJamKinds();

}  // namespace lexora::jam
