/*
 * Runs timed championships: players are seated in rooms of kRoomSize places, upload scores, and
 * are ranked against the other players and the robots that fill the empty places. Answer checks
 * the player id and, except for the rank list, the session, then passes the request to one handler
 * per endpoint. The handlers find the championship in the schedule and do their database work in
 * one transaction, so a seat and the rank drawn from it belong to the same state. Ranks and robot
 * scores are not stored; RoomRows works them out again from champ_members for each request.
 */
#include "server/ChampionshipRooms.h"

#include <algorithm>
#include <charconv>

#include "server/Crypto.h"
#include "server/PlayerIds.h"
#include "server/RequestFields.h"

namespace lexora::server {

namespace {

using nlohmann::json;

// Sent as resultCode beside 0 for success and 1 for a missing or overlong player id or a score
// above MostPoints. kNoChampion has two uses: nothing is running when a player enters, or the
// championship has not ended when the result or the reward is asked for.
constexpr int kNoChampion = 1000, kHaveAlreadyEnter = 1001, kNoFoundChampion = 1003, kHaveNotEnterChamp = 1004,
              kHaveGotReward = 1005, kChampionOver = 1006, kRoomIdNotRight = 1007;

// A missing key, a text, a fraction or a value that is not an object at all reads as 0, so callers
// cannot tell an absent number from a real 0.
int64_t IntAt(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// Empty parts are kept, because callers find an entry by its position: "a||b" gives "a", "" and
// "b", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Reads the leading digits and ignores the rest, so "12x" gives 12; text without a leading number,
// or a number too large for an int, leaves the 0.
int ToInt(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A robot's score: fixed per room place, spread over 0..96.
int64_t RobotScore(int roomId, int index) { return (static_cast<int64_t>(index) * 37 + roomId) % 97; }

}  // namespace

ChampionshipRooms::ChampionshipRooms(Database& database, std::function<int64_t()> nowMs, std::function<json()> schedule,
                                     std::function<bool(const json&)> authorised)
    : db_(database), now_(std::move(nowMs)), schedule_(std::move(schedule)), authorised_(std::move(authorised)) {
    db_.Transaction([&] {
        db_.Exec(R"(CREATE TABLE IF NOT EXISTS champ_members (cham_id INTEGER NOT NULL, uuid TEXT NOT NULL,
            room_id INTEGER NOT NULL, score INTEGER NOT NULL, claimed INTEGER NOT NULL, joined INTEGER NOT NULL,
            PRIMARY KEY (cham_id, uuid)) WITHOUT ROWID)");
        // A room's seats with their scores, read from the index alone (the table's key would walk the
        // whole championship).
        db_.Exec("DROP INDEX IF EXISTS champ_members_by_room");
        // In a WITHOUT ROWID table SQLite adds the primary key's columns to each index entry, so
        // uuid, which RoomRows also reads, is in this index without being listed.
        db_.Exec("CREATE INDEX IF NOT EXISTS champ_members_in_room ON champ_members (cham_id, room_id, score)");
        // A player's seats, by the room an upload names.
        db_.Exec("CREATE INDEX IF NOT EXISTS champ_members_by_player ON champ_members (uuid, room_id)");
    });
}

bool ChampionshipRooms::Handles(const std::string& endpoint) const {
    return endpoint == "enterGroup" || endpoint == "uploadScore" || endpoint == "getRankList" ||
           endpoint == "awardAndRank" || endpoint == "award";
}

json ChampionshipRooms::Base(int code) const { return {{"serverTime", now_()}, {"resultCode", code}}; }

// Asks schedule_ anew at each call, so a changed schedule counts from the next request. Null means
// the championship is not in it; callers test is_object before they use the row.
json ChampionshipRooms::Config(int chamId) const {
    for (const json& row : schedule_()) {
        if (row.is_object() && IntAt(row, "chamId") == chamId) return row;
    }
    return nullptr;
}

// The start belongs to the championship and the end does not. Upload, AwardAndRank and Claim use
// the same limit, so at endTime itself uploads are over and rewards are open. When two rows
// overlap, the first in the schedule wins.
json ChampionshipRooms::Running() const {
    const int64_t now = now_();
    for (const json& row : schedule_()) {
        if (row.is_object() && IntAt(row, "startTime") <= now && now < IntAt(row, "endTime")) return row;
    }
    return nullptr;
}

// The table holds blocks separated by '*', picked by quality from 0, and each block holds entries
// separated by '|', picked by rank from 1. With "a|b*c|d", quality 1 and rank 2 give "d". A rank
// past the last entry, or the 0 that RankIn gives for a player not found, earns "".
std::string ChampionshipRooms::AwardOf(const std::string& table, int quality, int rank) {
    if (table.empty() || quality < 0 || rank < 1) return "";
    const std::vector<std::string> blocks = Split(table, '*');
    if (quality >= static_cast<int>(blocks.size())) return "";
    const std::vector<std::string> entries = Split(blocks[quality], '|');
    return rank <= static_cast<int>(entries.size()) ? entries[rank - 1] : "";
}

// The points of each rank from 1, separated by '_': with "30_20_10" rank 2 gets 20 and rank 4 gets
// 0.
int ChampionshipRooms::WinPointsOf(const std::string& text, int rank) {
    if (text.empty() || rank < 1) return 0;
    const std::vector<std::string> parts = Split(text, '_');
    return rank <= static_cast<int>(parts.size()) ? ToInt(parts[rank - 1]) : 0;
}

// Adds the player's standing in the latest joined championship to a login reply, and the unclaimed
// reward once that championship has ended. A player with no seat in a scheduled championship
// leaves the reply as it was.
void ChampionshipRooms::AddLogin(const std::string& uuid, json& reply) {
    db_.Transaction([&] {
        // The latest championship the player joined, by the schedule's start times.
        json best = nullptr;
        int64_t room = 0, score = 0, claimed = 0;
        Statement joined = db_.Prepare("SELECT cham_id, room_id, score, claimed FROM champ_members WHERE uuid = ?1");
        joined.Bind(1, uuid);
        while (joined.Step()) {
            json config = Config(static_cast<int>(joined.Int(0)));
            // A seat outlives its schedule row; without the row there are no times or awards to
            // report, so it is passed over.
            if (!config.is_object()) continue;
            if (!best.is_null() && IntAt(config, "startTime") <= IntAt(best, "startTime")) continue;
            best = config;
            room = joined.Int(1), score = joined.Int(2), claimed = joined.Int(3);
        }
        if (best.is_null()) return;
        const int chamId = static_cast<int>(IntAt(best, "chamId"));
        const int rank = RankIn(chamId, static_cast<int>(room), uuid);
        reply["champUserInfo"] = {{"chamId", chamId}, {"roomId", room},  {"chamFly", IntAt(best, "chamFly")},
                                  {"score", score},   {"isReward", claimed}, {"rank", rank}};
        // From here on only a finished championship with an unclaimed reward continues;
        // champUserInfo is already in the reply and stays there.
        if (claimed != 0 || now_() < IntAt(best, "endTime")) return;
        const std::string award = AwardOf(TextAt(best, "award"), 0, rank);
        const int points = WinPointsOf(TextAt(best, "winPointReward"), rank);
        // A rank that earns neither an award nor points is not announced, though its claimed flag
        // stays 0.
        if (award.empty() && points <= 0) return;
        reply["unClaimedReward"] = {{"chamId", chamId}, {"roomId", room}, {"chamFly", IntAt(best, "chamFly")},
                                    {"rank", rank},     {"totalNum", kRoomSize}, {"award", award},
                                    {"winPointReward", points}};
    });
}

// The most a score can be is one point per second of the championship: a day of 86,400,000 ms
// allows 86,400. The clamp gives 0 when the end lies before the start, and Enter and Upload refuse
// anything above the limit.
int64_t ChampionshipRooms::MostPoints(const json& config) {
    const int64_t seconds = (IntAt(config, "endTime") - IntAt(config, "startTime")) / 1000;
    return std::clamp<int64_t>(seconds, 0, INT32_MAX);
}

// Builds the whole room in rank order: the seated players, then robots up to kRoomSize, sorted
// together. A room nobody has joined comes out as robots only.
std::vector<ChampionshipRooms::Row> ChampionshipRooms::RoomRows(int chamId, int roomId) {
    std::vector<Row> rows;
    Statement s = db_.Prepare("SELECT uuid, score FROM champ_members WHERE cham_id = ?1 AND room_id = ?2");
    s.Bind(1, chamId).Bind(2, roomId);
    while (s.Step()) rows.push_back({s.Text(0), s.Int(1), false, 0});
    // Robots count from 1 and their scores depend only on room and index, so each new player
    // removes the highest-numbered robot and the others keep their scores. In room 7001 robots 1,
    // 2 and 3 score 54, 91 and 31.
    for (int i = 1; static_cast<int>(rows.size()) < kRoomSize; ++i) rows.push_back({"", RobotScore(roomId, i), true, i});
    // Best first; a real player before a robot of the same score, then by id, so the order is stable.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.score != b.score) return a.score > b.score;
        if (a.robot != b.robot) return !a.robot;
        return a.robot ? a.index < b.index : a.uuid < b.uuid;
    });
    return rows;
}

// The place counts from 1, with robots included; 0 means the player has no seat in that room.
// Callers run it inside their own transaction, after their write, so the rank reflects the new
// score.
int ChampionshipRooms::RankIn(int chamId, int roomId, const std::string& uuid) {
    const std::vector<Row> rows = RoomRows(chamId, roomId);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].robot && rows[i].uuid == uuid) return static_cast<int>(i) + 1;
    }
    return 0;
}

// A refusal under the game's rules travels as HTTP 200 with a resultCode; only an invalid session
// gives 401.
HttpReply ChampionshipRooms::Answer(const std::string& endpoint, const json& body) {
    const std::string uuid = TextAt(body, "uuid");
    if (uuid.empty() || uuid.size() > kMaxIdLength) return HttpReply::Json(200, Base(1).dump());
    if (endpoint == "getRankList") return RankList(body);
    if (!authorised_(body)) return HttpReply::Json(401, R"({"error":"the session is not valid"})");
    if (endpoint == "enterGroup") return Enter(body);
    if (endpoint == "uploadScore") return Upload(body);
    if (endpoint == "awardAndRank") return AwardAndRank(body);
    // Whatever name is left is taken as "award", so callers ask Handles first, and a new endpoint
    // needs a line here as well as there.
    return Claim(body);
}

// Seats the player in the running championship, whichever one that is; the request does not name
// it. A negative score counts as 0.
HttpReply ChampionshipRooms::Enter(const json& body) {
    const json running = Running();
    if (!running.is_object()) return HttpReply::Json(200, Base(kNoChampion).dump());
    const int chamId = static_cast<int>(IntAt(running, "chamId"));
    const std::string uuid = TextAt(body, "uuid");
    const int64_t score = std::max<int64_t>(0, IntAt(body, "score"));
    if (score > MostPoints(running)) return HttpReply::Json(200, Base(1).dump());
    return db_.Transaction([&] {
        // Looked up in the same transaction as the insert, so a repeated request gets
        // kHaveAlreadyEnter instead of breaking the primary key.
        Statement known = db_.Prepare("SELECT room_id FROM champ_members WHERE cham_id = ?1 AND uuid = ?2");
        known.Bind(1, chamId).Bind(2, uuid);
        if (known.Step()) return HttpReply::Json(200, Base(kHaveAlreadyEnter).dump());
        // Rooms fill in order: the last one while it has a free place among real players, else a new one.
        Statement last = db_.Prepare(
            "SELECT room_id, COUNT(*) FROM champ_members WHERE cham_id = ?1 AND room_id = (SELECT MAX(room_id) FROM champ_members WHERE cham_id = ?1)");
        last.Bind(1, chamId);
        // Room numbers start from the championship's id: championship 7 opens with 7001, and once
        // that holds kRoomSize players the next one gets 7002. With nobody seated the aggregate
        // query still returns one row, its room_id null, and the first number stands.
        int roomId = chamId * 1000 + 1;
        if (last.Step() && !last.IsNull(0)) roomId = static_cast<int>(last.Int(0)) + (last.Int(1) >= kRoomSize ? 1 : 0);
        db_.Prepare("INSERT INTO champ_members (cham_id, uuid, room_id, score, claimed, joined) VALUES (?1, ?2, ?3, ?4, 0, ?5)")
            .Bind(1, chamId)
            .Bind(2, uuid)
            .Bind(3, roomId)
            .Bind(4, score)
            .Bind(5, now_())
            .Run();
        json reply = Base(0);
        reply["chamId"] = chamId;
        reply["roomId"] = roomId;
        reply["rank"] = RankIn(chamId, roomId, uuid);
        return HttpReply::Json(200, reply.dump());
    });
}

// The request names only the room; the championship comes from the player's seat in it. The new
// score replaces the stored one even when it is lower.
HttpReply ChampionshipRooms::Upload(const json& body) {
    const std::string uuid = TextAt(body, "uuid");
    const int roomId = static_cast<int>(IntAt(body, "roomId"));
    const int64_t score = std::max<int64_t>(0, IntAt(body, "score"));
    return db_.Transaction([&] {
        // The membership whose room the upload names; the running one first.
        Statement member = db_.Prepare("SELECT cham_id FROM champ_members WHERE uuid = ?1 AND room_id = ?2");
        member.Bind(1, uuid).Bind(2, roomId);
        if (!member.Step()) return HttpReply::Json(200, Base(kRoomIdNotRight).dump());
        const int chamId = static_cast<int>(member.Int(0));
        const json config = Config(chamId);
        if (!config.is_object()) return HttpReply::Json(200, Base(kNoFoundChampion).dump());
        if (now_() >= IntAt(config, "endTime")) return HttpReply::Json(200, Base(kChampionOver).dump());
        if (score > MostPoints(config)) return HttpReply::Json(200, Base(1).dump());
        db_.Prepare("UPDATE champ_members SET score = ?3 WHERE cham_id = ?1 AND uuid = ?2").Bind(1, chamId).Bind(2, uuid).Bind(3, score).Run();
        json reply = Base(0);
        reply["rank"] = RankIn(chamId, roomId, uuid);
        return HttpReply::Json(200, reply.dump());
    });
}

// Lists any room of a scheduled championship, running or over, best place first.
HttpReply ChampionshipRooms::RankList(const json& body) {
    const std::string uuid = TextAt(body, "uuid");
    const int chamId = static_cast<int>(IntAt(body, "chamId")), roomId = static_cast<int>(IntAt(body, "roomId"));
    if (!Config(chamId).is_object()) return HttpReply::Json(200, Base(kNoFoundChampion).dump());
    return db_.Transaction([&] {
        std::vector<Row> rows = RoomRows(chamId, roomId);
        json list = json::array();
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            std::string name = "Robot " + std::to_string(row.index), id = "robot-" + std::to_string(row.index);
            if (!row.robot) {
                // Another player shows under an opaque id and its kept name.
                id = ShownId(uuid, row.uuid);
                name = "Player";
                Statement profile = db_.Prepare("SELECT profile FROM players WHERE uuid = ?1");
                profile.Bind(1, row.uuid);
                if (profile.Step()) {
                    // With exceptions switched off, an unreadable profile parses to a value that
                    // is not an object, and the player stays "Player".
                    json kept = json::parse(profile.Text(0), nullptr, false);
                    if (kept.is_object() && !TextAt(kept, "name").empty()) name = TextAt(kept, "name");
                }
            }
            list.push_back({{"uuid", id},
                            {"name", name},
                            {"picUrl", ""},
                            {"scoreChange", ""},
                            {"defaultIcon", row.robot ? row.index % 10 : 0},
                            {"crownLevel", row.robot ? row.index % 5 : 0},
                            {"frameId", 0},
                            {"score", row.score},
                            {"isRobot", row.robot ? 1 : 0},
                            {"rankNo", static_cast<int>(i) + 1}});
            // Comes after the push because it overwrites the name, icon and frame in the finished
            // row; crownLevel keeps its value from the index.
            if (row.robot) DressRobot(roomId, row.index, list.back());
        }
        json reply = Base(0);
        reply["rankList"] = std::move(list);
        reply["quality"] = 0;
        return HttpReply::Json(200, reply.dump());
    });
}

// Replaces the whole list and drops entries without a name. With an empty list DressRobot does
// nothing and the robots stay "Robot 1", "Robot 2" and so on.
void ChampionshipRooms::SetRobots(json robots) {
    robots_ = json::array();
    if (!robots.is_array()) return;
    for (json& robot : robots) {
        if (robot.is_object() && !TextAt(robot, "name").empty()) robots_.push_back(std::move(robot));
    }
}

void ChampionshipRooms::DressRobot(int roomId, int index, json& row) const {
    if (robots_.empty()) return;
    // Consecutive places of a room take consecutive entries, so a room of the list's size repeats none.
    const size_t n = robots_.size();
    // With 50 entries, room 7001 gives robot 1 entry 14 and robot 2 entry 15, while room 7002
    // starts at entry 27. The same room and index always pick the same entry of a given list. A
    // negative room counts as 0, since the cast would make it a huge number.
    const json& robot = robots_[(static_cast<size_t>(std::max(roomId, 0)) * 13 + static_cast<size_t>(index)) % n];
    row["name"] = TextAt(robot, "name");
    row["defaultIcon"] = IntAt(robot, "icon");
    row["frameId"] = IntAt(robot, "frame");
}

// Shows the final rank and what it earns without marking anything, so it can be asked repeatedly.
// Once the championship has ended Enter and Upload no longer touch its seats, and the rank holds
// while the schedule keeps its times.
HttpReply ChampionshipRooms::AwardAndRank(const json& body) {
    const std::string uuid = TextAt(body, "uuid");
    const int chamId = static_cast<int>(IntAt(body, "chamId"));
    const json config = Config(chamId);
    if (!config.is_object()) return HttpReply::Json(200, Base(kNoFoundChampion).dump());
    if (now_() < IntAt(config, "endTime")) return HttpReply::Json(200, Base(kNoChampion).dump());
    return db_.Transaction([&] {
        Statement member = db_.Prepare("SELECT room_id FROM champ_members WHERE cham_id = ?1 AND uuid = ?2");
        member.Bind(1, chamId).Bind(2, uuid);
        if (!member.Step()) return HttpReply::Json(200, Base(kHaveNotEnterChamp).dump());
        const int rank = RankIn(chamId, static_cast<int>(member.Int(0)), uuid);
        json reply = Base(0);
        reply["rank"] = rank;
        reply["award"] = AwardOf(TextAt(config, "award"), 0, rank);
        reply["winPointReward"] = WinPointsOf(TextAt(config, "winPointReward"), rank);
        return HttpReply::Json(200, reply.dump());
    });
}

// Marks the reward as taken and answers with the code alone; the award itself is told by
// AwardAndRank or AddLogin.
HttpReply ChampionshipRooms::Claim(const json& body) {
    const std::string uuid = TextAt(body, "uuid");
    const int chamId = static_cast<int>(IntAt(body, "chamId"));
    const json config = Config(chamId);
    if (!config.is_object()) return HttpReply::Json(200, Base(kNoFoundChampion).dump());
    if (now_() < IntAt(config, "endTime")) return HttpReply::Json(200, Base(kNoChampion).dump());
    return db_.Transaction([&] {
        Statement member = db_.Prepare("SELECT claimed FROM champ_members WHERE cham_id = ?1 AND uuid = ?2");
        member.Bind(1, chamId).Bind(2, uuid);
        if (!member.Step()) return HttpReply::Json(200, Base(kHaveNotEnterChamp).dump());
        // The flag is read and set in one transaction, so of two claims only the first gets 0 and
        // the other kHaveGotReward.
        if (member.Int(0) != 0) return HttpReply::Json(200, Base(kHaveGotReward).dump());
        db_.Prepare("UPDATE champ_members SET claimed = 1 WHERE cham_id = ?1 AND uuid = ?2").Bind(1, chamId).Bind(2, uuid).Run();
        return HttpReply::Json(200, Base(0).dump());
    });
}

}  // namespace lexora::server
