// The server's compensation for a device (ServerCompensateData, the reply of "common-compensation") and
// the held copy of the last one granted (CompensateArchiveCache, the preference "CompensateArchiveCache").
// All fields are texts except `code`; `grantId` is the server's id of the grant (none from an older
// server: the content then stands for it).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace lexora {

struct ServerCompensateData {
    int code = -1;
    std::string userID;
    std::string porpID, count;
    std::string badgeID, badgeNum, badgeExtral;
    std::string themeID, themeNum;
    std::string LeveNum;
    std::string tagId;
    std::string frameID, frameNum;
    std::string chapterID;
    std::string EndlessLevelIndex;
    std::string grantId;

    // What the grant is remembered by once claimed: "id:" and the server's id, else "content:" and the
    // granted fields.
    std::string ClaimKey() const;
    bool operator==(const ServerCompensateData&) const = default;
};

// Reads a reply body: none (code -1) when it is not a JSON object; numbers given as numbers are taken as
// their text.
ServerCompensateData ParseServerCompensateData(const std::string& body);
void to_json(nlohmann::json& j, const ServerCompensateData& d);
void from_json(const nlohmann::json& j, ServerCompensateData& d);

struct CompensateArchiveCache {
    ServerCompensateData compensateData;
    bool isRewardSuccess = false;
};
void to_json(nlohmann::json& j, const CompensateArchiveCache& c);
void from_json(const nlohmann::json& j, CompensateArchiveCache& c);

}  // namespace lexora
