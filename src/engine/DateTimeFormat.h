// Date and time texts with the custom and standard format strings of the C# runtime, invariant culture.
//
// Custom specifiers: d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy (yyyyy...), h hh H HH, m mm, s ss,
// f..fffffff, F..FFFFFFF, t tt, K, ':' and '/' (the invariant separators), 'quoted' and "quoted" literals,
// '\' escapes, '%' before a single specifier. Any other character stands for itself.
// Standard formats (one letter): d D f F g G M m o O r R s t T u U y Y.
//
// Exact parsing (ParseExact with no style flags): every specifier must match; one-letter numeric
// specifiers read one or two digits, the longer forms exactly their length ("dd", "MM", "HH" need two
// digits, "yyyy" four, "fff" three); blanks are not skipped; nothing may follow. Two-digit years map
// 00-49 to 20xx and 50-99 to 19xx. Missing date parts follow the runtime: no year, month and day gives
// today's date; a missing year alone is the current year; a missing month or day is 1.
#pragma once

#include <string>
#include <string_view>

#include "engine/DateTime.h"

namespace engine {

class DateTimeFormat {
public:
    // Throws FormatException for an unknown standard format letter.
    static std::string Format(const DateTime& value, std::string_view format);
    // False when the text does not match the format exactly or names an invalid date or time.
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& out);
};

}  // namespace engine
