// The portrait record's cloud round trip through the sync manager and the in-memory cloud: a new cloud
// user's first upload carries the record, a later save replaces its one value, and a second install that
// chooses the cloud copy gets the chips back without the acorns.
#include <gtest/gtest.h>

#include "app/core/EventDispatcher.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "events/portrait/PortraitManager.h"
#include "events/portrait/PortraitSyncHelper.h"
#include "online/OnlineFixture.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "platform/CloudAuth.h"
#include "platform/NativeBridge.h"

namespace lexora::testing {
namespace {

using nlohmann::json;

// Runs the portrait record through FirebaseSyncManager against an in-memory cloud, a loopback game
// server and a memory sign-in. The fixture wires these up and registers the portrait module, and
// Start() then drives the sync until its first decision. One test saves locally and reads the
// cloud value; the other fills the cloud first and takes that copy. CompleteUser supplies the user
// data node that the second test places beside the portrait node.
json CompleteUser(int level) {
    return {{"InstallDay", 1}, {"Level", level}, {"Daily", 0},  {"Coin", 10}, {"Hint", 1},
            {"Shuffle", 1},   {"Spyglass", 1},  {"Date", "x"}, {"UserType", {{"userType", 1001}}},
            {"DailyReward", {{"TotalSignCount", 1}}}};
}

class PortraitCloudSyncTest : public OnlineTest {
protected:
    // The server hands out the token "tok" and the auth maps that token to user u1, so both must
    // name the same token, and the cloud paths below must name the same user.
    PortraitCloudSyncTest() : server(dir_.Str()), auth(std::make_shared<platform::MemoryCloudAuth>()) {
        platform::CloudAuth::Install(auth);
        server.SetReply("common-getToken", {200, R"({"code":0,"token":"tok"})"});
        auth->Mint("tok", platform::CloudUser{"u1", {}});
        // Clearing the registry first leaves the portrait module as the only one registered.
        SyncModuleRegistry::Clear();
        SyncModuleRegistry::Register(PortraitSyncHelper::kModule, [] { return std::make_unique<PortraitSyncHelper>(); });
        // Without this sink a save would not be passed on to the sync helper.
        PortraitManager::SetCloudSink(&PortraitSyncHelper::UpdatePortraitData);
        device = platform::NativeBridge::GetUserId();
        DataManager::Player = std::make_unique<PlayerData>();
        DataManager::Player->CurrentLevel = 40001;
    }
    FirebaseSyncManager& Start() {
        FirebaseSyncManager* sync = FirebaseSyncManager::Instance();
        sync->Init(nullptr);
        sync->StartUp();
        // Waits for the state to move past PreCheck or for a second cloud read, whichever comes
        // first; the extra frames let the work that follows settle.
        RunUntil([&] { return sync->state() > SyncState::PreCheck || cloud->Reads().size() > 1; });
        Frames(5);
        return *sync;
    }
    // A record of two portraits, the first with chips and worn, holding acorns; saved.
    static void SaveRecord(int chips, int acorns) {
        PortraitArchiveCache& r = PortraitManager::Instance()->MutableRecord();
        r.PortraitList = {{100701, 400701, 3, 1, chips, 7, true}, {100702, 400702, 3, 1, 0, 7, false}};
        r.AcornCount = acorns;
        PortraitManager::Instance()->SavePortraitArchiveCache();
    }

    // Must stay declared before the server, which is constructed from its path.
    TempDir dir_;
    LoopbackGameServer server;
    std::shared_ptr<platform::MemoryCloudAuth> auth;
    std::string device;
    const std::string user = "Product/Users/u1/Android";
    const std::string value = user + "/PortraitData/portraitDataJson";
};

TEST_F(PortraitCloudSyncTest, TheFirstUploadAndEveryLaterSaveReachTheCloudValue) {
    // Nothing is set in the cloud here, so this record has to arrive by the first upload and not
    // by the save itself.
    SaveRecord(2, 5);  // before the sync is prepared
    UPlayerPrefs::SetInt(FirebaseSyncManager::LocalVerKey, 1);
    FirebaseSyncManager& sync = Start();
    ASSERT_EQ(sync.state(), SyncState::SyncPreparedOk);
    Frames(60);
    EXPECT_EQ(cloud->Get(value), PortraitManager::Instance()->Record().ToJson()) << "the new cloud user's first upload";
    // Both numbers differ from the first save, so a cloud value left over from the first upload
    // would fail the next comparison.
    SaveRecord(3, 8);
    Frames(120);
    EXPECT_EQ(cloud->Get(value), PortraitManager::Instance()->Record().ToJson()) << "a save replaces the one value";
}

TEST_F(PortraitCloudSyncTest, ASecondInstallChoosingTheCloudGetsTheChipsWithoutTheAcorns) {
    PortraitArchiveCache remote;
    remote.PortraitList = {{100701, 400701, 3, 1, 3, 7, true}};
    remote.AcornCount = 40;
    remote.ExcessChip = 7;
    // The local version 2 lies behind the cloud's GlobalVersion 12, and the test expects exactly
    // one choice page from this setup.
    UPlayerPrefs::SetInt(FirebaseSyncManager::LocalVerKey, 2);
    cloud->Set(user + "/PreCheck", json{{"GlobalVersion", 12}, {"ModuleVersion", "PortraitData:1"}, {"Device", device}});
    // The record is stored as JSON text inside the node, not as a nested object, matching the path
    // in value.
    cloud->Set(user + "/PortraitData", json{{"portraitDataJson", remote.ToJson()}});
    cloud->Set(user + "/UserData", CompleteUser(40020));
    FirebaseSyncManager& sync = Start();
    ASSERT_EQ(sync.choicePagesQueued(), 1);
    // Passing false takes the cloud copy: the 3 chips checked below exist only there.
    sync.ConfirmUseUserData(false);
    PortraitManager& m = *PortraitManager::Instance();
    ASSERT_TRUE(m.GetItemDataByAvatarID(100701));
    EXPECT_EQ(m.GetItemDataByAvatarID(100701)->existChip, 3);
    // The copy held 40 acorns and 7 excess chips, so both zeros show that they were dropped on the
    // way in.
    EXPECT_EQ(m.Record().AcornCount, 0);
    EXPECT_EQ(m.Record().ExcessChip, 0);
    EXPECT_EQ(UPlayerPrefs::GetInt("GuidePortraitInfo", 0), 1);
}

}  // namespace
}  // namespace lexora::testing
