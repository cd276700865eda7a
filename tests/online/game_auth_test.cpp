// The game-server account: game-id registration (repeated with the cloud user id), the login handed to
// the championship and its wait, and the profile's name, head icon and role-info upload.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/core/Callback.h"
#include "app/core/EventDispatcher.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/competition/CompetitionApi.h"
#include "online/AccountService.h"
#include "online/GameAuthManager.h"
#include "framework/net/NetAPI.h"
#include "OnlineFixture.h"
#include "platform/InstallationSecret.h"
#include "platform/NativeBridge.h"

using namespace lexora;
using lexora::testing::LoopbackGameServer;

namespace {

// The online services with nobody signed in to the cloud or the social network, unless the test says.
struct SignedOutAccount : AccountService {
    // Both hooks are optional: while one is unset the account reports an empty cloud id or no
    // social login. A test may set or replace them after the account is installed, and the next
    // call sees the change.
    std::function<std::string()> cloudUserId;
    std::function<bool()> socialLoggedIn;
    std::string CloudUserId() override { return cloudUserId ? cloudUserId() : ""; }
    bool SocialLoggedIn() override { return socialLoggedIn && socialLoggedIn(); }
    bool IsFbHadLogin() override { return false; }
};

class GameAuthTest : public lexora::testing::OnlineTest {
protected:
    // dir_ comes from the base class, so it exists by the time the server member is built from it.
    // The account is installed before a test body can start the manager.
    GameAuthTest() : server(dir_.Str()) {
        account = std::make_shared<SignedOutAccount>();
        AccountApi::Install(account);
        DataManager::Instance()->Init();
    }
    // Hooks set by a test may capture its locals by reference, and those are gone by teardown, so
    // the installed account is replaced here.
    ~GameAuthTest() override { AccountApi::Install(nullptr); }

    std::shared_ptr<SignedOutAccount> account;

    // The manager is a singleton, so each call returns the same object, initialised again. Tests
    // that start it twice call Dispose in between.
    GameAuthManager* Start() {
        GameAuthManager* auth = GameAuthManager::Instance();
        auth->Init(nullptr);
        return auth;
    }
    // Counts every request to the endpoint since this test's server was built, not since the last
    // reply was set. Loops therefore compare against a count taken beforehand or a running total.
    size_t Count(const std::string& endpoint) const { return server.RequestsTo(endpoint).size(); }
    DataManager* Data() { return DataManager::Instance(); }

    LoopbackGameServer server;
};

TEST_F(GameAuthTest, RegistrationStoresOnlyARealGameIdAndRepeatsWithTheCloudUser) {
    struct Case {
        const char* name;
        LoopbackGameServer::Reply reply;
        // The game id expected after the reply. "OLD" is the value seeded before each start, so it
        // means the reply left the stored id alone.
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"success", {200, R"({"code":0,"gameId":"G-42"})"}, "G-42"},
        {"failure without an id", {200, R"({"code":3})"}, "OLD"},
        {"empty id", {200, R"({"code":0,"gameId":""})"}, "OLD"},
        {"not JSON", {200, "<html>busy</html>"}, "OLD"},
        {"server error", {500, "oops"}, "OLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded again for each case; otherwise G-42 from the first case would still be stored
        // when the failing replies are checked.
        Data()->SetString(GameAuthManager::GameIdKey, "OLD");
        server.SetReply("reg-getGameIdAndroid", c.reply);
        // Taken before Start, because initialising the manager is what sends the registration.
        const size_t before = Count("reg-getGameIdAndroid");
        GameAuthManager* auth = Start();
        ASSERT_TRUE(RunUntil([&] { return Count("reg-getGameIdAndroid") > before; }));
        // The count rises when the server gets the request, which is before the client has handled
        // the reply. This condition never holds, so the loop runs to its limit of 30 and gives a
        // wrong id time to be stored.
        RunUntil([] { return false; }, 30);
        EXPECT_EQ(auth->GameUserId(), c.stored);
        auth->Dispose();
    }

    // Without a cloud sign-in the cloud id is empty; a later sign-in registers again with it.
    server.SetReply("reg-getGameIdAndroid", {200, R"({"code":0,"gameId":"G-43"})"});
    GameAuthManager* auth = Start();
    // "OLD" is still stored from the loop, so seeing G-43 proves that this registration has
    // finished before the cloud user appears.
    ASSERT_TRUE(RunUntil([&] { return auth->GameUserId() == "G-43"; }));
    account->cloudUserId = [] { return std::string("uid-7"); };
    const size_t sent = Count("reg-getGameIdAndroid");
    auth->StartLogin();
    ASSERT_TRUE(RunUntil([&] { return Count("reg-getGameIdAndroid") == sent + 1; }));
    const auto requests = server.RequestsTo("reg-getGameIdAndroid");
    ASSERT_GE(requests.size(), 2u);
    const std::string device = platform::NativeBridge::GetUserId();
    // The last two requests are compared: the one from Start, then the one from StartLogin. With
    // no cloud user the firebaseId key is still sent, with nothing after the equals sign.
    EXPECT_EQ(requests[requests.size() - 2].body, "clientId=" + device + "&firebaseId=&release=1");
    EXPECT_EQ(requests.back().body, "clientId=" + device + "&firebaseId=uid-7&release=1");
}

TEST_F(GameAuthTest, EveryLoginOutcomeEndsTheWait) {
    int logins = 0;
    int chamId = 0;
    // A local struct cannot use the test's local variables directly, so the counters are reached
    // through pointers set below.
    struct LoginChampionship : CompetitionApi::Absent {
        int* logins = nullptr;
        int* chamId = nullptr;
        void OnLogin(const ChampUserInfo& info, const UnClaimedReward&) override {
            ++*logins;
            *chamId = info.chamId;
        }
    };
    auto championship = std::make_shared<LoginChampionship>();
    championship->logins = &logins;
    championship->chamId = &chamId;
    CompetitionApi::Install(championship);
    struct MedalPoints : AchievementsApi::Absent {
        int MedalOwnedPoint() override { return 17; }
    };
    AchievementsApi::Install(std::make_shared<MedalPoints>());
    GameAuthManager* auth = Start();
    struct Case {
        const char* name;
        LoopbackGameServer::Reply reply;
        int logins;
    };
    const std::vector<Case> cases = {
        {"reply", {200, nlohmann::json({{"serverTime", LoopbackGameServer::kServerTime}, {"resultCode", 0}, {"champUserInfo", {{"chamId", 9}}}}).dump()}, 1},
        {"not JSON", {200, "<html/>"}, 1},
        {"no serverTime", {200, R"({"resultCode":0})"}, 1},
        {"server error", {502, ""}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetReply("login", c.reply);
        auth->StartLogin2();
        // The flag must already be up when StartLogin2 returns, before any reply is handled;
        // otherwise the wait below could end without a login having run.
        EXPECT_TRUE(auth->isWaittingLogin());
        bool waited = false;
        // The coroutine takes pointers as parameters because these are copied into its frame,
        // while captures would live in the lambda object. The inner routine is a named local so
        // that it outlives the co_await.
        auto wait = [](GameAuthManager* a, bool* done) -> engine::Routine {
            engine::Routine inner = a->WattingInit();
            co_await inner;
            *done = true;
        };
        engine::Routine routine = wait(auth, &waited);
        NetAPI::Instance()->StartRoutine(std::move(routine));
        EXPECT_TRUE(RunUntil([&] { return waited; }));
        EXPECT_FALSE(auth->isWaittingLogin());
    }
    // The total over all four replies: only the first, which has both serverTime and
    // champUserInfo, reaches the championship.
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(chamId, 9);
    const nlohmann::json sent = nlohmann::json::parse(server.RequestsTo("login").front().body);
    EXPECT_EQ(sent["curMedal"], 17);
    // No name was chosen and nobody is signed in to the social network, so the name sent falls
    // back to the device id.
    EXPECT_EQ(sent["name"], platform::NativeBridge::GetUserId());
    EXPECT_EQ(sent["crownLevel"], 0);
    EXPECT_EQ(sent["installSecret"], platform::InstallationSecret::Get()) << "the login proves the installation";
}

TEST_F(GameAuthTest, ALoginThatGivesASessionKeepsItAndRaisesTheRankProfilesUpload) {
    int uploads = 0;
    EventDispatcher::AddEventListener(EventKey::E_RankListUploadData, Callback<>::Make([&uploads] { ++uploads; }));
    GameAuthManager* auth = Start();
    // The reply without a token goes first, so the running total must still be 0 after it and 1
    // after the second.
    for (const bool session : {false, true}) {
        nlohmann::json reply = {{"serverTime", LoopbackGameServer::kServerTime}, {"resultCode", 0}};
        if (session) reply["sessionToken"] = "session-2";
        server.SetReply("login", {200, reply.dump()});
        auth->StartLogin2();
        ASSERT_TRUE(RunUntil([&] { return !auth->isWaittingLogin(); })) << session;
        EXPECT_EQ(uploads, session ? 1 : 0) << session;
    }
    EXPECT_EQ(GameAuthManager::SessionToken(), "session-2");
}

// The start's task and the home page both ask for the login: one is sent while another is out, since
// the server's second session would take away the first reply's, and a request under it would be refused.
TEST_F(GameAuthTest, ALoginAskedForWhileOneIsOutIsSentOnce) {
    nlohmann::json reply = {{"serverTime", LoopbackGameServer::kServerTime}, {"resultCode", 0}, {"sessionToken", "session-1"}};
    server.SetReply("login", {200, reply.dump()});
    GameAuthManager* auth = Start();
    auth->StartLogin2();
    // Called before the loop has run again, so the first login is certainly still out.
    auth->StartLogin2();
    ASSERT_TRUE(RunUntil([&] { return !auth->isWaittingLogin(); }));
    EXPECT_EQ(Count("login"), 1u);
    EXPECT_EQ(GameAuthManager::SessionToken(), "session-1");
    // Once it has ended, a login asked for is sent again.
    auth->StartLogin2();
    ASSERT_TRUE(RunUntil([&] { return !auth->isWaittingLogin(); }));
    // A running total: one request for the first two calls together and one for the third.
    EXPECT_EQ(Count("login"), 2u);
}

TEST_F(GameAuthTest, ASilentServerEndsTheLoginAtItsTimeOut) {
    LoopbackGameServer::Reply silent;
    silent.silent = true;
    server.SetReply("login", silent);
    GameAuthManager* auth = Start();
    const double start = engine::Time::UnscaledTime();
    auth->StartLogin2();
    bool waited = false;
    auto wait = [](GameAuthManager* a, bool* done) -> engine::Routine {
        engine::Routine inner = a->WattingInit();
        co_await inner;
        *done = true;
    };
    engine::Routine routine = wait(auth, &waited);
    NetAPI::Instance()->StartRoutine(std::move(routine));
    // The limit is wider than the default so that the request's own time-out can pass while the
    // loop runs.
    ASSERT_TRUE(RunUntil([&] { return waited; }, 60 * 8));
    // Ended by the request's time-out, before the wait's own bound.
    EXPECT_LT(engine::Time::UnscaledTime() - start, GameAuthManager::kLoginWaitBound);
    EXPECT_FALSE(auth->isWaittingLogin());
    // The time-out ends the login without a second attempt.
    EXPECT_EQ(Count("login"), 1u);
}

TEST_F(GameAuthTest, ProfileNameIconAndRoleInfo) {
    const std::string device = platform::NativeBridge::GetUserId();
    bool social = false;
    // Reads the local by reference, so changing social below signs the user in or out without a
    // new hook.
    account->socialLoggedIn = [&] { return social; };
    struct Case {
        const char* name;
        std::string prefer, fbName, oldName;
        bool social;
        std::string shown;
    };
    // The order of precedence is the preferred name, then the social name if signed in, then the
    // device id. For example, "Fb Ann" is shown while signed in but gives way to "Ann" once that
    // is preferred.
    const std::vector<Case> cases = {
        {"nothing chosen", "", "", "", false, device},
        {"social name while signed in", "", "Fb Ann", "", true, "Fb Ann"},
        {"social name while signed out", "", "Fb Ann", "", false, device},
        {"preferred wins", "Ann", "Fb Ann", "", true, "Ann"},
        {"old name moves, shown next time", "", "", "Tourney", false, device},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UPlayerPrefs::SetString("PreferName", c.prefer);
        Data()->SetString("FbName", c.fbName);
        Data()->SetString("TournamentRealModifyName", c.oldName);
        social = c.social;
        // Built after the stores are filled, so each case starts from a profile holding no name
        // from the case before.
        UserProfile profile;
        EXPECT_EQ(profile.LocalName(), c.shown);
        if (!c.oldName.empty()) {
            // The default is "x" so that an empty result cannot come from the default: the old
            // name really was cleared. The same profile shows it only after UpdateName.
            EXPECT_EQ(Data()->GetString("TournamentRealModifyName", "x"), "");
            profile.UpdateName();
            EXPECT_EQ(profile.LocalName(), c.oldName);
        }
    }
    // The last case leaves a chosen name behind, which would outrank the social name in the next
    // block.
    UPlayerPrefs::SetString("PreferName", "");

    // A social log-out shows the device id again.
    {
        Data()->SetString("FbName", "Fb Ann");
        social = true;
        UserProfile profile;
        EXPECT_EQ(profile.LocalName(), "Fb Ann");
        social = false;
        // The sign-in state is changed before the event is raised, so a listener that works out
        // the name again finds the user signed out.
        EventDispatcher::TriggerEvent<EventKey::E_FB_LOGOUT>();
        EXPECT_EQ(profile.LocalName(), device);
        Data()->SetString("FbName", "");
    }

    // Icon 0 becomes a sticky random icon 1..10.
    Data()->SetInt("TournamentLocalDefaultIcon", 0);
    // Not a number, so the frame id must come out as 0.
    Data()->SetString("HeadFrameIcon", "frame?");
    UserProfile profile;
    EXPECT_EQ(profile.FrameId(), 0);
    const int icon = profile.EquipedHeadIconId();
    EXPECT_GE(icon, 1);
    EXPECT_LE(icon, 10);
    // Drawing again on each read would almost surely give a different icon somewhere in twenty
    // reads.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(profile.EquipedHeadIconId(), icon);
    // 99 is outside 1 to 10, so it is replaced by an icon in that range instead of being kept.
    profile.SetPreferHeadIcon(99);
    const int replaced = profile.EquipedHeadIconId();
    EXPECT_TRUE(replaced >= 1 && replaced <= 10);

    // An empty name sends nothing; a name is stored and sent with the social picture address.
    ASSERT_TRUE(RunUntil([&] { return Count("updateRoleinfo") == 1; }));
    profile.SetPreferName("");
    // Nothing signals that a request was not sent, so the loop runs on for a while before the
    // count is checked again.
    RunUntil([] { return false; }, 20);
    EXPECT_EQ(Count("updateRoleinfo"), 1u);
    // Signed in, and with an id stored, before the name is set, because that call triggers the
    // upload carrying the picture address.
    social = true;
    Data()->SetString("FbId", "fb-5");
    profile.SetPreferName("Bea");
    ASSERT_TRUE(RunUntil([&] { return Count("updateRoleinfo") == 2; }));
    const nlohmann::json sent = nlohmann::json::parse(server.RequestsTo("updateRoleinfo").back().body);
    EXPECT_EQ(sent["name"], "Bea");
    EXPECT_EQ(sent["defaultIcon"], replaced);
    EXPECT_EQ(sent["picUrl"], profile.FbPicUrl());
    EXPECT_NE(profile.FbPicUrl().find("fb-5"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(GameAuthTest, PromptRulesAndTheirRecords) {
    GameAuthManager* auth = Start();
    ATTConfig row;
    row.Id = 1001;
    // Splitting at & gives empty parts at both ends, "x" and "-3"; all of these are dropped,
    // leaving 40005 and 40010.
    row.Level = "&40005&x&-3&40010&";
    row.UserIDGroup = "A";
    EXPECT_EQ(GameAuthManager::GetPromptLevels(row), (std::vector<int>{40005, 40010}));

    platform::NativeBridge::SetUserIDGroup(1);
    // With nothing recorded yet, a prompt is due from the first listed level onwards: 40004 is
    // below it, 40005 reaches it, and 40012 counts although it is not listed.
    const std::vector<std::pair<int, bool>> levels = {{40004, false}, {40005, true}, {40012, true}};
    for (const auto& [level, need] : levels) EXPECT_EQ(auth->IsNeedPropmt(row, level), need) << level;
    // Group B is not named by the row.
    platform::NativeBridge::SetUserIDGroup(2);
    EXPECT_FALSE(auth->IsNeedPropmt(row, 40012));
    platform::NativeBridge::SetUserIDGroup(1);

    // A prompt at 40005 holds until the next prompt level; the records survive a restart.
    ATTPromptRecord shown{1001, 40005};
    auth->SavePromptRecord(&shown);
    // Null is accepted and leaves the record just saved in place, as the next two checks show.
    auth->SavePromptRecord(nullptr);
    EXPECT_FALSE(auth->IsNeedPropmt(row, 40009));
    // 40010 is a listed level above the recorded 40005, so a new prompt is due.
    EXPECT_TRUE(auth->IsNeedPropmt(row, 40010));
    auth->Dispose();
    auth = Start();
    // Asserted because at() below would throw if the record had not been loaded again.
    ASSERT_EQ(auth->records().count(1001), 1u);
    EXPECT_EQ(auth->records().at(1001).level, 40005);
    // Without the reloaded record this would be true, since 40009 is past the first prompt level.
    EXPECT_FALSE(auth->IsNeedPropmt(row, 40009));
}

}  // namespace
