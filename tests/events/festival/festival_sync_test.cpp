// The festival's cloud modules: the bingo snapshot's shape, a cloud copy that does not read leaving the
// local festival as it is, and the task module's record with its tutorial steps that a restore never
// turns back on.
#include <gtest/gtest.h>

#include "data/archive/UPlayerPrefs.h"
#include "events/festival/FestivalFixture.h"
#include "events/festival/FestivalSync.h"
#include "events/festival/FestivalTaskManager.h"
#include "online/sync/SyncHelperBase.h"

namespace lexora::testing {
namespace {

class FestivalSyncTest : public FestivalTest {
protected:
    FestivalSyncTest() {
        FestivalTaskSync::SetSink([this](const std::string& path, const nlohmann::json& v) { mirrored[path] = v; });
    }
    ~FestivalSyncTest() override { FestivalTaskSync::SetSink(nullptr); }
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
