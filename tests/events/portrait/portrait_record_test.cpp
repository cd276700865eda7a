// The portrait record: its JSON form (members and entries in their fixed order, no indentation), the
// checks a stored or downloaded text must pass, the completion rule, the case id lists and the
// percentages the album shows.
#include <gtest/gtest.h>

#include <functional>

#include "data/records/PortraitRecord.h"
#include "events/portrait/PortraitTableCheck.h"

namespace lexora::testing {
namespace {

// The two entries are listed with the higher id first, so a writer or reader that sorted by
// PortraitID would fail here.
TEST(PortraitRecordTest, TheJsonKeepsTheMemberOrderAndReadsBackTheSame) {
    PortraitArchiveCache r;
    // The braces fill the entry by position, with the chips needed (third) before the chips owned
    // (fifth). Both are ints, so swapping them would still compile.
    r.PortraitList = {{100702, 400702, 3, 2, 1, 7, false}, {100701, 400701, 3, 1, 3, 7, true}};
    r.ExcessChip = 4;
    r.AcornCount = 13;
    r.RemainOpenID = 2;
    const std::string text = r.ToJson();
    // Comparing the whole text also pins the members this test never sets, such as NeedPopups true
    // and RemainLevel 0. A changed default or an added member breaks it.
    EXPECT_EQ(text,
              "{\"PortraitList\":[{\"PortraitID\":100702,\"ChipID\":400702,\"chipSynthetiseNum\":3,\"classRate\":2,\"existChip\":1,"
              "\"caseID\":7,\"inUse\":false},{\"PortraitID\":100701,\"ChipID\":400701,\"chipSynthetiseNum\":3,\"classRate\":1,"
              "\"existChip\":3,\"caseID\":7,\"inUse\":true}],\"ExcessChip\":4,\"AcornCount\":13,\"CdCounter\":0,\"Safety\":0,"
              "\"FreeAcorn\":false,\"NeedPopups\":true,\"ShowExcessChip\":false,\"CaseCache\":0,\"RemainLevel\":0,\"RemainOpenID\":2,"
              "\"EntryShowPopups\":true}");
    auto back = PortraitArchiveCache::FromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), text);
    EXPECT_EQ(back->PortraitList[0].PortraitID, 100702) << "list order kept";
}

TEST(PortraitRecordTest, ATextThatIsNotARecordIsRefusedWithItsReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // A reason is only a fragment to be found in the reported problem. The last row's number is
    // above 2147483647, the largest 32-bit int, so it must be refused and not wrapped.
    const Case cases[] = {
        {"{not json", "not JSON"},
        {"[1,2]", "not an object"},
        {"{\"PortraitList\":{}}", "PortraitList is not an array"},
        {"{\"PortraitList\":[3]}", "entry is not an object"},
        {"{\"PortraitList\":[{\"existChip\":-1}]}", "existChip is out of range"},
        {"{\"PortraitList\":[{\"classRate\":13}]}", "classRate 13"},
        {"{\"PortraitList\":[{\"inUse\":1}]}", "inUse is not a boolean"},
        {"{\"AcornCount\":-10}", "AcornCount is out of range"},
        {"{\"ExcessChip\":\"4\"}", "ExcessChip is not an integer"},
        {"{\"Safety\":99999999999}", "Safety is out of range"},
    };
    for (const Case& c : cases) {
        // A new string for each text, so the reason of an earlier refusal can't satisfy the search
        // below.
        std::string problem;
        EXPECT_FALSE(PortraitArchiveCache::FromJson(c.text, &problem)) << c.text;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.text << ": " << problem;
    }
    // The two defaults checked, -1 and true, differ from zero and false, so a reader that merely
    // zeroed absent members would be caught.
    auto partial = PortraitArchiveCache::FromJson("{\"AcornCount\":3}");
    ASSERT_TRUE(partial) << "missing members keep their defaults";
    EXPECT_EQ(partial->AcornCount, 3);
    EXPECT_EQ(partial->RemainOpenID, -1);
    EXPECT_TRUE(partial->NeedPopups);
}

TEST(PortraitRecordTest, AnEntryIsCompleteFromItsChipsNeededToOneLessThanTwice) {
    struct Case {
        int chips, need;
        bool complete;
    };
    // With 5 chips needed, 5 to 9 count as complete, while 4 and 10 do not. A need of 0 leaves an
    // empty range, so neither 0 nor 3 chips complete it.
    for (const Case& c : {Case{5, 5, true}, Case{4, 5, false}, Case{9, 5, true}, Case{10, 5, false}, Case{0, 0, false}, Case{3, 0, false}}) {
        PortraitItemData e;
        e.existChip = c.chips;
        e.chipSynthetiseNum = c.need;
        EXPECT_EQ(e.IsComplete(), c.complete) << c.chips << "/" << c.need;
    }
}

TEST(PortraitRecordTest, CaseIdsDropBracesAndNameThePiecesThatAreNotIds) {
    EXPECT_EQ(GetAvatarIDByStr("{101,102,103}"), (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(GetAvatarIDByStr("7, 8"), (std::vector<int>{7, 8}));
    std::vector<std::string> bad;
    // The empty piece between the two commas is skipped without a report; x2 is dropped from the
    // ids and reported. The calls above show that braces and the list of bad pieces are optional.
    EXPECT_EQ(GetAvatarIDByStr("{1,x2,,3}", &bad), (std::vector<int>{1, 3}));
    EXPECT_EQ(bad, (std::vector<std::string>{"x2"}));
}

TEST(PortraitRecordTest, PercentagesRoundHalvesToEvenAndChancesReadAsWritten) {
    EXPECT_EQ(RoundedPercent(5, 24), 21);
    EXPECT_EQ(RoundedPercent(3, 24), 12) << "12.5 goes to the even neighbour";
    EXPECT_EQ(RoundedPercent(9, 24), 38) << "37.5 goes to the even neighbour";
    EXPECT_EQ(RoundedPercent(12, 24), 50);
    EXPECT_EQ(RoundedPercent(36, 36), 100);
    // A total of zero gives 0 percent and must not reach the division.
    EXPECT_EQ(RoundedPercent(1, 0), 0);
    EXPECT_EQ(static_cast<int>(0.29 * 100), 28) << "the double product the table text must not go through";
    EXPECT_EQ(WholePercent(0.29), 29);
    // The fraction of 57.5 is dropped here; rounding halves to even, as RoundedPercent does, would
    // give 58.
    EXPECT_EQ(WholePercent(0.575), 57);
    EXPECT_EQ(WholePercent(1.0), 100);
}

TEST(PortraitRecordTest, TheTableRulesNameEveryBrokenTable) {
    portrait::CheckTables t;
    // Builds the id list of a case: case 7 gives {100701,...,100713}, case 16 gives
    // {101601,...,101613}.
    auto ids = [](int c) {
        std::string s = "{";
        for (int n = 1; n <= 13; ++n) s += (n > 1 ? "," : "") + std::to_string(100000 + c * 100 + n);
        return s + "}";
    };
    // Within a case, the last value of an avatar row is 1 for n 1 to 3, 2 for 4 to 6, up to 4 for
    // 10 to 12, and -1 for the thirteenth.
    for (int c : {7, 16, 17}) {
        t.cases.push_back({c, ids(c), "Pattern" + std::to_string(c), "P", "B"});
        // Case 7 is the word game's collection (kind 1), cases 16 and 17 the tile activity's (kind 2).
        for (int n = 1; n <= 13; ++n) t.avatars[100000 + c * 100 + n] = {n == 13 ? 1 : 3, c == 7 ? 1 : 2, n == 13 ? -1 : 1 + (n - 1) / 3};
    }
    // Each pair is a Stage and its Range2.
    t.rateStages = {{1, 30}, {2, 70}, {3, 1000}};
    t.outputRanges = {{40000, 99999999}};
    t.windowScenes = {7};
    // The unspoiled tables must give no error, otherwise a message found below might not come from
    // the spoiling.
    EXPECT_TRUE(portrait::CheckPortraitTables(t).empty());

    struct Case {
        const char* what;
        std::function<void(portrait::CheckTables&)> spoil;
        const char* error;
    };
    // Each row spoils one thing. Case 16 is the second one pushed, hence begin() + 1. The gap row
    // ends one range at 50000 and starts the next at 50002, so 50001 is the first level without a
    // range.
    const std::vector<Case> cases = {
        {"no case 16", [](auto& x) { x.cases.erase(x.cases.begin() + 1); }, "no case 16"},
        {"a window on a missing case", [](auto& x) { x.windowScenes = {9}; }, "names case 9"},
        {"a window on the tile activity's case", [](auto& x) { x.windowScenes = {7, 17, 7}; }, "plays case 17, which lists no portrait of the portrait event"},
        {"stages out of order", [](auto& x) { x.rateStages[1].first = 3; }, "row 2 carries Stage 3"},
        {"the last stage too low", [](auto& x) { x.rateStages.back().second = 90; }, "above the last Range2 90"},
        {"an id of another case", [](auto& x) { x.cases[0].AvatarID = "{101601}"; }, "not numbered"},
        {"an id without a row", [](auto& x) { x.avatars.erase(100705); }, "100705 has no PortraitConfig row"},
        {"a path in a name", [](auto& x) { x.cases[0].PatternType = "../x"; }, "PatternType \"../x\" is not a plain name"},
        {"a gap in the acorn table", [](auto& x) { x.outputRanges = {{40000, 50000}, {50002, 99999999}}; }, "cover level 50001"},
        {"no endless levels", [](auto& x) { x.outputRanges = {{40000, 9000000}}; }, "cover level 9000001"},
        {"a rarity out of range", [](auto& x) { x.avatars[100701].rarity = 13; }, "rarity 13"},
    };
    for (const Case& c : cases) {
        // Spoiling a copy keeps the changes of one row out of the next.
        portrait::CheckTables broken = t;
        c.spoil(broken);
        const auto errors = portrait::CheckPortraitTables(broken);
        bool found = false;
        // One change may raise several errors, so the expected text may stand in any of them.
        for (const auto& e : errors) found = found || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": " << (errors.empty() ? "no error" : errors[0]);
    }
}

}  // namespace
}  // namespace lexora::testing
