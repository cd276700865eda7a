// The mining event's cloud module "MiningGameData" against the in-memory cloud, signed in through the
// loopback token exchange: the snapshot's defaults, the first upload, the field writes of a run of digs
// (one pending write per field, the cloud ending on the newest board and version), the cloud copy taken
// over (six keys, stage 0 read as 1, the cached board dropped and the views told), and damaged copies
// refused with the local board and lollipops kept; a dig whose upload died with the game is made good
// by the next upload.
#include <gtest/gtest.h>

#include <map>

#include "data/archive/UPlayerPrefs.h"
#include "events/mining/MiningGameSyncHelper.h"
#include "events/mining/MiningFixture.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "platform/CloudAuth.h"
#include "platform/CloudDatabase.h"
#include "platform/NativeBridge.h"
#include "support/EngineOnlyFixture.h"
#include "support/LoopbackGameServer.h"

namespace lexora::testing {
namespace {

using nlohmann::json;
using M = MiningGameManager;

int gRefreshes = 0;
void OnRefresh() { ++gRefreshes; }

class MiningCloudTest : public MiningTest {
protected:
    MiningCloudTest()
        : server(dir_.Str()), auth(std::make_shared<platform::MemoryCloudAuth>()), cloud(std::make_shared<platform::MemoryCloudDatabase>()) {
        platform::CloudDatabase::Install(cloud);
        platform::CloudAuth::Install(auth);
        server.SetReply("common-getToken", {200, R"({"code":0,"token":"tok"})"});
        auth->Mint("tok", platform::CloudUser{"u1", {}});
        SyncModuleRegistry::Clear();
        SyncModuleRegistry::Register(MiningGameSyncHelper::kModule, [] { return std::make_unique<MiningGameSyncHelper>(); });
        device = platform::NativeBridge::GetUserId();
        gRefreshes = 0;
        EventDispatcher::AddEventListener(EventKey::E_Mining_RefreshUI, &OnRefresh);
    }
    FirebaseSyncManager& Start() {
        FirebaseSyncManager* sync = FirebaseSyncManager::Instance();
        sync->Init(nullptr);
        sync->StartUp();
        for (int i = 0; i < 600 && sync->state() <= SyncState::PreCheck && cloud->Reads().size() <= 1; ++i) {
            SettleNetwork(Eng());
            Frames(1);
        }
        Frames(5);
        return *sync;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    json Module() const { return cloud->Get(user + "/MiningGameData"); }
    // A cloud copy chosen over the local one: another device's newer archive.
    FirebaseSyncManager& StartWithCloudCopy(const json& record) {
        cloud->Set(user + "/PreCheck", json{{"GlobalVersion", 50}, {"ModuleVersion", "DailyData:1;MiningGameData:1"}, {"Device", device}});
        cloud->Set(user + "/UserData", json{{"InstallDay", 1}, {"Level", 40090}, {"Daily", 0}, {"Coin", 10}, {"Hint", 1}, {"Shuffle", 1},
                                            {"Spyglass", 1}, {"Date", "x"}, {"UserType", {{"userType", 1001}}},
                                            {"DailyReward", {{"TotalSignCount", 1}}}});
        cloud->Set(user + "/MiningGameData", record);
        UPlayerPrefs::SetInt(FirebaseSyncManager::LocalVerKey, 2);
        return Start();
    }

    TempDir dir_;
    LoopbackGameServer server;
    std::shared_ptr<platform::MemoryCloudAuth> auth;
    std::shared_ptr<platform::MemoryCloudDatabase> cloud;
    std::string device;
    const std::string user = "Product/Users/u1/Android";
};

TEST_F(MiningCloudTest, ASnapshotOfAnUntouchedEventReadsZerosAndAStageZeroIsAppliedAsOne) {
    EXPECT_EQ(MiningGameSyncHelper::LocalRecord().ToJson().dump(),
              "{\"Mining_ActivityID\":0,\"Mining_CurrentStage\":0,\"Mining_CurrentActivityLollipopCount\":0,"
              "\"Mining_RewardClaimDetails\":\"\",\"Mining_LayoutArchive\":\"\",\"Mining_ForceGuideFinishedStep\":0}");
    // The getters read 1 where the snapshot reads 0.
    EXPECT_EQ(Manager().Stage(), 1);
    EXPECT_EQ(Manager().LollipopCount(), 1);
    EXPECT_EQ(Manager().Activity_Id(), 1);
    ASSERT_TRUE(MiningGameSyncHelper::Apply(MiningGameSyncHelper::LocalRecord().ToJson()));
    EXPECT_EQ(Archive().GetInt(M::kStage, -1), 1) << "stage 0 is written as 1";
    EXPECT_EQ(Archive().GetInt(M::kLollipops, -1), 0) << "0 lollipops stay 0";
    EXPECT_EQ(Archive().GetInt(M::kActivityId, -1), 0) << "so the next open event counts as new";
    Open(Row(1));
    EXPECT_EQ(Manager().Activity_Id(), 1);
    EXPECT_EQ(Manager().LollipopCount(), 1) << "the new event's reset";
    // Members missing from a record keep the record's defaults.
    ASSERT_TRUE(MiningGameSyncHelper::Apply(json{{"Mining_CurrentStage", 3}}));
    EXPECT_EQ(Archive().GetInt(M::kStage, -1), 3);
    EXPECT_EQ(Archive().GetInt(M::kActivityId, -1), 1);
    EXPECT_EQ(Archive().GetInt(M::kLollipops, -1), 1);
    EXPECT_EQ(Archive().GetInt(M::kGuideStep, -1), 0);
}

TEST_F(MiningCloudTest, TheFirstUploadCarriesTheSixMembersAndARunOfDigsLeavesOneWritePerField) {
    Open(Row(1));
    Manager().SetLollipopCount(30);
    auto layout = Manager().GetCurrentLayout();
    ASSERT_TRUE(layout);
    FirebaseSyncManager& sync = Start();
    ASSERT_EQ(sync.state(), SyncState::SyncPreparedOk);
    Seconds(4);
    EXPECT_TRUE(sync.uploadQueue().empty());
    EXPECT_EQ(Module(), json::parse(MiningGameSyncHelper::LocalRecord().ToJson().dump()));
    // Event 1 is not newer than the default id 1, so its key was never written: the snapshot reads 0.
    EXPECT_EQ(Module()["Mining_ActivityID"], 0);
    EXPECT_EQ(Module()["Mining_CurrentActivityLollipopCount"], 30);

    // Twelve digs in one frame: the queue holds the newest value of each field once.
    int dug = 0;
    for (auto& row : layout->cellLayout) {
        for (MiningCellData& cell : row) {
            if (dug == 12 || cell.candyId > 0) continue;
            cell.broken = true;
            Manager().BreakOneCell(&cell);
            ++dug;
        }
    }
    ASSERT_EQ(dug, 12);
    std::map<std::string, int> perField;
    for (const UploadData& u : sync.uploadQueue()) ++perField[u.key];
    EXPECT_EQ(perField, (std::map<std::string, int>{{"MiningGameData/Mining_CurrentActivityLollipopCount", 1},
                                                    {"MiningGameData/Mining_LayoutArchive", 1}}));
    Seconds(2);
    EXPECT_TRUE(sync.uploadQueue().empty());
    EXPECT_EQ(Module()["Mining_CurrentActivityLollipopCount"], 18);
    EXPECT_EQ(Module()["Mining_LayoutArchive"], Archive().GetString(M::kLayout, ""));
    EXPECT_EQ(cloud->Get(user + "/PreCheck/GlobalVersion"), sync.localGlobalVer()) << "the last write claims the newest version";
}

// A pending field write is replaced only while no later write touches its path: a whole-module write
// in between keeps both, so the cloud ends on the newest value either way.
TEST_F(MiningCloudTest, AFieldWriteIsNotFoldedPastAWriteOfItsWholeModule) {
    FirebaseSyncManager& sync = Start();
    ASSERT_EQ(sync.state(), SyncState::SyncPreparedOk);
    Seconds(3);
    ASSERT_TRUE(sync.uploadQueue().empty());
    cloud->HoldWrites(true);
    MiningGameSyncHelper::UpdateMiningGameSyncData_LollipopCount(3);
    Seconds(0.3f);  // the first write is in flight
    MiningGameSyncHelper::UpdateMiningGameSyncData_LollipopCount(4);
    MiningGameSyncHelper::UpdateMiningGameSyncData_GuideStep(1);
    MiningGameSyncHelper::UpdateMiningGameSyncData_LollipopCount(5);
    ASSERT_EQ(sync.uploadQueue().size(), 2u) << "the waiting count replaced, the one in flight left alone";
    EXPECT_EQ(sync.uploadQueue().front().data, 5);
    EXPECT_EQ(sync.uploadQueue().back().version, sync.localGlobalVer()) << "the last write claims the newest version";
    sync.InsertTableToDB(MiningGameSyncHelper::kModule, MiningGameSyncHelper::LocalRecord().ToJson());
    MiningGameSyncHelper::UpdateMiningGameSyncData_LollipopCount(6);
    EXPECT_EQ(sync.uploadQueue().size(), 4u);
    cloud->HoldWrites(false);
    cloud->ReleaseWrites();
    Seconds(3);
    EXPECT_TRUE(sync.uploadQueue().empty());
    EXPECT_EQ(Module()["Mining_CurrentActivityLollipopCount"], 6);
    EXPECT_EQ(Module()["Mining_ForceGuideFinishedStep"], 0) << "the whole record, written after the field, holds the archive's step";
    EXPECT_EQ(cloud->Get(user + "/PreCheck/GlobalVersion"), sync.localGlobalVer());
}

// The game dies between a dig and its upload: the archive holds the dig, the queued writes are gone.
// The next dig's writes carry the whole board and the count from the archive, so the cloud agrees again.
TEST_F(MiningCloudTest, ADigWhoseUploadDiedWithTheGameIsMadeGoodByTheNextUpload) {
    Open(Row(1));
    Manager().SetLollipopCount(10);
    ASSERT_TRUE(Manager().GetCurrentLayout());
    FirebaseSyncManager* sync = &Start();
    Seconds(4);
    ASSERT_TRUE(sync->uploadQueue().empty());
    cloud->HoldWrites(true);
    MiningCellData* first = Manager().GetCurrentLayout()->Cell(0, 1);
    first->broken = true;
    Manager().BreakOneCell(first);
    ASSERT_FALSE(sync->uploadQueue().empty());
    Frames(1);
    // Killed: nothing of the queue arrived.
    RestartGame();
    cloud->HoldWrites(false);
    EXPECT_EQ(Archive().GetInt(M::kLollipops, -1), 9);
    EXPECT_NE(Module()["Mining_LayoutArchive"], Archive().GetString(M::kLayout, "")) << "the cloud still has the board before the dig";
    Player().CurrentLevel = 40040;
    SetServerTime(Utc(2026, 1, 12, 10, 5));
    Manager().Init();
    Open(Row(1));
    sync = &Start();
    Seconds(4);
    MiningCellData* second = Manager().GetCurrentLayout()->Cell(0, 3);
    ASSERT_TRUE(Manager().GetCurrentLayout()->Cell(0, 1)->broken) << "the dig survived in the archive";
    second->broken = true;
    Manager().BreakOneCell(second);
    Seconds(3);
    EXPECT_TRUE(sync->uploadQueue().empty());
    EXPECT_EQ(Module()["Mining_CurrentActivityLollipopCount"], 8);
    EXPECT_EQ(Module()["Mining_LayoutArchive"], Archive().GetString(M::kLayout, ""));
    auto stored = MiningLayout::FromJson(Module()["Mining_LayoutArchive"].get<std::string>());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetBrokenCellCount(), 2);
    EXPECT_EQ(cloud->Get(user + "/PreCheck/GlobalVersion"), sync->localGlobalVer());
}

TEST_F(MiningCloudTest, ChoosingTheCloudCopyWritesTheSixKeysDropsTheCachedBoardAndRefreshesTheViews) {
    // The other device: stage 2 under way with its board, box 1 unlocked, the board guide done.
    Open(Row(1));
    Manager().SetStage(2);
    auto remoteBoard = Manager().GetCurrentLayout();
    ASSERT_TRUE(remoteBoard);
    remoteBoard->cellLayout[0][0].broken = true;
    const std::string boardText = remoteBoard->ToJson();
    const std::string boxes = "[{\"Key\":true,\"Value\":false},{\"Key\":false,\"Value\":false},{\"Key\":false,\"Value\":false},"
                              "{\"Key\":false,\"Value\":false},{\"Key\":false,\"Value\":false}]";
    const json record = {{"Mining_ActivityID", 1}, {"Mining_CurrentStage", 2}, {"Mining_CurrentActivityLollipopCount", 7},
                         {"Mining_RewardClaimDetails", boxes}, {"Mining_LayoutArchive", boardText}, {"Mining_ForceGuideFinishedStep", 4}};
    // This device: back at stage 1 with a board of its own cached.
    Manager().Reset();
    ASSERT_TRUE(Manager().GetCurrentLayout());
    Archive().SetBool(M::kBoardGuide, false);
    FirebaseSyncManager& sync = StartWithCloudCopy(record);
    ASSERT_EQ(sync.choicePagesQueued(), 1);
    gRefreshes = 0;
    sync.ConfirmUseUserData(false);
    EXPECT_EQ(Archive().GetInt(M::kActivityId, -1), 1);
    EXPECT_EQ(Archive().GetInt(M::kStage, -1), 2);
    EXPECT_EQ(Archive().GetInt(M::kLollipops, -1), 7);
    EXPECT_EQ(Archive().GetString(M::kClaims, ""), boxes);
    EXPECT_EQ(Archive().GetString(M::kLayout, ""), boardText);
    EXPECT_EQ(Archive().GetInt(M::kGuideStep, -1), 4);
    EXPECT_TRUE(Archive().GetBool(M::kBoardGuide, false)) << "a guide past step 1 marks the start guide seen";
    EXPECT_EQ(gRefreshes, 1);
    auto board = Manager().GetCurrentLayout();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->stage, 2);
    EXPECT_TRUE(board->cellLayout[0][0].broken) << "the downloaded board, not the one cached before";
    EXPECT_EQ(Manager().UnClaimRewardCount(), 1);
}

TEST_F(MiningCloudTest, ADamagedCloudCopyIsRefusedAndTheLocalBoardAndLollipopsStay) {
    Open(Row(1));
    Manager().SetLollipopCount(9);
    auto local = Manager().GetCurrentLayout();
    ASSERT_TRUE(local);
    local->cellLayout[1][1].broken = true;
    Manager().SaveCurrentLayoutArchive();
    const std::string localBoard = Archive().GetString(M::kLayout, "");
    json good = json::parse(MiningGameSyncHelper::LocalRecord().ToJson().dump());
    json board = json::parse(localBoard);
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
    };
    const std::vector<Case> cases = {
        {"a board of another size", [&](json& r) {
             json b = board;
             b["cellLayout"].erase(b["cellLayout"].size() - 1);
             r["Mining_LayoutArchive"] = b.dump();
         }},
        {"a candy cell outside the grid", [&](json& r) {
             json b = board;
             b["candys"][0]["Cells"][0][0]["x"] = 40;
             r["Mining_LayoutArchive"] = b.dump();
         }},
        {"a board that does not read", [](json& r) { r["Mining_LayoutArchive"] = "{\"stage\":"; }},
        {"four box pairs", [](json& r) { r["Mining_RewardClaimDetails"] = "[{\"Key\":true,\"Value\":false}]"; }},
        {"a stage of 9", [](json& r) { r["Mining_CurrentStage"] = 9; }},
        {"lollipops as text", [](json& r) { r["Mining_CurrentActivityLollipopCount"] = "12"; }},
        {"negative lollipops", [](json& r) { r["Mining_CurrentActivityLollipopCount"] = -3; }},
        {"not an object", [](json& r) { r = json::array(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json remote = good;
        remote["Mining_CurrentActivityLollipopCount"] = 40;
        c.spoil(remote);
        LogCapture log;
        EXPECT_FALSE(MiningGameSyncHelper::Apply(remote));
        EXPECT_EQ(log.Count("the cloud copy is refused"), 1u);
        EXPECT_EQ(Archive().GetInt(M::kLollipops, -1), 9);
        EXPECT_EQ(Archive().GetString(M::kLayout, ""), localBoard);
    }
    // Through the sync manager: the player chose the cloud, the damaged copy changes nothing.
    json remote = good;
    remote["Mining_CurrentActivityLollipopCount"] = 40;
    remote["Mining_LayoutArchive"] = "[1,2]";
    FirebaseSyncManager& sync = StartWithCloudCopy(remote);
    ASSERT_EQ(sync.choicePagesQueued(), 1);
    sync.ConfirmUseUserData(false);
    EXPECT_EQ(Archive().GetInt(M::kLollipops, -1), 9);
    EXPECT_EQ(Archive().GetString(M::kLayout, ""), localBoard);
    ASSERT_TRUE(Manager().GetCurrentLayout());
    EXPECT_TRUE(Manager().GetCurrentLayout()->cellLayout[1][1].broken);
}

}  // namespace
}  // namespace lexora::testing
