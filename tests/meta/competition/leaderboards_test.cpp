// The leaderboards: the row order, the own rows of the personal and weekly boards, the page's layout and
// names (tables of cases); against the loopback server the rank-profile upload's diffing and its
// acknowledgement, the board cool-down, one request for two downloads of a board, the friends list and
// replies that keep the cached board.
#include <gtest/gtest.h>

#include "LeaderboardFixture.h"
#include "data/archive/UPlayerPrefs.h"
#include "meta/competition/LeaderboardRequests.h"
#include "meta/competition/UIRankList.h"

namespace lexora::testing {
namespace {

PersonalRankItemData Row(const std::string& uuid, int value, int master) {
    PersonalRankItemData row;
    row.uuid = uuid;
    row.maxValue = value;
    row.masterLevel = master;
    return row;
}

std::vector<std::string> Order(std::vector<PersonalRankItemData> rows) {
    RankListData::Sort(rows);
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row.uuid + "#" + std::to_string(row.rank));
    return ids;
}

TEST(RankItemSorterTest, HigherValueThenHigherMasterLevelThenTheLaterIdFirst) {
    struct Case {
        std::vector<PersonalRankItemData> rows;
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {{Row("a", 5, 0), Row("b", 9, 0), Row("c", 7, 0)}, {"b#1", "c#2", "a#3"}},
        {{Row("a", 5, 1), Row("b", 5, 3)}, {"b#1", "a#2"}},
        {{Row("abc", 5, 2), Row("abd", 5, 2), Row("ab", 5, 2)}, {"abd#1", "abc#2", "ab#3"}},
        {{Row("z", 4, 9), Row("y", 5, 0)}, {"y#1", "z#2"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Order(c.rows), c.order);
}

OwnRowSource Self() {
    OwnRowSource self;
    self.userId = "me";
    self.name = "Me";
    self.currentLevel = 40033;
    self.endlessIndex = 4;
    return self;
}

SCGetWeeklyRankList Room(int others, bool withSelf) {
    SCGetWeeklyRankList room;
    for (int i = 0; i < others; ++i) {
        WeeklyRankEntry row;
        row.uuid = "p" + std::to_string(i);
        row.score = 20 - i;
        room.rankList.push_back(row);
    }
    if (withSelf) {
        WeeklyRankEntry row;
        row.uuid = "me";
        row.score = 1;
        room.rankList.push_back(row);
    }
    return room;
}

TEST(WeeklyBoardTest, TheOwnRowIsFoundAppendedToSmallRoomsOrPutInTheLastSlotOfFullOnes) {
    struct Case {
        int others;
        bool withSelf;
        size_t rows;
        int selfRank, selfValue;
    };
    // A room of 5 gets the player as its 6th row; a full room of 10 shows the player in place 11 in the
    // 10th row's slot (kept as specified); a room with the player keeps the server's row.
    for (const Case& c : std::vector<Case>{{5, false, 6, 6, 40033}, {9, false, 10, 10, 40033}, {10, false, 10, 11, 40033}, {4, true, 5, 5, 1}}) {
        RankListData board(RankType::Weekly);
        ASSERT_TRUE(board.SetData(Room(c.others, c.withSelf), Self()));
        ASSERT_TRUE(board.dataList && board.dataSelf) << c.others;
        EXPECT_EQ(board.dataList->size(), c.rows) << c.others;
        EXPECT_EQ(board.dataSelf->rank, c.selfRank) << c.others;
        EXPECT_EQ(board.dataSelf->maxValue, c.selfValue) << c.others;
        EXPECT_EQ(board.dataList->back().uuid, "me") << c.others;
    }
    RankListData empty(RankType::Weekly);
    EXPECT_FALSE(empty.SetData(Room(0, false), Self()));
    EXPECT_FALSE(empty.dataList);
}

TEST(PersonalBoardTest, AListWithoutThePlayerGivesAnOwnRowApartFromTheList) {
    SCGetPersonalRankList reply;
    reply.rank = 41;
    reply.maxValue = 40033;
    reply.masterLevel = 2;
    for (int i = 0; i < 3; ++i) {
        PersonalRankEntry row;
        row.uuid = "p" + std::to_string(i);
        row.maxValue = 40100 - i;
        row.rank = 99;  // the server's own numbers are overwritten
        reply.list.push_back(row);
    }
    RankListData board(RankType::Level_Global);
    board.SetData(reply, Self(), 1000);
    ASSERT_TRUE(board.dataSelf);
    EXPECT_EQ(board.dataList->size(), 3u);
    EXPECT_EQ(board.dataList->front().rank, 1);
    EXPECT_EQ(board.dataSelf->rank, 42);
    EXPECT_EQ(board.dataSelf->maxValue, 40033);
    EXPECT_EQ(board.dataSelf->masterLevel, 2);
    EXPECT_EQ(board.dataSelf->name, "Me");
    EXPECT_EQ(board.receiveDataTime, 1000);
}

TEST(RankPageLayoutTest, TheWeeklyTopAreaTakesTheFirstThreeRowsAndTheListTheRest) {
    struct Case {
        RankType type;
        int rows;
        bool weekOver;
        int topRows, listStart, listCount;
        bool fillTop;
        float height;
    };
    const std::vector<Case> cases = {
        {RankType::Weekly, 3, false, 3, 3, 0, true, 1000 - 480 - 20},
        {RankType::Weekly, 2, false, 2, 2, 0, false, 1000 - 480 - 20},
        {RankType::Weekly, 12, false, 3, 3, 9, true, 1000 - 480 - 20},
        {RankType::Weekly, 12, true, 3, 3, 9, true, 1000 - 480 - 20 - 170},
        {RankType::Level_Global, 12, false, 0, 0, 12, false, 1000 - 88 - 20 - 170},
    };
    for (const Case& c : cases) {
        const RankPageLayout layout = LayoutRankPage(c.type, c.rows, 1000, c.weekOver, 0);
        EXPECT_EQ(layout.topRows, c.topRows) << c.rows;
        EXPECT_EQ(layout.listStart, c.listStart) << c.rows;
        EXPECT_EQ(layout.listCount, c.listCount) << c.rows;
        EXPECT_EQ(layout.fillTop, c.fillTop) << c.rows;
        EXPECT_FLOAT_EQ(layout.listHeight, c.height) << c.rows;
    }
    EXPECT_FLOAT_EQ(LayoutRankPage(RankType::Badge_Region, 1, 1000, false, 30).listHeight, 1000 - 88 - 20 - 170 - 30);
}

TEST(RankRowTest, NamesNeverShowADeviceIdAndPlacesAndMasterLevelsShowWhereTheyCount) {
    struct Case {
        std::string uuid, name, localName, shown;
    };
    const std::vector<Case> names = {
        {"me", "me", "me", "YOU"},            // the own row that has only the user id as its name
        {"me", "Old", "Ann", "Ann"},          // the own row shows the local name
        {"p1", "", "Ann", "Player"},          // no name
        {"p1", "p1", "Ann", "Player"},        // the name is the player's id
        {"p1", "Bob", "Ann", "Bob"},
        {"p1", std::string(40, 'x'), "Ann", std::string(32, 'x')},
    };
    for (const Case& c : names) {
        PersonalRankItemData row = Row(c.uuid, 5, 0);
        row.name = c.name;
        EXPECT_EQ(RankRowName(UIRankItemData(RankType::Level_Global, row, 40100), "me", c.localName), c.shown) << c.name;
    }
    // Score 0 shows no place on a level board; the weekly board always shows it.
    EXPECT_FALSE(RankRowShowsPlace(UIRankItemData(RankType::Level_Global, Row("p", 0, 0), 40100)));
    EXPECT_TRUE(RankRowShowsPlace(UIRankItemData(RankType::Weekly, Row("p", 0, 0), 40100)));
    // The master level only on level boards and at the server's main-level maximum.
    EXPECT_EQ(UIRankItemData(RankType::Level_Global, Row("p", 40099, 3), 40100).masterLevel, 0);
    EXPECT_EQ(UIRankItemData(RankType::Friends_Level, Row("p", 40100, 3), 40100).masterLevel, 3);
    EXPECT_EQ(UIRankItemData(RankType::Badge_Global, Row("p", 50000, 3), 40100).masterLevel, 0);
}

// --- against the loopback server ---------------------------------------------------------------------------

TEST_F(LeaderboardTest, TheUploadSendsTheNameAndIconAndOnlyTheChangedValuesWhichTheServerAcknowledges) {
    struct Case {
        std::map<std::string, std::string> acknowledged;  // archive key suffix -> value
        std::string fbId, country;
        int cups;
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases = {
        {{}, "", "", 0, {"0", "1", "4", "9"}},
        {{{"MaxLevel", "40040"}, {"MasterLevel", "0"}}, "", "", 0, {"0", "1"}},
        {{{"MaxLevel", "40039"}, {"MasterLevel", "0"}}, "fb-1", "DE", 3, {"0", "1", "2", "4", "6", "7"}},
        {{{"MaxLevel", "40040"}, {"MasterLevel", "0"}, {"FacebookID", "fb-1"}, {"CUPCount", "3"}, {"Region", "DE"}}, "fb-1", "DE", 3, {"0", "1"}},
    };
    Boards();
    // Before the login has given a session nothing is sent (the login's answer raises the upload).
    Boards().UploadData();
    Drain();
    EXPECT_EQ(Count("uploadDataByType"), 0u);
    account->token = "session-1";
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        for (const char* key : {"FacebookID", "MaxLevel", "CUPCount", "Region", "MasterLevel"}) {
            Archive().SetString(std::string("RankListUploadedValue") + key, c.acknowledged.count(key) ? c.acknowledged.at(key) : "");
        }
        Archive().SetString("FbId", c.fbId);
        if (c.country.empty()) {
            UPlayerPrefs::DeleteKey("UserCountry");
        } else {
            UPlayerPrefs::SetString("UserCountry", c.country);
        }
        UPlayerPrefs::SetInt("TotalCrownCount", c.cups);
        const size_t before = Count("uploadDataByType");
        Boards().UploadData();
        ASSERT_TRUE(RunUntil([&] { return Count("uploadDataByType") == before + 1; })) << i;
        Drain();
        std::vector<std::string> sent;
        const nlohmann::json body = LastBody("uploadDataByType");
        for (const auto& [key, value] : body["typeValue"].items()) sent.push_back(key);
        EXPECT_EQ(sent, c.sent) << i;
    }
    // Acknowledged on code 0: the server keeps the values, a second upload sends only keys 0 and 1.
    EXPECT_EQ(Archive().GetString("RankListUploadedValueMaxLevel", ""), "40040");
    EXPECT_EQ(server.Boards().Profile(self)["4"], "40040");

    // A refused upload acknowledges nothing: the changed level goes out again.
    Player().CurrentLevel = 40041;
    server.Script("uploadDataByType", LoopbackGameServer::Fault::Code, 1);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const size_t before = Count("uploadDataByType");
        Boards().UploadData();
        ASSERT_TRUE(RunUntil([&] { return Count("uploadDataByType") == before + 1; }));
        Drain();
        EXPECT_EQ(LastBody("uploadDataByType")["typeValue"].value("4", ""), "40041") << attempt;
    }
    EXPECT_EQ(Archive().GetString("RankListUploadedValueMaxLevel", ""), "40041");

    // Below the unlock level nothing is sent, not even on the trigger event.
    Player().CurrentLevel = 40010;
    const size_t before = Count("uploadDataByType");
    Boards().Init();
    EventDispatcher::TriggerEvent<EventKey::E_RankListUploadData>();
    Drain();
    EXPECT_EQ(Count("uploadDataByType"), before);
}

TEST_F(LeaderboardTest, ABoardIsServedFromItsCacheUntilTheCoolDownHasPassedAndTwoDownloadsShareOneRequest) {
    ASSERT_EQ(RankListManager::DOWNLOAD_CD_SECONDS(), 60);
    for (int i = 0; i < 5; ++i) server.Boards().SetProfile("p" + std::to_string(i), {{"0", "P" + std::to_string(i)}, {"4", std::to_string(40100 - i)}});
    // Two downloads of one board at once: one request, both end with the board filled.
    engine::RoutineHandle first = Boards().StartRoutine(Boards().DownloadRankData(RankType::Level_Global));
    engine::RoutineHandle second = Boards().StartRoutine(Boards().DownloadRankData(RankType::Level_Global));
    ASSERT_TRUE(RunUntil([&] { return !first.IsRunning() && !second.IsRunning(); }));
    EXPECT_EQ(Count("getLevelAndMasterLevel"), 1u);
    RankListData& board = Boards().GetRankListData(RankType::Level_Global);
    ASSERT_TRUE(board.dataList);
    EXPECT_EQ(board.dataList->size(), 5u);
    ASSERT_TRUE(board.dataSelf);
    EXPECT_EQ(board.dataSelf->rank, 6) << "the player is not on the board: place rank + 1 apart from the list";

    struct Step {
        int64_t afterMs;
        size_t requests;
    };
    for (const Step& step : std::vector<Step>{{10'000, 1}, {60'000, 1}, {61'000, 2}}) {
        SetTime(T0 + step.afterMs);
        ASSERT_TRUE(Await(Boards().DownloadRankData(RankType::Level_Global)));
        EXPECT_EQ(Count("getLevelAndMasterLevel"), step.requests) << step.afterMs;
    }
    // The regional board is a board of its own, asked with the player's region.
    UPlayerPrefs::SetString("UserCountry", "FR");
    ASSERT_TRUE(Await(Boards().DownloadRankData(RankType::Level_Region)));
    EXPECT_EQ(LastBody("getLevelAndMasterLevel").value("region", ""), "FR");
    ASSERT_TRUE(Await(Boards().DownloadRankData(RankType::Badge_Global)));
    EXPECT_EQ(LastBody("getMedalPersonalMedal").value("region", ""), "-1");

    // Replies that fail keep the cached board.
    SetTime(T0 + 200'000);
    for (LoopbackGameServer::Fault fault : {LoopbackGameServer::Fault::NotJson, LoopbackGameServer::Fault::Code, LoopbackGameServer::Fault::Close}) {
        server.Script("getLevelAndMasterLevel", fault, 2);
        ASSERT_TRUE(Await(Boards().DownloadRankData(RankType::Level_Global)));
        ASSERT_TRUE(Boards().GetRankListData(RankType::Level_Global).dataList);
        EXPECT_EQ(Boards().GetRankListData(RankType::Level_Global).dataList->size(), 5u);
    }
}

TEST_F(LeaderboardTest, TheFriendsBoardsAskForTheFirst200IdsOnEveryRequestAndOneReplyFillsBoth) {
    // Without stored friends and without an own social id nothing is asked.
    ASSERT_TRUE(Await(Boards().DownloadRankData(RankType::Friends_Level)));
    EXPECT_EQ(Count("getFriendData"), 0u);
    EXPECT_FALSE(Boards().GetRankListData(RankType::Friends_Level).dataList);

    nlohmann::json ids = nlohmann::json::array();
    for (int i = 0; i < 250; ++i) ids.push_back("fb" + std::to_string(i));
    UPlayerPrefs::SetString("FbFriendsId", ids.dump());
    Archive().SetString("FbId", "fb-own");
    server.Boards().SetProfile("f1", {{"0", "Friend 1"}, {"2", "fb1"}, {"4", "40050"}, {"5", "7"}});
    server.Boards().SetProfile("f2", {{"0", "Friend 2"}, {"2", "fb2"}, {"4", "40020"}, {"5", "30"}});
    ASSERT_TRUE(Await(Boards().DownloadRankData(RankType::Friends_Badge)));
    const nlohmann::json asked = LastBody("getFriendData")["fbId"];
    ASSERT_EQ(asked.size(), 200u);
    EXPECT_EQ(asked.back(), "fb199") << "the own id, appended last, is cut off (as specified)";
    const RankListData& level = Boards().GetRankListData(RankType::Friends_Level);
    const RankListData& badge = Boards().GetRankListData(RankType::Friends_Badge);
    ASSERT_TRUE(level.dataList && badge.dataList);
    EXPECT_EQ(level.dataList->front().uuid, "f1");
    EXPECT_EQ(level.dataList->front().maxValue, 40050);
    EXPECT_EQ(badge.dataList->front().uuid, "f2");
    EXPECT_EQ(badge.dataList->front().maxValue, 30);
    EXPECT_FALSE(level.dataSelf) << "no own row is built for friends boards";
    // No cool-down for friends.
    ASSERT_TRUE(Await(Boards().DownloadRankData(RankType::Friends_Level)));
    EXPECT_EQ(Count("getFriendData"), 2u);
}

TEST(LeaderboardLogTest, LoggedBodiesHideEveryPlayersIdAndTheFriendsIds) {
    const std::string redacted = RedactIds(
        R"({"uuid":"dev-1","id":3,"rankList":[{"uuid":"dev-2","name":"Ann","score":4}],"fbId":["fb-1","fb-2"]})");
    for (const char* id : {"dev-1", "dev-2", "fb-1", "fb-2"}) EXPECT_EQ(redacted.find(id), std::string::npos) << redacted;
    EXPECT_NE(redacted.find("Ann"), std::string::npos);
    EXPECT_EQ(RedactIds("<html>"), "<not JSON, 6 bytes>");
}

TEST_F(LeaderboardTest, TheProfileAndTheBoardsGoOnlyOverHttpsOrToThisMachine) {
    const size_t before = server.Http().Requests().size();
    {
        // The game server's address moved to plain http on another host.
        LoopbackGameServer elsewhere(dir_.Str(), {{"NewServerFunctionUrl", "http://203.0.113.5/api/"}});
        Boards().UploadData();
        ASSERT_TRUE(Await(Boards().DownloadRankData(RankType::Level_Global)));
        Drain();
        EXPECT_TRUE(elsewhere.Http().Requests().empty());
    }
    EXPECT_EQ(server.Http().Requests().size(), before);
    EXPECT_FALSE(Boards().GetRankListData(RankType::Level_Global).dataList);
}

}  // namespace
}  // namespace lexora::testing
