// The local server's leaderboards and weekly contest: kept profiles ranked by level or badge points
// within a region, friends by their social ids, others under opaque ids; a week's room that counts the
// rise of the levels while the week runs, and its reward once, after the week.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/Service.h"

namespace lexora::testing::leaderboards_api_test {
namespace {

using nlohmann::json;

constexpr int64_t kWeek = 7LL * 86'400'000;
constexpr int64_t kMonday = 1'799'625'600'000;  // 2027-01-11 00:00 UTC, week 159

class LeaderboardsApiTest : public ::testing::Test {
protected:
    LeaderboardsApiTest() : service_(Options()) {}
    server::ServiceOptions Options() {
        server::ServiceOptions options;
        options.clock = [this] { return now_.load(); };
        return options;
    }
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
        const std::string secret(64, static_cast<char>('a' + sessions_.size() % 6));
        const json login = json::parse(Send("login", {{"uuid", uuid}, {"installSecret", secret}}).body, nullptr, false);
        return sessions_[uuid] = login.value("sessionToken", "");
    }
    // The request as the game sends it: from the body's uuid, with that player's session.
    json Post(const std::string& endpoint, json body) {
        if (body.contains("uuid")) body["sessionToken"] = Session(body["uuid"]);
        return json::parse(Send(endpoint, body).body, nullptr, false);
    }
    std::atomic<int64_t> now_{kMonday + 3'600'000};
    server::Service service_;
    std::map<std::string, std::string> sessions_;
};

TEST_F(LeaderboardsApiTest, BoardsRankTheKeptProfilesAndShowOthersUnderOpaqueIds) {
    Post("uploadDataByType", {{"uuid", "ann"}, {"typeValue", {{"0", "Ann"}, {"4", "40050"}, {"5", "7"}, {"7", "GB"}, {"2", "fb-ann"}}}});
    Post("uploadDataByType", {{"uuid", "bob"}, {"typeValue", {{"0", "Bob"}, {"4", "40020"}, {"5", "30"}, {"7", "US"}}}});
    Post("uploadDataByType", {{"uuid", "bob"}, {"typeValue", {{"4", "40090"}}}});  // merged
    const json level = Post("getLevelAndMasterLevel", {{"uuid", "ann"}, {"region", "-1"}});
    ASSERT_EQ(level["list"].size(), 2u);
    EXPECT_EQ(level["list"][0]["name"], "Bob");
    EXPECT_EQ(level["list"][0]["maxValue"], 40090);
    EXPECT_NE(level["list"][0]["uuid"], "bob") << "no other player's device id";
    EXPECT_EQ(level["list"][1]["uuid"], "ann");
    EXPECT_EQ(level["rank"], 1);
    EXPECT_EQ(Post("getMedalPersonalMedal", {{"uuid", "ann"}, {"region", "-1"}})["rank"], 1);
    const json region = Post("getLevelAndMasterLevel", {{"uuid", "ann"}, {"region", "GB"}});
    ASSERT_EQ(region["list"].size(), 1u);
    EXPECT_EQ(region["rank"], 0);
    EXPECT_EQ(Post("getLevelAndMasterLevel", {{"uuid", "cid"}, {"region", "-1"}})["rank"], 2) << "no profile: after the rows";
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
    EXPECT_EQ(Post("joinWeeklyGame", {{"uuid", "ann"}, {"main", 40011}})["roomId"], 1) << "seated once";
    Post("joinWeeklyGame", {{"uuid", "bob"}, {"main", 40030}});
    const auto update = [&](const std::string& who, int main, int endless, int flag) {
        return Post("updateWeeklyGameV2", {{"uuid", who}, {"id", 159}, {"roomId", 1}, {"main", main}, {"endless", endless}, {"flag", flag}});
    };
    update("ann", 40013, 2, 0);   // 3 levels and 2 endless levels
    update("ann", 40020, 2, 1);   // reached through the cloud: no points
    update("bob", 40031, 0, 0);   // 1
    json room = Post("getWeeklyGameRoom", {{"uuid", "ann"}, {"id", 159}, {"roomId", 1}});
    ASSERT_EQ(room["rankList"].size(), 2u);
    EXPECT_EQ(room["rankList"][0]["uuid"], "ann");
    EXPECT_EQ(room["rankList"][0]["score"], 5);
    EXPECT_EQ(room["rankList"][1]["score"], 1);
    EXPECT_EQ(update("cid", 40001, 0, 0)["id"], -1) << "not in the week";
    EXPECT_EQ(Post("getWeeklyGameReward", {{"uuid", "bob"}, {"id", 159}, {"roomId", 1}})["resultCode"], 1) << "the week runs";

    now_ = kMonday + kWeek + 60'000;
    EXPECT_EQ(update("ann", 40030, 2, 0)["id"], 159) << "after the week: kept, no points";
    const json first = Post("getWeeklyGameReward", {{"uuid", "bob"}, {"id", 159}, {"roomId", 1}});
    EXPECT_EQ(first["resultCode"], 0);
    EXPECT_EQ(first["rank"], 1);
    EXPECT_EQ(first["received"], 0);
    EXPECT_EQ(Post("getWeeklyGameReward", {{"uuid", "bob"}, {"id", 159}, {"roomId", 1}})["received"], 1);
    EXPECT_EQ(Post("getWeeklyGameReward", {{"uuid", "ann"}, {"id", 159}, {"roomId", 1}})["rank"], 0);
    EXPECT_EQ(Post("joinWeeklyGame", {{"uuid", "ann"}, {"main", 40030}})["id"], 160) << "the next week";
    EXPECT_EQ(update("ann", 40030, 2, 2)["id"], -1) << "cleared";
    EXPECT_EQ(Post("getWeeklyGameRoom", {{"uuid", "bob"}, {"id", 159}, {"roomId", 1}})["rankList"].size(), 1u);
}

TEST_F(LeaderboardsApiTest, ChangesCarryTheCallersSessionReadsNeedNoneAndADeletedAccountLeavesNothing) {
    const json joined = Post("joinWeeklyGame", {{"uuid", "ann"}, {"main", 40010}});
    ASSERT_EQ(joined["roomId"], 1);
    Post("uploadDataByType", {{"uuid", "ann"}, {"typeValue", {{"0", "Ann"}, {"4", "40010"}}}});
    const std::string bobs = Session("bob");
    struct Change {
        const char* endpoint;
        json body;
    };
    const std::vector<Change> changes = {
        {"uploadDataByType", {{"typeValue", {{"0", "Mallory"}, {"4", "99999"}}}}},
        {"joinWeeklyGame", {{"main", 40010}}},
        {"updateWeeklyGameV2", {{"id", 159}, {"roomId", 1}, {"main", 41000}, {"endless", 0}, {"flag", 0}}},
        {"updateWeeklyGameV2", {{"id", 159}, {"roomId", 1}, {"main", 0}, {"endless", 0}, {"flag", 2}}},
        {"getWeeklyGameReward", {{"id", 158}, {"roomId", 1}}},
    };
    for (const Change& c : changes) {
        for (const json& proof : {json(nullptr), json(""), json(bobs), json(std::string(64, 'f'))}) {
            json body = c.body;
            body["uuid"] = "ann";
            if (!proof.is_null()) body["sessionToken"] = proof;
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
    EXPECT_EQ(json::parse(room.body)["rankList"][0]["score"], 0);
    EXPECT_EQ(Send("getFriendData", {{"uuid", "bob"}, {"fbId", json::array()}}).status, 200);

    // Deleting the account takes the profile and the seats with it.
    ASSERT_EQ(Post("revokeTokens", {{"uuid", "ann"}, {"code", ""}})["resultCode"], 0);
    EXPECT_TRUE(Post("getLevelAndMasterLevel", {{"uuid", "bob"}, {"region", "-1"}})["list"].empty());
    EXPECT_TRUE(Post("getWeeklyGameRoom", {{"uuid", "bob"}, {"id", 159}, {"roomId", 1}})["rankList"].empty());
}

}  // namespace
}  // namespace lexora::testing::leaderboards_api_test
