// Which screw a tap takes: the view's lookups over the boards' bodies (Physics2D) and the screws'
// places, apart from the scene objects so that they run on a fake physics in tests and on the level
// check at build time.
//
//  - The boards under the point come from one point query (at most five, into a buffer kept here, so a
//    tap allocates nothing); broken boards among them are dropped, and of the rest the highest layer is
//    taken (the query's order among boards of one layer).
//  - On a board, the first screw in index order that is shown and lies within SCREW_RADIUS of the point
//    wins, not the nearest; it is taken only when no board of a higher layer overlaps its circle.
//  - Screws of broken boards are looked up the same way, in the order they were added; at equal
//    distance such a screw wins over the board's.
#pragma once

#include <array>
#include <vector>

#include "tile/modes/screw/Physics2D.h"

namespace lexora::screw {

struct TapBoard {
    int body = -1;
    int layerIndex = 0;
    int startIndex = 0;
    int length = 0;
    bool broken = false;
    bool gone = false;  // fallen out of the scene
    int endIndex() const { return startIndex + length - 1; }
};

struct TapResult {
    enum class Kind { Nothing, Screw, Break };
    Kind kind = Kind::Nothing;
    int screw = -1;
    int board = -1;  // the screw's board, or -1 for a broken board's screw; the board to break
};

class TapResolver {
public:
    explicit TapResolver(Physics2D* physics = nullptr) : physics_(physics) {}
    void SetPhysics(Physics2D* physics) { physics_ = physics; }

    // The level's boards and screws: each screw's place on its board and its board.
    void Reset(std::vector<TapBoard> boards, std::vector<engine::Vec2> screwLocal, std::vector<int> screwBoard);

    // Where a screw is now (its board's pose applied to its place).
    engine::Vec2 ScrewWorld(int screw) const;
    void SetShown(int screw, bool shown) { shown_.at(static_cast<size_t>(screw)) = shown; }
    bool Shown(int screw) const { return shown_.at(static_cast<size_t>(screw)); }

    int GetNearestScrew(const TapBoard& board, engine::Vec2 p) const;
    int GetNearestScrewFromNoParent(engine::Vec2 p) const;
    // Whether the screw is uncovered: no board of a layer above `layer` overlaps its circle.
    bool CheckScrewValid(int screw, int layer) const;
    int OnClickBoard(int board, engine::Vec2 p) const;
    // What a tap at p does (with the hammer armed, a board hit is broken).
    TapResult Resolve(engine::Vec2 p, bool usingHammer);
    // The board breaks: its screws join the broken boards' list.
    void Break(int board);

    std::vector<TapBoard>& Boards() { return boards_; }
    const std::vector<TapBoard>& Boards() const { return boards_; }
    const std::vector<int>& NoParentScrewIndex() const { return noParent_; }
    int ScrewCount() const { return static_cast<int>(screwLocal_.size()); }
    int ScrewBoard(int screw) const { return screwBoard_.at(static_cast<size_t>(screw)); }

private:
    bool Within(int screw, engine::Vec2 p) const;

    Physics2D* physics_;
    std::vector<TapBoard> boards_;
    std::vector<engine::Vec2> screwLocal_;
    std::vector<int> screwBoard_;
    std::vector<bool> shown_;
    std::vector<int> noParent_;
    std::vector<int> boardOfBody_;
    std::array<int, Physics2D::kMaxQueryHits> hits_{};
};

}  // namespace lexora::screw
