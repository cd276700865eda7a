// One report row: a flat JSON object whose keys keep the order in which they were first set ("table"
// first). Values are JSON strings, 32-bit integers or null (a text that is absent); setting a key again
// replaces its value and keeps its place. Flags are the integers 0 and 1; real numbers travel as text.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace lexora {

class ReportRow {
public:
    explicit ReportRow(const std::string& table);

    ReportRow& Set(std::string_view key, const std::string& value);
    ReportRow& Set(std::string_view key, const char* value);
    ReportRow& Set(std::string_view key, int32_t value);
    // An absent text is written as null.
    ReportRow& Set(std::string_view key, const std::optional<std::string>& value);
    ReportRow& SetNull(std::string_view key);
    // Only texts and 32-bit integers are row values: anything else must be converted by the writer.
    ReportRow& Set(std::string_view key, bool) = delete;
    ReportRow& Set(std::string_view key, int64_t) = delete;
    ReportRow& Set(std::string_view key, uint32_t) = delete;
    ReportRow& Set(std::string_view key, uint64_t) = delete;
    ReportRow& Set(std::string_view key, double) = delete;

    const std::string& Table() const { return table_; }
    bool Has(std::string_view key) const;
    // The keys in row order.
    std::vector<std::string> Keys() const;
    // The value as text: a string as it is, an integer in decimal, null as "".
    std::string Text(std::string_view key) const;
    const nlohmann::ordered_json& Json() const { return json_; }

    // Compact JSON text (the wire form); bytes that are not UTF-8 become U+FFFD.
    std::string ToJson() const;
    // JSON text with one key per line.
    std::string ToIndentedJson() const;
    // Parses a row written by ToJson; nullopt when the text is not a JSON object with a "table" text.
    static std::optional<ReportRow> Parse(const std::string& json);

private:
    std::string table_;
    nlohmann::ordered_json json_;
};

}  // namespace lexora
