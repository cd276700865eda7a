// The leaderboards and the weekly contest as the game server keeps them, over the server's database:
// - "uploadDataByType" merges the sent profile values (typeValue: kind -> text; 0 name, 1 head icon,
//   2 social id, 4 level, 5 badge points, 7 region, 9 master level, 10 frame) into the caller's profile;
// - "getLevelAndMasterLevel" / "getMedalPersonalMedal" rank the profiles by level (4) or badge points
//   (5), then master level (9), within the asked region unless "-1": the first 100 rows, and the
//   caller's place ("rank", from 0; the row count when the caller has no profile);
// - "getFriendData" lists the profiles of the asked social ids;
// - the weekly contest: week n from Monday 2024-01-01 UTC is contest n (Monday to Monday);
//   "joinWeeklyGame" seats the caller in a room of the running week (50 places, in the order players
//   join), "updateWeeklyGameV2" adds the rise of the main level and the endless index to the caller's
//   score while the week runs (flag 0; flag 1 takes the new levels without points, flag 2 forgets the
//   caller's weeks and answers id -1, as it does for a caller not in the week), "getWeeklyGameRoom"
//   lists a room by score, "getWeeklyGameReward" answers the caller's place in its room (from 0) and
//   "received" 0 the first time, 1 after, once the week is over (code 1 before, or for a week the
//   caller was not in).
// A week's points come only from progress the player can have made: the kept levels only rise (a lower
// value sent changes nothing), one update adds at most kMostPoints, and the points keep within one level
// for every kMsPerLevel since the player joined, of which at most kMostPoints levels' worth can be saved
// up (the rest of a larger rise is not paid).
// The boards are served from indexes: each profile keeps its ranking keys (value and master level), its
// region and social id beside its text, and a count of profiles per key prefix (rank_counts, kept by the
// database's triggers whoever changes a profile) gives a player's place without walking the players above.
// Other players appear under an opaque id, never their device id; the caller sees its own. The caller is
// the request's uuid; the requests that change what is kept of it (the upload, the join, the update and
// the reward) carry the login's "sessionToken" for that uuid (HTTP 401 otherwise).
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

#include "server/Database.h"
#include "server/HttpMessage.h"

namespace lexora::server {

class Leaderboards {
public:
    static constexpr int kRoomSize = 50;
    static constexpr int kBoardRows = 100;
    static constexpr int kMostPoints = 1000;
    static constexpr int64_t kMsPerLevel = 5000;

    // authorised(body): the body's session token belongs to its uuid.
    Leaderboards(Database& database, std::function<int64_t()> nowMs, std::function<bool(const nlohmann::json&)> authorised);

    static bool Handles(const std::string& endpoint);
    // A profile's ordering key on a board, as kept beside it: its value, then its master level, in one
    // number that orders as the pair (tools and benchmarks that fill the table use it).
    static int64_t RankKey(int value, int master);
    HttpReply Answer(const std::string& endpoint, const nlohmann::json& body);

private:
    nlohmann::json Base() const;
    nlohmann::json WeekBase(int weekId, int roomId) const;
    int CurrentWeek() const;
    nlohmann::json Profile(const std::string& uuid);
    // Adds the ranking columns to profiles kept before they existed, and counts them (at start).
    void KeepRankingColumns();
    // How many profiles of the board rank above the key; how many it holds.
    int64_t Above(int board, const std::string& region, int64_t key);
    int64_t Total(int board, const std::string& region);
    nlohmann::json Board(const std::string& caller, const std::string& region, const char* valueKey);
    nlohmann::json Friends(const nlohmann::json& body);
    nlohmann::json Join(const std::string& caller, const nlohmann::json& body);
    nlohmann::json Update(const std::string& caller, const nlohmann::json& body);
    nlohmann::json Room(const std::string& caller, const nlohmann::json& body);
    nlohmann::json Reward(const std::string& caller, const nlohmann::json& body);

    Database& db_;
    std::function<int64_t()> now_;
    std::function<bool(const nlohmann::json&)> authorised_;
};

}  // namespace lexora::server
