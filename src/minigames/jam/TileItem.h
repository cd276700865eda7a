// The bases through which the grid, the driver and the tray drive every jam item kind: TileBase (a cell
// number and a walkable flag), TileItem (kind, colour, capacity, source and state, with the operations
// each kind implements) and Blocker (what lies over a cell). The kinds themselves register with
// JamKinds (JamKinds.h).
#pragma once

#include <string>
#include <vector>

#include "minigames/jam/JamTypes.h"

namespace lexora::jam {

class Slot;

class TileBase {
public:
    virtual ~TileBase() = default;
    int index = 0;
    bool walkable = true;
    explicit operator int() const { return index; }
};

class TileItem : public TileBase {
public:
    TileItemType tileItemType = TileItemType::Virus;
    int virusColor = 0;
    int capacity = 1;
    SourceType sourceType = SourceType::Independence;
    // Keys and locks: the key colour that pairs them (-1 for other kinds).
    int keysColor = -1;

    VirusState State() const { return virusState_; }
    // Stores the state and runs the kind's reaction, also when the value is unchanged.
    void SetState(VirusState state) {
        virusState_ = state;
        OnStateChanged(state);
    }

    virtual void OnStateChanged(VirusState state) = 0;
    // order: which of the item's capacity colours this is, 0 first.
    virtual void AssignColor(int color, int order) = 0;
    virtual void DoPath() = 0;
    virtual void Unlock() = 0;
    virtual void Undo() = 0;
    virtual bool IsUndoing() const = 0;

    // Keys and locks: the colour deal links each key with the first lock of its colour, both ways.
    virtual void Link(TileItem* other) {}

    // A plain figure (or a kind derived from it) that walks into the tray; nullptr for fixed kinds.
    virtual class VirusItem* AsVirus() { return nullptr; }
    // The per-frame step of the item's movements (walking, moves into and out of the tray).
    virtual void Tick(float deltaTime) { (void)deltaTime; }
    // Figures the item holds and hands out (a spawner's queue), in array order.
    virtual std::vector<class VirusItem*> Held() { return {}; }

private:
    VirusState virusState_ = VirusState::Hide;
};

// A figure that can walk out and sit in the tray: the tray calls these.
class VirusItem : public TileItem {
public:
    // The walk-order number drawn when the figure last started walking out.
    int introduction = 0;
    // Walk into a tray place; on arrival the figure gets Place and asks the driver to check for triples.
    virtual void DoPlace(Slot* slot) = 0;
    // Park in the holding cell in front of that tray place (state Replace).
    virtual void DoReplace(int holdingCell) = 0;
    // A tap on the figure.
    virtual void OnItemClick() = 0;
    VirusItem* AsVirus() override { return this; }

    // The shared walk-order counter; never reset during the process.
    static int NextIntroduction() { return ++globalIntroduction_; }
    static const int& Introductions() { return globalIntroduction_; }
    static void ResetIntroductions() { globalIntroduction_ = 0; }

private:
    static inline int globalIntroduction_ = 0;
};

enum class BlockerType : int { None = 0, Twins = 1, Ice = 2, Grass = 3 };
// A twins band's partner cell: Horizontal the cell to the right (index + 1), Vertical the cell nearer to
// the tray (index + gridSize).
enum class BlockerDirection : int { Horizontal = 0, Vertical = 1 };

class Blocker {
public:
    virtual ~Blocker() = default;
    BlockerType type = BlockerType::Ice;
    int index = 0;
    int blood = 0;
    BlockerDirection direction = BlockerDirection::Vertical;

    virtual void ShowBlockerEffect() {}
    // One hit (blood - 1). A twins band answers true while it stays (the arrival then skips the ice
    // check); every other kind answers false.
    virtual bool ClearBlockerEffect() {
        --blood;
        return false;
    }
    // Whether the item under it may move.
    virtual bool CanMove() const { return blood < 1; }
    // Twins: swaps the pair's cells so that the other cell becomes this blocker's own.
    virtual void ClickOther() {}
    // Twins: starts the partner's walk.
    virtual void OtherDoPath() {}
};

}  // namespace lexora::jam
