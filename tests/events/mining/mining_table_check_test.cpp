// The mining tables' rules: the packaged stages keep them, and each broken rule is named.
#include <gtest/gtest.h>

#include <functional>

#include "events/mining/MiningTableCheck.h"

namespace lexora::mining {
namespace {

// Feeds CheckMiningTables one sound set of tables and then eleven damaged ones. Packaged() builds
// the sound set afresh on each call, and the test first requires that it gives no errors. Each
// case then damages its own copy through a lambda and looks for a fragment of the expected message
// among the returned errors.
CheckTables Packaged() {
    CheckTables t;
    // A kind's second number runs along the first coordinate of a layout entry. Kind 2 is {1, 2},
    // so "2;1,2" covers 1,2 and 2,2, which is why a candy placed at 2,2 overlaps it, and "2;3,2"
    // would need row 4 of a board whose cells end at 3.
    t.kinds = {{1, {1, 1}}, {2, {1, 2}}, {3, {2, 1}}, {4, {2, 2}}, {5, {3, 2}}};
    // The columns of a row must agree: "2,1;1,2" asks for one candy of kind 2 and two of kind 1,
    // so the layout has three entries and the plate slots are 2, 1, 1.
    t.stages = {
        {1, 4, "2,1;1,2", "10010,50;10002,1", "2;1,2&1;0,0&1;3,3", true, {2, 1, 1}},
        {2, 5, "4,1;3,1;1,2", "10010,100", "4;0,0&3;3,2&1;4,4&1;2,4", true, {4, 3, 1, 1}},
        {3, 6, "5,1;3,1;2,1;1,2", "10010,150", "5;0,0&3;4,4&2;2,5&1;5,0&1;3,2", true, {5, 3, 2, 1, 1}},
        {4, 7, "5,1;4,1;3,1;2,1;1,2", "10010,200", "5;0,0&4;4,4&3;6,0&2;2,6&1;3,2&1;6,6", true, {5, 4, 3, 2, 1, 1}},
        {5, 8, "5,2;4,1;3,1;1,2", "10010,300", "5;0,0&5;5,5&4;3,3&3;7,0&1;0,7&1;4,0", true, {5, 5, 4, 3, 1, 1}},
    };
    return t;
}

TEST(MiningTableCheckTest, ThePackagedStagesPassAndEachBrokenRuleIsNamed) {
    EXPECT_EQ(CheckMiningTables(Packaged()), std::vector<std::string>{});
    struct Case {
        const char* what;
        std::function<void(CheckTables&)> damage;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"stages out of order", [](CheckTables& t) { std::swap(t.stages[0], t.stages[1]); }, "row 1 is not stage 1"},
        {"a missing stage", [](CheckTables& t) { t.stages.pop_back(); }, "has 4 stages, not 5"},
        {"a wrong size", [](CheckTables& t) { t.stages[2].size = 5; }, "size 5, expected 6"},
        {"a candy off the board", [](CheckTables& t) { t.stages[0].DefultLayout = "2;3,2&1;0,0&1;3,3"; }, "leaves the board"},
        {"two candies on one cell", [](CheckTables& t) { t.stages[0].DefultLayout = "2;1,2&1;2,2&1;3,3"; }, "overlap"},
        {"a fixed layout of other candies", [](CheckTables& t) { t.stages[1].DefultLayout = "4;0,0&3;3,2&1;4,4"; }, "does not hold the candies"},
        {"an unknown kind", [](CheckTables& t) { t.stages[0].gemInfo = "9,1;1,2"; }, "candy kind 9"},
        {"a plate without a slot", [](CheckTables& t) { t.stages[0].plateSlots = {2, 1}; }, "one slot per candy"},
        {"a plate slot of another kind", [](CheckTables& t) { t.stages[0].plateSlots = {3, 1, 1}; }, "one slot per candy"},
        {"no plate", [](CheckTables& t) { t.stages[4].hasPlate = false; }, "no candy plate"},
        {"a box reward that does not read", [](CheckTables& t) { t.stages[3].chestReward = "10010;5"; }, "chestReward entry"},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps one case's damage out of the next.
        CheckTables t = Packaged();
        c.damage(t);
        const std::vector<std::string> errors = CheckMiningTables(t);
        bool named = false;
        // One matching error is enough, since a single damage may break several rules at once.
        for (const std::string& e : errors) named = named || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(named) << c.what << ": " << (errors.empty() ? "no error" : errors.front());
    }
}

}  // namespace
}  // namespace lexora::mining
