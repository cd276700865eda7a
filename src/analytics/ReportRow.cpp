/*
 * Builds a report row in an ordered JSON object that the setters fill and the readers and writers
 * share. The constructor puts "table" in first, and each setter ends in an assignment by key,
 * which fixes the row's order. Parse goes the other way and adopts a parsed object whole.
 */
#include "analytics/ReportRow.h"

namespace lexora {

ReportRow::ReportRow(const std::string& table) : table_(table), json_(nlohmann::ordered_json::object()) {
    json_["table"] = table;
}

ReportRow& ReportRow::Set(std::string_view key, const std::string& value) {
    json_[std::string(key)] = value;
    return *this;
}

ReportRow& ReportRow::Set(std::string_view key, const char* value) {
    // Building a std::string from a null pointer is undefined, so null is caught first.
    if (!value) return SetNull(key);
    // The explicit std::string picks the text overload; passing the pointer on would call this one
    // again.
    return Set(key, std::string(value));
}

ReportRow& ReportRow::Set(std::string_view key, int32_t value) {
    json_[std::string(key)] = value;
    return *this;
}

ReportRow& ReportRow::Set(std::string_view key, const std::optional<std::string>& value) {
    return value ? Set(key, *value) : SetNull(key);
}

ReportRow& ReportRow::SetNull(std::string_view key) {
    json_[std::string(key)] = nullptr;
    return *this;
}

bool ReportRow::Has(std::string_view key) const { return json_.contains(std::string(key)); }

std::vector<std::string> ReportRow::Keys() const {
    std::vector<std::string> out;
    for (auto it = json_.begin(); it != json_.end(); ++it) out.push_back(it.key());
    return out;
}

std::string ReportRow::Text(std::string_view key) const {
    auto it = json_.find(std::string(key));
    // A missing key and a null both read as ""; Has tells them apart.
    if (it == json_.end() || it->is_null()) return "";
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

std::string ReportRow::ToJson() const { return json_.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace); }

std::string ReportRow::ToIndentedJson() const {
    return json_.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<ReportRow> ReportRow::Parse(const std::string& json) {
    // With exceptions off, bad text gives a discarded value, tested below.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    auto table = parsed.find("table");
    if (table == parsed.end() || !table->is_string()) return std::nullopt;
    ReportRow row(table->get<std::string>());
    // The name was copied out before this move. Key order is now that of the parsed text.
    row.json_ = std::move(parsed);
    return row;
}

}  // namespace lexora
