// The block puzzle's helpers: tolerant converters, list parsers, draws and small utilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <unordered_map>

#include "BlockFixture.h"
#include "minigames/block/CommonMethod.h"

namespace lexora::block::testing {
namespace {

using CommonMethodTest = BlockTest;

// A text that cannot be read gives zero or false plus a message naming it. The value alone cannot
// tell a real zero from a failure, so the log is checked too.
TEST_F(CommonMethodTest, ConvertersReadLikeTheRuntimeAndLogWhatDoesNotRead) {
    struct Case {
        const char* text;
        int32_t value;
        bool logged;
    };
    // Outer spaces and a plus sign are accepted, but the whole text must read: "12abc" gives 0,
    // not 12. 2147483648 is one above the largest int32_t and fails instead of wrapping.
    const Case ints[] = {{"12", 12, false}, {" -7 ", -7, false}, {"+3", 3, false}, {"", 0, true},
                         {"1-0", 0, true},  {"12abc", 0, true},  {"2147483648", 0, true}};
    for (const auto& c : ints) {
        // Clearing ties any message to this case. The empty text needs it most, because its
        // expected message is only the prefix that other failures start with.
        log.Clear();
        EXPECT_EQ(CommonMethod::ToInt(c.text), c.value) << c.text;
        EXPECT_EQ(log.Contains(std::string("SafeConverter.ToInt Failed! String: ") + c.text), c.logged) << c.text;
    }
    EXPECT_TRUE(CommonMethod::ToBool(" true "));
    EXPECT_FALSE(CommonMethod::ToBool("False"));
    EXPECT_FALSE(CommonMethod::ToBool("yes"));
    EXPECT_TRUE(log.Contains("SafeConverter.ToBool Failed! String: yes"));
    EXPECT_EQ(CommonMethod::ToLong("9000000000"), 9000000000LL);
    EXPECT_FLOAT_EQ(CommonMethod::ToFloat("1.5"), 1.5f);
    EXPECT_EQ(CommonMethod::ToFloat("1.5x"), 0.0f);
    EXPECT_TRUE(log.Contains("SafeConverter ToFloat Failed! String: 1.5x"));
    EXPECT_EQ(CommonMethod::ToDouble("x"), 0.0);
    EXPECT_TRUE(log.Contains("SafeConverter ToDouble Failed! String: x"));
}

TEST_F(CommonMethodTest, ListsWithRanges) {
    struct Case {
        const char* text;
        std::vector<int32_t> values;
    };
    // Both ends of a range are included, so 10-12 gives three values and 0-0 gives one. A
    // descending range such as 7-5 gives none and is no error.
    const Case cases[] = {{"3,10-12,5", {3, 10, 11, 12, 5}}, {"7-5", {}}, {"0-0", {0}}, {"", {}}, {"0-7", {0, 1, 2, 3, 4, 5, 6, 7}}};
    for (const auto& c : cases) EXPECT_EQ(CommonMethod::StringWithRangeToListInt(c.text, ',', '-'), c.values) << c.text;
    EXPECT_TRUE(log.Entries().empty());
    // The empty item keeps its place as the 0 of a failed ToInt, while a wholly empty text has no
    // items. The empty-log check above must stay ahead of this call.
    EXPECT_EQ(CommonMethod::ToListInt("1,,3", ','), (std::vector<int32_t>{1, 0, 3}));
    EXPECT_TRUE(log.Contains("SafeConverter.ToInt Failed! String: "));
    EXPECT_TRUE(CommonMethod::ToListInt("", ',').empty());
    EXPECT_EQ(CommonMethod::ListToString(std::vector<int>{1, 2, 3}, ','), "1,2,3");
    // The separator goes only after text already written.
    EXPECT_EQ(CommonMethod::ListToString(std::vector<std::string>{"", "a", "", "b"}, '&'), "a&&b");
    // A range that runs to the end of the integers is visited one by one, and a reader can stop.
    int visited = 0;
    // The callback returns false on the tenth value, 14, which ends the walk. Collecting this
    // range into a list first would take over two billion integers.
    CommonMethod::ForEachWithRange("5-2147483647", ',', '-', [&](int32_t v) { return ++visited < 10 && v >= 0; });
    EXPECT_EQ(visited, 10);
}

TEST_F(CommonMethodTest, NoRepeatRandomDrawsDifferentNumbers) {
    // Both bounds can be drawn, so 0 to 6 offers seven numbers and a draw of seven must hold each
    // once.
    auto permutation = CommonMethod::NoRepeatRandom(0, 6, 7);
    std::sort(permutation.begin(), permutation.end());
    EXPECT_EQ(permutation, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(CommonMethod::NoRepeatRandom(2, 2, 1), (std::vector<int32_t>{2}));
    EXPECT_TRUE(CommonMethod::NoRepeatRandom(0, 6, 0).empty());
    EXPECT_FALSE(log.Contains("NoRepeatRandom"));
    // Eight different numbers cannot come from seven, and a negative count is refused as well, one
    // message each. A count of zero is valid and silent.
    EXPECT_TRUE(CommonMethod::NoRepeatRandom(0, 6, 8).empty());
    EXPECT_TRUE(CommonMethod::NoRepeatRandom(0, 6, -1).empty());
    EXPECT_EQ(log.Count("NoRepeatRandom: param wrong!"), 2u);
}

TEST_F(CommonMethodTest, NumbersAndCollections) {
    EXPECT_EQ(CommonMethod::Factorial(0), 1);
    EXPECT_EQ(CommonMethod::Factorial(1), 1);
    EXPECT_EQ(CommonMethod::Factorial(5), 120);
    EXPECT_EQ(CommonMethod::Factorial(13), 1932053504);  // 13! wraps in 32 bits
    EXPECT_EQ(CommonMethod::GetLoopIndex(0, 3), 2);
    EXPECT_EQ(CommonMethod::GetLoopIndex(2, 3), 1);

    std::map<int, int> counts;
    // An absent key starts from zero, so 3 and then 2 make 5.
    CommonMethod::AddValue(counts, 4, 3);
    CommonMethod::AddValue(counts, 4, 2);
    EXPECT_EQ(counts[4], 5);
    EXPECT_EQ(CommonMethod::GetValue(counts, 9), 0);
    CommonMethod::SetValue(counts, 4, 1);
    EXPECT_EQ(counts[4], 1);
    std::unordered_map<int, std::vector<int>> lists;
    CommonMethod::AddElement(lists, 1, 8);
    CommonMethod::AddElement(lists, 1, 9);
    EXPECT_EQ(lists[1], (std::vector<int>{8, 9}));
    std::unordered_map<int, int> unsorted{{3, 1}, {1, 2}, {2, 3}};
    std::vector<int> keys;
    for (const auto& [k, v] : CommonMethod::SortKeyDic(unsorted)) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 3}));

    // The two differ at every position, so bits must be both set and cleared; merging them with OR
    // would leave three trues.
    std::vector<bool> target{true, false, true}, source{false, true, false};
    CommonMethod::BitCopy(target, source);
    EXPECT_EQ(target, source);

    // The clock seeds the shuffle: the same clock, the same order.
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    // The orders match only while the clock stands still between the two calls.
    CommonMethod::Shuffle(a);
    CommonMethod::Shuffle(b);
    EXPECT_EQ(a, b);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(CommonMethodTest, SplitTextByLine) {
    // A "\r\n" pair is one break, and blank lines are dropped, so the trailing newline adds no
    // entry.
    EXPECT_EQ(CommonMethod::SplitTextByLine("a\r\nb\rc\n\nd\n"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(CommonMethod::SplitTextByLine("").empty());
    EXPECT_TRUE(log.Contains("SplitTextByLine: param IsNullOrEmpty"));
}

}  // namespace
}  // namespace lexora::block::testing
