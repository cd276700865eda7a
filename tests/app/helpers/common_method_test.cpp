// The common helpers: tolerant parsers, lists, texts, time helpers and level kinds.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/time/TimerManager.h"
#include "support/HelpersFixture.h"

using namespace lexora;
using engine::DateTime;
using engine::LogType;
using lexora::testing::HelpersTest;
using lexora::testing::LogCapture;

namespace {

// Runs the common helpers against tables of inputs and expected results, mostly without a scene.
// Where a helper reports bad input, a LogCapture is checked along with the returned fallback, so
// silence is tested as well as the message. Helpers that depend on game state read it from the
// fixture's db, the virtual clock, the timer manager or the player data, which the tests set just
// before the call. Pairs turns prop lists into plain number pairs so that they can be compared as
// a whole.
std::vector<std::pair<int, int>> Pairs(const std::vector<PropLocalData>& props) {
    std::vector<std::pair<int, int>> out;
    for (const auto& p : props) out.emplace_back(p.Id, p.Count);
    return out;
}

using CommonMethodTest = HelpersTest;

TEST_F(CommonMethodTest, NumberParsersLogOnceAndYieldZero) {
    struct Case {
        const char* text;
        int32_t value;
        bool logs;
    } cases[] = {{"12", 12, false},        {" 12 ", 12, false},  {"-7", -7, false},  {"12abc", 0, true},
                 {"2147483648", 0, true}, {"", 0, true},        {"1.5", 0, true},   {"x", 0, true}};
    // Blanks around a number are accepted, while trailing letters, a fraction or an empty text
    // fail as a whole. 2147483648 is one above the int32 maximum and yields 0 instead of wrapping.
    // The capture is made anew for each text, so the error count belongs to that text alone.
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(CommonMethod::TryParseInt(c.text), c.value) << c.text;
        std::vector<std::string> errors = log.Of(LogType::Error);
        if (c.logs) {
            // The assertion stops the test here, because the next line reads errors[0].
            ASSERT_EQ(errors.size(), 1u) << c.text;
            EXPECT_EQ(errors[0], std::string("TryParseInt failed! string: ") + c.text);
        } else {
            EXPECT_TRUE(errors.empty()) << c.text;
        }
    }
    LogCapture log;
    // This is 2^53 + 1, which a double cannot hold; a parser going through double would return a
    // neighbouring number.
    EXPECT_EQ(CommonMethod::TryParseLong("9007199254740993"), 9007199254740993LL);
    EXPECT_EQ(CommonMethod::TryParseFloat("1.5"), 1.5f);
    EXPECT_EQ(CommonMethod::TryParseDouble("-2.25"), -2.25);
    // The good inputs come first, so that silence can be checked before the same capture collects
    // the four errors.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(CommonMethod::TryParseLong("1L"), 0);
    EXPECT_EQ(CommonMethod::TryParseFloat("1,5x"), 0.0f);
    EXPECT_EQ(CommonMethod::TryParseDouble("abc"), 0.0);
    // The fallback is the character '0', not a zero byte. Any text that is not exactly one
    // character long, such as "ab", gets it.
    EXPECT_EQ(CommonMethod::TryParseChar("ab"), '0');
    EXPECT_EQ(CommonMethod::TryParseChar("z"), 'z');
    EXPECT_EQ(log.Of(LogType::Error), (std::vector<std::string>{"TryParseLong failed! string: 1L",
                                                               "TryParseFloat failed! string: 1,5x",
                                                               "TryParseDouble failed! string: abc",
                                                               "TryParseChar failed! string: ab"}));
}

TEST_F(CommonMethodTest, DateParsersFallBackTo1970Silently) {
    LogCapture log;
    EXPECT_EQ(CommonMethod::TryParseDateTime("2024/2/18 00:00:00"), DateTime(2024, 2, 18));
    // Without a format the parser wants slashes, so a dashed date falls back; the next line passes
    // the dashed format explicitly and succeeds.
    EXPECT_EQ(CommonMethod::TryParseDateTime("2024-02-18"), DateTime(1970, 1, 1));
    EXPECT_EQ(CommonMethod::TryParseDateTime("2024-02-18 10:00:00", "yyyy-MM-dd HH:mm:ss"), DateTime(2024, 2, 18, 10, 0, 0));
    EXPECT_EQ(CommonMethod::TryParseShortDateTime("02/18/2024"), DateTime(2024, 2, 18));
    // The short form needs a month of two digits.
    EXPECT_EQ(CommonMethod::TryParseShortDateTime("2/18/2024"), DateTime(1970, 1, 1));
    EXPECT_TRUE(log.Entries().empty());
    DateTime t(2024, 3, 5, 17, 45, 0);
    // The long form pads the day but not the month, while the short form pads both.
    EXPECT_EQ(CommonMethod::DateTimeToString(t), "2024/3/05 17:45:00");
    EXPECT_EQ(CommonMethod::DateTimeToShortString(t), "03/05/2024");
}

TEST_F(CommonMethodTest, ListsAndRewardStrings) {
    LogCapture log;
    // A bad item keeps its place as 0, so the items after it keep their index.
    EXPECT_EQ(CommonMethod::TryParseListInt("3&x&5"), (std::vector<int32_t>{3, 0, 5}));
    EXPECT_EQ(log.Of(LogType::Error), (std::vector<std::string>{"TryParseInt failed! string: x"}));
    log.Clear();
    EXPECT_TRUE(CommonMethod::TryParseListInt("").empty());
    EXPECT_EQ(CommonMethod::TryParseListInt("1|2", '|'), (std::vector<int32_t>{1, 2}));
    // An empty item between two separators is kept, although an empty text as a whole gives an
    // empty list.
    EXPECT_EQ(CommonMethod::TryParseListString("a&&b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(CommonMethod::TryParseListString("").empty());
    EXPECT_EQ(CommonMethod::ListToString(std::vector<int>{1, 2, 3}), "1&2&3");
    EXPECT_EQ(CommonMethod::ListToString(std::vector<std::string>{"a", "b"}, ','), "a,b");
    EXPECT_EQ(CommonMethod::ListToString(std::vector<float>{1.5f}), "1.5");
    EXPECT_EQ(CommonMethod::ListToString(std::vector<int>{}), "");
    EXPECT_TRUE(log.Entries().empty());

    // The item without a count is dropped and logged once; the items around it survive in their
    // order.
    EXPECT_EQ(Pairs(CommonMethod::ParsePropListString("10010,5&10002&10003,2")),
              (std::vector<std::pair<int, int>>{{10010, 5}, {10003, 2}}));
    EXPECT_EQ(log.Count("ParsePropString: Prop format wrong!"), 1u);
    EXPECT_TRUE(CommonMethod::ParsePropListString("").empty());
    EXPECT_EQ(log.Count("ParsePropString: Prop format wrong!"), 2u);  // an empty text is one malformed item
    // The first separator splits an id from its count, the second splits the items.
    EXPECT_EQ(Pairs(CommonMethod::ParsePropListString("1:2|3:4", ':', '|')), (std::vector<std::pair<int, int>>{{1, 2}, {3, 4}}));
    auto single = CommonMethod::ParsePropString("10010,5,9");
    ASSERT_TRUE(single.has_value());
    // The third field is ignored rather than making the item malformed.
    EXPECT_EQ(single->Count, 5);
    log.Clear();
    // Ids and counts are matched by position. With two ids and one count the whole result is
    // empty, so no partly matched list is handed out.
    EXPECT_TRUE(CommonMethod::ParsePropString("1&2", "5").empty());
    EXPECT_EQ(log.Of(LogType::Error), (std::vector<std::string>{"ParsePropString: Lenght not match!"}));
    EXPECT_EQ(Pairs(CommonMethod::ParsePropString("1&2", "5&6")), (std::vector<std::pair<int, int>>{{1, 5}, {2, 6}}));

    std::vector<PropLocalData> source{{10010, 5}, {10002, 1}, {10010, 7}};
    // Counts of equal ids are added at the place where the id first appears: 5 + 7 = 12 ahead of
    // 10002. The check after it would read 12 if the merge had added into its argument.
    EXPECT_EQ(Pairs(CommonMethod::MergePropList(source)), (std::vector<std::pair<int, int>>{{10010, 12}, {10002, 1}}));
    EXPECT_EQ(source[0].Count, 5);
    // Reward texts of a downloaded table may name counts whose sum leaves int's range.
    EXPECT_EQ(Pairs(CommonMethod::MergePropList(CommonMethod::ParsePropListString("1,2147483647&1,900&2,-2147483648&2,-1"))),
              (std::vector<std::pair<int, int>>{{1, INT32_MAX}, {2, INT32_MIN}}));
}

TEST_F(CommonMethodTest, SmallArithmeticAndTexts) {
    // Cents are rounded, not cut: 1.999 is 199.9 and becomes 200. The tie 12.5 goes to the even
    // 12, and 4.99f, which is slightly below 4.99, still gives 499.
    EXPECT_EQ(CommonMethod::GetCentCout(1.999), 200);
    EXPECT_EQ(CommonMethod::GetCentCout(0.125), 12);
    EXPECT_EQ(CommonMethod::GetCentCout(4.99f), 499);
    // Five parts get 20 / 6 = 3 and the last takes the remaining 5, so the parts add up to the
    // input. For 5 the quotient is 0 and the last part takes it all.
    EXPECT_EQ(CommonMethod::GetSixPartInts(20), (std::array<int, 6>{3, 3, 3, 3, 3, 5}));
    EXPECT_EQ(CommonMethod::GetSixPartInts(5), (std::array<int, 6>{0, 0, 0, 0, 0, 5}));
    LogCapture log;
    // A zero denominator yields 1 and an error instead of a division.
    EXPECT_EQ(CommonMethod::GetPercent(3, 0), 1.0f);
    EXPECT_EQ(log.Of(LogType::Error), (std::vector<std::string>{"InDenominator is Zero!"}));
    EXPECT_FLOAT_EQ(CommonMethod::GetPercent(1280, 720), 1280.0f / 720.0f);
    EXPECT_EQ(CommonMethod::GetText("{0} of {1}", 3, 10), "3 of 10");
    EXPECT_EQ(CommonMethod::GetText("{0:D2}", 7), "07");

    // Real tags go before the entities are decoded, so the decoded "<i>" in the first row stays. A
    // bracket span runs from the first open bracket of a line to its last close, which is why "me"
    // vanishes too. Brackets left without a partner and entities the helper does not know become a
    // blank.
    struct Html {
        const char* in;
        const char* out;
    } html[] = {
        {"<b>A&#38;B</b>&#60;i&#62;", "A&B<i>"},
        {"x&#160;y&#34;q&#34;&#39;s&#58;", "x y\"q\"'s:"},
        {"keep&#91;drop&#93;me&#91;and&#93;!", "keep!"},
        {"a&#91;x\n&#93;b", "a x\n b"},  // a span does not cross a line end
        {"&#91;a&#93;\n&#91;b\nc&#91;d&#93;e&#93;f&#91;g", "\n b\ncf g"},  // each line on its own, to its last close
        {"a&#8212;b&#x2F;c&#;d", "a b c d"},
        {"1 < 2", "1 < 2"},
    };
    for (const Html& h : html) EXPECT_EQ(CommonMethod::ClearHtmlSymbols(h.in), h.out) << h.in;

    // Entries are sorted by key, and those with an empty key or value are left out.
    EXPECT_EQ(CommonMethod::ParseToString({{"b", "2"}, {"a", "1"}, {"c", ""}}), "{a:1,b:2}");
    EXPECT_EQ(CommonMethod::ParseToString({}), "{}");
    EXPECT_EQ(CommonMethod::ParseToString({{"", "x"}}), "{}");
    // Culture order: case is ignored first, punctuation sorts before letters.
    EXPECT_EQ(CommonMethod::ParseToString({{"B", "2"}, {"a", "1"}, {"a_c", "3"}, {"ab", "4"}}), "{a:1,a_c:3,ab:4,B:2}");

    std::vector<std::string> words{"three", "a", "bb"};
    // The addresses are compared because the helper sorts in place and returns the same vector,
    // not a copy.
    EXPECT_EQ(&CommonMethod::SortStringByLength(words), &words);
    EXPECT_EQ(words, (std::vector<std::string>{"a", "bb", "three"}));
    std::map<int, std::vector<std::string>> dic;
    CommonMethod::AddElementToListValue(dic, 1, std::string("x"));
    // The first call creates the list for key 1, the second appends to it.
    CommonMethod::AddElementToListValue(dic, 1, std::string("y"));
    EXPECT_EQ(dic[1], (std::vector<std::string>{"x", "y"}));
}

TEST_F(CommonMethodTest, SelectFromDrawsAndRemoves) {
    std::vector<int> source{1, 2, 3, 4, 5};
    // Asking for as many items as there are gives them all in order and leaves the source whole.
    // Only a smaller request draws items and removes them, as the next call does.
    EXPECT_EQ(CommonMethod::SelectFrom(source, 5), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(source.size(), 5u);
    std::vector<int> picked = CommonMethod::SelectFrom(source, 2);
    EXPECT_EQ(picked.size(), 2u);
    EXPECT_EQ(source.size(), 3u);
    std::vector<int> all = source;
    all.insert(all.end(), picked.begin(), picked.end());
    // The draw may pick any two items, so the picked and the remaining ones are joined and sorted;
    // that shows that none was lost or doubled.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(CommonMethodTest, TimeHelpers) {
    // The time of day is dropped before days and hours are added: March 5 at 00:00, one day and
    // two hours on, is March 6 at 02:00.
    EXPECT_EQ(CommonMethod::GetEndTime(DateTime(2024, 3, 5, 17, 45, 0), 1, 2), DateTime(2024, 3, 6, 2, 0, 0));
    // March 1 less a day is February 29 in this leap year, and three hours earlier is the 28th at
    // 21:00.
    EXPECT_EQ(CommonMethod::GetEndTime(DateTime(2024, 3, 1, 8, 0, 0), -1, -3), DateTime(2024, 2, 28, 21, 0, 0));
    // The result counts days since Monday but is carried in a DayOfWeek, so its names do not match
    // the calendar day.
    EXPECT_EQ(CommonMethod::GetStartOfWeekMonday(DateTime(2024, 3, 4)), engine::DayOfWeek::Sunday);    // Monday: 0
    EXPECT_EQ(CommonMethod::GetStartOfWeekMonday(DateTime(2024, 3, 10)), engine::DayOfWeek::Saturday);  // Sunday: 6
    Eng().Virtual()->SetUtcNow(DateTime(2024, 3, 5, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    Eng().Virtual()->SetLocalOffset(engine::TimeSpan::FromHours(2));
    // The helpers use local time, 10:00 UTC plus two hours. A tick is 100 nanoseconds, so there
    // are 10,000,000 in a second and 10,000 in a millisecond.
    EXPECT_EQ(CommonMethod::GetCurTickInSecond(), DateTime(2024, 3, 5, 12, 0, 0).Ticks() / 10000000);
    EXPECT_EQ(CommonMethod::GetCurTickInMilliSecond(), DateTime(2024, 3, 5, 12, 0, 0).Ticks() / 10000);

    db->texts[70098] = "January";
    db->texts[70109] = "December";
    // Month texts lie in a row: month 1 reads id 70098 and month 12 reads 70098 + 11 = 70109.
    EXPECT_EQ(CommonMethod::GetMonthName(1), "January");
    EXPECT_EQ(CommonMethod::GetMonthName(12), "December");
}

TEST_F(CommonMethodTest, DoAfterTimeRunsAtOnceOrOnATimer) {
    int ran = 0;
    // A zero or negative delay runs the action inside the call, with no timer tick needed.
    CommonMethod::DoAfterTime(0, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    CommonMethod::DoAfterTime(-1, [&] { ++ran; });
    EXPECT_EQ(ran, 2);
    CommonMethod::DoAfterTime(0.5f, [&] { ++ran; });
    EXPECT_EQ(ran, 2);
    // Four ticks make 0.4 seconds, short of the 0.5 asked for; the fifth has to fire the action.
    for (int i = 0; i < 4; ++i) TimerManager::Instance()->Tick(0.1f);
    EXPECT_EQ(ran, 2);
    TimerManager::Instance()->Tick(0.1f);
    EXPECT_EQ(ran, 3);
}

TEST_F(CommonMethodTest, InstallWindowOfTheNewAdvertConfiguration) {
    // The window is two dates joined by "&", and its start belongs to it. A window with one date
    // or none holds nobody.
    struct Case {
        const char* install;
        const char* window;
        bool inside;
    } cases[] = {
        {"2024-03-05 10:00:00", "2024/3/01 00:00:00&2024/3/31 23:59:59", true},
        {"2024-03-01 00:00:00", "2024/3/01 00:00:00&2024/3/31 23:59:59", true},
        {"2024-04-01 00:00:00", "2024/3/01 00:00:00&2024/3/31 23:59:59", false},
        {"2024-03-05 10:00:00", "2024/3/01 00:00:00", false},
        {"2024-03-05 10:00:00", "", false},
        {"", "1970/1/01 00:00:00&2024/3/31 23:59:59", true},  // an unreadable install time reads as 1970
    };
    for (const Case& c : cases) {
        DataManager::Instance()->SetString("InstallApkTime", c.install);
        db->constants = {{static_cast<int>(ConstantID::E_NewADConfigInstallTime), c.window}};
        // ConstantData keeps the values it has read, so each new window needs a refresh before the
        // check can see it.
        ConstantData::Instance()->RefreshConstantConfigs();
        EXPECT_EQ(CommonMethod::IsNewADConfigPlayer(), c.inside) << c.install << " in " << c.window;
    }
}

TEST_F(CommonMethodTest, LevelKinds) {
    // The ids sit on both sides of each border: daily levels run from 100001 to 9000000 and
    // endless ones start at 9000001, so 100000 is neither.
    struct Case {
        int id;
        bool daily, endless;
    } cases[] = {{40000, false, false},   {99999, false, false},  {100000, false, false},
                 {100001, true, false},   {9000000, true, false}, {9000001, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(CommonMethod::IsDailyLevel(c.id), c.daily) << c.id;
        EXPECT_EQ(CommonMethod::IsEndlessLevel(c.id), c.endless) << c.id;
    }
    PlayerData& player = *DataManager::Player;
    player.CurrentLevel = 40010;
    // With CurrentLevel at 40010, playing that level is Main and playing an earlier one is
    // MainOld. Once all common levels are finished, 40010 counts as old too. Daily and master
    // levels are told by their id, whatever the flag says.
    struct Mode {
        int playLevel;
        bool allFinished;
        LevelMode mode;
    } modes[] = {
        {40010, false, LevelMode::Main},    {40009, false, LevelMode::MainOld}, {100001, false, LevelMode::Daily},
        {9000001, false, LevelMode::Master}, {40010, true, LevelMode::MainOld},  {9000005, true, LevelMode::Master},
        {100500, true, LevelMode::Daily},
    };
    for (const Mode& m : modes) {
        player.PlayLevel = m.playLevel;
        player.AllCommonLevelFinish = m.allFinished;
        EXPECT_EQ(CommonMethod::GetCurrentPlayLevelMode(), m.mode) << m.playLevel << " " << m.allFinished;
        EXPECT_EQ(CommonMethod::IsPlayNewMainLevelOrMasterLevel(), m.mode == LevelMode::Main || m.mode == LevelMode::Master);
        EXPECT_EQ(CommonMethod::IsPlayMainButNotNewLevel(), m.mode == LevelMode::MainOld);
    }

    db->levelNumbers[40010] = 11;
    LogCapture log;
    player.PlayLevel = 40009;
    // The latest number follows CurrentLevel, whose row says 11. The current number follows
    // PlayLevel; 40009 has no row, so it falls back to 1 and logs.
    EXPECT_EQ(CommonMethod::GetLatestLevelNumber(), 11);
    EXPECT_EQ(CommonMethod::GetCurrentLevelNumber(), 1);
    EXPECT_EQ(log.Of(LogType::Error),
              (std::vector<std::string>{"DataManager.Instance..LevelCfgSQL.SelectTbyId<LevelConfig> return null, ID: 40009"}));
}

}  // namespace
