// Cloud account linking over the in-memory cloud: a social sign-in links its credential to the device's
// cloud user, or switches the device to the cloud user that owns it (and the pre-check runs for that
// user); failures log the sign-in out; the takeover by another device and the deletion of the user with
// its records.
#include <gtest/gtest.h>

#include "app/core/EventDispatcher.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "online/FbManager.h"
#include "online/OnlineFixture.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "platform/CloudAuth.h"
#include "platform/GoogleLoginPlugin.h"

namespace lexora::testing {
namespace {

using platform::CloudCredential;

class AccountLinkingTest : public OnlineTest {
protected:
    AccountLinkingTest() : server(dir_.Str()), auth(std::make_shared<platform::MemoryCloudAuth>()) {
        platform::CloudAuth::Install(auth);
        server.SetReply("common-getToken", {200, R"({"code":0,"token":"tok"})"});
        auth->Mint("tok", platform::CloudUser{"u1", {}});
        StartData();
    }
    ~AccountLinkingTest() override { platform::CloudAuth::Install(nullptr); }

    // The data loaded from the archive and the events the test watches, as at every start of the game.
    void StartData() {
        DataManager::Instance()->Init();
        for (EventKey key : {EventKey::E_SwitchFbButton, EventKey::E_FIREBASE_LOGIN_AUTH, EventKey::E_FB_LOGOUT,
                             EventKey::E_GOOGLE_LOGOUT}) {
            EventDispatcher::AddEventListener(key, Callback<>::Make([this, key] { events.push_back(EventKeyName(key)); }));
        }
    }
    // The game started again on the same device: the cloud, its signed-in user and the server stay.
    void RestartGame() {
        Forget();
        StartData();
    }

    FirebaseSyncManager& Start() {
        FirebaseSyncManager* sync = FirebaseSyncManager::Instance();
        sync->Init(nullptr);
        sync->StartUp();
        RunUntil([&] { return sync->state() == SyncState::SyncPreparedOk; });
        events.clear();
        return *sync;
    }
    void FacebookSignIn(const std::string& token) {
        EventDispatcher::TriggerEvent<EventKey::E_FB_LOGIN_SUCCESS>(token);
        RunUntil([] { return false; }, 20);
    }
    bool Saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
    size_t PreCheckReads(const std::string& uid) const {
        const std::string path = "Product/Users/" + uid + "/Android/PreCheck";
        return static_cast<size_t>(std::count(cloud->Reads().begin(), cloud->Reads().end(), path));
    }

    LoopbackGameServer server;
    std::shared_ptr<platform::MemoryCloudAuth> auth;
    std::vector<std::string> events;
};

TEST_F(AccountLinkingTest, AFacebookCredentialOfNobodyIsLinkedToTheDevicesCloudUser) {
    FirebaseSyncManager& sync = Start();
    EXPECT_FALSE(sync.IsFbBind());
    DataManager::Instance()->SetBool(FirebaseSyncManager::IsFbRewardKey, true);
    const int coins = DataManager::Player->GetBalance();
    const size_t reads = PreCheckReads("u1");

    FacebookSignIn("fb-token");
    EXPECT_EQ(sync.FirebaseUserId(), "u1");
    EXPECT_TRUE(sync.IsFbBind());
    EXPECT_TRUE(auth->CurrentUser()->HasProvider(CloudCredential::FacebookProvider));
    EXPECT_TRUE(Saw("E_SwitchFbButton"));
    EXPECT_TRUE(Saw("E_GOOGLE_LOGOUT"));  // the other social sign-ins are logged out
    EXPECT_FALSE(Saw("E_FB_LOGOUT"));
    EXPECT_FALSE(Saw("E_FIREBASE_LOGIN_AUTH"));
    EXPECT_EQ(PreCheckReads("u1"), reads);  // the same cloud user: nothing to compare
    // The one-time Facebook reward.
    EXPECT_FALSE(DataManager::Instance()->GetBool(FirebaseSyncManager::IsFbRewardKey, true));
    EXPECT_GT(DataManager::Player->GetBalance(), coins);

    // Signing in again with a provider the user has: a plain credential sign-in, and the pre-check again.
    events.clear();
    FacebookSignIn("fb-token");
    EXPECT_EQ(sync.FirebaseUserId(), "u1");
    EXPECT_TRUE(Saw("E_FIREBASE_LOGIN_AUTH"));
    EXPECT_GT(PreCheckReads("u1"), reads);
}

TEST_F(AccountLinkingTest, ACredentialOwnedByAnotherCloudUserSwitchesTheDeviceToIt) {
    for (const bool updated : {false, true}) {
        SCOPED_TRACE(updated ? "an updated credential" : "code 10");
        RestartGame();
        auth->SignOut();
        auth->Own(CloudCredential{CloudCredential::FacebookProvider, "fb-owned"}, "u2");
        auth->SetLinkGivesUpdatedCredential(updated);
        FirebaseSyncManager& sync = Start();
        ASSERT_EQ(sync.FirebaseUserId(), "u1");

        FacebookSignIn("fb-owned");
        EXPECT_EQ(sync.FirebaseUserId(), "u2");
        EXPECT_EQ(sync.userBasePath(), "Product/Users/u2/Android");
        EXPECT_TRUE(Saw("E_FIREBASE_LOGIN_AUTH"));
        EXPECT_FALSE(Saw("E_SwitchFbButton"));
        EXPECT_GE(PreCheckReads("u2"), 1u);
    }
}

TEST_F(AccountLinkingTest, FailedLinksAndSignInsLogTheSocialSignInOut) {
    struct Case {
        const char* name;
        platform::CloudSignIn::Status outcome;
    };
    for (const Case& c : {Case{"cancelled", platform::CloudSignIn::Status::Cancelled}, Case{"failed", platform::CloudSignIn::Status::Failed}}) {
        SCOPED_TRACE(c.name);
        RestartGame();
        auth->SignOut();
        auth->SetOutcome(platform::CloudSignIn::Status::Ok);
        FirebaseSyncManager& sync = Start();
        auth->SetOutcome(c.outcome);
        FacebookSignIn("fb-token");
        EXPECT_TRUE(Saw("E_FB_LOGOUT"));
        EXPECT_FALSE(Saw("E_SwitchFbButton"));
        EXPECT_EQ(sync.FirebaseUserId(), "u1");
        auth->SetOutcome(platform::CloudSignIn::Status::Ok);
    }

    // Apple never falls back to a sign-in with the credential it was linking.
    events.clear();
    auth->Own(CloudCredential{FirebaseSyncManager::AppleProviderId, "apple-owned"}, "u3");
    FirebaseSyncManager::Instance()->LoginOrBind(CloudCredential{FirebaseSyncManager::AppleProviderId, "apple-owned"}, LoginMethod::Apple);
    RunUntil([] { return false; }, 20);
    EXPECT_EQ(FirebaseSyncManager::Instance()->FirebaseUserId(), "u1");
    EXPECT_FALSE(Saw("E_FIREBASE_LOGIN_AUTH"));
}

TEST_F(AccountLinkingTest, BoundProvidersTakeoverAndDeletion) {
    // Before any cloud user the preference answers.
    FirebaseSyncManager* idle = FirebaseSyncManager::Instance();
    UPlayerPrefs::SetBool("IsFbLogin", true);
    EXPECT_TRUE(idle->IsFbBind());
    UPlayerPrefs::SetBool("IsFbLogin", false);
    EXPECT_FALSE(idle->IsFbBind());
    EXPECT_FALSE(idle->IsLogin());
    EXPECT_EQ(FirebaseSyncManager::GetProvider(LoginMethod::Google), CloudCredential::GoogleProvider);
    EXPECT_EQ(FirebaseSyncManager::GetProvider(LoginMethod::Apple), "apple.com");
    RestartGame();

    // Another device takes the account over: every social sign-in is logged out and nothing more is written.
    FirebaseSyncManager& sync = Start();
    sync.FBBindAccountChanged();
    EXPECT_EQ(events, (std::vector<std::string>{"E_FB_LOGOUT", "E_GOOGLE_LOGOUT"}));
    EXPECT_FALSE(sync.CanSync());
    RestartGame();

    // Deleting: the records are erased before the cloud user, then the device signs out. When the
    // records cannot be erased nothing is deleted, and the caller hears so.
    FirebaseSyncManager& again = Start();
    ASSERT_EQ(again.FirebaseUserId(), "u1");
    RunUntil([&] { return !cloud->Get("Product/Users/u1/Android/PreCheck").is_null(); });
    ASSERT_FALSE(cloud->Get("Product/Users/u1").is_null());
    std::vector<bool> outcomes;
    cloud->FailWrites(true);
    again.FirebaseUserDelete([&](bool deleted) { outcomes.push_back(deleted); });
    RunUntil([&] { return !outcomes.empty(); });
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(auth->Deleted().empty());
    EXPECT_EQ(again.FirebaseUserId(), "u1");
    EXPECT_TRUE(again.CanSync()) << "the sync goes on after a refused deletion";
    cloud->FailWrites(false);
    again.FirebaseUserDelete([&](bool deleted) { outcomes.push_back(deleted); });
    RunUntil([&] { return outcomes.size() == 2; });
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(cloud->Get("Product/Users/u1").is_null());
    EXPECT_EQ(auth->Deleted(), std::vector<std::string>{"u1"});
    EXPECT_EQ(again.FirebaseUserId(), "");
    EXPECT_FALSE(auth->CurrentUser());
    // Nobody signed in: nothing to delete, and no success claimed.
    again.FirebaseUserDelete([&](bool deleted) { outcomes.push_back(deleted); });
    EXPECT_EQ(outcomes.back(), false);
}

}  // namespace
}  // namespace lexora::testing
