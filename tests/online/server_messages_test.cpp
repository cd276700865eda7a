// The game server's records on the wire, and the sender that keeps the clock in step with the replies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "app/core/MesageReceive.h"
#include "app/time/TimeUtils.h"
#include "engine/Application.h"
#include "framework/net/JsonText.h"
#include "framework/net/NetworkMsgHelper.h"
#include "framework/net/ServerMessages.h"
#include "OnlineFixture.h"

using namespace lexora;
using lexora::testing::LoopbackGameServer;
using lexora::testing::LoopbackHttpServer;

namespace {

// Pins the JSON form of the request and reply records, then the sender that posts them. A table
// gives each record type its expected top-level keys, and Case wraps the type in closures, so that
// one loop can check the keys and a round trip for every row. The tests after it fix how unset
// texts, int-keyed maps and ill-fitting input are handled, and hold ToJsonText to the output of
// ToJson. The last test sends four requests to a scripted server and follows the clock through one
// good reply and three failed ones.
const std::vector<std::string> kRequestBase = {"uuid", "version", "os", "platform", "clientTime"};
// Shared by the replies that carry a result code. SCServerConfig lists its keys in full instead,
// because it has serverTime but no resultCode.
const std::vector<std::string> kBase = {"serverTime", "resultCode"};

// The first list is taken by value, so the shared base lists stay as they are. A key found in both
// lists is kept twice, which the size check in the table's loop then reports.
std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Looks at the top level only; the fields of nested records are checked by rows of their own, such
// as the one for ChampRankEntry.
std::set<std::string> KeysOf(const nlohmann::json& j) {
    std::set<std::string> keys;
    for (auto& [k, v] : j.items()) keys.insert(k);
    return keys;
}

// Hides the record type behind two functions, so that records of unrelated types fit in one vector
// and one loop.
struct RecordCase {
    const char* name;
    std::function<nlohmann::json()> encode;          // a default record as JSON
    std::vector<std::string> keys;                   // its top-level keys
    std::function<bool(const std::string&)> reads;   // parses the JSON back into the record and compares
};

// The record type must be named at the call, as no argument reveals it. The round trip is judged
// by writing the parsed record again and comparing texts, so the records need no equality
// operator; text that does not parse counts as a mismatch.
template <class R>
RecordCase Case(const char* name, std::vector<std::string> keys) {
    return {name, [] { return nlohmann::json::parse(ToJson(R())); }, std::move(keys), [](const std::string& text) {
                auto parsed = FromJson<R>(text);
                return parsed && ToJson(*parsed) == text;
            }};
}

class ServerMessagesTest : public lexora::testing::OnlineTest {};

TEST_F(ServerMessagesTest, EveryRecordUsesExactlyTheFieldNamesOfTheWire) {
    // The records are found through this list alone: a new one is checked only once it has a row,
    // and a new field fails its row until the key is added.
    const std::vector<RecordCase> cases = {
        Case<CSRequestBase>("CSRequestBase", kRequestBase),
        Case<SCBaseMsg>("SCBaseMsg", kBase),
        Case<SCResponseBase>("SCResponseBase", kBase),
        Case<SCServerConfig>("SCServerConfig", {"rankMinVersion", "maxLevel", "announcement", "minVersion",
                                                "adTraceTipMode", "attSystemisOpen", "serverTime"}),
        Case<MesageReceive>("MesageReceive", {"code", "gameId"}),
        Case<AuthCustomTokenData>("AuthCustomTokenData", {"code", "token"}),
        Case<SCCanDownloadResource>("SCCanDownloadResource", {"state"}),
        Case<CSLogin>("CSLogin", Plus(kRequestBase, {"defaultIcon", "frameId", "crownLevel", "curMedal", "curTrophy",
                                                     "curLevel", "masterLevel", "name", "picUrl", "region", "facebookId",
                                                     "installSecret"})),
        Case<SCLoginMsg>("SCLoginMsg", Plus(kBase, {"champUserInfo", "unClaimedReward", "sessionToken"})),
        Case<ChampUserInfo>("champUserInfo", {"chamId", "roomId", "chamFly", "score", "isReward", "rank"}),
        Case<UnClaimedReward>("unClaimedReward", {"chamId", "roomId", "chamFly", "rank", "totalNum", "award", "winPointReward"}),
        Case<CSUpdateRoleinfo>("CSUpdateRoleinfo", Plus(kRequestBase, {"name", "picUrl", "defaultIcon", "crownLevel", "frameId", "sessionToken"})),
        Case<SCChampionshipConfig>("SCChampionshipConfig", Plus(kBase, {"championshipList"})),
        Case<ChampionshipConfig>("championship", {"chamId", "chamFly", "startTime", "endTime", "delayTime", "limitLevel",
                                                  "award", "winPointReward", "scoreTaskType", "scoreTaskParams",
                                                  "scoreTaskDesc", "itemTask"}),
        Case<CSCompensation>("CSCompensation", Plus(kRequestBase, {"compensateUid"})),
        Case<SCCompensationMsg>("SCCompensationMsg", Plus(kBase, {"masterLevelCount"})),
        Case<CSAppleRevokeinfo>("CSAppleRevokeinfo", Plus(kRequestBase, {"code"})),
        Case<CSJoinChampion>("CSJoinChampion", Plus(kRequestBase, {"score", "sessionToken"})),
        Case<SCEnterGroupMsg>("SCEnterGroupMsg", Plus(kBase, {"chamId", "roomId", "rank"})),
        Case<CSUploadScore>("CSUploadScore", Plus(kRequestBase, {"score", "roomId", "sessionToken"})),
        Case<SCUploadScore>("SCUploadScore", Plus(kBase, {"rank"})),
        Case<CSGetRankList>("CSGetRankList", Plus(kRequestBase, {"chamId", "roomId"})),
        Case<SCRanklistMsg>("SCRanklistMsg", Plus(kBase, {"rankList", "quality"})),
        Case<ChampRankEntry>("rankList entry", {"uuid", "name", "picUrl", "scoreChange", "defaultIcon", "crownLevel",
                                                "frameId", "score", "isRobot", "rankNo"}),
        Case<CSGetCurChampAwardAndRank>("CSGetCurChampAwardAndRank", Plus(kRequestBase, {"chamId", "sessionToken"})),
        Case<SCGetCurChampAwardAndRank>("SCGetCurChampAwardAndRank", Plus(kBase, {"rank", "award", "winPointReward"})),
        Case<CSDoReward>("CSDoReward", Plus(kRequestBase, {"chamId", "sessionToken"})),
        Case<SCDoReward>("SCDoReward", kBase),
        Case<CSUploadData>("CSUploadData", Plus(kRequestBase, {"typeValue", "sessionToken"})),
        Case<CSGetPersonalRankList>("CSGetPersonalRankList", Plus(kRequestBase, {"region"})),
        Case<SCGetPersonalRankList>("SCGetPersonalRankList", Plus(kBase, {"rank", "maxValue", "masterLevel", "list"})),
        Case<PersonalRankEntry>("personal entry", {"uuid", "name", "picUrl", "defaultIcon", "guildName", "region",
                                                   "frameId", "rank", "maxValue", "masterLevel"}),
        Case<CSGetFriendsData>("CSGetFriendsData", Plus(kRequestBase, {"fbId"})),
        Case<SCGetFriendsData>("SCGetFriendsData", Plus(kBase, {"list"})),
        Case<FriendEntry>("friend entry", {"uuid", "name", "picUrl", "defaultIcon", "guildName", "region", "frameId",
                                           "maxLevel", "maxMedal", "maxTrophy", "masterLevel"}),
        Case<CSJoinWeeklyChampionship>("CSJoinWeeklyChampionship", Plus(kRequestBase, {"main", "endless", "sessionToken"})),
        Case<SCJoinWeeklyChampionship>("SCJoinWeeklyChampionship", Plus(kBase, {"id", "roomId", "start", "end", "log"})),
        Case<CSUpdateWeeklyChampionship>("CSUpdateWeeklyChampionship", Plus(kRequestBase, {"id", "roomId", "main", "endless"})),
        Case<SCUpdateWeeklyChampionship>("SCUpdateWeeklyChampionship", Plus(kBase, {"id", "roomId", "start", "end", "log"})),
        Case<CSUpdateWeeklyV2Championship>("CSUpdateWeeklyV2Championship",
                                           Plus(kRequestBase, {"id", "roomId", "main", "endless", "flag", "sessionToken"})),
        Case<SCUpdateWeeklyV2Championship>("SCUpdateWeeklyV2Championship", Plus(kBase, {"id", "roomId", "start", "end", "log"})),
        Case<CSGetWeeklyRankList>("CSGetWeeklyRankList", Plus(kRequestBase, {"id", "roomId"})),
        Case<SCGetWeeklyRankList>("SCGetWeeklyRankList", Plus(kBase, {"id", "roomId", "start", "end", "log", "rankList"})),
        Case<WeeklyRankEntry>("weekly entry", {"uuid", "name", "picUrl", "iconId", "frameId", "score"}),
        Case<CSGetWeeklyChampionshipReward>("CSGetWeeklyChampionshipReward",
                                            Plus(kRequestBase, {"id", "roomId", "main", "endless", "sessionToken"})),
        Case<SCGetWeeklyChampionshipReward>("SCGetWeeklyChampionshipReward",
                                            Plus(kBase, {"id", "roomId", "start", "end", "log", "rank", "received"})),
        Case<CSNickNameGetEffect>("CSNickNameGetEffect", Plus(kRequestBase, {"ids"})),
        Case<SCNickNameGetEffect>("SCNickNameGetEffect", Plus(kBase, {"effects"})),
        Case<NickNameEffect>("effect", {"uuid", "id"}),
        Case<CSNickNameUpdateEffect>("CSNickNameUpdateEffect", Plus(kRequestBase, {"id", "begin", "end"})),
        Case<SCNickNameUpdateEffect>("SCNickNameUpdateEffect", kBase),
    };
    for (const RecordCase& c : cases) {
        // The record is default-constructed, so its texts are unset. They still have to show up as
        // keys, because an unset text is written as null.
        const nlohmann::json j = c.encode();
        const std::set<std::string> want(c.keys.begin(), c.keys.end());
        EXPECT_EQ(KeysOf(j), want) << c.name;
        // The set drops repeats, so a key typed twice would pass the comparison above; the sizes
        // give it away.
        EXPECT_EQ(want.size(), c.keys.size()) << c.name << " lists a key twice";
        // dump() gives compact text with sorted keys. As the closure compares ToJson's output with
        // it, this also pins that form for the record.
        EXPECT_TRUE(c.reads(j.dump())) << c.name;
    }
}

TEST_F(ServerMessagesTest, TextsMapsAndListsOnTheWire) {
    // An unset text is null, not omitted; int keys become their decimal texts; compact, no blanks.
    CSUploadData upload;
    upload.uuid = "dev";
    upload.version = "1.2.3";
    upload.clientTime = 5;
    // The map holds 3 before 12, but the expected text has "12" first: once they are JSON keys
    // they sort as texts, and '1' comes before '3'.
    upload.typeValue = {{3, "x"}, {12, std::nullopt}};
    EXPECT_EQ(ToJson(upload),
              R"({"clientTime":5,"os":0,"platform":0,"sessionToken":null,"typeValue":{"12":null,"3":"x"},"uuid":"dev","version":"1.2.3"})");
    CSLogin login;
    EXPECT_TRUE(nlohmann::json::parse(ToJson(login))["name"].is_null());

    // Reading: unknown keys ignored, missing keys and values of another kind leave the defaults.
    auto ranks = FromJson<SCRanklistMsg>(
        R"({"serverTime": 7, "resultCode": "oops", "extra": [1], "rankList": [{"uuid": "a", "score": 9000000000}, {"name": null}], "quality": 2})");
    // The whole reply parses although resultCode holds a text and "extra" is unknown: one odd
    // field does not cost the others.
    ASSERT_TRUE(ranks);
    EXPECT_EQ(ranks->serverTime, 7);
    EXPECT_EQ(ranks->resultCode, 0);
    // An entry with nothing but a null name still counts as a row, so the list keeps its length
    // and positions.
    ASSERT_EQ(ranks->rankList.size(), 2u);
    EXPECT_EQ(ranks->rankList[0].uuid, "a");
    // Nine thousand million does not fit in 32 bits, so this fails if the score is ever narrowed.
    EXPECT_EQ(ranks->rankList[0].score, 9'000'000'000);
    EXPECT_FALSE(ranks->rankList[1].name);
    EXPECT_EQ(ranks->quality, 2);
    auto upload2 = FromJson<CSUploadData>(R"({"typeValue": {"3": "x", "12": "y", "a": "z", "4b": "w"}})");
    ASSERT_TRUE(upload2);
    // "a" and "4b" are dropped. The whole key has to be a number; reading only the leading digits
    // would have added an entry for 4.
    EXPECT_EQ(upload2->typeValue, (std::map<int32_t, Text>{{3, "x"}, {12, "y"}}));
    EXPECT_FALSE(FromJson<SCBaseMsg>("not json"));
    // Valid JSON, but a record needs an object at the top, so the result is empty just as for
    // broken text.
    EXPECT_FALSE(FromJson<SCBaseMsg>("[1, 2]"));
}

// The direct writer gives the tree's text byte for byte: sorted keys, nulls, int-keyed maps (sorted as
// texts), escapes, text that is not UTF-8, and a room of rows as the weekly contest stores it.
TEST_F(ServerMessagesTest, TheDirectWriterWritesWhatTheTreeWrites) {
    CSUploadData upload;
    upload.uuid = "dev";
    // Holds a quote, a backslash, control characters, a valid two-byte character and two bytes
    // that never occur in UTF-8. Keep the blank after each group of hex escapes: an escape takes
    // in every hex digit that follows, so the d of "del" or the e of "end" would become part of
    // it.
    upload.version = std::string("quote \" back \\ tab \t line \n bell \x07 del \x7f \xC3\xA9 broken \xff\xfe end");
    // The two orders differ here: as numbers the keys run -4, 3, 12, 100, as texts "-4", "100",
    // "12", "3". The last value is a three-byte character cut off after two bytes.
    upload.typeValue = {{3, "x"}, {12, std::nullopt}, {-4, ""}, {100, "\xE2\x82"}};
    EXPECT_EQ(ToJsonText(upload), ToJson(upload));
    SCGetWeeklyRankList room;
    room.id = -101;
    for (int i = 0; i < 12; ++i) {
        WeeklyRankEntry row;
        row.uuid = "player-" + std::to_string(i);
        // Rows 0, 3, 6 and 9 keep an unset name, so nulls and texts alternate within one list.
        if (i % 3) row.name = "Player " + std::to_string(i);
        row.score = 100 - 7 * i;
        room.rankList.push_back(row);
    }
    EXPECT_EQ(ToJsonText(room), ToJson(room));
    // A room without rows covers the empty list, where a writer could easily misplace a bracket or
    // comma.
    EXPECT_EQ(ToJsonText(SCGetWeeklyRankList{}), ToJson(SCGetWeeklyRankList{}));
    CSLogin login;
    EXPECT_EQ(ToJsonText(login), ToJson(login));
}

TEST_F(ServerMessagesTest, ClientTimeRoundsToTheNearestSecondHalvesToEven) {
    // A tie goes to the even second: 1000.5 gives 1000 but 1001.5 gives 1002. Adding 500 and
    // dividing would turn the first into 1001. Below zero the rule is the same: -0.5 gives 0 and
    // -1.5 gives -2.
    const std::vector<std::pair<int64_t, int64_t>> cases = {
        {1'000'499, 1000}, {1'000'500, 1000}, {1'000'501, 1001}, {1'001'500, 1002}, {1'001'499, 1001}, {999, 1}, {-500, 0}, {-1500, -2}};
    for (auto [ms, seconds] : cases) EXPECT_EQ(CSRequestBase::RoundSeconds(ms), seconds) << ms;
}

class SendMsgTest : public lexora::testing::OnlineTest {};

TEST_F(SendMsgTest, EveryReplySetsTheClockFirstAndOnlyAReplyWithItsServerTimeCounts) {
    // One reply for each request, in this order, so the outcomes below line up with the replies by
    // index.
    LoopbackHttpServer server({{200, R"({"serverTime": 1800000123456, "resultCode": 1001})"},
                               {200, "<html>busy</html>"},
                               {200, R"({"resultCode": 0})"},
                               {500, ""}});
    platform::NativeBridge::userid = "device-7";
    struct Outcome {
        std::string reply, error;
        bool clockSetFirst = false;
    };
    // Sized once and not grown afterwards: the callbacks hold references to its elements, which a
    // reallocation would leave dangling.
    std::vector<Outcome> outcomes(4);
    for (auto& o : outcomes) {
        CSGetRankList request;
        request.chamId = 4;
        NetworkMsgHelper::SendMsg(
            server.Url("/api/getRankList"), request,
            [&o](const std::string& body) {
                o.reply = body;
                // Read inside the callback, because only there does it show that the clock was set
                // before the sender heard of the reply. It tells something for the first outcome
                // alone, as the clock stays set from then on.
                o.clockSetFirst = TimeUtils::ServerTimeSyncSuccess();
            },
            [&o](const std::string& error) { o.error = error; }, 5);
        // Waits for either answer before the next round, so one request is under way at a time and
        // the order of the replies holds.
        ASSERT_TRUE(RunUntil([&] { return !o.reply.empty() || !o.error.empty(); }));
        if (&o == &outcomes[0]) {
            // The reply's 1800000123456 ms are 1800000123 whole seconds. This is checked before
            // the failing replies get a chance to move the clock.
            EXPECT_EQ(TimeUtils::SevertimeStamp(), 1'800'000'123);
        }
    }
    // A failing result code still reaches the sender, on the corrected clock.
    EXPECT_TRUE(outcomes[0].clockSetFirst);
    EXPECT_NE(outcomes[0].reply.find("1001"), std::string::npos);
    // This reply and the next came with status 200, so it is their bodies that fail them.
    EXPECT_EQ(outcomes[1].error, "the reply is not JSON");
    EXPECT_EQ(outcomes[2].error, "the reply has no serverTime");
    EXPECT_EQ(outcomes[3].error, "HTTP 500");
    EXPECT_EQ(TimeUtils::SevertimeStamp(), 1'800'000'123);  // neither failure moved it

    auto requests = server.Requests();
    // Four sends made four requests: a failed reply is reported, not tried again.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].line, "POST /api/getRankList HTTP/1.1");
    EXPECT_EQ(requests[0].Header("content-type"), "application/json");
    auto sent = nlohmann::json::parse(requests[0].body);
    // The test filled in chamId only; the uuid and the version were added by the sender, the uuid
    // from the device's user id set above.
    EXPECT_EQ(sent["uuid"], "device-7");
    EXPECT_EQ(sent["version"], engine::Application::Version());
    EXPECT_EQ(sent["chamId"], 4);
    EXPECT_EQ(sent["os"], 0);
}

}  // namespace
