// The mining board's records and their stored forms, and the layout generator over the packaged stages.
#include <gtest/gtest.h>

#include <random>

#include <nlohmann/json.hpp>

#include "events/mining/MiningLayout.h"
#include "events/mining/MiningMapCreator.h"
#include "events/mining/MiningFixture.h"
#include "support/EngineOnlyFixture.h"

namespace lexora::testing {
namespace {

// Width counts columns and height counts rows, while a candy's Size and its cells put the row
// first. Kind(5, 3, 2) therefore ends up as Size (2, 3), so swapping these two arguments
// transposes the candy on the board.
std::shared_ptr<MiningCandyConfig> Kind(int id, int width, int height) {
    auto k = std::make_shared<MiningCandyConfig>();
    k->id = id;
    k->width = width;
    k->height = height;
    return k;
}

// Stands in for the configured candies so that shapes are known here. An id outside 1 to 5 yields
// null.
MiningMapCreator::CandyLookup Kinds() {
    return [](int id) -> std::shared_ptr<MiningCandyConfig> {
        switch (id) {
            case 1: return Kind(1, 1, 1);
            case 2: return Kind(2, 1, 2);
            case 3: return Kind(3, 2, 1);
            case 4: return Kind(4, 2, 2);
            case 5: return Kind(5, 3, 2);
            default: return nullptr;
        }
    };
}

// gems lists "kind,count" entries split by ';', and fixed lists "kind;row,column" entries split by
// '&', where the position is the candy's top-left cell. "2,1;1,2" asks for one candy of kind 2 and
// two of kind 1.
MiningStageConfig Stage(int id, int size, std::string gems, std::string fixed) {
    MiningStageConfig row;
    row.id = id;
    row.size = size;
    row.gemInfo = std::move(gems);
    row.DefultLayout = std::move(fixed);
    return row;
}

TEST(MiningLayoutTest, ACandyCoversItsKindsHeightInRowsAndWidthInColumns) {
    // Kind 5 is three columns by two rows: Size (2, 3), two rows of three cells, "Size" {"x":2,"y":3}.
    MiningLayout layout = MiningMapCreator::CreateDefultLayout(Stage(1, 5, "5,1;3,1", "5;1,1&3;0,3"), Kinds());
    ASSERT_EQ(layout.candys.size(), 2u);
    const MiningCandyData& big = layout.candys[0];
    EXPECT_EQ(big.Size, (Pos2DInt{2, 3}));
    ASSERT_EQ(big.Cells.size(), 2u);
    // Cells is indexed by the offset inside the candy but holds board positions: the corner (1, 1)
    // plus offset (1, 2) gives (2, 3).
    EXPECT_EQ(big.Cells[1][2], (Pos2DInt{2, 3}));
    const auto json = nlohmann::json::parse(layout.ToJson());
    EXPECT_EQ(json["candys"][0]["Size"], nlohmann::json({{"x", 2}, {"y", 3}}));
    EXPECT_FALSE(json["candys"][0].contains("Area"));
    EXPECT_FALSE(json["cellLayout"][0][0].contains("Empty"));
    // A two-column candy at row 0, column 3 of a size-5 board covers cell ids 3 and 4.
    const MiningCandyData& wide = layout.candys[1];
    EXPECT_EQ(wide.Cells[0], (std::vector<Pos2DInt>{{0, 3}, {0, 4}}));
    EXPECT_EQ(layout.cellLayout[0][3].id, 3);
    // candyId is the candy's place in the list counted from 1, so candys[1] has id 2, while
    // candyType is the kind, here 3.
    EXPECT_EQ(layout.cellLayout[0][3].candyId, 2);
    EXPECT_EQ(layout.cellLayout[0][4].id, 4);
    EXPECT_EQ(layout.cellLayout[0][4].candyType, 3);
    EXPECT_TRUE(layout.IsWellFormed(5, nullptr));
}

TEST(MiningLayoutTest, TheStoredTextKeepsBrokenCellsAndFoundCandies) {
    // Candy 1 covers (1,2) and (2,2), candy 2 covers (0,0) and candy 3 covers (3,3), four candy
    // cells in total.
    MiningLayout layout = MiningMapCreator::CreateDefultLayout(Stage(1, 4, "2,1;1,2", "2;1,2&1;0,0&1;3,3"), Kinds());
    layout.cellLayout[0][0].broken = true;
    // Setting broken on a cell does not mark its candy found; this call does, for the candy with
    // id 2. The next break leaves candy 1 half uncovered, so the stored text holds one found candy
    // and one partly dug.
    layout.RefreshCandyState(2);
    layout.cellLayout[2][2].broken = true;
    ASSERT_TRUE(layout.candys[1].WasFound);
    std::optional<MiningLayout> back = MiningLayout::FromJson(layout.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), layout.ToJson());
    EXPECT_TRUE(back->cellLayout[2][2].broken);
    EXPECT_TRUE(back->candys[1].WasFound);
    EXPECT_FALSE(back->candys[0].WasFound);
    // Queries: one past the last candy is no candy; counters of the report rows.
    EXPECT_FALSE(back->CandyIsUnClock(4, nullptr));
    EXPECT_EQ(back->GetBrokenCellCount(), 2);
    // Both broken cells, (0,0) and (2,2), lie on candies, so this count equals the plain broken
    // count. The unbroken count below is the rest of the area, 4 - 2 = 2.
    EXPECT_EQ(back->BrokenValidCellCount(), 2);
    EXPECT_EQ(back->AllCandysArea(), 4);
    EXPECT_EQ(back->GetCandysNotBrokenCellCount(), 2);  // candy 1's (1,2) and the 1x1 at (3,3)
    // Missing members keep their defaults, unknown ones are ignored.
    std::optional<MiningLayout> sparse = MiningLayout::FromJson(R"({"stage":2,"extra":1,"cellLayout":[[{"id":0}]]})");
    ASSERT_TRUE(sparse);
    // -1 marks a cell without a candy, since candy ids start at 1. FromJson accepts this one-cell
    // grid; the check against a board size is left to IsWellFormed.
    EXPECT_EQ(sparse->cellLayout[0][0].candyId, -1);
    EXPECT_FALSE(sparse->cellLayout[0][0].broken);
}

TEST(MiningLayoutTest, AStoredBoardThatCannotBeIndexedSafelyIsRefused) {
    const MiningLayout good = MiningMapCreator::CreateDefultLayout(Stage(1, 4, "2,1;1,2", "2;1,2&1;0,0&1;3,3"), Kinds());
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> damage;
    };
    // Each entry damages one thing in a valid 4x4 board. Candy 1's second cell moves to row 9, the
    // empty cell (3,0) names candy 7 of three, and candy 3 moves onto candy 2's cell at (0,0).
    const std::vector<Case> cases = {
        {"a short row", [](nlohmann::json& j) { j["cellLayout"][1].erase(0); }},
        {"a missing row", [](nlohmann::json& j) { j["cellLayout"].erase(3); }},
        {"a candy cell outside the grid", [](nlohmann::json& j) { j["candys"][0]["Cells"][1][0]["x"] = 9; }},
        {"a cell naming a candy that does not exist", [](nlohmann::json& j) { j["cellLayout"][3][0]["candyId"] = 7; }},
        {"two candies on one cell", [](nlohmann::json& j) { j["candys"][2]["Cells"][0][0] = {{"x", 0}, {"y", 0}}; }},
        {"a cell out of its place", [](nlohmann::json& j) { j["cellLayout"][2][1]["posX"] = 3; }},
    };
    for (const Case& c : cases) {
        nlohmann::json j = nlohmann::json::parse(good.ToJson());
        c.damage(j);
        std::optional<MiningLayout> read = MiningLayout::FromJson(j.dump());
        std::string problem;
        // Either step may refuse the board: FromJson can return nothing, or IsWellFormed can
        // reject what was read. The && also keeps an empty result from being dereferenced.
        EXPECT_FALSE(read && read->IsWellFormed(4, &problem)) << c.what;
    }
    EXPECT_FALSE(MiningLayout::FromJson("{\"stage\":1,\"candys\":[{\"Id\":1"));
    EXPECT_FALSE(MiningLayout::FromJson("[1,2]"));
    EXPECT_FALSE(good.IsWellFormed(5, nullptr)) << "a board of another size";
}

TEST(MiningLayoutTest, TheBoxRecordIsExactlyFivePairs) {
    // Empty text reads as the empty record, whereas "[]" in the list below is refused, as are five
    // elements without their Key and Value members.
    EXPECT_EQ(MiningBoxes::FromJson(""), MiningBoxes::Empty());
    MiningBoxes::Pairs pairs = MiningBoxes::Empty();
    pairs[0] = {true, false};
    const std::string text = MiningBoxes::ToJson(pairs);
    EXPECT_EQ(nlohmann::json::parse(text)[0], nlohmann::json({{"Key", true}, {"Value", false}}));
    EXPECT_EQ(MiningBoxes::FromJson(text), pairs);
    for (const char* bad : {"[]", "[{\"Key\":true,\"Value\":false}]", "not json", "{\"Key\":true}",
                            "[1,2,3,4,5]", "[{},{},{},{},{}]"}) {
        EXPECT_FALSE(MiningBoxes::FromJson(bad)) << bad;
    }
}

TEST(MiningGeneratorTest, ACandyWithoutRoomFallsBackToTheFixedLayoutAndLogs) {
    // The capture has to exist before the layout is created, or the fallback's message would be
    // missed.
    LogCapture log;
    bool fellBack = false;
    // A three-column candy on a board of two.
    MiningLayout layout = MiningMapCreator::CreateLayout(Stage(9, 2, "5,1", "1;0,0"), Kinds(), nullptr, &fellBack);
    EXPECT_TRUE(fellBack);
    EXPECT_TRUE(log.Contains("create mining layout failed , create defult layout replace!!!"));
    ASSERT_EQ(layout.candys.size(), 1u);
    // Kind 1 appears only in the fixed text, since the gems ask for kind 5, so this shows which
    // source the board came from.
    EXPECT_EQ(layout.candys[0].Type, 1);
    // The fixed layout keeps its order; no candies: every candy counts as found.
    MiningLayout fixed = MiningMapCreator::CreateDefultLayout(Stage(1, 5, "", "1;0,0&4;2,2"), Kinds());
    EXPECT_EQ(fixed.candys[0].Type, 1);
    EXPECT_EQ(fixed.candys[1].Id, 2);
    MiningLayout empty = MiningMapCreator::CreateLayout(Stage(1, 4, "", ""), Kinds(), nullptr);
    EXPECT_TRUE(empty.candys.empty());
    EXPECT_TRUE(empty.AllCandyWereFound());
}

TEST_F(MiningTest, TenThousandBoardsOfEveryAuthoredStageAreValidAndMatchTheirCandies) {
    for (int stage = 1; stage <= MiningGameManager::MaxStage; ++stage) {
        auto row = Archive().SelectConfigById<MiningStageConfig>(stage);
        ASSERT_TRUE(row) << stage;
        EXPECT_EQ(row->size, stage + 3);
        // The fixed board serves as the reference: the generated boards must have the same number
        // of candies and the same total area.
        const MiningLayout fixed = MiningMapCreator::CreateDefultLayout(*row, MiningMapCreator::ConfiguredCandies());
        std::string problem;
        EXPECT_TRUE(fixed.IsWellFormed(row->size, &problem)) << "stage " << stage << ": " << problem;
        // Seeding with the stage number repeats the same sequence on each run with the same
        // standard library, so a failing board can be reproduced.
        std::mt19937 rng(static_cast<uint32_t>(stage));
        // Both bounds are included. The guard matters because uniform_int_distribution is
        // undefined when lo is greater than hi.
        auto random = [&rng](int lo, int hi) { return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi)(rng); };
        int fallbacks = 0;
        for (int n = 0; n < 10000; ++n) {
            bool fellBack = false;
            const MiningLayout layout = MiningMapCreator::CreateLayout(*row, MiningMapCreator::ConfiguredCandies(), random, &fellBack);
            fallbacks += fellBack ? 1 : 0;
            ASSERT_TRUE(layout.IsWellFormed(row->size, &problem)) << "stage " << stage << ": " << problem;
            ASSERT_EQ(layout.TotalCandysCount(), fixed.TotalCandysCount());
            ASSERT_EQ(layout.AllCandysArea(), fixed.AllCandysArea());
        }
        // A fallback board would pass the checks in the loop by itself, so this limit is what
        // shows that random placement really works. Of 10000 boards, 99 fallbacks pass and 100
        // fail.
        EXPECT_LT(fallbacks, 100) << "stage " << stage << " falls back in more than 1% of boards";
    }
    // Stage 1's fixed board puts its one-column two-row candy under the guide's cells [2,2] and [1,2].
    auto first = MiningMapCreator::CreateDefultLayout(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->cellLayout[2][2].candyType, 2);
    // Equal ids prove that one candy spans both cells, which matching types alone would not, as
    // two candies of kind 2 could lie there.
    EXPECT_EQ(first->cellLayout[1][2].candyId, first->cellLayout[2][2].candyId);
}

}  // namespace
}  // namespace lexora::testing
