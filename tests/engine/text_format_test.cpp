// Invariant number parsing and formatting, composite formats and exact date-time texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/DateTimeFormat.h"
#include "engine/Number.h"
#include "engine/Split.h"
#include "engine/StringFormat.h"
#include "support/EngineOnlyFixture.h"

using namespace engine;

namespace {

// The three ways the game splits a list cell differ only in what an empty text or an empty piece gives.
TEST(SplitTest, EmptyTextAndEmptyPiecesAsEachFormKeepsThem) {
    using V = std::vector<std::string>;
    // One row holds the input and the pieces expected from each of the three functions. The first
    // keeps every piece, so an empty text gives one empty piece. The second differs only there and
    // gives none. The third drops empty pieces wherever they occur, so "," gives two pieces, two
    // pieces and none.
    struct Case {
        const char* text;
        V every, unlessEmpty, nonEmpty;
    };
    const Case cases[] = {
        {"", {""}, {}, {}},
        {"a", {"a"}, {"a"}, {"a"}},
        {"a,,b", {"a", "", "b"}, {"a", "", "b"}, {"a", "b"}},
        {",a,", {"", "a", ""}, {"", "a", ""}, {"a"}},
        {",", {"", ""}, {"", ""}, {}},
    };
    for (const Case& c : cases) {
        // Adds the input to any failure message in this pass, since the three checks alone would
        // not tell which row failed.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::SplitStrings(c.text, ','), c.every);
        EXPECT_EQ(engine::SplitStringsUnlessEmpty(c.text, ','), c.unlessEmpty);
        EXPECT_EQ(engine::SplitNonEmpty(c.text, ','), c.nonEmpty);
    }
}

TEST(NumberParseTest, IntegersFollowIntParse) {
    // The accepted form is optional white space, one sign, digits, and optional white space.
    // Separators, a decimal point, a hex prefix or text behind the number make the whole parse
    // fail. The value column matters only where ok is true.
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {
        {"12", true, 12},           {" 12 ", true, 12},         {"\t-7\r\n", true, -7},   {"+5", true, 5},
        {"-0", true, 0},            {"2147483647", true, 2147483647}, {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},   {"-2147483649", false, 0},  {"12abc", false, 0},      {"abc", false, 0},
        {"", false, 0},             {" ", false, 0},            {"+", false, 0},          {"1 2", false, 0},
        {"1.0", false, 0},          {"1,000", false, 0},        {"0x10", false, 0},       {"--1", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        // The table has no -99, so a parse that reports success without storing a result is
        // caught.
        int32_t v = -99;
        EXPECT_EQ(Number::TryParseInt32(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    int64_t big = 0;
    // The lowest value has a magnitude one above the highest, so 9223372036854775808 is valid only
    // with a minus sign. Reading the digits as a positive number of the same width would overflow
    // here.
    EXPECT_TRUE(Number::TryParseInt64("-9223372036854775808", big));
    EXPECT_EQ(big, INT64_MIN);
    EXPECT_FALSE(Number::TryParseInt64("9223372036854775808", big));
}

TEST(NumberParseTest, RealsFollowDoubleParse) {
    // Commas after the first digit are skipped with no check of group size, so "1,5" reads as 15,
    // but a leading comma fails. A point needs a digit on at least one side. A value too large for
    // double still succeeds and gives infinity. The word "Infinity" is accepted while "inf" is
    // not.
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},   {" -2.25 ", true, -2.25}, {".5", true, 0.5},     {"5.", true, 5.0},
        {"1e3", true, 1000},  {"1E-2", true, 0.01},     {"+3", true, 3},       {"1,000.5", true, 1000.5},
        {"1,5", true, 15},    {",5", false, 0},         {"1.5.5", false, 0},   {"1e", false, 0},
        {"abc", false, 0},    {"", false, 0},           {".", false, 0},       {"0x1p3", false, 0},
        {"inf", false, 0},    {"1.5f", false, 0},       {"1e400", true, INFINITY}, {"-Infinity", true, -INFINITY},
    };
    for (const Case& c : cases) {
        double v = -99;
        EXPECT_EQ(Number::TryParseDouble(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    // NaN is unequal to itself, so it can't be a row of the table and is checked with isnan.
    double nan = 0;
    EXPECT_TRUE(Number::TryParseDouble("nan", nan));
    EXPECT_TRUE(std::isnan(nan));
    float f = 0;
    EXPECT_TRUE(Number::TryParseSingle("0.1", f));
    // Exact equality is meant: the result must be the float nearest to 0.1.
    EXPECT_EQ(f, 0.1f);
    bool b = false;
    // Surrounding spaces and letter case are ignored, but digits do not count as truth values.
    EXPECT_TRUE(Number::TryParseBool(" true ", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(Number::TryParseBool("FALSE", b));
    EXPECT_FALSE(b);
    EXPECT_FALSE(Number::TryParseBool("1", b));
}

TEST(NumberFormatTest, ShortestRoundTripInTheRuntimesLayout) {
    // The text has the fewest digits that read back as the same double, so 0.1 + 0.2 needs 17 of
    // them. Small values change to an exponent below 0.0001, and 1e15 is already written with one,
    // while the 15 digits of 123456789012345 stay plain. Exponents have a sign and at least two
    // digits, and negative zero keeps its sign.
    struct Case {
        double value;
        const char* text;
    } doubles[] = {
        {1.5, "1.5"},       {0.1, "0.1"},         {0.1 + 0.2, "0.30000000000000004"}, {100, "100"},
        {-0.0, "-0"},       {1e15, "1E+15"},      {123456789012345.0, "123456789012345"}, {1e-5, "1E-05"},
        {0.0001, "0.0001"}, {1.25e-7, "1.25E-07"}, {1.7976931348623157e308, "1.7976931348623157E+308"},
        {NAN, "NaN"},       {-INFINITY, "-Infinity"},
    };
    for (const Case& c : doubles) EXPECT_EQ(Number::ToString(c.value), c.text) << c.text;
    // The float overload matters: widened to double, 0.1f would need many more digits to read
    // back.
    EXPECT_EQ(Number::ToString(0.1f), "0.1");
    EXPECT_EQ(Number::ToString(1.5f), "1.5");
    // This value and the next both have eight digits before the point. Here all eight are
    // significant, so the number stays plain; 1e7f has a single significant digit and gets an
    // exponent. Size alone does not decide.
    EXPECT_EQ(Number::ToString(16777216.0f), "16777216");
    EXPECT_EQ(Number::ToString(1e7f), "1E+07");
    // Every shortest text reads back as the same value.
    for (double v : {0.1, 2.0 / 3.0, 1e-300, 123.456, 5e-324}) {
        // Reset for every value, so a result left from the previous pass can't hide a failure.
        double back = 0;
        ASSERT_TRUE(Number::TryParseDouble(Number::ToString(v), back));
        EXPECT_EQ(back, v);
    }
}

TEST(NumberFormatTest, StandardFormatStrings) {
    // The argument keeps its own type, which decides the result: -1 in hex has eight digits as a
    // 32-bit value and sixteen as a 64-bit one. For D the number is a minimum of digits without
    // the sign, so -5 with D2 is "-05". The case of X sets the case of the digits. Ties round to
    // even, so 2.5 gives "2" and 3.5 gives "4". The double nearest to 1.005 lies slightly below it
    // and therefore gives "1.00".
    struct Case {
        FormatArg arg;
        const char* format;
        const char* text;
    } cases[] = {
        {5, "D2", "05"},           {-5, "D2", "-05"},          {123, "D2", "123"},       {7, "D3", "007"},
        {255, "X", "FF"},          {255, "x4", "00ff"},        {-1, "X", "FFFFFFFF"},    {int64_t(-1), "X", "FFFFFFFFFFFFFFFF"},
        {1234567, "N0", "1,234,567"}, {-1234, "N", "-1,234.00"}, {5, "F2", "5.00"},      {1.005, "F2", "1.00"},
        {2.5, "F0", "2"},          {3.5, "F0", "4"},           {-0.001, "F2", "-0.00"},  {1234.5678, "N2", "1,234.57"},
        {0.5, "P0", "50 %"},       {1234.5, "E2", "1.23E+003"}, {1234.5, "e", "1.234500e+003"}, {123.456, "G4", "123.5"},
        {0.00001234, "G3", "1.23E-05"}, {1.5, "R", "1.5"},      {1.5f, "", "1.5"},         {true, "", "True"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.arg.ToString(c.format), c.text) << c.format << " " << c.text;
    // D takes integers only. The next two lines show that a custom digit pattern and an unknown
    // letter are rejected as well, not ignored.
    EXPECT_THROW(FormatArg(1.5).ToString("D2"), FormatException);
    EXPECT_THROW(FormatArg(1).ToString("0.00"), FormatException);
    EXPECT_THROW(FormatArg(1).ToString("Q"), FormatException);
}

TEST(NumberFormatTest, RoundHalfEven) {
    // Only exact halves go to the even neighbour: 2.5 gives 2, but 2.5001 gives 3. The row for
    // -0.5 can't tell 0 from -0, because the two compare equal.
    struct Case {
        double in, out;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}};
    for (const Case& c : cases) EXPECT_EQ(Number::RoundHalfEven(c.in), c.out) << c.in;
}

TEST(StringFormatTest, CompositeFormats) {
    EXPECT_EQ(StringFormat::Format("{0}", 42), "42");
    EXPECT_EQ(StringFormat::Format("{0:D2}:{1:D2}:{2:D2}", 1, 2, 4), "01:02:04");
    EXPECT_EQ(StringFormat::Format("{0:D2}", -5), "-05");
    EXPECT_EQ(StringFormat::Format("{1} before {0}", "a", "b"), "b before a");
    EXPECT_EQ(StringFormat::Format("{{0}} is {0}", 7), "{0} is 7");
    // A positive width pads on the left and a negative one on the right; the field is four
    // characters wide in both cases.
    EXPECT_EQ(StringFormat::Format("[{0,4}][{0,-4}]", 7), "[   7][7   ]");
    EXPECT_EQ(StringFormat::Format("{0} => {1}", "ResourcesManagerInitException", std::string("boom")),
              "ResourcesManagerInitException => boom");
    EXPECT_EQ(StringFormat::Format("Mining{0:D3}-Guide_{1}", 7, 2), "Mining007-Guide_2");
    EXPECT_EQ(StringFormat::Format("{0}{0}", 'x'), "xx");
    // 2.25 is exact in binary and so a true tie, which rounds to the even digit: "2.2". The float
    // without a format uses its shortest text.
    EXPECT_EQ(StringFormat::Format("{0:F1}|{1}", 2.25, 0.5f), "2.2|0.5");
    // The text after the colon goes to the argument's own formatter, so a date takes date patterns
    // here.
    EXPECT_EQ(StringFormat::Format("{0:yyyy/M/dd}", DateTime(2024, 2, 8)), "2024/2/08");
    EXPECT_EQ(StringFormat::Format("no placeholders"), "no placeholders");

    // Each entry breaks one rule when a single argument is given: an index past the list, an item
    // that is never closed, a closing brace that is not doubled, or an index or width without
    // digits.
    const char* bad[] = {"{1}", "{0", "{0}}x}", "x}", "{a}", "{0,}", "{-1}", "{0:D2"};
    for (const char* f : bad) EXPECT_THROW(StringFormat::Format(f, 1), FormatException) << f;
    try {
        StringFormat::Format("{0} {1}", 1);
        // Reached only if nothing was thrown; without it a missing exception would pass unnoticed.
        FAIL();
    } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(), "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    }
}

TEST(DateTimeFormatTest, FormatsTheFormatsInUse) {
    // Month, day, minute and second have one digit, so padded and unpadded patterns give different
    // texts, and 17 h separates the 24-hour clock from the 12-hour one.
    DateTime t(2024, 3, 5, 17, 4, 9, 123);
    // One letter repeated sets the width: M gives 3, MM 03, MMM the short name and MMMM the full
    // one. Quoted text and a character after a backslash are copied as they are. A single letter
    // alone is read as a standard format, as in "G" and "s", so the day by itself is written "%d".
    // An empty format acts like "G".
    struct Case {
        const char* format;
        const char* text;
    } cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2024-03-05 17:04:09"},
        {"yyyy/M/dd HH:mm:ss", "2024/3/05 17:04:09"},
        {"yyyy/M/d HH:mm:ss", "2024/3/5 17:04:09"},
        {"MM/dd/yyyy", "03/05/2024"},
        {"yyyy-MM-dd", "2024-03-05"},
        {"yyyy-MM-dd-HH-mm-ss", "2024-03-05-17-04-09"},
        {"yyyy/M/dd HH:mm:ss.fff", "2024/3/05 17:04:09.123"},
        {"d/M/yyyy HH:mm:ss", "5/3/2024 17:04:09"},
        {"yyyy'-'MM'-'dd'T'HH':'mm':'ss", "2024-03-05T17:04:09"},
        {"hh:mm tt", "05:04 PM"},
        {"h:m:s t", "5:4:9 P"},
        {"dddd, dd MMMM yy", "Tuesday, 05 March 24"},
        {"ddd MMM", "Tue Mar"},
        {"yyyy", "2024"},
        {"HH\\h", "17h"},
        {"%d", "5"},
        {"ss.FFF", "09.123"},
        {"G", "03/05/2024 17:04:09"},
        {"", "03/05/2024 17:04:09"},
        {"s", "2024-03-05T17:04:09"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTimeFormat::Format(t, c.format), c.text) << c.format;
    // F drops trailing zeros; when no fraction is left, the point before it goes too.
    EXPECT_EQ(DateTimeFormat::Format(DateTime(2024, 1, 1, 0, 0, 0), "ss.FFF"), "00");
    // Hour 0 is shown as 12 on the 12-hour clock.
    EXPECT_EQ(DateTimeFormat::Format(DateTime(2024, 1, 1, 0, 30, 0), "hh tt"), "12 AM");
    EXPECT_THROW(DateTimeFormat::Format(t, "Q"), FormatException);
}

// Needs the engine because texts without a full date are completed from the clock, which the test
// sets to a known day.
class DateTimeParseTest : public lexora::testing::EngineOnlyTest {};

TEST_F(DateTimeParseTest, ExactParsingFollowsParseExact) {
    // Doubled letters demand two digits, while a single letter takes one or two, so M accepts both
    // "2" and "02". White space around the text is not skipped. Fields must also form a real date,
    // and a weekday name has to agree with it. Two-digit years fall in different centuries: 49 is
    // 2049 and 99 is 1999.
    struct Case {
        const char* text;
        const char* format;
        bool ok;
        DateTime value;
    } cases[] = {
        {"2024/2/18 00:00:00", "yyyy/M/dd HH:mm:ss", true, DateTime(2024, 2, 18)},
        {"2024/12/18 23:59:59", "yyyy/M/dd HH:mm:ss", true, DateTime(2024, 12, 18, 23, 59, 59)},
        {"2024/02/18 00:00:00", "yyyy/M/dd HH:mm:ss", true, DateTime(2024, 2, 18)},
        {"2024/2/8 00:00:00", "yyyy/M/dd HH:mm:ss", false, {}},   // "dd" needs two digits
        {"2024/2/18 0:00:00", "yyyy/M/dd HH:mm:ss", false, {}},   // "HH" needs two digits
        {"2024-02-18", "yyyy/M/dd HH:mm:ss", false, {}},
        {"24/2/18 00:00:00", "yyyy/M/dd HH:mm:ss", false, {}},
        {"2024/2/18 00:00:00 ", "yyyy/M/dd HH:mm:ss", false, {}},  // nothing may follow
        {" 2024/2/18 00:00:00", "yyyy/M/dd HH:mm:ss", false, {}},
        {"2023/2/29 00:00:00", "yyyy/M/dd HH:mm:ss", false, {}},  // not a leap year
        {"2024/2/29 24:00:00", "yyyy/M/dd HH:mm:ss", false, {}},
        {"2024/13/01 00:00:00", "yyyy/M/dd HH:mm:ss", false, {}},
        {"2024-03-05 17:45:00", "yyyy-MM-dd HH:mm:ss", true, DateTime(2024, 3, 5, 17, 45)},
        {"2024-3-05 17:45:00", "yyyy-MM-dd HH:mm:ss", false, {}},
        {"03/05/2024", "MM/dd/yyyy", true, DateTime(2024, 3, 5)},
        {"3/05/2024", "MM/dd/yyyy", false, {}},
        {"2024/3/5 7:04:09", "yyyy/M/d H:mm:ss", true, DateTime(2024, 3, 5, 7, 4, 9)},
        {"2024/3/05 17:04:09.123", "yyyy/M/dd HH:mm:ss.fff", true, DateTime(2024, 3, 5, 17, 4, 9, 123)},
        {"2024/3/05 17:04:09.12", "yyyy/M/dd HH:mm:ss.fff", false, {}},
        {"05:04 PM", "hh:mm tt", true, {}},  // date part filled below
        {"12:00 am 2024-01-02", "hh:mm tt yyyy-MM-dd", true, DateTime(2024, 1, 2, 0, 0)},
        {"Tue, 05 Mar 2024 17:04:09 GMT", "R", true, DateTime(2024, 3, 5, 17, 4, 9)},
        {"Mon, 05 Mar 2024 17:04:09 GMT", "R", false, {}},  // wrong day of the week
        {"99-01-01", "yy-MM-dd", true, DateTime(1999, 1, 1)},
        {"49-01-01", "yy-MM-dd", true, DateTime(2049, 1, 1)},
        {"2024", "yyyy", true, DateTime(2024, 1, 1)},
        {"", "yyyy", false, {}},
    };
    // Set before the loop because the "05:04 PM" row already takes its date from the clock. At
    // 10:00 UTC, local offsets from -10 hours to just under +14 hours still give 9 July.
    Eng().Virtual()->SetUtcNow(DateTime(2026, 7, 9, 10, 0, 0, 0, DateTimeKind::Utc));
    for (const Case& c : cases) {
        // A new variable for each row, so a value parsed earlier can't pass for this one.
        DateTime got;
        EXPECT_EQ(DateTimeFormat::TryParseExact(c.text, c.format, got), c.ok) << c.text << " / " << c.format;
        // Zero ticks marks a row that is valid but whose date depends on the clock; its value is
        // checked after the loop.
        if (c.ok && c.value.Ticks() != 0) {
            EXPECT_EQ(got, c.value) << c.text;
        }
    }
    // Without a date part the date is today's (local clock); without a year it is the current year.
    DateTime got;
    ASSERT_TRUE(DateTimeFormat::TryParseExact("05:04 PM", "hh:mm tt", got));
    // The afternoon marker adds 12 hours to 5, and seconds missing from the format are zero.
    EXPECT_EQ(got, DateTime(2026, 7, 9, 17, 4, 0));
    ASSERT_TRUE(DateTimeFormat::TryParseExact("12/20", "M/dd", got));
    EXPECT_EQ(got, DateTime(2026, 12, 20));
    EXPECT_FALSE(DateTimeFormat::TryParseExact("2/29", "M/dd", got));  // 2026 has no 29 February
    // Format and parse round-trip.
    DateTime t(2031, 11, 30, 8, 9, 10);
    // These formats carry nothing finer than seconds, and t has no fraction, so the value can come
    // back exactly. Its hour and minute have one digit and must be padded for the parser to accept
    // them.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy/M/dd HH:mm:ss", "yyyy/M/d HH:mm:ss", "d/M/yyyy HH:mm:ss"}) {
        ASSERT_TRUE(DateTimeFormat::TryParseExact(DateTimeFormat::Format(t, f), f, got)) << f;
        EXPECT_EQ(got, t) << f;
    }
}

}  // namespace
