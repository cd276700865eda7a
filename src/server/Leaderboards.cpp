#include "server/Leaderboards.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <vector>

#include "server/ChampionshipSchedule.h"
#include "server/PlayerIds.h"
#include "server/RequestFields.h"

namespace lexora::server {

namespace {

using nlohmann::json;

int IntAt(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? static_cast<int>(std::clamp<int64_t>(it->get<int64_t>(), INT32_MIN, INT32_MAX)) : 0;
}

// A profile value as a number (the values are texts); 0 when it does not read.
int ValueOf(const json& profile, const char* key) {
    const std::string text = TextAt(profile, key);
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

constexpr size_t kMaxValueLength = 256;
constexpr size_t kMaxFriends = 200;

}  // namespace

Leaderboards::Leaderboards(Database& database, std::function<int64_t()> nowMs, std::function<bool(const json&)> authorised)
    : db_(database), now_(std::move(nowMs)), authorised_(std::move(authorised)) {
    db_.Transaction([&] {
        db_.Exec("CREATE TABLE IF NOT EXISTS rank_profiles (uuid TEXT PRIMARY KEY, profile TEXT NOT NULL) WITHOUT ROWID");
        db_.Exec(R"(CREATE TABLE IF NOT EXISTS weekly_members (week_id INTEGER NOT NULL, uuid TEXT NOT NULL,
            room_id INTEGER NOT NULL, score INTEGER NOT NULL, main INTEGER NOT NULL, endless INTEGER NOT NULL,
            rewarded INTEGER NOT NULL, PRIMARY KEY (week_id, uuid)) WITHOUT ROWID)");
        db_.Exec("CREATE INDEX IF NOT EXISTS weekly_members_by_room ON weekly_members (week_id, room_id)");
    });
}

bool Leaderboards::Handles(const std::string& endpoint) {
    static const std::set<std::string> endpoints = {"uploadDataByType", "getLevelAndMasterLevel", "getMedalPersonalMedal",
                                                    "getFriendData",    "joinWeeklyGame",         "updateWeeklyGameV2",
                                                    "getWeeklyGameRoom", "getWeeklyGameReward"};
    return endpoints.count(endpoint) > 0;
}

json Leaderboards::Base() const { return {{"serverTime", now_()}, {"resultCode", 0}}; }

int Leaderboards::CurrentWeek() const {
    const int64_t now = now_();
    if (now < ChampionshipSchedule::kFirstMondayMs) return 1;
    return static_cast<int>((now - ChampionshipSchedule::kFirstMondayMs) / ChampionshipSchedule::kWeekMs) + 1;
}

json Leaderboards::WeekBase(int weekId, int roomId) const {
    json reply = Base();
    const int64_t start = ChampionshipSchedule::kFirstMondayMs + static_cast<int64_t>(std::max(weekId, 1) - 1) * ChampionshipSchedule::kWeekMs;
    reply["id"] = weekId;
    reply["roomId"] = roomId;
    reply["start"] = start;
    reply["end"] = start + ChampionshipSchedule::kWeekMs;
    reply["log"] = false;
    return reply;
}

json Leaderboards::Profile(const std::string& uuid) {
    Statement s = db_.Prepare("SELECT profile FROM rank_profiles WHERE uuid = ?1");
    s.Bind(1, uuid);
    json profile = s.Step() ? json::parse(s.Text(0), nullptr, false) : json::object();
    return profile.is_object() ? profile : json::object();
}

HttpReply Leaderboards::Answer(const std::string& endpoint, const json& body) {
    const std::string caller = TextAt(body, "uuid");
    if (caller.empty() || caller.size() > kMaxIdLength) {
        json reply = Base();
        reply["resultCode"] = 1;
        return HttpReply::Json(200, reply.dump());
    }
    const bool changes = endpoint == "uploadDataByType" || endpoint == "joinWeeklyGame" || endpoint == "updateWeeklyGameV2" ||
                         endpoint == "getWeeklyGameReward";
    if (changes && !authorised_(body)) return HttpReply::Json(401, R"({"error":"the session is not valid"})");
    json reply;
    if (endpoint == "uploadDataByType") {
        db_.Transaction([&] {
            json profile = Profile(caller);
            if (body.contains("typeValue") && body["typeValue"].is_object()) {
                for (const auto& [key, value] : body["typeValue"].items()) {
                    int kind = -1;
                    std::from_chars(key.data(), key.data() + key.size(), kind);
                    if (kind < 0 || kind > 10 || !value.is_string() || value.get<std::string>().size() > kMaxValueLength) continue;
                    profile[std::to_string(kind)] = value;
                }
            }
            db_.Prepare("INSERT OR REPLACE INTO rank_profiles (uuid, profile) VALUES (?1, ?2)").Bind(1, caller).Bind(2, profile.dump()).Run();
        });
        reply = Base();
    } else if (endpoint == "getLevelAndMasterLevel" || endpoint == "getMedalPersonalMedal") {
        const std::string region = body.contains("region") && body["region"].is_string() ? body["region"].get<std::string>() : "-1";
        reply = db_.Read([&] { return Board(caller, region, endpoint == "getLevelAndMasterLevel" ? "4" : "5"); });
    } else if (endpoint == "getFriendData") {
        reply = db_.Read([&] { return Friends(body); });
    } else if (endpoint == "joinWeeklyGame") {
        reply = db_.Transaction([&] { return Join(caller, body); });
    } else if (endpoint == "updateWeeklyGameV2") {
        reply = db_.Transaction([&] { return Update(caller, body); });
    } else if (endpoint == "getWeeklyGameRoom") {
        reply = db_.Read([&] { return Room(caller, body); });
    } else {
        reply = db_.Transaction([&] { return Reward(caller, body); });
    }
    return HttpReply::Json(200, reply.dump());
}

json Leaderboards::Board(const std::string& caller, const std::string& region, const char* valueKey) {
    struct Row {
        std::string uuid;
        json profile;
        int value, master;
    };
    std::vector<Row> rows;
    Statement s = db_.Prepare("SELECT uuid, profile FROM rank_profiles");
    while (s.Step()) {
        json profile = json::parse(s.Text(1), nullptr, false);
        if (!profile.is_object()) continue;
        if (region != "-1" && TextAt(profile, "7") != region) continue;
        rows.push_back({s.Text(0), profile, ValueOf(profile, valueKey), ValueOf(profile, "9")});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& l, const Row& r) {
        return l.value != r.value ? l.value > r.value : l.master > r.master;
    });
    json reply = Base();
    json list = json::array();
    int rank = static_cast<int>(rows.size()), value = 0, master = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (row.uuid == caller) rank = static_cast<int>(i), value = row.value, master = row.master;
        if (i >= static_cast<size_t>(kBoardRows)) continue;
        const std::string shownRegion = TextAt(row.profile, "7");
        list.push_back({{"uuid", ShownId(caller, row.uuid)},
                        {"name", TextAt(row.profile, "0")},
                        {"picUrl", ""},
                        {"defaultIcon", ValueOf(row.profile, "1")},
                        {"guildName", ""},
                        {"region", shownRegion.empty() ? "-1" : shownRegion},
                        {"frameId", ValueOf(row.profile, "10")},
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

json Leaderboards::Friends(const json& body) {
    const std::string caller = TextAt(body, "uuid");
    json list = json::array();
    if (body.contains("fbId") && body["fbId"].is_array()) {
        std::set<std::string> asked;
        for (const auto& id : body["fbId"]) {
            if (id.is_string() && !id.get<std::string>().empty() && asked.size() < kMaxFriends) asked.insert(id.get<std::string>());
        }
        Statement s = db_.Prepare("SELECT uuid, profile FROM rank_profiles");
        while (s.Step()) {
            json profile = json::parse(s.Text(1), nullptr, false);
            if (!profile.is_object() || !asked.count(TextAt(profile, "2"))) continue;
            const std::string region = TextAt(profile, "7");
            list.push_back({{"uuid", ShownId(caller, s.Text(0))},
                            {"name", TextAt(profile, "0")},
                            {"picUrl", ""},
                            {"defaultIcon", ValueOf(profile, "1")},
                            {"guildName", ""},
                            {"region", region.empty() ? "-1" : region},
                            {"frameId", ValueOf(profile, "10")},
                            {"maxLevel", ValueOf(profile, "4")},
                            {"maxMedal", ValueOf(profile, "5")},
                            {"maxTrophy", ValueOf(profile, "6")},
                            {"masterLevel", ValueOf(profile, "9")}});
        }
    }
    json reply = Base();
    reply["list"] = list;
    return reply;
}

json Leaderboards::Join(const std::string& caller, const json& body) {
    const int week = CurrentWeek();
    Statement seated = db_.Prepare("SELECT room_id FROM weekly_members WHERE week_id = ?1 AND uuid = ?2");
    seated.Bind(1, week).Bind(2, caller);
    if (seated.Step()) return WeekBase(week, static_cast<int>(seated.Int(0)));
    Statement count = db_.Prepare("SELECT COUNT(*) FROM weekly_members WHERE week_id = ?1");
    count.Bind(1, week);
    count.Step();
    const int room = static_cast<int>(count.Int(0) / kRoomSize) + 1;
    db_.Prepare("INSERT INTO weekly_members (week_id, uuid, room_id, score, main, endless, rewarded) VALUES (?1, ?2, ?3, 0, ?4, ?5, 0)")
        .Bind(1, week)
        .Bind(2, caller)
        .Bind(3, room)
        .Bind(4, IntAt(body, "main"))
        .Bind(5, IntAt(body, "endless"))
        .Run();
    return WeekBase(week, room);
}

json Leaderboards::Update(const std::string& caller, const json& body) {
    const int week = IntAt(body, "id"), flag = IntAt(body, "flag");
    if (flag == 2) {
        db_.Prepare("DELETE FROM weekly_members WHERE uuid = ?1").Bind(1, caller).Run();
        return WeekBase(-1, -1);
    }
    Statement kept = db_.Prepare("SELECT room_id, main, endless FROM weekly_members WHERE week_id = ?1 AND uuid = ?2");
    kept.Bind(1, week).Bind(2, caller);
    if (!kept.Step()) return WeekBase(-1, -1);  // not in that week: the game joins anew
    const int room = static_cast<int>(kept.Int(0));
    const int main = IntAt(body, "main"), endless = IntAt(body, "endless");
    // Points only for the rise while the week runs, and not for levels reached through the cloud.
    const int64_t rise = flag == 0 && week == CurrentWeek()
                             ? std::max<int64_t>(0, main - kept.Int(1)) + std::max<int64_t>(0, endless - kept.Int(2))
                             : 0;
    db_.Prepare("UPDATE weekly_members SET score = score + ?3, main = ?4, endless = ?5 WHERE week_id = ?1 AND uuid = ?2")
        .Bind(1, week)
        .Bind(2, caller)
        .Bind(3, std::min<int64_t>(rise, 1000))
        .Bind(4, main)
        .Bind(5, endless)
        .Run();
    return WeekBase(week, room);
}

json Leaderboards::Room(const std::string& caller, const json& body) {
    const int week = IntAt(body, "id"), room = IntAt(body, "roomId");
    json reply = WeekBase(week, room);
    json rows = json::array();
    Statement s = db_.Prepare("SELECT uuid, score FROM weekly_members WHERE week_id = ?1 AND room_id = ?2 ORDER BY score DESC, uuid");
    s.Bind(1, week).Bind(2, room);
    std::vector<std::pair<std::string, int64_t>> members;
    while (s.Step()) members.emplace_back(s.Text(0), s.Int(1));
    for (const auto& [uuid, score] : members) {
        const json profile = Profile(uuid);
        rows.push_back({{"uuid", ShownId(caller, uuid)},
                        {"name", TextAt(profile, "0")},
                        {"picUrl", ""},
                        {"iconId", ValueOf(profile, "1")},
                        {"frameId", ValueOf(profile, "10")},
                        {"score", score}});
    }
    reply["rankList"] = rows;
    return reply;
}

json Leaderboards::Reward(const std::string& caller, const json& body) {
    const int week = IntAt(body, "id");
    Statement kept = db_.Prepare("SELECT room_id, rewarded FROM weekly_members WHERE week_id = ?1 AND uuid = ?2");
    kept.Bind(1, week).Bind(2, caller);
    // A week pays once it is over, and only a player who was in it.
    if (week >= CurrentWeek() || !kept.Step()) {
        json reply = WeekBase(week, IntAt(body, "roomId"));
        reply["resultCode"] = 1;
        return reply;
    }
    const int room = static_cast<int>(kept.Int(0));
    const bool rewarded = kept.Int(1) != 0;
    Statement place = db_.Prepare(
        "SELECT COUNT(*) FROM weekly_members m, weekly_members me WHERE me.week_id = ?1 AND me.uuid = ?2 AND m.week_id = ?1 "
        "AND m.room_id = me.room_id AND (m.score > me.score OR (m.score = me.score AND m.uuid < me.uuid))");
    place.Bind(1, week).Bind(2, caller);
    place.Step();
    json reply = WeekBase(week, room);
    reply["rank"] = place.Int(0);
    reply["received"] = rewarded ? 1 : 0;
    if (!rewarded) db_.Prepare("UPDATE weekly_members SET rewarded = 1 WHERE week_id = ?1 AND uuid = ?2").Bind(1, week).Bind(2, caller).Run();
    return reply;
}

}  // namespace lexora::server
