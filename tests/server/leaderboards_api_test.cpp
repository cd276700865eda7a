// The local server's leaderboards and weekly contest: kept profiles ranked by level or badge points
// within a region, friends by their social ids, others under opaque ids; a week's room that counts the
// rise of the levels while the week runs, within what the time allows, and its reward once, after the
// week. Boards, places, uploads and seats are served from indexes, also for profiles kept before those.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/Service.h"
#include "support/EngineFixture.h"

namespace lexora::testing::leaderboards_api_test {
namespace {

using nlohmann::json;

// Runs requests against an in-process server whose clock is a variable, so hours and whole weeks
// pass by assigning now_. Most tests go through the fixture: Post logs a player in at first need,
// adds the session token and returns the parsed reply, while Send passes a body on untouched.
// Server data, clock and token cache are shared by the steps within a test, so their order
// matters: join before update, move the clock before expecting points, pass the week's end before
// claiming a reward. One test compares the boards with a plain sort, one inspects the query plans
// of the statements its requests prepared, and the last builds its own service on an older
// database file.
constexpr int64_t kWeek = 7LL * 86'400'000;
// Milliseconds since the epoch, a multiple of a whole day and a Monday. The tests expect week 159
// to run from here to kMonday + kWeek, where week 160 takes over.
constexpr int64_t kMonday = 1'799'625'600'000;  // 2027-01-11 00:00 UTC, week 159

constexpr int64_t kSecond = 1000;

class LeaderboardsApiTest : public ::testing::Test {
protected:
    // The options hold a lambda that reads now_ through this, which works because now_ is declared
    // before service_ and so is already constructed here.
    LeaderboardsApiTest() : service_(Options()) {}
    // The default path keeps the database in memory, so each test starts with no players, seats or
    // boards.
    server::ServiceOptions Options(const std::string& path = ":memory:") {
        server::ServiceOptions options;
        options.databasePath = path;
        options.contentFolder = LEXORA_SOURCE_DIR "/content/server";  // the rolling weekly championships
        options.clock = [this] { return now_.load(); };
        return options;
    }
    // Sends the body exactly as given and returns the raw reply, so a test can check the HTTP
    // status or leave out or falsify the session token, which Post would overwrite.
    server::HttpReply Send(const std::string& endpoint, const json& body) {
        server::HttpRequest r;
        r.method = "POST";
        r.target = "/api/" + endpoint;
        r.body = body.dump();
        r.peer = "127.0.0.1";
        return service_.Answer(r);
    }
    // The player's session, logged in at its first use (each player its own installation).
    std::string Session(const std::string& uuid) {
        auto it = sessions_.find(uuid);
        if (it != sessions_.end()) return it->second;
        // The count of sessions so far picks the letter: the first player gets 64 times 'a', the
        // second 'b', and the seventh starts again at 'a'. The size is read before this player's
        // own entry is added.
        const std::string secret(64, static_cast<char>('a' + sessions_.size() % 6));
        // Kept so that a test can log the same player in again with the same secret.
        secrets_[uuid] = secret;
        const json login = json::parse(Send("login", {{"uuid", uuid}, {"installSecret", secret}}).body, nullptr, false);
        // A reply without a token is stored as an empty string, and later requests of this player
        // then carry that without another login.
        return sessions_[uuid] = login.value("sessionToken", "");
    }
    // The player's week score as its room lists it (-1 when it is not in the room).
    int64_t Score(const std::string& uuid, int week, int room) {
        const json reply = Post("getWeeklyGameRoom", {{"uuid", uuid}, {"id", week}, {"roomId", room}});
        for (const json& row : reply["rankList"]) {
            // The room is asked for as this player, whose own row carries the real uuid; the other
            // rows show opaque ids and do not match.
            if (row["uuid"] == uuid) return row["score"];
        }
        return -1;
    }
    // Always addresses room 1. As the tests below show, flag 0 counts the rise as points, flag 1
    // takes the levels over without points, and flag 2 removes the player from the week.
    json Update(const std::string& uuid, int main, int endless, int flag, int week = 159) {
        return Post("updateWeeklyGameV2", {{"uuid", uuid}, {"id", week}, {"roomId", 1}, {"main", main}, {"endless", endless}, {"flag", flag}});
    }
    // The request as the game sends it: from the body's uuid, with that player's session.
    json Post(const std::string& endpoint, json body) {
        // Replaces any token already in the body, and may send a login first. A body without a
        // uuid goes out without a session, which is how the missing caller is tested.
        if (body.contains("uuid")) body["sessionToken"] = Session(body["uuid"]);
        // With exceptions off, a body that is not JSON gives a discarded value instead of
        // throwing. The HTTP status is dropped, so tests of refusals use Send.
        return json::parse(Send(endpoint, body).body, nullptr, false);
    }
    // Starts one hour into week 159. It must stay declared before service_, so that it exists
    // before the service and is destroyed after it; being atomic, it may also be read from another
    // thread.
    std::atomic<int64_t> now_{kMonday + 3'600'000};
    server::Service service_;
    std::map<std::string, std::string> sessions_, secrets_;
};

// What each statement the server has prepared on the boards', rooms' and weeks' tables reads whole: the
// lines of its query plan that scan a table or an index (an index read in order up to a LIMIT stops at
// it), that walk a whole championship or week by the tables' key, or sort a board's rows instead of
// reading them in order.
std::vector<std::string> Scans(server::Database& db) {
    std::vector<std::string> scans;
    // Covers just the statements prepared so far, so a caller must first make each request whose
    // queries it wants checked.
    for (const std::string& sql : db.Statements()) {
        // Leaves out schema lookups, which may read whole tables, and the EXPLAIN statements that
        // this function itself prepares.
        if (sql.find("pragma_") != std::string::npos || sql.find("sqlite_master") != std::string::npos || sql.rfind("EXPLAIN", 0) == 0) continue;
        const bool concerned = sql.find("rank_profiles") != std::string::npos || sql.find("rank_counts") != std::string::npos ||
                               sql.find("weekly_members") != std::string::npos || sql.find("champ_members") != std::string::npos;
        if (!concerned) continue;
        db.Read([&] {
            server::Statement plan = db.Prepare("EXPLAIN QUERY PLAN " + sql);
            while (plan.Step()) {
                // SQLite returns id, parent, an unused column and the readable detail for each
                // plan row, so column 3 is the text.
                const std::string detail = plan.Text(3);
                const bool inOrder = detail.find(" INDEX ") != std::string::npos && sql.find(" LIMIT ") != std::string::npos;
                // SCAN CONSTANT ROW belongs to a SELECT without a table and reads nothing. A scan
                // through an index in a statement with a LIMIT is allowed, since it can stop
                // early.
                const bool scan = detail.rfind("SCAN", 0) == 0 && detail != "SCAN CONSTANT ROW" && !inOrder;
                // The closing bracket straight after the first column means that only this column
                // narrows the search. A lookup by championship and player reads "(cham_id=? AND
                // uuid=?)" and does not match.
                const bool walk = detail.find("PRIMARY KEY (cham_id=?)") != std::string::npos || detail.find("PRIMARY KEY (week_id=?)") != std::string::npos;
                // SQLite names a temporary B-tree when it has to sort or group rows itself because
                // no index delivers them in order.
                const bool sorted = sql.find("FROM rank_profiles") != std::string::npos && detail.find("TEMP B-TREE") != std::string::npos;
                if (scan || walk || sorted) scans.push_back(sql + "  ->  " + detail);
            }
        });
    }
    return scans;
}

TEST_F(LeaderboardsApiTest, BoardsRankTheKeptProfilesAndShowOthersUnderOpaqueIds) {
    // Profile values are strings under numbered keys. The replies below show 0 as the name, 4 as
    // the level, 5 as the badge points, 7 as the region and 2 as the social id.
    Post("uploadDataByType", {{"uuid", "ann"}, {"typeValue", {{"0", "Ann"}, {"4", "40050"}, {"5", "7"}, {"7", "GB"}, {"2", "fb-ann"}}}});
    Post("uploadDataByType", {{"uuid", "bob"}, {"typeValue", {{"0", "Bob"}, {"4", "40020"}, {"5", "30"}, {"7", "US"}}}});
    // Sends the level alone. Bob's name must survive, and 40090 now puts him above Ann's 40050.
    Post("uploadDataByType", {{"uuid", "bob"}, {"typeValue", {{"4", "40090"}}}});  // merged
    const json level = Post("getLevelAndMasterLevel", {{"uuid", "ann"}, {"region", "-1"}});
    ASSERT_EQ(level["list"].size(), 2u);
    EXPECT_EQ(level["list"][0]["name"], "Bob");
    EXPECT_EQ(level["list"][0]["maxValue"], 40090);
    EXPECT_NE(level["list"][0]["uuid"], "bob") << "no other player's device id";
    EXPECT_EQ(level["list"][1]["uuid"], "ann");
    // Ranks count from 0, so 1 is second place.
    EXPECT_EQ(level["rank"], 1);
    EXPECT_EQ(Post("getMedalPersonalMedal", {{"uuid", "ann"}, {"region", "-1"}})["rank"], 1);
    const json region = Post("getLevelAndMasterLevel", {{"uuid", "ann"}, {"region", "GB"}});
    ASSERT_EQ(region["list"].size(), 1u);
    EXPECT_EQ(region["rank"], 0);
    // A player without a profile gets the number of rows as rank: two profiles fill ranks 0 and 1,
    // so cid gets 2.
    EXPECT_EQ(Post("getLevelAndMasterLevel", {{"uuid", "cid"}, {"region", "-1"}})["rank"], 2) << "no profile: after the rows";
    // A social id that belongs to no profile is passed over, so two ids give one row.
    const json friends = Post("getFriendData", {{"uuid", "bob"}, {"fbId", {"fb-ann", "fb-nobody"}}});
    ASSERT_EQ(friends["list"].size(), 1u);
    EXPECT_EQ(friends["list"][0]["maxLevel"], 40050);
    EXPECT_EQ(Post("uploadDataByType", {{"typeValue", json::object()}})["resultCode"], 1) << "no caller";
}

TEST_F(LeaderboardsApiTest, AWeeksRoomCountsTheLevelsRiseAndPaysOnceAfterTheWeek) {
    const json joined = Post("joinWeeklyGame", {{"uuid", "ann"}, {"main", 40010}, {"endless", 0}});
    EXPECT_EQ(joined["id"], 159);
    EXPECT_EQ(joined["roomId"], 1);
    EXPECT_EQ(joined["end"], kMonday + kWeek);
    // Neither the seat nor the base changes: the update to 40013 below still pays three levels,
    // counted from 40010 and not from 40011.
    EXPECT_EQ(Post("joinWeeklyGame", {{"uuid", "ann"}, {"main", 40011}})["roomId"], 1) << "seated once";
    Post("joinWeeklyGame", {{"uuid", "bob"}, {"main", 40030}});
    // Points are limited to one level for each 5 s since the join, so without this pause the
    // updates below would earn nothing. Ten minutes allow 120.
    now_ += 10 * 60'000;  // the levels take their time
    const auto update = [&](const std::string& who, int main, int endless, int flag) {
        return Post("updateWeeklyGameV2", {{"uuid", who}, {"id", 159}, {"roomId", 1}, {"main", main}, {"endless", endless}, {"flag", flag}});
    };
    update("ann", 40013, 2, 0);   // 3 levels and 2 endless levels
    update("ann", 40020, 2, 1);   // reached through the cloud: no points
    update("bob", 40031, 0, 0);   // 1
    // Rows come highest score first: Ann with 3 + 2 = 5, then Bob with 1.
    json room = Post("getWeeklyGameRoom", {{"uuid", "ann"}, {"id", 159}, {"roomId", 1}});
    ASSERT_EQ(room["rankList"].size(), 2u);
    EXPECT_EQ(room["rankList"][0]["uuid"], "ann");
    EXPECT_EQ(room["rankList"][0]["score"], 5);
    EXPECT_EQ(room["rankList"][1]["score"], 1);
    EXPECT_EQ(update("cid", 40001, 0, 0)["id"], -1) << "not in the week";
    EXPECT_EQ(Post("getWeeklyGameReward", {{"uuid", "bob"}, {"id", 159}, {"roomId", 1}})["resultCode"], 1) << "the week runs";

    now_ = kMonday + kWeek + 60'000;
    // Still answered with the week's id and not -1, because Ann keeps her seat until she is
    // cleared.
    EXPECT_EQ(update("ann", 40030, 2, 0)["id"], 159) << "after the week: kept, no points";
    const json first = Post("getWeeklyGameReward", {{"uuid", "bob"}, {"id", 159}, {"roomId", 1}});
    EXPECT_EQ(first["resultCode"], 0);
    EXPECT_EQ(first["rank"], 1);
    // The first claim reports 0 and is recorded, so the same request below reports 1.
    EXPECT_EQ(first["received"], 0);
    EXPECT_EQ(Post("getWeeklyGameReward", {{"uuid", "bob"}, {"id", 159}, {"roomId", 1}})["received"], 1);
    EXPECT_EQ(Post("getWeeklyGameReward", {{"uuid", "ann"}, {"id", 159}, {"roomId", 1}})["rank"], 0);
    EXPECT_EQ(Post("joinWeeklyGame", {{"uuid", "ann"}, {"main", 40030}})["id"], 160) << "the next week";
    // Clearing gets the same -1 as a player who never joined. Bob's row is then the only one left
    // in the room of week 159.
    EXPECT_EQ(update("ann", 40030, 2, 2)["id"], -1) << "cleared";
    EXPECT_EQ(Post("getWeeklyGameRoom", {{"uuid", "bob"}, {"id", 159}, {"roomId", 1}})["rankList"].size(), 1u);
}

TEST_F(LeaderboardsApiTest, ChangesCarryTheCallersSessionReadsNeedNoneAndADeletedAccountLeavesNothing) {
    const json joined = Post("joinWeeklyGame", {{"uuid", "ann"}, {"main", 40010}});
    ASSERT_EQ(joined["roomId"], 1);
    Post("uploadDataByType", {{"uuid", "ann"}, {"typeValue", {{"0", "Ann"}, {"4", "40010"}}}});
    // A valid token, but of another player, to show that a session counts only for its own
    // account.
    const std::string bobs = Session("bob");
    struct Change {
        const char* endpoint;
        json body;
    };
    // Bodies without a uuid, which the loop adds. They cover a profile upload, a join, a score
    // update, a clearing and a reward claim.
    const std::vector<Change> changes = {
        {"uploadDataByType", {{"typeValue", {{"0", "Mallory"}, {"4", "99999"}}}}},
        {"joinWeeklyGame", {{"main", 40010}}},
        {"updateWeeklyGameV2", {{"id", 159}, {"roomId", 1}, {"main", 41000}, {"endless", 0}, {"flag", 0}}},
        {"updateWeeklyGameV2", {{"id", 159}, {"roomId", 1}, {"main", 0}, {"endless", 0}, {"flag", 2}}},
        {"getWeeklyGameReward", {{"id", 158}, {"roomId", 1}}},
    };
    for (const Change& c : changes) {
        // Tries no token at all (null leaves the field out), an empty one, Bob's valid one and a
        // made-up one, which gives 20 refused requests with the five changes.
        for (const json& proof : {json(nullptr), json(""), json(bobs), json(std::string(64, 'f'))}) {
            json body = c.body;
            body["uuid"] = "ann";
            if (!proof.is_null()) body["sessionToken"] = proof;
            // Uses Send, because Post would put Ann's own token into the body and the request
            // would be accepted.
            EXPECT_EQ(Send(c.endpoint, body).status, 401) << c.endpoint << " " << proof;
        }
    }
    // Nothing of Ann's changed.
    const json board = Post("getLevelAndMasterLevel", {{"uuid", "bob"}, {"region", "-1"}});
    ASSERT_EQ(board["list"].size(), 1u);
    EXPECT_EQ(board["list"][0]["name"], "Ann");
    EXPECT_EQ(board["list"][0]["maxValue"], 40010);
    const server::HttpReply room = Send("getWeeklyGameRoom", {{"uuid", "bob"}, {"id", 159}, {"roomId", 1}});
    ASSERT_EQ(room.status, 200) << "reads carry no session";
    ASSERT_EQ(json::parse(room.body)["rankList"].size(), 1u);
    // A score of 0 in a row that still exists shows that neither the update to 41000 nor the
    // clearing took effect.
    EXPECT_EQ(json::parse(room.body)["rankList"][0]["score"], 0);
    EXPECT_EQ(Send("getFriendData", {{"uuid", "bob"}, {"fbId", json::array()}}).status, 200);

    // Deleting the account takes the profile and the seats with it.
    ASSERT_EQ(Post("revokeTokens", {{"uuid", "ann"}, {"code", ""}})["resultCode"], 0);
    EXPECT_TRUE(Post("getLevelAndMasterLevel", {{"uuid", "bob"}, {"region", "-1"}})["list"].empty());
    EXPECT_TRUE(Post("getWeeklyGameRoom", {{"uuid", "bob"}, {"id", 159}, {"roomId", 1}})["rankList"].empty());
}

TEST_F(LeaderboardsApiTest, AWeeksPointsComeOnlyFromProgressThePlayerCanHaveMade) {
    const int64_t joined = now_;
    ASSERT_EQ(Post("joinWeeklyGame", {{"uuid", "ann"}, {"main", 100}, {"endless", 0}})["roomId"], 1);
    // One update and the total the room must list after it. The steps build on each other, so
    // changing or moving one shifts the scores expected after it.
    struct Step {
        int64_t after;  // since the join
        int main, endless, flag;
        int64_t score;
        const char* why;
    };
    // One level may be paid per 5 s. At 71 s that makes 14; 10 are spent, so the rise from 107 to
    // 200 pays 4. Ten hours would allow 7200, but at most 1000 are saved up, giving 14 + 1000. The
    // unpaid rise to 5400 still becomes the new base: ten minutes later 5500 pays 100 and not 120.
    const Step steps[] = {
        {60 * kSecond, 105, 0, 0, 5, "five levels in a minute"},
        {60 * kSecond, 90, 0, 0, 5, "a lower level pays nothing"},
        {70 * kSecond, 107, 0, 0, 7, "and is no new base: the rise counts from the highest level kept"},
        {70 * kSecond, 107, 3, 0, 10, "endless levels count too"},
        {71 * kSecond, 200, 3, 0, 14, "no more than one level for each 5 s since the join"},
        {72 * kSecond, 300, 3, 1, 14, "levels reached through the cloud pay nothing"},
        {72 * kSecond, 301, 3, 0, 14, "and the time before them is paid for"},
        {36'000 * kSecond, 5301, 3, 0, 1014, "ten idle hours save up at most a thousand levels"},
        {36'000 * kSecond, 5400, 3, 0, 1014, "and they are spent"},
        {36'600 * kSecond, 5500, 3, 0, 1114, "ten minutes more allow a hundred and twenty"},
        {36'600 * kSecond, 5500, 3, 2, -1, "a cleared player has no score"},
    };
    for (const Step& step : steps) {
        // Set from the join and not added up, so two steps with the same time show what an update
        // earns when no time has passed in between.
        now_ = joined + step.after;
        Update("ann", step.main, step.endless, step.flag);
        EXPECT_EQ(Score("ann", 159, 1), step.score) << step.why;
    }
}

// A client that sends its level as 1000 and 0 in turn made 50,000 points of 100 requests: now it makes
// what its time allows, and the week's places and rewards follow the points an honest player earns.
TEST_F(LeaderboardsApiTest, UpdatesThatSendTheLevelsUpAndDownInTurnEarnNoMoreThanHonestPlay) {
    Post("joinWeeklyGame", {{"uuid", "mallory"}, {"main", 0}, {"endless", 0}});
    Post("joinWeeklyGame", {{"uuid", "ann"}, {"main", 0}, {"endless", 0}});
    const int64_t start = now_;
    int sent = 0, level = 0;
    for (int64_t second = 1; second <= 1800; ++second) {
        now_ = start + second * kSecond;
        // The first update comes at 18 s and sends 1000. The allowance is 18 / 5, so 3 points are
        // paid and 1000 becomes the highest level kept; the later 0 and 1000 are no rise above it.
        if (second % 18 == 0) Update("mallory", sent++ % 2 == 0 ? 1000 : 0, 0, 0);
        // Half a minute allows six levels and Ann wins one, so the limit never touches her: 60
        // updates in 1800 s pay 60 points.
        if (second % 30 == 0) Update("ann", ++level, 0, 0);  // a level won every half minute
    }
    ASSERT_EQ(sent, 100);
    EXPECT_EQ(Score("ann", 159, 1), 60) << "every level won is paid";
    EXPECT_EQ(Score("mallory", 159, 1), 3) << "the first 18 s allowed three levels";

    now_ = kMonday + kWeek + 60'000;
    const json ann = Post("getWeeklyGameReward", {{"uuid", "ann"}, {"id", 159}, {"roomId", 1}});
    const json mallory = Post("getWeeklyGameReward", {{"uuid", "mallory"}, {"id", 159}, {"roomId", 1}});
    EXPECT_EQ(ann["resultCode"], 0);
    EXPECT_EQ(ann["rank"], 0) << "first place for the honest player";
    EXPECT_EQ(ann["received"], 0);
    EXPECT_EQ(mallory["rank"], 1);
}

// Every place, value and page of the boards is what a sort of all the kept profiles gives (value, then
// master level, highest first; then the player's id), through uploads that move players, ties, values far
// apart and below zero, regions, and deleted accounts.
TEST_F(LeaderboardsApiTest, BoardsPlaceEveryPlayerAsASortOfAllProfilesWould) {
    // The test's own model of a profile, changed alongside each upload and deletion so that it can
    // be sorted and compared with the server's boards.
    struct Player {
        std::string uuid, region;
        int level = 0, medal = 0, master = 0;
        bool gone = false;
    };
    // The fixed seed gives the same players and values on each run, so a failure can be repeated.
    std::mt19937 random(20270111);
    // Draws from four ranges: 0 to 3 for ties, 0 to just under two billion, -1000 to -1, and 40000
    // to 40049 for realistic levels that also tie.
    const auto value = [&]() {
        switch (random() % 4) {
            case 0: return static_cast<int>(random() % 4);  // ties
            case 1: return static_cast<int>(random() % 2'000'000'000);
            case 2: return -static_cast<int>(random() % 1000) - 1;
            default: return static_cast<int>(40000 + random() % 50);
        }
    };
    const std::string regions[] = {"GB", "US", ""};
    std::vector<Player> players;
    for (int i = 0; i < 240; ++i) {
        char uuid[16];
        // 37 and 240 share no factor, so each id from p000 to p239 appears once but out of order
        // (p000, p037, p074). Ties therefore cannot come out right merely by order of upload.
        std::snprintf(uuid, sizeof uuid, "p%03d", (i * 37) % 240);
        // Braced initialisers are evaluated from left to right, which keeps the order of the
        // random draws fixed.
        players.push_back({uuid, regions[random() % 3], value(), value(), random() % 3 == 0 ? value() : 0});
    }
    // Returns nothing because ASSERT_EQ needs a void function. A failure leaves this lambda only,
    // and the test goes on.
    const auto upload = [&](const Player& p) {
        json typeValue = {{"0", p.uuid}, {"4", std::to_string(p.level)}, {"5", std::to_string(p.medal)}, {"9", std::to_string(p.master)}};
        if (!p.region.empty()) typeValue["7"] = p.region;
        ASSERT_EQ(Post("uploadDataByType", {{"uuid", p.uuid}, {"typeValue", typeValue}})["resultCode"], 0);
    };
    for (const Player& p : players) upload(p);
    for (size_t i = 0; i < players.size(); i += 6) {  // players who move, some into another region
        players[i].level = value();
        // Picks GB or US but never the empty region: upload leaves that out, the server would keep
        // the old region, and the model would no longer match.
        if (i % 12 == 0) players[i].region = regions[(i / 12) % 2];  // a profile keeps its region unless sent another
        upload(players[i]);
    }
    for (size_t i = 3; i < players.size(); i += 11) {
        ASSERT_EQ(Post("revokeTokens", {{"uuid", players[i].uuid}, {"code", ""}})["resultCode"], 0);
        players[i].gone = true;
    }

    for (const char* endpoint : {"getLevelAndMasterLevel", "getMedalPersonalMedal"}) {
        const bool levels = std::string(endpoint) == "getLevelAndMasterLevel";
        for (const std::string region : {"-1", "GB", "US"}) {
            SCOPED_TRACE(std::string(endpoint) + " " + region);
            std::vector<const Player*> board;
            for (const Player& p : players) {
                if (!p.gone && (region == "-1" || p.region == region)) board.push_back(&p);
            }
            const auto valueOf = [&](const Player* p) { return levels ? p->level : p->medal; };
            std::sort(board.begin(), board.end(), [&](const Player* a, const Player* b) {
                // Negated numbers make the ascending sort put the highest first, while the uuid
                // stays ascending. Since uuids are unique, no two players compare equal and the
                // order is fully determined.
                return std::make_tuple(-int64_t{valueOf(a)}, -int64_t{a->master}, a->uuid) < std::make_tuple(-int64_t{valueOf(b)}, -int64_t{b->master}, b->uuid);
            });
            const json page = Post(endpoint, {{"uuid", "nobody"}, {"region", region}});
            EXPECT_EQ(page["rank"], board.size()) << "no profile: after the rows";
            // A page holds at most 100 rows. The board of all regions has 240 - 22 deleted = 218
            // players, so it is cut off here, and places beyond the page are checked by the loop
            // over single players.
            ASSERT_EQ(page["list"].size(), std::min<size_t>(board.size(), 100));
            for (size_t i = 0; i < page["list"].size(); ++i) {
                // Compares names, since upload sent each uuid as the name and the uuid field of
                // other players' rows is opaque.
                EXPECT_EQ(page["list"][i]["name"], board[i]->uuid) << i;
                EXPECT_EQ(page["list"][i]["maxValue"], valueOf(board[i])) << i;
                EXPECT_EQ(page["list"][i]["masterLevel"], board[i]->master) << i;
            }
            for (size_t i = 0; i < board.size(); i += 5) {
                const json mine = Post(endpoint, {{"uuid", board[i]->uuid}, {"region", region}});
                EXPECT_EQ(mine["rank"], i) << board[i]->uuid;
                EXPECT_EQ(mine["maxValue"], valueOf(board[i]));
                EXPECT_EQ(mine["masterLevel"], board[i]->master);
            }
        }
    }
}

// A board request walked every profile and a championship upload every seat: a rank, a board page, an
// upload, a join and a player's deletion each now read only the rows they need.
TEST_F(LeaderboardsApiTest, PlacesPagesUploadsAndSeatsAreReadFromIndexes) {
    // Levels repeat every seven players and so tie, badge points are all different, and odd
    // numbers go to GB, which gives 30 players in each region.
    for (int i = 0; i < 60; ++i) {
        const std::string uuid = "player" + std::to_string(i);
        Post("uploadDataByType", {{"uuid", uuid}, {"typeValue", {{"0", uuid}, {"2", "fb-" + uuid}, {"4", std::to_string(40000 + i % 7)},
                                                                 {"5", std::to_string(i)}, {"7", i % 2 ? "GB" : "US"}}}});
        Post("joinWeeklyGame", {{"uuid", uuid}, {"main", 40000}, {"endless", 0}});
    }
    int chamId = 0, firstRoom = 0, lastRoom = 0;
    // One player more than a room holds, so that the last one has to open the next room.
    for (int i = 0; i < 51; ++i) {
        const json entered = Post("enterGroup", {{"uuid", "player" + std::to_string(i)}, {"score", 0}});
        ASSERT_EQ(entered["resultCode"], 0);
        chamId = entered["chamId"];
        if (i == 0) firstRoom = entered["roomId"];
        lastRoom = entered["roomId"];
    }
    EXPECT_EQ(lastRoom, firstRoom + 1) << "a room seats 50 players";
    // Gives the weekly updates below time to earn points.
    now_ += 600 * kSecond;
    // Asks for both boards, with and without a region, as a player with a profile and as one
    // without, so that the statements for each case are among those checked.
    for (const char* endpoint : {"getLevelAndMasterLevel", "getMedalPersonalMedal"}) {
        for (const char* region : {"-1", "GB"}) {
            EXPECT_EQ(Post(endpoint, {{"uuid", "player3"}, {"region", region}})["list"].size(), region == std::string("-1") ? 60u : 30u);
            Post(endpoint, {{"uuid", "nobody"}, {"region", region}});
        }
    }
    EXPECT_EQ(Post("getFriendData", {{"uuid", "player1"}, {"fbId", {"fb-player2", "fb-player3"}}})["list"].size(), 2u);
    EXPECT_EQ(Post("uploadScore", {{"uuid", "player0"}, {"roomId", firstRoom}, {"score", 30}})["resultCode"], 0);
    EXPECT_EQ(Post("getRankList", {{"uuid", "player0"}, {"chamId", chamId}, {"roomId", firstRoom}})["rankList"].size(), 50u);
    const json login = json::parse(Send("login", {{"uuid", "player0"}, {"installSecret", secrets_["player0"]}}).body);
    EXPECT_TRUE(login.contains("champUserInfo"));
    // Replaces the cached token with the one from this newer login for the requests that follow.
    sessions_["player0"] = login["sessionToken"];
    Update("player0", 40005, 0, 0);
    Update("player1", 40005, 0, 2);
    Post("getWeeklyGameRoom", {{"uuid", "player0"}, {"id", 159}, {"roomId", 1}});
    now_ = kMonday + kWeek + 60'000;
    EXPECT_EQ(Post("getWeeklyGameReward", {{"uuid", "player0"}, {"id", 159}, {"roomId", 1}})["resultCode"], 0);
    EXPECT_EQ(Post("revokeTokens", {{"uuid", "player2"}, {"code", ""}})["resultCode"], 0);

    // Must come after the requests above, because only statements already prepared are examined.
    const std::vector<std::string> scans = Scans(service_.Data());
    EXPECT_TRUE(scans.empty()) << ::testing::PrintToString(scans);
}

// Profiles and seats kept by a server from before the ranking columns and the weekly bound: the first
// start adds and counts them, and they rank and score as new ones would.
TEST(LeaderboardsUpgradeTest, ProfilesAndSeatsKeptBeforeTheRankingColumnsRankAfterTheUpgrade) {
    TempDir dir;
    const std::string path = (dir.Path() / "server.db").string();
    sqlite3* old = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &old), SQLITE_OK);
    // Builds the older tables by hand, with the profile as bare JSON and no ranking columns. The
    // seat puts Ann in room 1 of week 159 with 4 points and a base level of 40010.
    ASSERT_EQ(sqlite3_exec(old, R"(
        CREATE TABLE rank_profiles (uuid TEXT PRIMARY KEY, profile TEXT NOT NULL) WITHOUT ROWID;
        INSERT INTO rank_profiles VALUES ('ann', '{"0":"Ann","4":"40050","5":"7","7":"GB"}'),
                                         ('bob', '{"0":"Bob","4":"40090","5":"30","7":"US","2":"fb-bob"}'),
                                         ('cid', '{"0":"Cid","4":"40050","9":"3","7":"GB"}');
        CREATE TABLE weekly_members (week_id INTEGER NOT NULL, uuid TEXT NOT NULL, room_id INTEGER NOT NULL,
            score INTEGER NOT NULL, main INTEGER NOT NULL, endless INTEGER NOT NULL, rewarded INTEGER NOT NULL,
            PRIMARY KEY (week_id, uuid)) WITHOUT ROWID;
        INSERT INTO weekly_members VALUES (159, 'ann', 1, 4, 40010, 0, 0);
    )", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closes this connection before the service opens the same file and changes its tables.
    sqlite3_close(old);

    // The clock lambda refers to this variable, so it has to be declared before the service and
    // outlive it.
    std::atomic<int64_t> now{kMonday + 3'600'000};
    server::ServiceOptions options;
    options.databasePath = path;
    options.clock = [&] { return now.load(); };
    server::Service service(options);
    const auto answer = [&](const std::string& endpoint, const json& body) {
        server::HttpRequest r;
        r.method = "POST";
        r.target = "/api/" + endpoint;
        r.body = body.dump();
        r.peer = "127.0.0.1";
        return json::parse(service.Answer(r).body, nullptr, false);
    };
    // Logs in anew for each request instead of caching tokens, with the same secret for every
    // player. The body must name a uuid.
    const auto post = [&](const std::string& endpoint, json body) {
        body["sessionToken"] = answer("login", {{"uuid", body["uuid"]}, {"installSecret", std::string(64, 'e')}})["sessionToken"];
        return answer(endpoint, body);
    };
    const json board = post("getLevelAndMasterLevel", {{"uuid", "cid"}, {"region", "-1"}});
    ASSERT_EQ(board["list"].size(), 3u);
    EXPECT_EQ(board["list"][0]["name"], "Bob");
    // Cid and Ann both have level 40050. Cid's master level of 3, kept under key 9, decides the
    // tie.
    EXPECT_EQ(board["list"][1]["name"], "Cid") << "the higher master level first";
    EXPECT_EQ(board["rank"], 1);
    EXPECT_EQ(board["masterLevel"], 3);
    // Ann's 7 badge points lead in GB, where Cid's profile has none; Bob's 30 belong to US.
    EXPECT_EQ(post("getMedalPersonalMedal", {{"uuid", "ann"}, {"region", "GB"}})["rank"], 0);
    EXPECT_EQ(post("getFriendData", {{"uuid", "ann"}, {"fbId", {"fb-bob"}}})["list"].size(), 1u);
    post("uploadDataByType", {{"uuid", "ann"}, {"typeValue", {{"4", "40100"}}}});
    EXPECT_EQ(post("getLevelAndMasterLevel", {{"uuid", "ann"}, {"region", "-1"}})["rank"], 0) << "an upload moves a kept profile";
    EXPECT_EQ(post("getLevelAndMasterLevel", {{"uuid", "bob"}, {"region", "-1"}})["rank"], 1);

    // The rise is 42000 - 40010 = 1990 levels, of which 1000 are paid. The hour since Monday would
    // allow only 720 at one per 5 s, so a seat from before the upgrade starts with the full
    // saved-up allowance.
    post("updateWeeklyGameV2", {{"uuid", "ann"}, {"id", 159}, {"roomId", 1}, {"main", 42000}, {"endless", 0}, {"flag", 0}});
    const json room = post("getWeeklyGameRoom", {{"uuid", "ann"}, {"id", 159}, {"roomId", 1}});
    ASSERT_EQ(room["rankList"].size(), 1u);
    EXPECT_EQ(room["rankList"][0]["score"], 4 + 1000) << "a kept seat's saved-up levels are capped as any";
}

}  // namespace
}  // namespace lexora::testing::leaderboards_api_test
