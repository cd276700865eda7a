// The local server's game-server APIs and its definition service: the start-up configuration from the
// content folder on the server's clock, stable game ids, the reply base of the JSON API, and WordNet's
// definitions behind the service key, with inflected words found by their base forms.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "server/Gzip.h"
#include "server/Service.h"
#include "support/EngineFixture.h"

namespace lexora::testing::game_api_test {
namespace {

using nlohmann::json;
using server::HttpReply;
using server::HttpRequest;

// The key the service is configured with and that ask() sends by default. The dictionary test's
// wrong key has the same length, so it differs in content alone.
const std::string kKey = "00112233445566778899AABBCCDDEEFF";
// One install secret of 64 characters serves the devices of these tests; what tells them apart is
// the uuid, and after the login the session token.
const std::string kSecret(64, 'c');

HttpRequest Request(const std::string& method, const std::string& target, const std::string& body = "") {
    HttpRequest r;
    r.method = method;
    r.target = target;
    r.body = body;
    r.peer = "127.0.0.1";
    return r;
}

// The clock stands still at 1'800'000'000'000 ms, so times in replies can be compared exactly. A
// test that needs time to pass puts its own clock in place of this one.
server::ServiceOptions Options() {
    server::ServiceOptions options;
    options.contentFolder = LEXORA_SOURCE_DIR "/content/server";
    options.dictionaryKey = kKey;
    options.clock = [] { return int64_t{1'800'000'000'000}; };
    return options;
}

TEST(GameApiTest, TheStartUpConfigurationAndTheJsonApiCarryTheServersClock) {
    server::Service s(Options());
    json config = json::parse(s.Answer(Request("POST", "/fn/server-getcommonServerConfig", "os=0&release=1")).body);
    EXPECT_EQ(config["serverTime"], 1'800'000'000'000);
    EXPECT_EQ(config["minVersion"], "") << "the shipped configuration asks for no update";
    EXPECT_EQ(config["announcement"], "");
    EXPECT_EQ(config["rankMinVersion"], "1.0") << "the leaderboards open for every version of the game";
    // One object carries the fields for the four endpoints of the loop below, so the same request
    // can be sent to each. The login has to come first, because its reply supplies the session
    // token.
    json request = {{"uuid", "dev1"}, {"version", "1.0.0"}, {"name", "Ann"}, {"installSecret", kSecret}};
    request["sessionToken"] = json::parse(s.Answer(Request("POST", "/api/login", request.dump())).body)["sessionToken"];
    for (const char* endpoint : {"/api/getChamConfigList", "/api/login", "/api/updateRoleinfo", "/api/serverTime"}) {
        HttpReply reply = s.Answer(Request("POST", endpoint, request.dump()));
        json body = json::parse(reply.body);
        // A login replaces the session the requests after it carry.
        if (body.contains("sessionToken")) request["sessionToken"] = body["sessionToken"];
        EXPECT_EQ(body["serverTime"], 1'800'000'000'000) << endpoint;
        EXPECT_EQ(body["resultCode"], 0) << endpoint;
    }
    // Two kinds of failure are told apart: JSON without a device id is answered with a resultCode
    // of 1 in the body, while a body that does not parse gets HTTP status 400.
    EXPECT_EQ(json::parse(s.Answer(Request("POST", "/api/login", "{}")).body)["resultCode"], 1) << "no device id";
    EXPECT_EQ(s.Answer(Request("POST", "/api/login", "not json")).status, 400);
    EXPECT_EQ(s.Answer(Request("GET", "/fn/common-getClientIP")).body, "127.0.0.1");
    EXPECT_EQ(s.Answer(Request("POST", "/fn/no-such-endpoint")).status, 404);

    // The three requests send firebaseId empty, filled and not at all. The id must follow clientId
    // alone: dev1 keeps its game id when a firebaseId turns up later.
    json first = json::parse(s.Answer(Request("POST", "/fn/reg-getGameIdAndroid", "clientId=dev1&firebaseId=&release=1")).body);
    json again = json::parse(s.Answer(Request("POST", "/fn/reg-getGameIdAndroid", "clientId=dev1&firebaseId=uid1&release=1")).body);
    json other = json::parse(s.Answer(Request("POST", "/fn/reg-getGameIdAndroid", "clientId=dev2&release=1")).body);
    EXPECT_EQ(first["code"], 0);
    EXPECT_FALSE(first["gameId"].get<std::string>().empty());
    EXPECT_EQ(again["gameId"], first["gameId"]) << "one game id per device";
    EXPECT_NE(other["gameId"], first["gameId"]);
    EXPECT_EQ(json::parse(s.Answer(Request("POST", "/fn/reg-getGameIdAndroid", "release=1")).body)["code"], 1);
}

// The shipped championship list is empty: the server runs its weekly championships, the week before
// (for its award), this week's and the next, the same on every start; a configured list replaces them,
// and a server without the list runs none.
TEST(GameApiTest, AnEmptyChampionshipListRunsTheWeeklyChampionships) {
    constexpr int64_t kWeek = 7LL * 86'400'000;
    // The clock's time is 374'400'000 ms after this Monday, which is 4 days and 8 hours, so it
    // falls on the Friday of the week that starts here.
    constexpr int64_t kMonday = 1'799'625'600'000;  // 2027-01-11 00:00 UTC, the week of the clock's time
    const auto list = [](server::Service& s) {
        return json::parse(s.Answer(Request("POST", "/api/getChamConfigList", "{}")).body)["championshipList"];
    };
    server::Service s(Options());
    const json weeks = list(s);
    ASSERT_EQ(weeks.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Weeks count from 1. This Monday lies 158 whole weeks after 2024-01-01, so the running
        // week is championship 159 and stands at i = 1; the week before it, at i = 0, is 158.
        EXPECT_EQ(weeks[i]["chamId"], 158 + i) << "week n since Monday 2024-01-01 is championship n";
        // For i = 0 this gives 1'799'020'800'000, one week before kMonday, and the end time is
        // kMonday itself. The row at i = 2 starts at 1'800'230'400'000, still ahead of the clock.
        EXPECT_EQ(weeks[i]["startTime"], kMonday + (i - 1) * kWeek);
        EXPECT_EQ(weeks[i]["endTime"], kMonday + i * kWeek) << "each runs until the next starts";
        EXPECT_EQ(weeks[i]["chamFly"], 0);
        EXPECT_FALSE(weeks[i]["award"].get<std::string>().empty());
        EXPECT_EQ(weeks[i]["scoreTaskType"], "104");
    }
    EXPECT_EQ(list(s), weeks) << "the same rows on every request";

    const json configured = json::array({{{"chamId", 7}, {"startTime", 1}, {"endTime", 2}}});
    // The list is replaced on the running service, and the next request must return it just as
    // configured, with no fields added and no weekly rows mixed in.
    s.Game().SetChampionships(configured);
    EXPECT_EQ(list(s), configured);

    server::ServiceOptions bare = Options();
    bare.contentFolder = "";
    server::Service none(bare);
    // Compared with an empty array on purpose: a missing list would read as null, which is not
    // equal to it.
    EXPECT_EQ(list(none), json::array());
}

// The robots that fill a championship room look like players: the names, heads and frames of the shipped
// list, no name twice in a room, each room dealing from its own place in the list; a server without the
// list names them "Robot N".
TEST(GameApiTest, TheRobotsOfAChampionshipRoomWearTheShippedNamesAndHeads) {
    // Walks the calls a room needs, in order: the login gives the session, enterGroup takes the
    // score and answers with the championship and room, and getRankList needs both of those to
    // return the room's rows.
    const auto roomOf = [](server::Service& s, const std::string& uuid) {
        json request = {{"uuid", uuid}, {"version", "1.0.0"}, {"installSecret", kSecret}};
        request["sessionToken"] = json::parse(s.Answer(Request("POST", "/api/login", request.dump())).body)["sessionToken"];
        request["score"] = 3;
        const json entered = json::parse(s.Answer(Request("POST", "/api/enterGroup", request.dump())).body);
        EXPECT_EQ(entered["resultCode"], 0) << entered.dump();
        request["chamId"] = entered["chamId"];
        request["roomId"] = entered["roomId"];
        return json::parse(s.Answer(Request("POST", "/api/getRankList", request.dump())).body)["rankList"];
    };
    server::Service s(Options());
    const json rows = roomOf(s, "dev1");
    ASSERT_EQ(rows.size(), 50u);
    std::set<std::string> names;
    for (const json& row : rows) {
        if (row["isRobot"] == 0) continue;
        const std::string name = row["name"];
        // rfind with position 0 looks at the start of the string alone, so npos means that the
        // name does not begin with "Robot".
        EXPECT_EQ(name.rfind("Robot", 0), std::string::npos) << name;
        EXPECT_GE(row["defaultIcon"].get<int>(), 1) << name;
        EXPECT_LE(row["defaultIcon"].get<int>(), 10) << name;
        const int frame = row["frameId"];
        EXPECT_TRUE(frame == 0 || (frame >= 500001 && frame <= 500006)) << name << " " << frame;
        // A name the game's name field would take: letters and digits, at most 15.
        EXPECT_LE(name.size(), 15u) << name;
        names.insert(name);
    }
    // The room has 50 rows and one is the caller's own, which the loop skips. A name dealt twice
    // would be stored once and leave the set below 49.
    EXPECT_EQ(names.size(), 49u) << "no name twice in a room";

    server::ServiceOptions bare = Options();
    bare.contentFolder = "";
    server::Service plain(bare);
    // Without a content folder the server has no championship list and runs none, so there would
    // be no room to enter. Setting an empty list switches the weekly championships on, while the
    // robots still have no shipped names.
    plain.Game().SetChampionships(json::array());
    const json unnamed = roomOf(plain, "dev2");
    ASSERT_EQ(unnamed.size(), 50u);
    for (const json& row : unnamed) {
        if (row["isRobot"] == 1) {
            EXPECT_EQ(row["name"].get<std::string>().rfind("Robot ", 0), 0u) << row.dump();
        }
    }
}

TEST(GameApiTest, NameEffectsAreKeptForTheLoggedInCallerAndListedUntilTheyEnd) {
    int64_t now = 1'800'000'000'000;
    server::ServiceOptions options = Options();
    // The clock reads the test's variable by reference, so raising now moves the server's time.
    // The variable is declared before the service and so outlives it.
    options.clock = [&now] { return now; };
    server::Service s(options);
    auto post = [&](const std::string& endpoint, const json& body) { return s.Answer(Request("POST", "/api/" + endpoint, body.dump())); };
    const std::string token = json::parse(post("login", {{"uuid", "ann"}, {"installSecret", kSecret}}).body)["sessionToken"];
    post("login", {{"uuid", "bob"}, {"installSecret", kSecret}});

    // Only the caller's own login may set its effect; the start is the server's time.
    EXPECT_EQ(post("updateEffect", {{"uuid", "ann"}, {"id", 600001}, {"begin", 0}, {"end", -1}}).status, 401);
    // The token is valid but belongs to ann, so it must not work under bob's uuid. The next
    // request pairs it with the right uuid, which lets the malformed id be reached and answered
    // with 400.
    EXPECT_EQ(post("updateEffect", {{"uuid", "bob"}, {"sessionToken", token}, {"id", 600001}, {"end", -1}}).status, 401);
    EXPECT_EQ(post("updateEffect", {{"uuid", "ann"}, {"sessionToken", token}, {"id", "x"}, {"end", -1}}).status, 400);
    EXPECT_EQ(json::parse(post("updateEffect", {{"uuid", "ann"}, {"sessionToken", token}, {"id", 600002}, {"end", now - 1}}).body)["resultCode"], 1)
        << "an effect that has already ended";
    EXPECT_EQ(json::parse(post("updateEffect", {{"uuid", "ann"}, {"sessionToken", token}, {"id", 600001}, {"end", now + 1000}}).body)["resultCode"], 0);

    // The list mixes a player with an effect, one without, an unknown one and a number. The last
    // three give no row, and the number does not spoil the whole request.
    const json ask = {{"uuid", "bob"}, {"ids", {"ann", "bob", "nobody", 7}}};
    EXPECT_EQ(json::parse(post("getEffect", ask).body)["effects"], json::parse(R"([{"uuid":"ann","id":600001}])"));
    // The effect ends at the start time plus 1000 ms, so 1001 puts the clock one millisecond past
    // its end.
    now += 1001;
    EXPECT_EQ(json::parse(post("getEffect", ask).body)["effects"], json::array()) << "ended";
    // The same name 21 times is still refused, so the bound is on the entries sent and not on the
    // different players among them.
    EXPECT_EQ(post("getEffect", {{"uuid", "bob"}, {"ids", std::vector<std::string>(21, "ann")}}).status, 400);

    // Sets an effect first, so that the request with id 0 has something to take off; the ended one
    // would leave the list empty anyway.
    post("updateEffect", {{"uuid", "ann"}, {"sessionToken", token}, {"id", 600001}, {"end", -1}});
    post("updateEffect", {{"uuid", "ann"}, {"sessionToken", token}, {"id", 0}, {"end", 0}});
    EXPECT_EQ(json::parse(post("getEffect", ask).body)["effects"], json::array()) << "id 0 takes the effect off";
}

TEST(GameApiTest, TheAccountsDeletionNeedsTheCallersSessionAndRemovesAllTheServerKeepsOfIt) {
    server::Service s(Options());
    auto post = [&](const std::string& endpoint, const json& body) { return s.Answer(Request("POST", "/api/" + endpoint, body.dump())); };
    const std::string token = json::parse(post("login", {{"uuid", "dev1"}, {"name", "Ann"}, {"installSecret", kSecret}}).body)["sessionToken"];
    const std::string otherToken = json::parse(post("login", {{"uuid", "dev2"}, {"installSecret", kSecret}}).body)["sessionToken"];
    // Kept for the end of the test, where the same device registers again and must get a different
    // id.
    const std::string gameId = json::parse(s.Answer(Request("POST", "/fn/reg-getGameIdAndroid", "clientId=dev1&firebaseId=uid1&release=1")).body)["gameId"];
    s.Answer(Request("POST", "/fn/reg-getGameIdAndroid", "clientId=dev2&firebaseId=uid2&release=1"));
    EXPECT_EQ(post("updateEffect", {{"uuid", "dev1"}, {"id", 600001}, {"end", -1}, {"sessionToken", otherToken}}).status, 401) << "another's session";
    EXPECT_EQ(post("revokeTokens", {{"uuid", "dev1"}, {"code", ""}}).status, 401) << "no session";
    // An end of -1 is accepted although it is a smaller number than the clock's time, so it is not
    // treated as an end that has passed. Both devices get an effect, to show that the deletion
    // touches one of them.
    ASSERT_EQ(json::parse(post("updateEffect", {{"uuid", "dev1"}, {"id", 600001}, {"end", -1}, {"sessionToken", token}}).body)["resultCode"], 0);
    ASSERT_EQ(json::parse(post("updateEffect", {{"uuid", "dev2"}, {"id", 600002}, {"end", -1}, {"sessionToken", otherToken}}).body)["resultCode"], 0);
    json effects = json::parse(post("getEffect", {{"uuid", "dev2"}, {"ids", {"dev1", "dev2", "nobody"}}}).body)["effects"];
    // The comparison covers the order as well: the rows come in the order of the ids asked for,
    // and "nobody" gets none.
    EXPECT_EQ(effects, json::parse(R"([{"uuid":"dev1","id":600001},{"uuid":"dev2","id":600002}])"));

    json revoked = json::parse(post("revokeTokens", {{"uuid", "dev1"}, {"code", ""}, {"sessionToken", token}}).body);
    EXPECT_EQ(revoked["resultCode"], 0);
    effects = json::parse(post("getEffect", {{"uuid", "dev2"}, {"ids", {"dev1", "dev2"}}}).body)["effects"];
    EXPECT_EQ(effects, json::parse(R"([{"uuid":"dev2","id":600002}])")) << "only the deleted player's effect went";
    // This same token set an effect earlier in the test, so the 401 shows that the deletion ended
    // the session.
    EXPECT_EQ(post("updateEffect", {{"uuid", "dev1"}, {"id", 600001}, {"end", -1}, {"sessionToken", token}}).status, 401) << "its sessions went too";
    json again = json::parse(s.Answer(Request("POST", "/fn/reg-getGameIdAndroid", "clientId=dev1&firebaseId=&release=1")).body);
    EXPECT_EQ(again["code"], 0);
    EXPECT_NE(again["gameId"], gameId) << "a new game id: the old one was deleted with the player";
}

TEST(DictionaryServiceTest, WordNetDefinesFoundWordsBehindTheServiceKey) {
    server::Service s(Options());
    // Headers are set by hand, as the request does not pass through the HTTP layer. An empty key
    // leaves the authorization header out altogether, which differs from sending the header with
    // nothing after "Api-Key ".
    auto ask = [&](const std::string& body, const std::string& key = kKey, bool gzip = true) {
        HttpRequest r = Request("POST", "/dictionary", gzip ? server::Gzip::Compress(body) : body);
        if (gzip) r.headers["content-encoding"] = "gzip";
        if (!key.empty()) r.headers["authorization"] = "Api-Key " + key;
        return s.Answer(r);
    };
    // The words cover different ways to a base form: a capital with a plain plural, an irregular
    // plural, a doubled consonant before "ing", a "y" turned into "ier", and a made-up word that
    // has none.
    HttpReply reply = ask(R"({"words":["Cats","mice","running","happier","zzqxv"]})");
    ASSERT_EQ(reply.status, 200) << reply.body;
    json body = json::parse(reply.body);
    EXPECT_EQ(body["code"], 0);
    std::map<std::string, json> entries;
    // Entries are filed under the word that was asked for, in lower case, and not under its base
    // form: "cats" and not "cat". The count checks below come before the lookups because
    // operator[] on a map would add a missing word.
    for (const json& entry : body["data"]) entries[entry["word"]] = entry["definitions"];
    EXPECT_FALSE(entries.count("zzqxv")) << "an unknown word has no entry";
    ASSERT_TRUE(entries.count("cats")) << "asked in capitals, answered in lower case";
    EXPECT_EQ(entries["cats"][0]["pos"]["name"], "noun");
    EXPECT_NE(entries["cats"][0]["txt"].get<std::string>().find("feline mammal"), std::string::npos);
    ASSERT_TRUE(entries.count("mice")) << "an irregular plural";
    EXPECT_NE(entries["mice"][0]["txt"].get<std::string>().find("rodent"), std::string::npos);
    ASSERT_TRUE(entries.count("running"));
    // "running" is also a noun in its own right, so the verb sense that comes from "run" may stand
    // anywhere in the list and not just first.
    EXPECT_TRUE(std::any_of(entries["running"].begin(), entries["running"].end(), [](const json& d) { return d["pos"]["name"] == "verb"; }));
    ASSERT_TRUE(entries.count("happier"));
    EXPECT_EQ(entries["happier"][0]["pos"]["name"], "adjective");
    for (auto& [word, definitions] : entries) {
        // WordNet's glosses set a quoted example after a semicolon, so this sequence would show
        // that one was left in the text.
        for (const json& d : definitions) EXPECT_EQ(d["txt"].get<std::string>().find("; \""), std::string::npos) << "examples are left out";
    }
    EXPECT_EQ(ask(R"({"words":["cat"]})", "", true).status, 401) << "no key";
    EXPECT_EQ(ask(R"({"words":["cat"]})", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF").status, 401) << "another key";
    EXPECT_EQ(ask(R"({"words":["cat"]})", kKey, false).status, 200) << "a plain body";
    // A run of one letter packs into far fewer bytes than the 200'014 it decodes to, so the limit
    // has to hold for what comes out of the decompression.
    EXPECT_EQ(ask("{\"words\":[\"" + std::string(200000, 'a') + "\"]}").status, 400) << "decodes past the bound";
    json many = {{"words", json::array()}};
    // Forty times "cat" is a body of about 250 bytes, so it is refused for the number of words and
    // not for its size. Repeated words count too.
    for (int i = 0; i < 40; ++i) many["words"].push_back("cat");
    EXPECT_EQ(ask(many.dump()).status, 400);
    EXPECT_EQ(ask(R"({"words":"cat"})").status, 400);
    // One entry that is not text refuses the whole request, unlike getEffect, which passes over
    // such an id.
    EXPECT_EQ(ask(R"({"words":[7]})").status, 400);

    server::ServiceOptions keyless = Options();
    keyless.dictionaryKey = "";
    server::Service closed(keyless);
    HttpRequest r = Request("POST", "/dictionary", R"({"words":["cat"]})");
    // The key sent is empty, just like the configured one, so a plain comparison would find them
    // equal. The 401 shows that an empty configured key matches nothing.
    r.headers["authorization"] = "Api-Key ";
    EXPECT_EQ(closed.Answer(r).status, 401) << "a server without a key defines nothing";
}

}  // namespace
}  // namespace lexora::testing::game_api_test
