/*
 * Converts compensation records and their archived claim state to and from JSON, and derives the
 * key that identifies a grant. One field table drives both reading and writing, so the two stay in
 * step. Reading is lenient: missing or unsuitable values leave defaults or empty text.
 */
#include "meta/gifts/CompensateData.h"

namespace lexora {

namespace {

// The fields of the record in the reply's key names, with their members.
struct Field {
    const char* key;
    std::string ServerCompensateData::*member;
};
// An entry added here is read, written and included in the content form of ClaimKey, whose result
// changes with it.
constexpr Field kFields[] = {
    {"userID", &ServerCompensateData::userID},       {"porpID", &ServerCompensateData::porpID},
    {"count", &ServerCompensateData::count},         {"badgeID", &ServerCompensateData::badgeID},
    {"badgeNum", &ServerCompensateData::badgeNum},   {"badgeExtral", &ServerCompensateData::badgeExtral},
    {"themeID", &ServerCompensateData::themeID},     {"themeNum", &ServerCompensateData::themeNum},
    {"LeveNum", &ServerCompensateData::LeveNum},     {"tagId", &ServerCompensateData::tagId},
    {"frameID", &ServerCompensateData::frameID},     {"frameNum", &ServerCompensateData::frameNum},
    {"chapterID", &ServerCompensateData::chapterID}, {"EndlessLevelIndex", &ServerCompensateData::EndlessLevelIndex},
    {"grantId", &ServerCompensateData::grantId},
};

// Brings strings and numbers to text, so 12 and "12" both give "12"; null, booleans, arrays and
// objects give empty text.
std::string TextOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    if (value.is_number()) return value.dump();
    return "";
}

}  // namespace

// The prefixes keep the two forms apart: grantId "77" gives "id:77", an empty one the record's
// dumped content. Object keys are dumped in sorted order, so equal content gives equal keys.
std::string ServerCompensateData::ClaimKey() const {
    if (!grantId.empty()) return "id:" + grantId;
    nlohmann::json content;
    to_json(content, *this);
    // Replies that differ only in code must share one key.
    content.erase("code");
    content.erase("grantId");
    return "content:" + content.dump();
}

void to_json(nlohmann::json& j, const ServerCompensateData& d) {
    j = nlohmann::json::object();
    j["code"] = d.code;
    for (const Field& f : kFields) j[f.key] = d.*f.member;
}

void from_json(const nlohmann::json& j, ServerCompensateData& d) {
    // Resets first, so a reused record keeps no values from earlier input.
    d = ServerCompensateData{};
    if (!j.is_object()) return;
    if (auto code = j.find("code"); code != j.end() && code->is_number_integer()) d.code = code->get<int>();
    for (const Field& f : kFields) {
        if (auto it = j.find(f.key); it != j.end()) d.*f.member = TextOf(*it);
    }
}

ServerCompensateData ParseServerCompensateData(const std::string& body) {
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // gives a default record.
    const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object()) return {};
    return j.get<ServerCompensateData>();
}

void to_json(nlohmann::json& j, const CompensateArchiveCache& c) {
    j = {{"compensateData", c.compensateData}, {"isRewardSuccess", c.isRewardSuccess}};
}

void from_json(const nlohmann::json& j, CompensateArchiveCache& c) {
    c = CompensateArchiveCache{};
    if (!j.is_object()) return;
    if (auto data = j.find("compensateData"); data != j.end()) c.compensateData = data->get<ServerCompensateData>();
    // Only a real boolean counts; a number such as 1 leaves the default.
    if (auto done = j.find("isRewardSuccess"); done != j.end() && done->is_boolean()) c.isRewardSuccess = done->get<bool>();
}

}  // namespace lexora
