// The text grammar of the achievement rows and records: lists split with empty pieces dropped, strict
// numbers (a malformed one fails the object built from the row), the date forms of the rows and the
// records, and the two duration forms (the stage deadline's "h:m:s" and the opening check's time span).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Split.h"

namespace lexora::achievement {

// Thrown while a task is built from a row that does not read; the manager logs it and skips the row.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The pieces of the text between separators, empty pieces dropped.
inline std::vector<std::string> Split(std::string_view text, char separator) { return engine::SplitNonEmpty(text, separator); }
// A decimal integer with an optional sign and nothing else; throws ConfigError otherwise.
int StrictInt(std::string_view text);
// A decimal integer with an optional sign and nothing else; false otherwise.
bool TryInt(std::string_view text, int& out);
// A decimal integer, or 0 with the log line "TryParseInt failed! string: " + text.
int LenientInt(std::string_view text);

// "yyyy-MM-dd HH:mm:ss" (server times of the records).
std::string FormatRecordTime(const engine::DateTime& time);
// The record form read exactly; false when it does not read.
bool ParseRecordTime(std::string_view text, engine::DateTime& out);
// The date forms of the configuration rows: year, month and day joined by "-" or "/" and optionally a
// time "H:m" or "H:m:s"; false when it does not read.
bool ParseConfigTime(std::string_view text, engine::DateTime& out);
// The same, throwing ConfigError when it does not read.
engine::DateTime StrictConfigTime(std::string_view text);

// A stage duration "h:m:s" read strictly (pieces split at ":", empty pieces dropped); throws ConfigError.
engine::TimeSpan StrictHms(std::string_view text);
// A time span of the opening check: "d", "hh:mm", "hh:mm:ss", "d.hh:mm" or "d.hh:mm:ss" (hours 0 to 23,
// minutes and seconds 0 to 59); false when it does not read.
bool ParseTimeSpan(std::string_view text, engine::TimeSpan& out);

// The calendar date "yyyy-MM-dd".
std::string FormatDay(const engine::DateTime& time);

}  // namespace lexora::achievement
