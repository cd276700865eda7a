// The festival's cloud modules: the bingo snapshot's shape, the snapshot built off the frame, a cloud
// copy that does not read leaving the local festival as it is, and the task module's record with its
// tutorial steps that a restore never turns back on.
#include <gtest/gtest.h>

#include "data/archive/UPlayerPrefs.h"
#include "engine/GameObject.h"
#include "events/festival/FestivalFixture.h"
#include "events/festival/FestivalSync.h"
#include "events/festival/FestivalTaskManager.h"
#include "framework/sync/SyncHelperBase.h"
#include "support/VirtualTime.h"

namespace lexora::testing {
namespace {

class FestivalSyncTest : public FestivalTest {
protected:
    FestivalSyncTest() {
        FestivalTaskSync::SetSink([this](const std::string& path, const nlohmann::json& v) { mirrored[path] = v; });
    }
    // The one reset while the mirror is still there: the task sink writes into it.
    ~FestivalSyncTest() override { Registrations::ResetAll(); }
    std::map<std::string, nlohmann::json> mirrored;
};

TEST_F(FestivalSyncTest, TheBingoSnapshotKeysFestivalsAndBoardsAndABadCloudCopyKeepsTheLocalFestival) {
    Open(Row(1));
    Bingo().GainToken(kToken, 40);
    ASSERT_TRUE(Bingo().CurrentBoard());
    auto helper = MakeBingoSyncHelper();
    EXPECT_EQ(helper->moudle(), "FestivalBingoData");
    const nlohmann::json local = helper->GetLocalSyncData();
    ASSERT_TRUE(local["BingoGameDatas"].contains("FestivalId_1")) << local.dump();
    EXPECT_EQ(local["BingoGameDatas"]["FestivalId_1"]["festivalId"], 1);
    const int board = local["BingoGameDatas"]["FestivalId_1"]["tempDataId"].get<int>();
    EXPECT_TRUE(local["BingoGameTempDatas"].contains(std::to_string(board)));
    EXPECT_EQ(local["BingoGlobalData"]["Id"], 0);

    for (const nlohmann::json& bad : {nlohmann::json("not a record"), nlohmann::json::array({1, 2}),
                                      nlohmann::json{{"BingoGameDatas", {{"FestivalId_1", "oops"}}}},
                                      nlohmann::json{{"BingoGameDatas", {{"FestivalId_1", {{"festivalId", "1"}}}}}}}) {
        helper->OnRetrievalRemoteData(&bad);
        helper->OnComfirmUseRemoteData();
        EXPECT_EQ(Bingo().GetTokenHold(kToken), 40) << bad.dump();
        EXPECT_EQ(helper->GetLocalSyncData(), local) << bad.dump();
    }
    // A sound copy replaces the local festival.
    nlohmann::json copy = local;
    copy["BingoGameDatas"]["FestivalId_1"]["tokenHold"] = nlohmann::json{{std::to_string(kToken), 7}}.dump();
    helper->OnRetrievalRemoteData(&copy);
    helper->OnComfirmUseRemoteData();
    EXPECT_EQ(Bingo().GetTokenHold(kToken), 7);
}

class SnapshotHost : public engine::Component {};

// More boards than one slice: the record comes on a later frame and equals the one built whole as it
// comes, with the boards saved, added and deleted while it was built (before and after their slice);
// boards that fit a slice come inside the call; a record refused by a disposed manager never comes.
TEST_F(FestivalSyncTest, TheBingoSnapshotBuiltOffTheFrameIsTheArchivesAsItComes) {
    Open(Row(1));
    auto board = Bingo().CurrentBoard();
    ASSERT_TRUE(board);
    auto* host = engine::GameObject::Create("Host")->AddComponent<SnapshotHost>();
    std::optional<nlohmann::json> built;
    auto receive = [&built](nlohmann::json record) { built = std::move(record); };
    Bingo().BuildLocalSyncData(host, receive);
    ASSERT_TRUE(built) << "one board fits a slice";
    EXPECT_EQ(*built, Bingo().LocalSyncData());

    const int slice = BingoGameDataManager::kSnapshotSlice;
    Db().Exec("BEGIN");
    for (int b = 2; b <= slice + 100; ++b) {
        BingoGameTempData t = *board;
        t.Id = 20000 + b;
        ASSERT_TRUE(Db().InsertT(t));
    }
    Db().Exec("COMMIT");
    built.reset();
    Bingo().BuildLocalSyncData(host, receive);
    EXPECT_FALSE(built);
    // The first slice is read: one of its boards and one of the next slice change, one goes, one comes.
    Bingo().SetLayout({{1, 1, 0}, {0, 0, 0}, {0, 0, 0}}, 20002);
    Bingo().SetLayout({{0, 1, 1}, {0, 0, 0}, {0, 0, 0}}, 20000 + slice + 50);
    Bingo().DeleteBoard(20003);
    Bingo().SetLayout({{1, 0, 1}, {0, 0, 0}, {0, 0, 0}}, board->Id);
    VirtualTime time(Eng());
    ASSERT_TRUE(time.Until([&] { return built.has_value(); }));
    EXPECT_EQ(*built, Bingo().LocalSyncData());
    EXPECT_EQ((*built)["BingoGameTempDatas"].size(), static_cast<size_t>(slice + 99));
    EXPECT_FALSE((*built)["BingoGameTempDatas"].contains("20003"));

    built.reset();
    Bingo().BuildLocalSyncData(host, receive);
    Bingo().Dispose();
    time.Advance(5);
    EXPECT_FALSE(built);
}

TEST_F(FestivalSyncTest, TheTaskRecordMirrorsTheStoresAndARestoreNeverReopensATutorialStep) {
    auto helper = MakeFestivalTaskSyncHelper();
    EXPECT_EQ(helper->moudle(), "FestivalTaskData");
    struct Case {
        bool one, two;
        int step;
    };
    for (const Case& c : {Case{true, true, 0}, Case{true, false, 2}, Case{false, false, 3}, Case{false, true, 1}}) {
        Archive().SetBool(FestivalTaskManager::kGuideStepOneKey, c.one);
        Archive().SetBool(FestivalTaskManager::kGuideStepTwoKey, c.two);
        EXPECT_EQ(helper->GetLocalSyncData()["taskGuideStep"], c.step);
    }
    EXPECT_EQ(helper->GetLocalSyncData()["recordID"], -1) << "no festival recorded";
    // Both steps done locally; a cloud copy with 0 keeps them done and brings its counters.
    Archive().SetBool(FestivalTaskManager::kGuideStepOneKey, false);
    Archive().SetBool(FestivalTaskManager::kGuideStepTwoKey, false);
    const nlohmann::json cloud = {{"FestivalTaskDatas", ""}, {"totalRegister", 4}, {"lastCheckInTime", "01/11/2026"},
                                  {"recordID", 1}, {"taskGuideStep", 0}};
    helper->OnRetrievalRemoteData(&cloud);
    helper->OnComfirmUseRemoteData();
    EXPECT_FALSE(Archive().GetBool(FestivalTaskManager::kGuideStepOneKey, true));
    EXPECT_FALSE(Archive().GetBool(FestivalTaskManager::kGuideStepTwoKey, true));
    EXPECT_EQ(DataManager::Instance()->GetIntOrPrefs("CheckInRewardTotalRegister", 0), 4);
    EXPECT_EQ(DataManager::Instance()->GetStringOrPrefs("CheckInRewardLastGetTime", ""), "01/11/2026");
    EXPECT_EQ(DataManager::Instance()->GetIntOrPrefs(FestivalTaskManager::kRecordIdKey, -1), 1);
    // A record whose fields are of the wrong kind changes nothing.
    const nlohmann::json bad = {{"totalRegister", "nine"}, {"recordID", 5}};
    helper->OnRetrievalRemoteData(&bad);
    helper->OnComfirmUseRemoteData();
    EXPECT_EQ(DataManager::Instance()->GetIntOrPrefs("CheckInRewardTotalRegister", 0), 4);
    EXPECT_EQ(DataManager::Instance()->GetIntOrPrefs(FestivalTaskManager::kRecordIdKey, -1), 1);
}

}  // namespace
}  // namespace lexora::testing
