// The rules the content tool checks the lucky climb's tables with: a valid set passes, and each fault
// that would stop or loop a deal is named.
#include <gtest/gtest.h>

#include <functional>

#include "events/luckyclimb/LuckyClimbTableCheck.h"

namespace lexora::luckyclimb {
namespace {

// Builds one small set of tables that passes the check, then spoils a fresh copy of it for each
// case and looks for the expected complaint among the errors returned. The cases reach into the
// rows by position, so adding or reordering rows here changes what they break:
// constants.pop_back() has to drop constant 4, and stageRows.pop_back() the row with the two-stone
// text.
CheckTables Valid() {
    CheckTables t;
    t.constants = {{1, "100"}, {2, "100;200;400"}, {3, "10"}, {4, "[10,8,5,2];[8,6,4,2]"}};
    t.plans = {{1, 60, "1,1,1,2,2"}, {2, 40, "0,1,1,1,2"}};
    t.stageRows = {{1, 1, 50, "1", "2&0.5;3&0.5"}, {2, 1, 60, "2", "1&0.5;2&0.5"}, {3, 2, 60, "2", "{1-(2/0.5;3/0.5)}|0.6&{2-4}|0.4"}};
    // Between them the two rows list levels 1 to 25, the second taking every fifth. Entries and
    // chances pair up by position, so the first row gives G1 0.8 and P1 0.2.
    t.mapRows = {{1, "1;2;3;4;6;7;8;9;11;12;13;14;16;17;18;19;21;22;23;24", "G1;P1", "0.8;0.2"}, {2, "5;10;15;20;25", "G1;P1", "0.5;0.5"}};
    t.pools = {{1, "G1", "{10002,1}&{10003,1}&{10011,1}&{10013,1}", "0.25;0.25;0.25;0.25"}};
    t.portraitGroups = {{1, 1, 1, "P1"}};
    t.rates = {{1, "rarity1,rarity2", "[10,8,5,1];[6,5,3,1]"}};
    t.portraits = {{103001, 403001, 10, 1}, {103002, 403002, 12, 2}, {103003, 403003, -1, -1}};
    t.runCases = {30};
    return t;
}

// Matches a part of the text in any error, so a change may bring further errors in any order. An
// empty list gives false.
bool Names(const std::vector<std::string>& errors, const std::string& part) {
    for (const std::string& e : errors) {
        if (e.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(LuckyClimbTableCheckTest, AValidSetPassesAndEachFaultIsNamed) {
    // The unspoiled set has to give no errors at all, or a case below could match one that was
    // there before its change.
    EXPECT_EQ(CheckLuckyClimbTables(Valid()), std::vector<std::string>{});
    // Each entry holds a label, a change and a part of the error it must bring. Cutting rewardRate
    // to "0.8" leaves one chance against G1 and P1, hence "1 chances for 2 entries".
    const std::vector<std::tuple<const char*, std::function<void(CheckTables&)>, const char*>> cases = {
        {"a level no table lists", [](CheckTables& t) { t.mapRows[1].stageId = "5;10;15;20"; }, "no reward table lists level 25"},
        {"a pool of three values", [](CheckTables& t) { t.pools[0].entries = "{10002,1}&{10003,1}&{10011,1}&{10002,1}"; },
         "3 distinct values"},
        {"a stone plan of four stages", [](CheckTables& t) { t.plans[0].stageFailTimes = "1,1,1,2"; }, "4 stages, not 5"},
        {"no first-stage row", [](CheckTables& t) { t.stageRows[0].failStageId = "2"; }, "no first-stage row"},
        {"no two-stone row", [](CheckTables& t) { t.stageRows.pop_back(); }, "asks for two stones"},
        {"a missing constant", [](CheckTables& t) { t.constants.pop_back(); }, "no constant 4"},
        {"a rarity without surplus weights", [](CheckTables& t) { t.constants[3].value = "[10,8,5,2]"; }, "rarity 2 has no surplus weights"},
        {"a run case without portraits", [](CheckTables& t) { t.runCases = {31}; }, "case 31: no portrait"},
        {"a short chance list", [](CheckTables& t) { t.mapRows[0].rewardRate = "0.8"; }, "1 chances for 2 entries"},
        {"an unknown group", [](CheckTables& t) { t.mapRows[0].rewardIdNum = "G1;P9"; }, "P9 names no reward pool"},
        {"a group without its chip pool", [](CheckTables& t) { t.portraitGroups[0].rarityLookup = 7; }, "no chip pool 7"},
        {"a malformed two-stone text", [](CheckTables& t) { t.stageRows[2].stageFailRarity = "{1-2}|0.5"; }, "two halves"},
        {"a chip pool that draws nothing", [](CheckTables& t) { t.rates[0].rarityGroup = "rarity3,rarity4"; }, "holds no chip that can be drawn"},
    };
    for (const auto& [what, change, named] : cases) {
        CheckTables t = Valid();
        change(t);
        const std::vector<std::string> errors = CheckLuckyClimbTables(t);
        EXPECT_TRUE(Names(errors, named)) << what << ": " << (errors.empty() ? std::string("no error") : errors.front());
    }
}

}  // namespace
}  // namespace lexora::luckyclimb
