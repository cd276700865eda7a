// The championship's rooms as the game server keeps them, over the server's database:
// - "login" tells the caller its membership in
//   the latest championship it joined ("champUserInfo") and, once that one has ended, the reward it has
//   not claimed ("unClaimedReward");
// - "enterGroup" seats the caller in a room of the running championship (50 places: real players
//   first, robots filling the rest), "uploadScore" keeps its score, "getRankList" lists a room,
//   "awardAndRank" tells an ended championship's rank and award, "award" claims it once (1005 after).
// Requests that change what the server keeps (enterGroup, uploadScore, awardAndRank, award) carry the
// login's "sessionToken"; one that does not match the caller's "uuid" is refused with HTTP 401. A score
// (of enterGroup or uploadScore) is at most one point for each second the championship lasts: a larger
// one answers result code 1 and changes nothing. Other
// players appear in a ranking under an opaque id, never their device id; the caller sees its own.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

#include "server/Database.h"
#include "server/HttpMessage.h"

namespace lexora::server {

class ChampionshipRooms {
public:
    static constexpr int kRoomSize = 50;

    // The schedule is asked at each request (it may change while the server runs); authorised tells
    // whether a request's "sessionToken" is a live session of its "uuid".
    ChampionshipRooms(Database& database, std::function<int64_t()> nowMs, std::function<nlohmann::json()> schedule,
                      std::function<bool(const nlohmann::json&)> authorised);

    // The endpoint's reply ("enterGroup", ...); none for an endpoint that is not the rooms'.
    bool Handles(const std::string& endpoint) const;
    HttpReply Answer(const std::string& endpoint, const nlohmann::json& body);
    // The login reply's championship part, added to the reply.
    void AddLogin(const std::string& uuid, nlohmann::json& reply);

    // The items of a rank in a quality block of an award table ("id_count,id_count|...*..."), as text.
    static std::string AwardOf(const std::string& table, int quality, int rank);
    // The rank-th ("_"-separated, from 1) crown points of the text; 0 beyond it.
    static int WinPointsOf(const std::string& text, int rank);
    // The highest score the championship can give.
    static int64_t MostPoints(const nlohmann::json& config);
    // The robots' looks: a list of {"name", "icon", "frame"}; each room deals them out from its own
    // place in the list. Without one a robot is "Robot N".
    void SetRobots(nlohmann::json robots);

private:
    struct Row {
        std::string uuid;
        int64_t score = 0;
        bool robot = false;
        int index = 0;
    };
    nlohmann::json Config(int chamId) const;
    nlohmann::json Running() const;
    // The room's rows, best first (inside a transaction or read).
    std::vector<Row> RoomRows(int chamId, int roomId);
    int RankIn(int chamId, int roomId, const std::string& uuid);
    HttpReply Enter(const nlohmann::json& body);
    HttpReply Upload(const nlohmann::json& body);
    HttpReply RankList(const nlohmann::json& body);
    HttpReply AwardAndRank(const nlohmann::json& body);
    HttpReply Claim(const nlohmann::json& body);
    nlohmann::json Base(int code) const;
    // The name, icon and frame of the room's robot at the place.
    void DressRobot(int roomId, int index, nlohmann::json& row) const;

    Database& db_;
    std::function<int64_t()> now_;
    std::function<nlohmann::json()> schedule_;
    std::function<bool(const nlohmann::json&)> authorised_;
    nlohmann::json robots_ = nlohmann::json::array();
};

}  // namespace lexora::server
