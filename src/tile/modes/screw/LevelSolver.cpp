/*
 * Finds a winning tap order by replay: a search node builds the level anew in a Play, repeats the
 * taps of the current path and then tries the screws that can be taken next. Play joins the rules
 * to the tap resolution and is also the rules' output, so what the rules start comes back to it as
 * a call, is noted as pending and is reported finished by Flush. Path, seen sets and node count
 * live in Search and are shared by the whole recursion, while a Play belongs to one node.
 */
#include "tile/modes/screw/LevelSolver.h"

#include <cstdint>
#include <set>

#include "tile/modes/screw/GameRules.h"
#include "tile/modes/screw/Physics2D.h"
#include "tile/modes/screw/TapResolver.h"

namespace lexora::screw {

namespace {

// The level in play with every animation ending at once; a board that loses its last screw drops out
// (a trigger that covers and catches nothing).
class Play final : public RulesOutput {
public:
    // The resolver gets the raw physics pointer, so physics_ has to stay declared before tap_:
    // members are built in declaration order and destroyed in reverse. The output is set before
    // Init, so that a call made during Init would have a receiver. A shape name missing from the
    // atlas makes at() throw.
    Play(const LevelData& level, const ShapeAtlas& shapes) : physics_(MakeBox2DPhysics()), tap_(physics_.get()) {
        rules_.SetOutput(this);
        rules_.Init(level);
        std::vector<TapBoard> boards;
        std::vector<engine::Vec2> local;
        std::vector<int> of;
        for (size_t i = 0; i < level.boards.size(); ++i) {
            const BoardData& b = level.boards[i];
            TapBoard tb;
            tb.body = physics_->AddBoard(shapes.at(b.boardName).pieces, {b.position.x, b.position.y}, b.eulerAngle.z, b.layer);
            tb.layerIndex = b.screwIndex.empty() ? 0 : b.layer;
            tb.startIndex = b.screwIndex.empty() ? 0 : b.screwIndex.front();
            tb.length = static_cast<int>(b.screwIndex.size());
            // A board without screws drops out before it is copied into the list, so the copy
            // carries the flags; its start and length stay 0, as front() must not be called on an
            // empty list.
            if (b.screwIndex.empty()) Drop(tb);
            boards.push_back(tb);
            for (int s : b.screwIndex) {
                // Positions are appended board by board, so an entry's place equals its screw
                // index only when the boards' ranges run on from 0, as CheckLevel demands: {0,1,2}
                // then {3,4} fits.
                local.push_back({level.screws[static_cast<size_t>(s)].position.x, level.screws[static_cast<size_t>(s)].position.y});
                of.push_back(static_cast<int>(i));
            }
        }
        tap_.Reset(std::move(boards), std::move(local), std::move(of));
    }

    // A tap over the screw: true when it is the screw taken and the rules took it.
    bool TapScrew(int screw) {
        if (!tap_.Shown(screw)) return false;
        const TapResult hit = tap_.Resolve(tap_.ScrewWorld(screw), false);
        if (hit.kind != TapResult::Kind::Screw || hit.screw != screw) return false;
        // The screw is hidden before the rules are asked and shown again when they refuse, so a
        // refused tap leaves the level as it was.
        tap_.SetShown(screw, false);
        if (!rules_.ElimiateScrew(screw, hit.board)) {
            tap_.SetShown(screw, true);
            return false;
        }
        Settle();
        return true;
    }
    // The frames after a tap, until nothing moves.
    void Settle() {
        // A fixed eight rounds, with a flush on both sides of the update: the first hands over
        // what the tap left pending, the second what the update itself started.
        for (int i = 0; i < 8; ++i) {
            Flush();
            rules_.Update();
            Flush();
        }
    }
    bool Won() const { return rules_.isSuccess; }
    bool Lost() const { return rules_.isFailed; }
    const GameRules& Rules() const { return rules_; }
    TapResolver& Tap() { return tap_; }

    void SetJointState(bool isEnabled, int boardIndex) override {
        if (!isEnabled) Drop(tap_.Boards()[static_cast<size_t>(boardIndex)]);
    }
    void BoxAddScrew(const SourceLocation& source, int, bool) override {
        if (source.isFull) pendingBox_ = true;
    }
    void HoleSlotAddScrew(int, int slotIndex, int) override { pendingSlots_.push_back(slotIndex); }
    void RefreshBox(int, int) override { pendingEntry_ = true; }

private:
    void Drop(TapBoard& b) {
        // Marks the board as out of play and makes its body a trigger, so that it no longer covers
        // the screws beneath it.
        b.gone = true;
        b.broken = true;  // hits on it are dropped
        physics_->SetTrigger(b.body, true);
    }
    void Flush() {
        for (int slot : pendingSlots_) rules_.SetHoleSlotAnimationDone(slot);
        pendingSlots_.clear();
        if (pendingBox_) {
            // The flag is cleared before the call, so a request raised during the call is kept for
            // the next flush. The entry is looked at after the box, so one started by the box's
            // completion can end in this same flush.
            pendingBox_ = false;
            rules_.SetBoxAnimationDone();
        }
        if (pendingEntry_) {
            pendingEntry_ = false;
            rules_.BoxEntryAnimationDone();
        }
    }

    std::unique_ptr<Physics2D> physics_;
    TapResolver tap_;
    GameRules rules_;
    std::vector<int> pendingSlots_;
    bool pendingBox_ = false, pendingEntry_ = false;
};

// Depth-first search whose path holds the taps leading to the current node; it is left standing on
// a win and popped on the way back otherwise.
struct Search {
    const LevelData& level;
    const ShapeAtlas& shapes;
    int budget;
    int nodes = 0;
    std::set<std::vector<bool>> seen;
    std::vector<int> path;

    bool Run() {
        if (++nodes > budget) return false;
        Play play(level, shapes);
        for (int s : path) play.TapScrew(s);
        if (play.Won()) return true;
        if (play.Lost()) return false;
        std::vector<bool> removed(level.screws.size());
        for (size_t i = 0; i < removed.size(); ++i) removed[i] = !play.Tap().Shown(static_cast<int>(i));
        // A set of removed screws is expanded once, whatever order led to it: after taps 0, 1 the
        // order 1, 0 stops here. This also ends the branch of a refused tap, since its set is
        // still the parent's.
        if (!seen.insert(removed).second) return false;
        // The screws the current box takes first, then the rest, in index order.
        const GameRules& rules = play.Rules();
        // Past the last box the colour is -1, which matches no valid colour, so the screws simply
        // keep their index order.
        const int colour = rules.curBoxIndex < static_cast<int>(rules.boxInfos.size()) ? rules.boxInfos[static_cast<size_t>(rules.curBoxIndex)].colorIndex : -1;
        std::vector<int> first, rest;
        for (int i = 0; i < static_cast<int>(level.screws.size()); ++i) {
            if (!play.Tap().Shown(i)) continue;
            const TapResult hit = play.Tap().Resolve(play.Tap().ScrewWorld(i), false);
            if (hit.kind != TapResult::Kind::Screw || hit.screw != i) continue;
            (rules.screwInfos[static_cast<size_t>(i)].colorIndex == colour ? first : rest).push_back(i);
        }
        first.insert(first.end(), rest.begin(), rest.end());
        for (int s : first) {
            path.push_back(s);
            if (Run()) return true;
            path.pop_back();
            // Once the budget is exceeded the whole recursion unwinds instead of trying siblings.
            // With a budget of 3 the fourth call stops it, and nodes ends at 4.
            if (nodes > budget) return false;
        }
        return false;
    }
};

}  // namespace

SolveResult SolveLevel(const LevelData& level, const ShapeAtlas& shapes, int nodeBudget) {
    Search search{level, shapes, nodeBudget, 0, {}, {}};
    SolveResult result;
    result.won = search.Run();
    result.nodes = search.nodes;
    if (result.won) result.taps = search.path;
    return result;
}

}  // namespace lexora::screw
