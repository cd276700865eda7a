// The leaderboards and the weekly contest of the loopback game server (tests/support/LoopbackGameServer):
// - "uploadDataByType" keeps the sent typeValue keys per uuid (merged);
// - "getLevelAndMasterLevel" / "getMedalPersonalMedal" rank the kept profiles by level (key 4) or badge
//   points (key 5), then master level (key 9), filtered by region (key 7) unless "-1"; "rank" is the
//   caller's 0-based place (the row count when absent);
// - "getFriendData" lists the kept profiles whose social id (key 2) is asked;
// - "joinWeeklyGame" puts the caller into the room of the week (id, roomId, end as set), "updateWeeklyGameV2"
//   keeps the caller's (main, endless, flag) and adds the rise of main plus endless to their score,
//   "getWeeklyGameRoom" lists the room by score, "getWeeklyGameReward" answers the caller's 0-based place
//   with "received" 0 the first time and 1 after.
// Every reply carries the server's clock; faults and recorded requests are the game server's.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace lexora::testing {

class LoopbackLeaderboards {
public:
    explicit LoopbackLeaderboards(std::function<int64_t()> nowMs) : now_(std::move(nowMs)) {}

    static bool Handles(const std::string& endpoint);
    // The reply body of the endpoint.
    std::string Answer(const std::string& endpoint, const std::string& body);

    // A kept profile ({"0": name, "4": level, ...}), as an upload would keep it.
    void SetProfile(const std::string& uuid, const nlohmann::json& typeValue);
    nlohmann::json Profile(const std::string& uuid) const;
    // The week joins give: its id, room and end (ms since 1970).
    void SetWeek(int id, int roomId, int64_t endMs);
    // Another player in the room with a score.
    void AddWeeklyPlayer(const std::string& uuid, const std::string& name, int score);
    int WeeklyScore(const std::string& uuid) const;
    // The next progress updates answer "id" -1 (the server forgot the player).
    void SetUpdateForgets(bool forgets);
    // The last (main, endless, flag) a player sent.
    nlohmann::json LastProgress(const std::string& uuid) const;
    // Whether the week's reward was handed out to the player; set, it puts back what was kept before.
    bool WeeklyRewarded(const std::string& uuid) const;
    void SetWeeklyRewarded(const std::string& uuid, bool rewarded);

private:
    struct RoomPlayer {
        std::string uuid, name;
        int iconId = 0, frameId = 0, score = 0;
    };
    nlohmann::json Base() const;
    nlohmann::json WeekBase() const;
    nlohmann::json Board(const nlohmann::json& request, int valueKey);
    nlohmann::json Friends(const nlohmann::json& request);
    std::vector<RoomPlayer> SortedRoom() const;
    static int IntOf(const nlohmann::json& profile, const char* key);

    std::function<int64_t()> now_;
    mutable std::mutex mutex_;
    std::map<std::string, nlohmann::json> profiles_;
    int weekId_ = 101, roomId_ = 7;
    int64_t endMs_ = 0;
    std::vector<RoomPlayer> room_;
    std::map<std::string, nlohmann::json> progress_;
    std::set<std::string> rewarded_;
    bool updateForgets_ = false;
};

}  // namespace lexora::testing
