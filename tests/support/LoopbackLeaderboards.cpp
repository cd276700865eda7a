/*
 * Keeps player profiles and one weekly room in memory and turns an endpoint's JSON request into
 * JSON text. Answer parses the body, takes the lock once and picks the branch; the helpers that
 * build replies read the shared state under that lock and do not take it themselves. Uploaded
 * profiles feed the two boards and the friends list. Joining and updating the weekly game feed the
 * room's scores, from which the ranking and the reward place are worked out.
 */
#include "support/LoopbackLeaderboards.h"

#include <algorithm>

namespace lexora::testing {

bool LoopbackLeaderboards::Handles(const std::string& endpoint) {
    // These names match the branches in Answer. A name added here alone would be answered with the
    // text "null".
    static const std::set<std::string> endpoints = {"uploadDataByType", "getLevelAndMasterLevel", "getMedalPersonalMedal",
                                                    "getFriendData",    "joinWeeklyGame",         "updateWeeklyGameV2",
                                                    "getWeeklyGameRoom", "getWeeklyGameReward"};
    return endpoints.count(endpoint) > 0;
}

nlohmann::json LoopbackLeaderboards::Base() const { return {{"serverTime", now_()}, {"resultCode", 0}}; }

nlohmann::json LoopbackLeaderboards::WeekBase() const {
    nlohmann::json reply = Base();
    reply["id"] = weekId_;
    reply["roomId"] = roomId_;
    // The week starts 604,800,000 ms before its end: an end of 1,800,000,000,000 gives a start of
    // 1,799,395,200,000.
    reply["start"] = endMs_ - 7LL * 86'400'000;
    reply["end"] = endMs_;
    reply["log"] = false;
    return reply;
}

// Profile numbers are kept as strings, so "12" reads as 12. A missing key, a JSON number, text
// such as "abc" or a value too large for int reads as 0.
int LoopbackLeaderboards::IntOf(const nlohmann::json& profile, const char* key) {
    auto it = profile.find(key);
    if (it == profile.end() || !it->is_string()) return 0;
    try {
        return std::stoi(it->get<std::string>());
    } catch (const std::exception&) {
        return 0;
    }
}

void LoopbackLeaderboards::SetProfile(const std::string& uuid, const nlohmann::json& typeValue) {
    std::lock_guard lock(mutex_);
    // Merges by key: the given entries replace their old values and the others stay. An unknown
    // user gets a new profile.
    profiles_[uuid].update(typeValue);
}

nlohmann::json LoopbackLeaderboards::Profile(const std::string& uuid) const {
    std::lock_guard lock(mutex_);
    auto it = profiles_.find(uuid);
    return it == profiles_.end() ? nlohmann::json() : it->second;
}

void LoopbackLeaderboards::SetWeek(int id, int roomId, int64_t endMs) {
    std::lock_guard lock(mutex_);
    weekId_ = id;
    roomId_ = roomId;
    endMs_ = endMs;
    // A new week lets every player collect the reward again. The room, its scores and the last
    // progress are kept.
    rewarded_.clear();
}

bool LoopbackLeaderboards::WeeklyRewarded(const std::string& uuid) const {
    std::lock_guard lock(mutex_);
    return rewarded_.count(uuid) != 0;
}

void LoopbackLeaderboards::SetWeeklyRewarded(const std::string& uuid, bool rewarded) {
    std::lock_guard lock(mutex_);
    if (rewarded) {
        rewarded_.insert(uuid);
    } else {
        rewarded_.erase(uuid);
    }
}

void LoopbackLeaderboards::AddWeeklyPlayer(const std::string& uuid, const std::string& name, int score) {
    std::lock_guard lock(mutex_);
    room_.push_back({uuid, name, 0, 0, score});
}

int LoopbackLeaderboards::WeeklyScore(const std::string& uuid) const {
    std::lock_guard lock(mutex_);
    for (const RoomPlayer& p : room_) {
        if (p.uuid == uuid) return p.score;
    }
    // -1 tells a player who is not in the room from one whose score is 0.
    return -1;
}

void LoopbackLeaderboards::SetUpdateForgets(bool forgets) {
    std::lock_guard lock(mutex_);
    updateForgets_ = forgets;
}

nlohmann::json LoopbackLeaderboards::LastProgress(const std::string& uuid) const {
    std::lock_guard lock(mutex_);
    auto it = progress_.find(uuid);
    return it == progress_.end() ? nlohmann::json() : it->second;
}

std::vector<LoopbackLeaderboards::RoomPlayer> LoopbackLeaderboards::SortedRoom() const {
    // Sorts a copy, so room_ keeps the order of joining, and the stable sort settles ties by it: A
    // 5, B 9, C 5 becomes B, A, C.
    std::vector<RoomPlayer> room = room_;
    std::stable_sort(room.begin(), room.end(), [](const RoomPlayer& l, const RoomPlayer& r) { return l.score > r.score; });
    return room;
}

// Builds a ranking by the profile entry that valueKey names, with entry "9" as the tie-breaker.
// The caller's own rank and values are added beside the list. Needs mutex_ held.
nlohmann::json LoopbackLeaderboards::Board(const nlohmann::json& request, int valueKey) {
    const std::string caller = request.value("uuid", std::string());
    const std::string region = request.value("region", std::string("-1"));
    struct Row {
        std::string uuid;
        nlohmann::json profile;
        int value, master;
    };
    std::vector<Row> rows;
    for (const auto& [uuid, profile] : profiles_) {
        // "-1" asks for all regions. A profile without entry "7" counts as "-1", so it appears on
        // that board but on no single region's.
        if (region != "-1" && profile.value("7", std::string("-1")) != region) continue;
        rows.push_back({uuid, profile, IntOf(profile, std::to_string(valueKey).c_str()), IntOf(profile, "9")});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& l, const Row& r) {
        // Higher value first, then higher master: 10/1, 10/3 and 8/9 are listed as 10/3, 10/1,
        // 8/9.
        return l.value != r.value ? l.value > r.value : l.master > r.master;
    });
    nlohmann::json reply = Base();
    nlohmann::json list = nlohmann::json::array();
    // Ranks count from 0, so the number of rows is one past the last. A caller missing from a
    // board of three gets rank 3 with both values 0.
    int rank = static_cast<int>(rows.size());
    int value = 0, master = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // The commas make one statement, so all three assignments depend on the condition.
        if (row.uuid == caller) rank = static_cast<int>(i), value = row.value, master = row.master;
        list.push_back({{"uuid", row.uuid},
                        {"name", row.profile.value("0", std::string())},
                        {"picUrl", ""},
                        {"defaultIcon", IntOf(row.profile, "1")},
                        {"guildName", ""},
                        {"region", row.profile.value("7", std::string("-1"))},
                        {"frameId", 0},
                        {"rank", static_cast<int>(i)},
                        {"maxValue", row.value},
                        {"masterLevel", row.master}});
    }
    reply["rank"] = rank;
    reply["maxValue"] = value;
    reply["masterLevel"] = master;
    reply["list"] = list;
    return reply;
}

nlohmann::json LoopbackLeaderboards::Friends(const nlohmann::json& request) {
    std::set<std::string> asked;
    if (request.contains("fbId") && request["fbId"].is_array()) {
        for (const auto& id : request["fbId"]) {
            if (id.is_string()) asked.insert(id.get<std::string>());
        }
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [uuid, profile] : profiles_) {
        // Entry "2" is matched against the asked ids. With no valid ids in the request the set is
        // empty and so is the list.
        if (!asked.count(profile.value("2", std::string()))) continue;
        list.push_back({{"uuid", uuid},
                        {"name", profile.value("0", std::string())},
                        {"defaultIcon", IntOf(profile, "1")},
                        {"region", profile.value("7", std::string("-1"))},
                        {"frameId", 0},
                        {"maxLevel", IntOf(profile, "4")},
                        {"maxMedal", IntOf(profile, "5")},
                        {"maxTrophy", 0},
                        {"masterLevel", IntOf(profile, "9")}});
    }
    nlohmann::json reply = Base();
    reply["list"] = list;
    return reply;
}

std::string LoopbackLeaderboards::Answer(const std::string& endpoint, const std::string& body) {
    const nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
    std::lock_guard lock(mutex_);
    // A body that is not JSON, or is JSON but no object, is refused here with resultCode 1, so the
    // branches below can read fields by name.
    if (!request.is_object()) return nlohmann::json({{"serverTime", now_()}, {"resultCode", 1}}).dump();
    const std::string caller = request.value("uuid", std::string());
    nlohmann::json reply;
    if (endpoint == "uploadDataByType") {
        // A typeValue that is missing or no object changes nothing, yet the reply still reports
        // success.
        if (request.contains("typeValue") && request["typeValue"].is_object()) profiles_[caller].update(request["typeValue"]);
        reply = Base();
    } else if (endpoint == "getLevelAndMasterLevel") {
        reply = Board(request, 4);
    } else if (endpoint == "getMedalPersonalMedal") {
        reply = Board(request, 5);
    } else if (endpoint == "getFriendData") {
        reply = Friends(request);
    } else if (endpoint == "joinWeeklyGame") {
        // Joining again adds no second row and keeps the score; only the progress baseline below
        // is reset.
        if (std::none_of(room_.begin(), room_.end(), [&](const RoomPlayer& p) { return p.uuid == caller; })) {
            // The name is fixed at joining, so a later upload does not change it in the room. The
            // count check keeps the index operator from creating an empty profile, which would
            // then show up on the boards.
            room_.push_back({caller, profiles_.count(caller) ? profiles_[caller].value("0", std::string()) : "", 0, 0, 0});
        }
        progress_[caller] = {{"main", request.value("main", 0)}, {"endless", request.value("endless", 0)}, {"flag", -1}};
        reply = WeekBase();
    } else if (endpoint == "updateWeeklyGameV2") {
        const int main = request.value("main", 0), endless = request.value("endless", 0), flag = request.value("flag", 0);
        auto last = progress_.find(caller);
        if (last != progress_.end() && flag == 0) {
            // Only increases since the last report score, each total on its own. From main 10 and
            // endless 5 to main 13 and endless 4 the rise is 3 + 0 = 3. A caller with no earlier
            // progress, or a flag other than 0, scores nothing.
            const int rise = std::max(0, main - last->second.value("main", 0)) + std::max(0, endless - last->second.value("endless", 0));
            for (RoomPlayer& p : room_) {
                if (p.uuid == caller) p.score += rise;
            }
        }
        // The new totals become the baseline in every case, even when nothing was scored, so a
        // gain reported with a nonzero flag is not made up by the next update.
        progress_[caller] = {{"main", main}, {"endless", endless}, {"flag", flag}};
        reply = WeekBase();
        // Only the reply's id changes; the score and the progress have already been updated.
        if (updateForgets_) reply["id"] = -1;
    } else if (endpoint == "getWeeklyGameRoom") {
        reply = WeekBase();
        nlohmann::json rows = nlohmann::json::array();
        for (const RoomPlayer& p : SortedRoom()) {
            rows.push_back({{"uuid", p.uuid}, {"name", p.name}, {"picUrl", ""}, {"iconId", p.iconId}, {"frameId", p.frameId}, {"score", p.score}});
        }
        reply["rankList"] = rows;
    } else if (endpoint == "getWeeklyGameReward") {
        reply = WeekBase();
        const std::vector<RoomPlayer> room = SortedRoom();
        // Places count from 0, as on the boards, and a caller who is not in the room gets the
        // room's size.
        int place = static_cast<int>(room.size());
        for (size_t i = 0; i < room.size(); ++i) {
            if (room[i].uuid == caller) place = static_cast<int>(i);
        }
        reply["rank"] = place;
        // Read before the insert below, so the first request answers 0 and later ones in the same
        // week 1. In the other order even the first would answer 1.
        reply["received"] = rewarded_.count(caller) ? 1 : 0;
        rewarded_.insert(caller);
    }
    return reply.dump();
}

}  // namespace lexora::testing
