/*
 * Keeps player profiles, ranks them on level and medal boards worldwide and by region, and runs
 * weekly rooms in which players earn points. Answer is the way in: it checks the caller, then runs
 * the endpoint's method inside a database transaction or read. Each profile row carries two
 * sortable keys, and triggers keep counts of key prefixes in step with every change to them, so a
 * place far down a board is found without walking it. A weekly seat is made by Join, gains points
 * through Update, is listed by Room and is paid once by Reward after its week ends.
 */
#include "server/Leaderboards.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "server/ChampionshipSchedule.h"
#include "server/PlayerIds.h"
#include "server/RequestFields.h"

namespace lexora::server {

namespace {

using nlohmann::json;

// A missing key, a fraction or a text gives 0. Integers outside the int range are clamped rather
// than cut, so 5000000000 reads as 2147483647.
int IntAt(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? static_cast<int>(std::clamp<int64_t>(it->get<int64_t>(), INT32_MIN, INT32_MAX)) : 0;
}

// A profile value as a number (the values are texts); 0 when it does not read.
int ValueOf(const json& profile, const char* key) {
    // The text needs a name of its own, since from_chars reads through pointers into it. On no
    // digits or a number too large for int, from_chars leaves value at 0; "12abc" reads as 12.
    const std::string text = TextAt(profile, key);
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// In bytes; an uploaded value longer than this is skipped and the stored one stays.
constexpr size_t kMaxValueLength = 256;
// Bounds one friends request, as every distinct id costs a query of its own.
constexpr size_t kMaxFriends = 200;

// A key's value (its high 32 bits) and master level (the low ones, offset to be non-negative).
int ValueOfKey(int64_t key) { return static_cast<int>(key >> 32); }
// Undoes RankKey's offset: master level 3 is kept as 2147483651 in the low half and reads back as
// 3.
int MasterOfKey(int64_t key) { return static_cast<int>((key & 0xffffffffLL) - 2147483648LL); }

// The boards: the level and badge boards of everyone (0, 1) and of one region (2, 3).
int BoardOf(bool levels, bool regional) { return (levels ? 0 : 1) + (regional ? 2 : 0); }

// Key prefixes are counted at every 8th bit: the count of keys above one sums, at each of these shifts,
// the prefixes above its own that share the next shift's prefix (at most 255 rows each).
constexpr int kShifts[] = {0, 8, 16, 24, 32, 40, 48, 56};

// The table name is joined into the SQL text, so pass only literals, as the callers here do; the
// column name is bound.
bool HasColumn(Database& db, const char* table, const char* column) {
    Statement s = db.Prepare(std::string("SELECT COUNT(*) FROM pragma_table_info('") + table + "') WHERE name = ?1");
    s.Bind(1, column);
    return s.Step() && s.Int(0) > 0;
}

// The statement that adds (players 1) or takes away (-1) the profile's row NEW or OLD to the counts of
// its boards; a count that reaches 0 goes (rank_counts_emptied).
std::string Counting(const char* row, int players) {
    // One row touches 32 counts, four boards at eight shifts. At shift 32, for instance, the
    // prefix is the value without the master level. Boards 0 and 1 store an empty region, which
    // Above and Total must be given too. The "WHERE true" is needed: without it SQLite reads the
    // ON of ON CONFLICT as a join condition.
    const std::string r(row);
    return "INSERT INTO rank_counts (board, region, shift, prefix, players) SELECT k.board, CASE WHEN k.board >= 2 THEN " + r +
           ".region ELSE '' END, t.shift, CASE WHEN t.shift = 0 THEN k.key ELSE k.key >> t.shift END, " + std::to_string(players) +
           " FROM (SELECT 0 AS board, " + r + ".level_key AS key UNION ALL SELECT 1, " + r + ".medal_key UNION ALL SELECT 2, " + r +
           ".level_key UNION ALL SELECT 3, " + r + ".medal_key) AS k, rank_tiers AS t WHERE true "
           "ON CONFLICT (board, region, shift, prefix) DO UPDATE SET players = players + excluded.players";
}

}  // namespace

// The order of the steps matters: columns first, then the indexes and triggers that name them, and
// the first count last.
Leaderboards::Leaderboards(Database& database, std::function<int64_t()> nowMs, std::function<bool(const json&)> authorised)
    : db_(database), now_(std::move(nowMs)), authorised_(std::move(authorised)) {
    // All of it is one transaction because the mere presence of rank_counts later means that the
    // profiles have been counted. A table left behind without its counts would never be filled.
    db_.Transaction([&] {
        bool counted = false;
        {
            // Asked before the CREATE TABLE below, after which the answer would be yes every time.
            // The inner block ends the statement before the schema changes.
            Statement table = db_.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'rank_counts'");
            counted = table.Step();
        }
        // The defaults match those of the columns KeepRankingColumns adds, so a new table and an
        // upgraded one behave alike.
        db_.Exec(R"(CREATE TABLE IF NOT EXISTS rank_profiles (uuid TEXT PRIMARY KEY, profile TEXT NOT NULL,
            level_key INTEGER NOT NULL DEFAULT 0, medal_key INTEGER NOT NULL DEFAULT 0, region TEXT NOT NULL DEFAULT '',
            social TEXT NOT NULL DEFAULT '') WITHOUT ROWID)");
        // Comes before the indexes, which need these columns, and before the triggers and the
        // first count, so that the count sees the filled-in keys.
        KeepRankingColumns();
        // This index and the next three follow Board's ORDER BY exactly, so the top rows are read
        // without a sort and players with equal keys are counted from the index.
        db_.Exec("CREATE INDEX IF NOT EXISTS rank_profiles_by_level ON rank_profiles (level_key DESC, uuid)");
        db_.Exec("CREATE INDEX IF NOT EXISTS rank_profiles_by_medal ON rank_profiles (medal_key DESC, uuid)");
        db_.Exec("CREATE INDEX IF NOT EXISTS rank_profiles_by_region_level ON rank_profiles (region, level_key DESC, uuid)");
        db_.Exec("CREATE INDEX IF NOT EXISTS rank_profiles_by_region_medal ON rank_profiles (region, medal_key DESC, uuid)");
        // Serves Friends, which looks profiles up by this column alone.
        db_.Exec("CREATE INDEX IF NOT EXISTS rank_profiles_by_social ON rank_profiles (social)");
        db_.Exec("CREATE TABLE IF NOT EXISTS rank_tiers (shift INTEGER PRIMARY KEY)");
        // The shifts are also kept as a table so that the trigger SQL can join over them. Above
        // uses kShifts itself, so the two must hold the same set; rows already there are left
        // alone at each start.
        for (int shift : kShifts) db_.Prepare("INSERT OR IGNORE INTO rank_tiers (shift) VALUES (?1)").Bind(1, shift).Run();
        // The primary key is both the conflict target of Counting's upsert and the order in which
        // Above reads a range of prefixes.
        db_.Exec(R"(CREATE TABLE IF NOT EXISTS rank_counts (board INTEGER NOT NULL, region TEXT NOT NULL, shift INTEGER NOT NULL,
            prefix INTEGER NOT NULL, players INTEGER NOT NULL, PRIMARY KEY (board, region, shift, prefix)) WITHOUT ROWID)");
        // IF NOT EXISTS keeps a trigger that is already in the database, so a change to Counting's
        // SQL does not reach existing databases unless the old triggers are dropped first.
        db_.Exec("CREATE TRIGGER IF NOT EXISTS rank_profiles_added AFTER INSERT ON rank_profiles BEGIN " + Counting("NEW", 1) + "; END");
        db_.Exec("CREATE TRIGGER IF NOT EXISTS rank_profiles_removed AFTER DELETE ON rank_profiles BEGIN " + Counting("OLD", -1) + "; END");
        // An upload that changes only a name, say, leaves the counts alone. Otherwise the old row
        // is taken away before the new one is added; a prefix both share may drop to 0, be deleted
        // and come back with 1, which ends in the right count.
        db_.Exec("CREATE TRIGGER IF NOT EXISTS rank_profiles_moved AFTER UPDATE OF level_key, medal_key, region ON rank_profiles "
                 "WHEN OLD.level_key IS NOT NEW.level_key OR OLD.medal_key IS NOT NEW.medal_key OR OLD.region IS NOT NEW.region BEGIN " +
                 Counting("OLD", -1) + "; " + Counting("NEW", 1) + "; END");
        db_.Exec("CREATE TRIGGER IF NOT EXISTS rank_counts_emptied AFTER UPDATE OF players ON rank_counts WHEN NEW.players = 0 BEGIN "
                 "DELETE FROM rank_counts WHERE board = NEW.board AND region = NEW.region AND shift = NEW.shift AND prefix = NEW.prefix; END");
        if (!counted) {
            // Profiles kept before the counts were: counted once.
            db_.Exec("DELETE FROM rank_counts");
            // Must yield the same rows as Counting would, or later subtractions would not meet
            // their counts. Even boards take the level key and odd ones the medal key: board 3
            // gives 3 % 2 = 1, the medal key, and being at least 2 it keeps the region.
            db_.Exec(R"(INSERT INTO rank_counts (board, region, shift, prefix, players)
                SELECT k.board, CASE WHEN k.board >= 2 THEN p.region ELSE '' END,  t.shift,
                       CASE WHEN t.shift = 0 THEN (CASE k.board % 2 WHEN 0 THEN p.level_key ELSE p.medal_key END)
                            ELSE (CASE k.board % 2 WHEN 0 THEN p.level_key ELSE p.medal_key END) >> t.shift END, COUNT(*)
                FROM rank_profiles AS p, rank_tiers AS t, (SELECT 0 AS board UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) AS k
                GROUP BY 1, 2, 3, 4)");
        }

        // The key allows a player one seat a week. main and endless are the highest levels
        // reported so far, and paid_until is the time in milliseconds up to which levels have been
        // paid with points.
        db_.Exec(R"(CREATE TABLE IF NOT EXISTS weekly_members (week_id INTEGER NOT NULL, uuid TEXT NOT NULL,
            room_id INTEGER NOT NULL, score INTEGER NOT NULL, main INTEGER NOT NULL, endless INTEGER NOT NULL,
            rewarded INTEGER NOT NULL, paid_until INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (week_id, uuid)) WITHOUT ROWID)");
        // Seats kept before the points were bounded by time: their saved-up levels are capped as any.
        if (!HasColumn(db_, "weekly_members", "paid_until")) db_.Exec("ALTER TABLE weekly_members ADD COLUMN paid_until INTEGER NOT NULL DEFAULT 0");
        // A room's seats with their scores, read from the index alone (the table's key would walk the week).
        db_.Exec("DROP INDEX IF EXISTS weekly_members_by_room");
        db_.Exec("CREATE INDEX IF NOT EXISTS weekly_members_in_room ON weekly_members (week_id, room_id, score)");
        // Update removes a player's seats in all weeks by id alone, which the primary key,
        // starting with the week, cannot serve.
        db_.Exec("CREATE INDEX IF NOT EXISTS weekly_members_by_player ON weekly_members (uuid)");
    });
}

// Brings a table without the ranking columns up to date and fills them from the stored profiles.
// Testing one column is enough, as the four are added together in the constructor's transaction.
void Leaderboards::KeepRankingColumns() {
    if (HasColumn(db_, "rank_profiles", "level_key")) return;
    for (const char* column : {"level_key INTEGER NOT NULL DEFAULT 0", "medal_key INTEGER NOT NULL DEFAULT 0", "region TEXT NOT NULL DEFAULT ''",
                               "social TEXT NOT NULL DEFAULT ''"}) {
        db_.Exec(std::string("ALTER TABLE rank_profiles ADD COLUMN ") + column);
    }
    // The rows are gathered before any is updated, so the SELECT does not run over a table that is
    // changing under it.
    std::vector<std::pair<std::string, json>> kept;
    {
        Statement s = db_.Prepare("SELECT uuid, profile FROM rank_profiles");
        while (s.Step()) {
            // Parsing without exceptions: a text that is no JSON object becomes an empty one, and
            // its row gets the keys of value 0 and master level 0.
            json profile = json::parse(s.Text(1), nullptr, false);
            kept.emplace_back(s.Text(0), profile.is_object() ? profile : json::object());
        }
    }
    for (const auto& [uuid, profile] : kept) {
        db_.Prepare("UPDATE rank_profiles SET level_key = ?2, medal_key = ?3, region = ?4, social = ?5 WHERE uuid = ?1")
            .Bind(1, uuid)
            .Bind(2, RankKey(ValueOf(profile, "4"), ValueOf(profile, "9")))
            .Bind(3, RankKey(ValueOf(profile, "5"), ValueOf(profile, "9")))
            .Bind(4, TextAt(profile, "7"))
            .Bind(5, TextAt(profile, "2"))
            .Run();
    }
}

// One integer that sorts by value, then by master level. The offset puts the master level between
// 0 and 4294967295, so a negative one cannot borrow from the value. Value 10 with master level 2
// gives 42949672960 + 2147483650 = 45097156610.
int64_t Leaderboards::RankKey(int value, int master) {
    return static_cast<int64_t>(value) * 4294967296LL + (static_cast<int64_t>(master) + 2147483648LL);
}

// Keep this set in step with Answer, whose last branch takes any name it does not know for
// getWeeklyGameReward.
bool Leaderboards::Handles(const std::string& endpoint) {
    static const std::set<std::string> endpoints = {"uploadDataByType", "getLevelAndMasterLevel", "getMedalPersonalMedal",
                                                    "getFriendData",    "joinWeeklyGame",         "updateWeeklyGameV2",
                                                    "getWeeklyGameRoom", "getWeeklyGameReward"};
    return endpoints.count(endpoint) > 0;
}

json Leaderboards::Base() const { return {{"serverTime", now_()}, {"resultCode", 0}}; }

// Weeks count from 1, and a time before the first Monday also gives 1. The last millisecond of the
// first week is still 1, the next one is 2.
int Leaderboards::CurrentWeek() const {
    const int64_t now = now_();
    if (now < ChampionshipSchedule::kFirstMondayMs) return 1;
    return static_cast<int>((now - ChampionshipSchedule::kFirstMondayMs) / ChampionshipSchedule::kWeekMs) + 1;
}

json Leaderboards::WeekBase(int weekId, int roomId) const {
    json reply = Base();
    // Update passes -1 for a player without a seat; max turns that into the first week's start
    // while the reply's id stays -1. The cast makes the multiplication 64 bits wide.
    const int64_t start = ChampionshipSchedule::kFirstMondayMs + static_cast<int64_t>(std::max(weekId, 1) - 1) * ChampionshipSchedule::kWeekMs;
    reply["id"] = weekId;
    reply["roomId"] = roomId;
    reply["start"] = start;
    reply["end"] = start + ChampionshipSchedule::kWeekMs;
    reply["log"] = false;
    return reply;
}

// A player without a row, or with an unreadable one, gets an empty object, so callers can read
// fields without checking and receive the defaults.
json Leaderboards::Profile(const std::string& uuid) {
    Statement s = db_.Prepare("SELECT profile FROM rank_profiles WHERE uuid = ?1");
    s.Bind(1, uuid);
    json profile = s.Step() ? json::parse(s.Text(0), nullptr, false) : json::object();
    return profile.is_object() ? profile : json::object();
}

HttpReply Leaderboards::Answer(const std::string& endpoint, const json& body) {
    const std::string caller = TextAt(body, "uuid");
    // An unusable id is answered with status 200 and resultCode 1, before any query.
    if (caller.empty() || caller.size() > kMaxIdLength) {
        json reply = Base();
        reply["resultCode"] = 1;
        return HttpReply::Json(200, reply.dump());
    }
    // Every endpoint whose branch below writes has to be named here, since only these are put to
    // authorised_.
    const bool changes = endpoint == "uploadDataByType" || endpoint == "joinWeeklyGame" || endpoint == "updateWeeklyGameV2" ||
                         endpoint == "getWeeklyGameReward";
    if (changes && !authorised_(body)) return HttpReply::Json(401, R"({"error":"the session is not valid"})");
    json reply;
    if (endpoint == "uploadDataByType") {
        // Reading, merging and writing share one transaction. Kinds the upload does not name keep
        // their stored values.
        db_.Transaction([&] {
            json profile = Profile(caller);
            if (body.contains("typeValue") && body["typeValue"].is_object()) {
                for (const auto& [key, value] : body["typeValue"].items()) {
                    // Starting at -1 refuses a key that does not begin with a number, since
                    // from_chars then leaves it unchanged.
                    int kind = -1;
                    std::from_chars(key.data(), key.data() + key.size(), kind);
                    if (kind < 0 || kind > 10 || !value.is_string() || value.get<std::string>().size() > kMaxValueLength) continue;
                    // Stored under the number as written by to_string, so "04" lands on "4", where
                    // the ranking looks for it.
                    profile[std::to_string(kind)] = value;
                }
            }
            // The ranking columns come from the merged profile, not from the upload alone. The
            // upsert must stay an update: INSERT OR REPLACE drops the old row without firing the
            // delete trigger by default, and the player would be counted twice.
            db_.Prepare("INSERT INTO rank_profiles (uuid, profile, level_key, medal_key, region, social) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
                        "ON CONFLICT (uuid) DO UPDATE SET profile = excluded.profile, level_key = excluded.level_key, "
                        "medal_key = excluded.medal_key, region = excluded.region, social = excluded.social")
                .Bind(1, caller)
                .Bind(2, profile.dump())
                .Bind(3, RankKey(ValueOf(profile, "4"), ValueOf(profile, "9")))
                .Bind(4, RankKey(ValueOf(profile, "5"), ValueOf(profile, "9")))
                .Bind(5, TextAt(profile, "7"))
                .Bind(6, TextAt(profile, "2"))
                .Run();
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

// Each greater key is counted once, at the tier where its prefix first parts from this key's. For
// key 773 (3 * 256 + 5), shift 0 sums prefixes 774 to 1023, shift 8 sums 4 to 255, and the higher
// shifts sum whatever lies above 0.
int64_t Leaderboards::Above(int board, const std::string& region, int64_t key) {
    int64_t above = 0;
    for (int shift : kShifts) {
        const int64_t prefix = key >> shift;
        // The end of the group of 256 that shares the next tier's prefix. The last shift has no
        // tier above it, so its range is open. Negative keys work too, because the shift rounds
        // down: prefix -1 gives -256 + 255 = -1.
        const int64_t last = shift == kShifts[std::size(kShifts) - 1] ? INT64_MAX : (prefix >> 8) * 256 + 255;
        if (prefix >= last) continue;
        Statement s = db_.Prepare(
            "SELECT COALESCE(SUM(players), 0) FROM rank_counts WHERE board = ?1 AND region = ?2 AND shift = ?3 AND prefix > ?4 AND prefix <= ?5");
        s.Bind(1, board).Bind(2, region).Bind(3, shift).Bind(4, prefix).Bind(5, last);
        if (s.Step()) above += s.Int(0);
    }
    return above;
}

// Each profile is counted once at every shift, so one shift is enough; the coarsest has the fewest
// rows.
int64_t Leaderboards::Total(int board, const std::string& region) {
    Statement s = db_.Prepare("SELECT COALESCE(SUM(players), 0) FROM rank_counts WHERE board = ?1 AND region = ?2 AND shift = ?3");
    s.Bind(1, board).Bind(2, region).Bind(3, kShifts[std::size(kShifts) - 1]);
    return s.Step() ? s.Int(0) : 0;
}

json Leaderboards::Board(const std::string& caller, const std::string& region, const char* valueKey) {
    const bool levels = std::string(valueKey) == "4", regional = region != "-1";
    const int board = BoardOf(levels, regional);
    // A column name cannot be bound, so it is chosen from two literals; the region, which comes
    // from the request, is bound.
    const std::string column = levels ? "level_key" : "medal_key";
    const std::string shown = regional ? region : "";
    json list = json::array();
    {
        Statement s = db_.Prepare(regional ? "SELECT uuid, profile, " + column + " FROM rank_profiles WHERE region = ?2 ORDER BY " + column +
                                                 " DESC, uuid LIMIT ?1"
                                           : "SELECT uuid, profile, " + column + " FROM rank_profiles ORDER BY " + column + " DESC, uuid LIMIT ?1");
        s.Bind(1, kBoardRows);
        if (regional) s.Bind(2, region);
        while (s.Step()) {
            json profile = json::parse(s.Text(1), nullptr, false);
            if (!profile.is_object()) profile = json::object();
            // Value and master level are taken from the key that ordered the row, so the numbers
            // shown agree with the order.
            const int64_t key = s.Int(2);
            const std::string shownRegion = TextAt(profile, "7");
            // Ranks start at 0, since the list's size is read before the row is added.
            list.push_back({{"uuid", ShownId(caller, s.Text(0))},
                            {"name", TextAt(profile, "0")},
                            {"picUrl", ""},
                            {"defaultIcon", ValueOf(profile, "1")},
                            {"guildName", ""},
                            {"region", shownRegion.empty() ? "-1" : shownRegion},
                            {"frameId", ValueOf(profile, "10")},
                            {"rank", static_cast<int>(list.size())},
                            {"maxValue", ValueOfKey(key)},
                            {"masterLevel", MasterOfKey(key)}});
        }
    }
    // The caller's place: the profiles above its key, then those of the same key before its id.
    std::optional<int64_t> own;
    {
        // Stays empty for a caller without a profile, or whose region is not the one asked for.
        Statement s = db_.Prepare("SELECT " + column + ", region FROM rank_profiles WHERE uuid = ?1");
        s.Bind(1, caller);
        if (s.Step() && (!regional || s.Text(1) == region)) own = s.Int(0);
    }
    int64_t rank = 0;
    if (own) {
        // Equal keys are ordered by id just as in the list, so a caller who is in the list gets
        // the same rank here. With 3 profiles above and 2 equal ones before it, the rank is 5.
        Statement ties = db_.Prepare(regional ? "SELECT COUNT(*) FROM rank_profiles WHERE region = ?3 AND " + column + " = ?1 AND uuid < ?2"
                                              : "SELECT COUNT(*) FROM rank_profiles WHERE " + column + " = ?1 AND uuid < ?2");
        ties.Bind(1, *own).Bind(2, caller);
        if (regional) ties.Bind(3, region);
        rank = Above(board, shown, *own) + (ties.Step() ? ties.Int(0) : 0);
    } else {
        // A caller who is not on the board is placed right behind its last player.
        rank = Total(board, shown);
    }
    json reply = Base();
    reply["rank"] = static_cast<int>(std::min<int64_t>(rank, INT32_MAX));
    reply["maxValue"] = own ? ValueOfKey(*own) : 0;
    reply["masterLevel"] = own ? MasterOfKey(*own) : 0;
    reply["list"] = list;
    return reply;
}

json Leaderboards::Friends(const json& body) {
    const std::string caller = TextAt(body, "uuid");
    json list = json::array();
    if (body.contains("fbId") && body["fbId"].is_array()) {
        // The set drops repeated ids, so the limit counts distinct ones; further ids are ignored
        // once it is full.
        std::set<std::string> asked;
        for (const auto& id : body["fbId"]) {
            if (id.is_string() && !id.get<std::string>().empty() && asked.size() < kMaxFriends) asked.insert(id.get<std::string>());
        }
        // In the order of the players' ids, as a board lists them.
        std::map<std::string, json> found;
        // Several profiles may share one social id, and all of them are listed. Unreadable
        // profiles are left out here, while Board shows them with defaults.
        for (const std::string& id : asked) {
            Statement s = db_.Prepare("SELECT uuid, profile FROM rank_profiles WHERE social = ?1");
            s.Bind(1, id);
            while (s.Step()) {
                json profile = json::parse(s.Text(1), nullptr, false);
                if (profile.is_object()) found.emplace(s.Text(0), std::move(profile));
            }
        }
        for (const auto& [uuid, profile] : found) {
            const std::string region = TextAt(profile, "7");
            list.push_back({{"uuid", ShownId(caller, uuid)},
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
    // Joining again returns the seat already held and leaves its score and levels as they are. The
    // week comes from the clock, not from the body.
    Statement seated = db_.Prepare("SELECT room_id FROM weekly_members WHERE week_id = ?1 AND uuid = ?2");
    seated.Bind(1, week).Bind(2, caller);
    if (seated.Step()) return WeekBase(week, static_cast<int>(seated.Int(0)));
    // Rooms fill in order: the last one while it has a free place, else a new one.
    Statement last = db_.Prepare(
        "SELECT room_id, COUNT(*) FROM weekly_members WHERE week_id = ?1 AND room_id = (SELECT MAX(room_id) FROM weekly_members WHERE week_id = ?1)");
    last.Bind(1, week);
    int room = 1;
    // In a week without seats the query still gives one row, with a null room, and room 1 is used.
    // If the last room is 3, it stays 3 until kRoomSize seats are taken, then becomes 4. Counting
    // and inserting share Answer's transaction, so that joins do not overfill a room.
    if (last.Step() && !last.IsNull(0)) room = static_cast<int>(last.Int(0)) + (last.Int(1) >= kRoomSize ? 1 : 0);
    // The levels sent now are the base from which Update measures the first rise. With paid_until
    // at the present moment, no time from before the joining can earn points.
    db_.Prepare("INSERT INTO weekly_members (week_id, uuid, room_id, score, main, endless, rewarded, paid_until) VALUES (?1, ?2, ?3, 0, ?4, ?5, 0, ?6)")
        .Bind(1, week)
        .Bind(2, caller)
        .Bind(3, room)
        .Bind(4, IntAt(body, "main"))
        .Bind(5, IntAt(body, "endless"))
        .Bind(6, now_())
        .Run();
    return WeekBase(week, room);
}

json Leaderboards::Update(const std::string& caller, const json& body) {
    const int week = IntAt(body, "id"), flag = IntAt(body, "flag");
    if (flag == 2) {
        // Gives up the player's seats in every week, whatever id was sent, including past weeks
        // whose reward has not been collected.
        db_.Prepare("DELETE FROM weekly_members WHERE uuid = ?1").Bind(1, caller).Run();
        return WeekBase(-1, -1);
    }
    Statement kept = db_.Prepare("SELECT room_id, main, endless, paid_until FROM weekly_members WHERE week_id = ?1 AND uuid = ?2");
    kept.Bind(1, week).Bind(2, caller);
    if (!kept.Step()) return WeekBase(-1, -1);  // not in that week: the game joins anew
    const int room = static_cast<int>(kept.Int(0));
    // The kept levels only rise: a lower value neither pays nor lowers the base of the next rise.
    const int64_t main = std::max<int64_t>(kept.Int(1), IntAt(body, "main")), endless = std::max<int64_t>(kept.Int(2), IntAt(body, "endless"));
    // Cannot be negative, as both levels were raised to at least their kept values above.
    const int64_t rise = (main - kept.Int(1)) + (endless - kept.Int(2));
    int64_t points = 0, paidUntil = kept.Int(3);
    // Points only for the rise while the week runs, and not for levels reached through the cloud; at most
    // one level for each kMsPerLevel not yet paid for, of which kMostPoints at most are saved up.
    if (flag == 0 && week == CurrentWeek()) {
        const int64_t now = now_();
        // Time older than kMostPoints levels' worth is dropped here, which bounds what a long
        // pause can save up.
        const int64_t from = std::max(paidUntil, now - kMostPoints * kMsPerLevel);
        // If 10.5 steps of kMsPerLevel are unpaid and kMostPoints is larger than that, 10 levels
        // are allowed. The test for a later now gives 0 when the clock stands before paid_until.
        const int64_t allowed = now > from ? (now - from) / kMsPerLevel : 0;
        points = std::min<int64_t>({rise, allowed, kMostPoints});
        // Moves on only by what was paid. In the same example a rise of 4 pays 4 points and leaves
        // 6.5 steps for later.
        paidUntil = from + points * kMsPerLevel;
    }
    // The levels are stored in full even when fewer points, or none, were given, so a rise that
    // went unpaid is not paid by a later call.
    db_.Prepare("UPDATE weekly_members SET score = score + ?3, main = ?4, endless = ?5, paid_until = ?6 WHERE week_id = ?1 AND uuid = ?2")
        .Bind(1, week)
        .Bind(2, caller)
        .Bind(3, points)
        .Bind(4, main)
        .Bind(5, endless)
        .Bind(6, paidUntil)
        .Run();
    return WeekBase(week, room);
}

json Leaderboards::Room(const std::string& caller, const json& body) {
    const int week = IntAt(body, "id"), room = IntAt(body, "roomId");
    json reply = WeekBase(week, room);
    json rows = json::array();
    // Reward's place query uses this same order, score and then id; change both together or the
    // final rank will differ from the list.
    Statement s = db_.Prepare("SELECT uuid, score FROM weekly_members WHERE week_id = ?1 AND room_id = ?2 ORDER BY score DESC, uuid");
    s.Bind(1, week).Bind(2, room);
    std::vector<std::pair<std::string, int64_t>> members;
    while (s.Step()) members.emplace_back(s.Text(0), s.Int(1));
    // The seats are read to the end before Profile runs its own query for each. A member who never
    // uploaded a profile is still listed, with default fields.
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
        // The refusal echoes the room the caller sent, as there may be no seat to read one from.
        json reply = WeekBase(week, IntAt(body, "roomId"));
        reply["resultCode"] = 1;
        return reply;
    }
    const int room = static_cast<int>(kept.Int(0));
    const bool rewarded = kept.Int(1) != 0;
    // Counts the seats of the same room that stand ahead of the caller's, so the winner gets 0.
    Statement place = db_.Prepare(
        "SELECT COUNT(*) FROM weekly_members m, weekly_members me WHERE me.week_id = ?1 AND me.uuid = ?2 AND m.week_id = ?1 "
        "AND m.room_id = me.room_id AND (m.score > me.score OR (m.score = me.score AND m.uuid < me.uuid))");
    place.Bind(1, week).Bind(2, caller);
    place.Step();
    json reply = WeekBase(week, room);
    reply["rank"] = place.Int(0);
    // Tells the state before this call: the first request gets 0 and every later one 1, with the
    // same rank.
    reply["received"] = rewarded ? 1 : 0;
    // The flag is read and set inside the transaction Answer opens, so a repeated request finds it
    // set.
    if (!rewarded) db_.Prepare("UPDATE weekly_members SET rewarded = 1 WHERE week_id = ?1 AND uuid = ?2").Bind(1, week).Bind(2, caller).Run();
    return reply;
}

}  // namespace lexora::server
