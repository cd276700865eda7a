// The screw level's reading and checks (a level that breaks the rules' assumptions is refused before
// play), the packaged levels, their shapes' convex pieces, and the play to a win the content build
// makes of every layout.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ScrewFixture.h"
#include "tile/modes/screw/LevelData.h"
#include "tile/modes/screw/LevelSolver.h"

namespace lexora::screw::testing {
namespace {

// Runs small built levels and the packaged files through the reader, the checker and the solver.
// The refusal cases start from a sound level and change it, then look for the reason among the
// reported problems. The packaged layouts need the settings and the shape atlas read first, since
// checking uses both and solving uses the shapes. A packaged file that cannot be opened comes back
// as empty text, with no error raised at that point.
std::string Packaged(const std::string& path) {
    std::ifstream in(std::string(LEXORA_BUILD_ASSETS) + "/Bundles/ScrewPackage/BundleResources/" + path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A change may break several rules at once, so a match in one of the messages is enough, whatever
// its position or the wording around it.
bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    for (const std::string& p : problems) {
        if (p.find(fragment) != std::string::npos) return true;
    }
    return false;
}

TEST(ScrewLevelDataTest, ALevelThatBreaksTheRulesAssumptionsIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        // A plain function pointer takes lambdas without captures, so a case can work on nothing
        // but the level passed in.
        void (*change)(LevelData&);
        const char* reason;
    };
    // The cases rely on the level built in the loop: board 0 holds screws 0 to 2, board 1 holds
    // screw 3, and the boxes have 3 holes for colour 0 and 1 for colour 1. Recolouring screw 3 to
    // 0 therefore makes 4 screws for 3 holes, and an added screw is the fifth while the boards
    // still hold 4.
    const Case cases[] = {
        {"ranges out of board order", [](LevelData& l) { std::swap(l.boards[0].screwIndex, l.boards[1].screwIndex); }, "not contiguous"},
        {"a gap in a range", [](LevelData& l) { l.boards[0].screwIndex = {0, 2}; }, "not contiguous"},
        {"a screw no board holds", [](LevelData& l) { l.screws.push_back({0, {}, 0}); }, "the boards hold 4 of the 5 screws"},
        {"more screws of a colour than box holes", [](LevelData& l) { l.screws[3].colorIndex = 0; }, "colour 0 has 4 screws for 3 box holes"},
        {"a colour outside the settings", [](LevelData& l) { l.screws[3].colorIndex = 9; }, "screw 3 has colour 9"},
        {"a box colour outside the settings", [](LevelData& l) { l.boxes[1].colorIndex = -1; }, "box 1 has colour -1"},
        {"a layer above 7", [](LevelData& l) { l.boards[1].layer = 8; }, "board 1 lies on layer 8"},
        {"fewer than three screws", [](LevelData& l) {
             // Two screws and two holes of one colour still match, which leaves the low number of
             // screws as the reason to refuse.
             l = MakeLevel({{0, 0}}, {{0, 2}});
         }, "fewer than three"},
        {"no box", [](LevelData& l) { l.boxes.clear(); }, "no box"},
        {"a box of five holes", [](LevelData& l) { l.boxes[0].count = 5; }, "5 holes"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so one change cannot carry over into the next.
        LevelData level = MakeLevel({{0, 0, 0}, {1}}, {{0, 3}, {1, 1}});
        // The unchanged level has to pass first; otherwise a reported problem might not come from
        // the change.
        ASSERT_TRUE(CheckLevel(level, FiveColours(), nullptr).empty());
        c.change(level);
        const auto problems = CheckLevel(level, FiveColours(), nullptr);
        EXPECT_TRUE(Mentions(problems, c.reason)) << c.what << ": " << (problems.empty() ? "accepted" : problems.front());
    }
    // An empty atlas is not the same as none: the null passed above lets the shape name "tile"
    // through, while an atlas without that name is a problem.
    ShapeAtlas atlas;
    EXPECT_TRUE(Mentions(CheckLevel(MakeLevel({{0, 0, 0}}, {{0, 3}}), FiveColours(), &atlas), "the atlas lacks"));
}

TEST(ScrewLevelDataTest, ALevelTextIsReadByMemberNameAndABoardWithoutItsScrewListIsRefused) {
    LevelData level;
    std::string error;
    ASSERT_TRUE(ReadLevelData(R"({"boards":[{"boardName":"tile","layer":2,"position":{"x":1,"y":-2},"screwIndex":[0]}],
                                  "boxes":[{"colorIndex":1,"count":1}],"screws":[{"colorIndex":1,"position":{"x":0.5},"groupID":4}],
                                  "extra":true})",
                              level, error))
        << error;
    EXPECT_EQ(level.boards[0].layer, 2);
    EXPECT_EQ(level.boards[0].position.y, -2);
    EXPECT_EQ(level.boards[0].eulerAngle.z, 0) << "a missing member takes its default";
    EXPECT_EQ(level.screws[0].position.x, 0.5f);
    EXPECT_EQ(level.screws[0].groupID, 4);
    LevelData again;
    ASSERT_TRUE(ReadLevelData(WriteLevelData(level), again, error));
    // Compares the written texts, so reading a level back and writing it again must reproduce the
    // same output.
    EXPECT_EQ(WriteLevelData(again), WriteLevelData(level));
    // In turn: a board without its screw list, an array at the top level, text that is not JSON,
    // and a string where a screw number belongs.
    for (const char* bad : {R"({"boards":[{"boardName":"tile","layer":0}]})", "[1, 2]", "not json", R"({"boards":[{"screwIndex":["a"]}]})"}) {
        EXPECT_FALSE(ReadLevelData(bad, level, error)) << bad;
    }
}

TEST(ScrewLevelDataTest, EveryPackagedLayoutIsSoundItsShapesAreConvexPiecesAndItCanBeWon) {
    GameConfig config;
    ShapeAtlas shapes;
    std::string error;
    ASSERT_TRUE(ReadGameConfig(Packaged("ScrewGameConfig.json"), config, error)) << error;
    ASSERT_TRUE(ReadShapeAtlas(Packaged("Atlas/Shape.json"), shapes, error)) << error;
    EXPECT_EQ(config.boardColor.size(), 8u);
    EXPECT_GE(config.screwColor.size(), 4u);
    // The concave outlines are split: every piece convex, of 3 to 8 vertices, and together as large as
    // the outline.
    for (const auto& [name, shape] : shapes) {
        EXPECT_TRUE(CheckShape(shape).empty()) << name;
        // Shoelace sum, with the modulo joining the last vertex to the first. The result is
        // signed, positive for counterclockwise order: the unit square used in the last test gives
        // four terms of 0.5, so 2 / 2 = 1. A piece wound the other way would lower the total.
        auto area = [](const std::vector<engine::Vec2>& p) {
            float a = 0;
            for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
            return a / 2;
        };
        float pieces = 0;
        for (const auto& piece : shape.pieces) pieces += area(piece);
        EXPECT_NEAR(pieces, area(shape.outline), 1e-3) << name;
    }
    // Guards against an outline passing as a single unsplit piece, which the area comparison alone
    // would accept.
    EXPECT_GT(shapes.at("tee").pieces.size(), 1u) << "the tee is concave";
    for (int id : {70001, 70002, 70003}) {
        LevelData level;
        ASSERT_TRUE(ReadLevelData(Packaged("LevelDatas/" + std::to_string(id) + ".json"), level, error)) << id << ": " << error;
        EXPECT_TRUE(CheckLevel(level, config, &shapes).empty()) << id;
        const SolveResult solved = SolveLevel(level, shapes);
        EXPECT_TRUE(solved.won) << id;
        // A win takes every screw off, with one tap for each.
        EXPECT_EQ(solved.taps.size(), level.screws.size()) << id;
    }
}

TEST(ScrewLevelDataTest, ALevelWhoseOnlyWayOutIsCoveredCannotBeWon) {
    // A red screw under a top board whose own screw is blue, with only a blue box after the red one and
    // no free slot: the search finds no order.
    ShapeAtlas shapes;
    // The outline comes first, then its convex pieces; a square is its own single piece. The
    // boards get no positions from MakeLevel, so those on different layers lie over each other.
    shapes["tile"] = {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}}};
    LevelData level = MakeLevel({{0, 0, 0}}, {{0, 3}});
    EXPECT_TRUE(SolveLevel(level, shapes).won) << "three uncovered red screws";
    // The same three screws under a board of a higher layer held by one more red screw than the box takes.
    LevelData covered = MakeLevel({{1, 1, 1, 1, 1, 1}, {0, 0, 0}}, {{0, 3}, {1, 6}}, {0, 1});
    // Colour 0 is red and 1 is blue. Screws 6 to 8 on layer 1 fill the red box, their board falls,
    // and the uncovered screws 0 to 5 go into the blue box.
    EXPECT_TRUE(SolveLevel(covered, shapes).won) << "the top board's red screws go first";
    // With the boards' colours swapped, blue lies on top while the red box is current: five blue
    // screws take slots 1 to 5, the sixth has no place, and its board keeps the red ones covered.
    LevelData stuck = MakeLevel({{0, 0, 0}, {1, 1, 1, 1, 1, 1}}, {{0, 3}, {1, 6}}, {0, 1});
    EXPECT_FALSE(SolveLevel(stuck, shapes).won) << "six blue screws on top fill the five slots before a red one is free";
}

}  // namespace
}  // namespace lexora::screw::testing
