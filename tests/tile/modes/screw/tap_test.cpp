// Which screw a tap takes (the view's lookups): on a fake physics with authored rectangles, and the same
// queries on Box2D to show that the two agree.
#include <gtest/gtest.h>

#include <cmath>

#include "tile/modes/screw/LevelData.h"
#include "tile/modes/screw/Physics2D.h"
#include "tile/modes/screw/TapResolver.h"

namespace lexora::screw::testing {
namespace {

using engine::Vec2;

// Boards that stand where they are put: point hits in the order the boards were added, circle overlaps
// against their rectangles.
class FakePhysics final : public Physics2D {
public:
    // The returned id is the index in bodies_, and the third argument, the angle, is ignored, so
    // boards are always axis-aligned here. The two false values start the body as neither trigger
    // nor gone.
    int AddBoard(const std::vector<std::vector<Vec2>>& pieces, Vec2 position, float, int layer) override {
        bodies_.push_back({pieces, position, layer, false, false});
        return static_cast<int>(bodies_.size()) - 1;
    }
    void Hang(int, Vec2) override {}
    // A dropped board disappears from both queries at once, exactly as a removed one, since
    // nothing falls here. The entry stays in bodies_ so that the ids of later boards keep pointing
    // at the right body.
    void Drop(int body) override { bodies_[static_cast<size_t>(body)].gone = true; }
    void Freeze(int) override {}
    void SetTrigger(int body, bool trigger) override { bodies_[static_cast<size_t>(body)].trigger = trigger; }
    bool IsTrigger(int body) const override { return bodies_[static_cast<size_t>(body)].trigger; }
    void Remove(int body) override { bodies_[static_cast<size_t>(body)].gone = true; }
    void Step() override {}
    BodyPose Pose(int body) const override { return {bodies_[static_cast<size_t>(body)].position, 0}; }
    // Trigger bodies are still reported; the circle overlap below skips them. A full buffer ends
    // the search, so with more than max hits the boards added last are dropped.
    int QueryPoint(Vec2 p, int* out, int max) override {
        ++pointQueries;
        int n = 0;
        for (size_t i = 0; i < bodies_.size() && n < max; ++i) {
            const Body& b = bodies_[i];
            if (b.gone) continue;
            for (const auto& piece : b.pieces) {
                if (PointInConvex(piece, p - b.position)) {
                    out[n++] = static_cast<int>(i);
                    // One hit is enough: without this break a board of several overlapping pieces
                    // would be listed more than once.
                    break;
                }
            }
        }
        return n;
    }
    bool OverlapCircle(Vec2 c, float r, uint32_t mask) override {
        ++circleQueries;
        for (const Body& b : bodies_) {
            // The mask holds one bit per layer, so layer 3 is tested with bit value 8.
            if (b.gone || b.trigger || !(mask & (1u << b.layer))) continue;
            for (const auto& piece : b.pieces) {
                // Rectangles only: the nearest point of the box to the centre.
                float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
                for (Vec2 v : piece) x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
                const Vec2 l = c - b.position;
                // A centre inside the rectangle clamps to itself and gives distance 0, which
                // overlaps for any positive radius. The strict comparison below means a circle
                // that merely touches an edge does not overlap.
                const float dx = l.x - std::clamp(l.x, x0, x1), dy = l.y - std::clamp(l.y, y0, y1);
                if (dx * dx + dy * dy < r * r) return true;
            }
        }
        return false;
    }
    int pointQueries = 0, circleQueries = 0;

private:
    struct Body {
        std::vector<std::vector<Vec2>> pieces;
        Vec2 position;
        int layer;
        bool trigger, gone;
    };
    std::vector<Body> bodies_;
};

// One convex piece centred on the body's position, its corners counter-clockwise from the lower
// left.
std::vector<std::vector<Vec2>> Rect(float w, float h) { return {{{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}}}; }

// Board 0 (layer 0) at the origin, 4 x 1, with screws 0 at (-0.1, 0) and 1 at (0.1, 0) and 2 at (1.5, 0);
// board 1 (layer 1) over the right end, 1 x 1 at (1.5, 0), with screw 3 at (1.5, 0.3) of the world.
struct Scene {
    // The resolver gets a pointer to the caller's physics, so the physics must outlive the scene.
    explicit Scene(Physics2D& physics) : physics(physics), tap(&physics) {
        std::vector<TapBoard> boards(2);
        // After the body id come the layer, the index of the board's first screw and its number of
        // screws: board 0 owns screws 0 to 2, board 1 starts at 3 with one.
        boards[0] = {physics.AddBoard(Rect(4, 1), {0, 0}, 0, 0), 0, 0, 3};
        boards[1] = {physics.AddBoard(Rect(1, 1), {1.5f, 0}, 0, 1), 1, 3, 1};
        // Screw positions are relative to their board: (0, 0.3) on the board at (1.5, 0) is (1.5,
        // 0.3) in the world. The last list gives the board of each screw.
        tap.Reset(boards, {{-0.1f, 0}, {0.1f, 0}, {1.5f, 0}, {0, 0.3f}}, {0, 0, 0, 1});
    }
    Physics2D& physics;
    TapResolver tap;
};

template <class P>
void TapCases() {
    P physics;
    Scene scene(physics);
    TapResolver& tap = scene.tap;
    struct Case {
        const char* what;
        Vec2 at;
        TapResult::Kind kind;
        int screw, board;
    };
    // The first tap is 0.18 from screw 0 and 0.02 from screw 1, yet screw 0 is expected. The
    // second lies on board 0 but more than 1 from its nearest screw.
    const Case cases[] = {
        {"between two screws of a board, the lower index wins, not the nearer", {0.08f, 0}, TapResult::Kind::Screw, 0, 0},
        {"beyond the radius of every screw", {-1.2f, 0.3f}, TapResult::Kind::Nothing, -1, -1},
        {"the higher board's screw is taken from the higher board", {1.5f, 0.3f}, TapResult::Kind::Screw, 3, 1},
        {"nothing under the point", {3, 3}, TapResult::Kind::Nothing, -1, -1},
    };
    for (const Case& c : cases) {
        const TapResult r = tap.Resolve(c.at, false);
        EXPECT_EQ(r.kind, c.kind) << c.what;
        EXPECT_EQ(r.screw, c.screw) << c.what;
        EXPECT_EQ(r.board, c.board) << c.what;
    }
    // Screw 2 lies under board 1: visible maybe, but covered: a tap on it takes nothing.
    EXPECT_FALSE(tap.CheckScrewValid(2, 0));
    EXPECT_TRUE(tap.CheckScrewValid(0, 0));
    EXPECT_TRUE(tap.CheckScrewValid(3, 1)) << "nothing lies above the top board";
    // The point is exactly on screw 2, so the -1 comes from the cover and not from the distance:
    // board 1 spans x from 1 to 2.
    EXPECT_EQ(tap.OnClickBoard(0, {1.5f, 0}), -1);
    // A screw already taken is skipped.
    tap.SetShown(0, false);
    EXPECT_EQ(tap.Resolve({0.08f, 0}, false).screw, 1);
}

TEST(ScrewTapTest, TheTapTableOnTheFake) { TapCases<FakePhysics>(); }

TEST(ScrewTapTest, TheTapTableOnBox2DAgreesWithTheFake) {
    std::unique_ptr<Physics2D> physics = MakeBox2DPhysics();
    Scene scene(*physics);
    FakePhysics fake;
    Scene fakeScene(fake);
    // The grid runs past the edges of board 0 (x = 2, y = 0.5) on all sides, so hits, misses and
    // the covered right end are compared. The test never steps the physics, which keeps the Box2D
    // boards where they were added.
    for (float x = -2.2f; x <= 2.2f; x += 0.05f) {
        for (float y = -0.6f; y <= 0.6f; y += 0.05f) {
            const TapResult a = scene.tap.Resolve({x, y}, false), b = fakeScene.tap.Resolve({x, y}, false);
            ASSERT_EQ(a.kind, b.kind) << x << ", " << y;
            ASSERT_EQ(a.screw, b.screw) << x << ", " << y;
            ASSERT_EQ(a.board, b.board) << x << ", " << y;
        }
    }
    TapCases<FakePhysics>();
}

TEST(ScrewTapTest, ALowerIndexScrewThatIsCoveredTakesNothingEvenWhenTheOtherIsFree) {
    FakePhysics physics;
    TapResolver tap(&physics);
    std::vector<TapBoard> boards(2);
    boards[0] = {physics.AddBoard(Rect(4, 1), {0, 0}, 0, 0), 0, 0, 2};
    // A small board of layer 2 over screw 0 only.
    boards[1] = {physics.AddBoard(Rect(0.3f, 0.3f), {-0.3f, 0}, 0, 2), 2, 2, 1};
    // The small board spans x from -0.45 to -0.15 and ends 0.05 short of screw 0's centre. The
    // screw still counts as covered because the check uses a circle, not a point; screw 1 is 0.25
    // from that edge.
    tap.Reset(boards, {{-0.1f, 0}, {0.1f, 0}, {0, 0}}, {0, 0, 1});
    tap.SetShown(2, false);
    // At (0.05, 0) both screws of board 0 are within reach; screw 0 comes first and is covered.
    const TapResult r = tap.Resolve({0.05f, 0}, false);
    EXPECT_EQ(r.kind, TapResult::Kind::Nothing);
}

TEST(ScrewTapTest, AtEqualDistanceABrokenBoardsScrewWinsAndReachesTheRulesWithoutItsBoard) {
    FakePhysics physics;
    TapResolver tap(&physics);
    std::vector<TapBoard> boards(2);
    boards[0] = {physics.AddBoard(Rect(4, 1), {0, 0}, 0, 0), 0, 0, 1};
    boards[1] = {physics.AddBoard(Rect(1, 1), {3, 0}, 0, 1), 1, 1, 1};
    // Screw 0 of board 0 at (-0.1, 0); screw 1 of board 1 at (0.1, 0) of the world.
    tap.Reset(boards, {{-0.1f, 0}, {-2.9f, 0}}, {0, 1});
    // Screw 1 sits at 3 - 2.9 = 0.1, outside its own board, which spans x from 2.5 to 3.5. The
    // point query at the origin therefore finds board 0 alone.
    EXPECT_EQ(tap.Resolve({0, 0}, false).screw, 0) << "before the break, screw 1 is no board's under the point";
    tap.Break(1);
    // Being a trigger is what takes the board out of the circle overlap.
    EXPECT_TRUE(physics.IsTrigger(boards[1].body)) << "a broken board covers nothing";
    EXPECT_EQ(tap.NoParentScrewIndex(), std::vector<int>{1});
    const TapResult equal = tap.Resolve({0, 0}, false);
    EXPECT_EQ(equal.kind, TapResult::Kind::Screw);
    EXPECT_EQ(equal.screw, 1) << "at equal distance the broken board's screw wins";
    EXPECT_EQ(equal.board, -1) << "it reaches the rules without its board";
    // Here screw 0 is 0.05 away and screw 1 is 0.15, so distance decides and the broken board has
    // no priority.
    const TapResult nearer = tap.Resolve({-0.05f, 0}, false);
    EXPECT_EQ(nearer.screw, 0);
    EXPECT_EQ(nearer.board, 0);
    // Only broken boards under the point: their screws are still looked up.
    tap.Break(0);
    EXPECT_EQ(tap.Resolve({0.1f, 0}, false).screw, 1);
    EXPECT_EQ(tap.Resolve({0.1f, 0}, true).kind, TapResult::Kind::Screw) << "a broken board does not break again";
}

TEST(ScrewTapTest, TheHammerBreaksTheTopBoardUnderTheFingerWhetherOrNotItsScrewsAreCovered) {
    FakePhysics physics;
    TapResolver tap(&physics);
    std::vector<TapBoard> boards(2);
    boards[0] = {physics.AddBoard(Rect(4, 1), {0, 0}, 0, 0), 0, 0, 1};
    boards[1] = {physics.AddBoard(Rect(1, 1), {0.3f, 0}, 0, 3), 3, 1, 1};
    tap.Reset(boards, {{-0.1f, 0}, {0, 0.3f}}, {0, 1});
    // Board 1 spans x from -0.2 to 0.8, over the screw at -0.1.
    ASSERT_FALSE(tap.CheckScrewValid(0, 0)) << "board 0's screw is covered";
    const TapResult lower = tap.Resolve({-1.5f, 0}, true);
    EXPECT_EQ(lower.kind, TapResult::Kind::Break);
    EXPECT_EQ(lower.board, 0);
    // Both boards lie under this point and the fake reports board 0 first, so the expected board 1
    // has to come from comparing layers, not from the query's order.
    const TapResult top = tap.Resolve({0.3f, 0}, true);
    EXPECT_EQ(top.kind, TapResult::Kind::Break);
    EXPECT_EQ(top.board, 1) << "the highest layer under the point";
    EXPECT_EQ(tap.Resolve({5, 5}, true).kind, TapResult::Kind::Nothing) << "a tap on no board breaks nothing";
}

TEST(ScrewTapTest, ATapIsOnePointQueryAndAtMostOneCircleQuery) {
    FakePhysics physics;
    Scene scene(physics);
    scene.tap.Resolve({0.08f, 0}, false);
    // The counters start at zero with the physics, so this also shows that setting up the scene
    // makes no point query.
    EXPECT_EQ(physics.pointQueries, 1);
    EXPECT_LE(physics.circleQueries, 1);
}

}  // namespace
}  // namespace lexora::screw::testing
